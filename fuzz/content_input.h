// The shared entry of the content harnesses: the first byte of an input chooses the file,
// the rest is its text. A fault must surface as a ContentError of one short line (what the
// player is shown); any other exception, a crash or a sanitizer report is a finding.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "data/content.h"

namespace hs::fuzz {

// Feeds one input to load(which, root). `harness` names the harness in the abort message.
template <typename Load>
int RunContentInput(const uint8_t* data, size_t size, const char* harness, Load&& load) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    const nlohmann::json doc = JsonNode::Parse(text, "fuzz.json");
    load(static_cast<unsigned>(data[0]), JsonNode(doc, "fuzz.json", ""));
  } catch (const ContentError& e) {
    const std::string_view line = e.what();
    if (line.empty() || line.find('\n') != std::string_view::npos || line.size() > 2000) {
      std::fprintf(stderr, "%s: the error is not one short line: %.200s\n", harness, e.what());
      std::abort();
    }
  }
  return 0;
}

}  // namespace hs::fuzz
