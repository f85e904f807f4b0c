// Rich text: any text parses into runs whose texts are the tag-free text, neighbouring runs
// differ in style, and every size is a positive number.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ui/rich_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto runs = hs::ParseRichText(text, 24.0f, hs::Color::White());
  std::string joined;
  for (size_t i = 0; i < runs.size(); ++i) {
    const hs::TextRun& r = runs[i];
    if (r.text.empty() || !(r.size > 0) || !std::isfinite(r.size)) {
      std::fprintf(stderr, "rich text fuzz: run %zu is empty or has size %g\n", i, r.size);
      std::abort();
    }
    if (i > 0 && runs[i - 1].size == r.size && runs[i - 1].color == r.color) {
      std::fprintf(stderr, "rich text fuzz: runs %zu and %zu have the same style\n", i - 1, i);
      std::abort();
    }
    joined += r.text;
  }
  if (joined != hs::StripRichText(text)) {
    std::fprintf(stderr, "rich text fuzz: the runs do not spell the stripped text\n");
    std::abort();
  }
  const auto plain = hs::PlainText(text, 24.0f, hs::Color::White());
  if (!text.empty() && (plain.size() != 1 || plain[0].text != text)) std::abort();
  return 0;
}
