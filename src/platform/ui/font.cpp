/*
 * Takes the first candidate file that SDL_ttf can open, keeps its bytes in memory and opens fonts
 * from them on demand, one per pixel size and outline. Width and Metrics go through Font and turn
 * to the fixed-width measurer when it gives null. The cached fonts read from the stored bytes, so
 * these must stay unchanged while a font is open.
 */
#include "platform/ui/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/engine/log.h"

namespace hs {

FontLibrary& FontLibrary::Shared() {
  static FontLibrary shared;
  return shared;
}

std::vector<std::string> FontLibrary::DefaultFontFiles() {
  return {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
          "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

FontLibrary::FontLibrary(std::vector<std::string> candidates) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log().error("font library failed to start: {}; texts are not drawn", TTF_GetError());
    return;
  }
  for (const std::string& file : candidates) {
    std::ifstream in(file, std::ios::binary);
    if (!in) continue;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) continue;
    // Check that the file opens as a font before taking it.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream over to SDL_ttf, which frees it; the bytes behind it remain ours.
    TTF_Font* probe = rw ? TTF_OpenFontRW(rw, 1, 16) : nullptr;
    if (!probe) {
      Log().warn("font file {} does not open: {}", file, TTF_GetError());
      continue;
    }
    TTF_CloseFont(probe);
    bytes_ = std::move(bytes);
    path_ = file;
    return;
  }
  Log().error("no interface font found (install fonts-wqy-microhei); texts are not drawn");
}

FontLibrary::~FontLibrary() {
  // Fonts can be closed only while SDL_ttf is running. The Shared() library is destroyed at
  // process exit, when TTF_Quit may already have been called.
  if (!TTF_WasInit()) return;
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* FontLibrary::Font(int pixelSize, int outlinePx) {
  if (bytes_.empty()) return nullptr;
  // Clamped before the key is built, so sizes 0 and 1 share one entry.
  pixelSize = std::clamp(pixelSize, 1, 512);
  outlinePx = std::clamp(outlinePx, 0, 32);
  const auto key = std::make_pair(pixelSize, outlinePx);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!font) {
    Log().error("font {} at {} px does not open: {}", path_, pixelSize, TTF_GetError());
    return nullptr;
  }
  // The outline is a setting of the font object itself, hence its place in the key: set on a
  // shared font, it would alter plain text too.
  if (outlinePx > 0) TTF_SetFontOutline(font, outlinePx);
  fonts_.emplace(key, font);
  return font;
}

float FontLibrary::Width(std::string_view utf8, float sizePx) {
  TTF_Font* font = Font(static_cast<int>(std::lround(sizePx)));
  if (!font) return fallback_.Width(utf8, sizePx);
  if (utf8.empty()) return 0;
  scratch_.assign(utf8);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) != 0) return fallback_.Width(utf8, sizePx);
  return static_cast<float>(w);
}

FontMetrics FontLibrary::Metrics(float sizePx) {
  const int px = static_cast<int>(std::lround(sizePx));
  auto it = metrics_.find(px);
  if (it != metrics_.end()) return it->second;
  TTF_Font* font = Font(px);
  // SDL_ttf gives the descent as a negative number; it is negated so that ascent plus descent is a
  // height.
  FontMetrics m = font ? FontMetrics{static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
                                     static_cast<float>(TTF_FontLineSkip(font))}
                       : fallback_.Metrics(sizePx);
  metrics_.emplace(px, m);
  return m;
}

}  // namespace hs
