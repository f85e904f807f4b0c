// The game never reaches the interface: no source file of the game folders includes an
// interface header (they mark shown state stale and raise requests through core/notices.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace hs {
namespace {

TEST(Layering, GameFoldersIncludeNoInterfaceHeader) {
  const std::filesystem::path src = std::filesystem::path(HS_DATA_DIR).parent_path() / "src";
  ASSERT_TRUE(std::filesystem::is_directory(src / "core")) << src;
  const std::regex uiInclude(R"(^\s*#\s*include\s*["<](\.\./)*(src/)?ui/)");
  std::vector<std::string> offenders;
  size_t files = 0;
  for (const char* folder : {"core", "combat", "journey", "progression"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src / folder)) {
      const auto ext = entry.path().extension();
      if (ext != ".h" && ext != ".cpp") continue;
      ++files;
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n)
        if (std::regex_search(line, uiInclude))
          offenders.push_back(entry.path().lexically_relative(src).string() + ":" + std::to_string(n) + ": " + line);
    }
  }
  EXPECT_GT(files, 40u) << "the game folders were found";
  for (const std::string& o : offenders) ADD_FAILURE() << o;
}

}  // namespace
}  // namespace hs
