// The interface font through SDL_ttf: the CJK-capable WenQuanYi Micro Hei of the Debian
// package fonts-wqy-microhei (with a few fallbacks). The file is read into memory once
// per process and opened at each pixel size asked for. Measuring needs no display. When
// no font file can be opened, measurements fall back to fixed advances and nothing is
// drawn; this is logged once.
#pragma once
#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/text_layout.h"

namespace hs {

class FontLibrary : public TextMeasurer {
 public:
  // The process's font library, opened on first use.
  static FontLibrary& Shared();

  explicit FontLibrary(std::vector<std::string> candidates = DefaultFontFiles());
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  ~FontLibrary() override;

  static std::vector<std::string> DefaultFontFiles();

  bool Available() const { return !bytes_.empty(); }
  const std::string& FilePath() const { return path_; }

  // The font at a whole pixel size, with a glyph outline of `outlinePx` when > 0; null
  // without a font. Owned by the library.
  TTF_Font* Font(int pixelSize, int outlinePx = 0);

  float Width(std::string_view utf8, float sizePx) override;
  FontMetrics Metrics(float sizePx) override;

 private:
  std::string path_;
  std::vector<char> bytes_;                       // the font file
  std::map<std::pair<int, int>, TTF_Font*> fonts_;  // by (pixel size, outline)
  std::map<int, FontMetrics> metrics_;
  std::string scratch_;                           // zero-terminated copy for SDL_ttf
  FixedWidthMeasurer fallback_;
};

}  // namespace hs
