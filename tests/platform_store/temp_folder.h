// The store tests' folder (the suite's TempDir) and whole-file reads and writes.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace hs::test {

using TempFolder = TempDir;

// Returns an empty string for a missing file as well as for an empty one.
inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Does not create parent folders, and a failed write is not reported.
inline void WriteFile(const std::filesystem::path& p, const std::string& data) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << data;
}

}  // namespace hs::test
