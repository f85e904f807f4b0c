// Texts as textures: a laid-out text is rasterised once with SDL_ttf into one texture
// and kept while it is shown, so an unchanged text costs one textured quad per frame.
// Entries not used for a few seconds of frames are dropped.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/math.h"
#include "platform/ui/font.h"
#include "platform/ui/text_layout.h"

namespace hs {

struct TextRequest {
  std::string_view text;
  bool rich = true;
  float fontSize = 28;       // canvas units
  Color color = Color::White();
  float scale = 1;           // pixels per canvas unit
  float maxWidthPx = 0;      // wrap width; 0 = none
  bool wrap = true;
  float lineSpacing = 1;
  TextAlignX alignX = TextAlignX::Left;
  float outlinePx = 0;       // 0 = no outline
  Color outlineColor = Color::Black();
  Vec2 shadowPx;             // screen pixels (y down); zero = no shadow
  Color shadowColor{0, 0, 0, 0.5f};
};

struct TextImage {
  SDL_Texture* texture = nullptr;  // null for a text with nothing to draw
  int width = 0, height = 0;       // texture pixels
  float margin = 0;                // pixels of outline / shadow room round the block
  float blockWidth = 0, blockHeight = 0;  // laid-out text, pixels
};

class TextRenderer {
 public:
  TextRenderer(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;
  ~TextRenderer();

  // The image of a text, made now or taken from the cache.
  const TextImage& Get(const TextRequest& request);
  // Marks the end of a frame: drops images unused for a while.
  void EndFrame();

  size_t CachedCount() const { return entries_.size(); }
  uint64_t RasterCount() const { return rasters_; }  // images made so far
  uint64_t LookupCount() const { return lookups_; }  // Get calls so far

 private:
  struct Entry {
    std::string text;
    TextRequest params;  // its `text` points into `text` above
    TextImage image;
    uint64_t lastUsed = 0;
  };
  static uint64_t Hash(const TextRequest& r);
  static bool Same(const TextRequest& a, const TextRequest& b);
  TextImage Rasterise(const TextRequest& r);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  std::unordered_map<uint64_t, Entry> entries_;
  uint64_t frame_ = 0;
  uint64_t rasters_ = 0;
  uint64_t lookups_ = 0;
  std::string scratch_;
};

// Straight-alpha "over" of `src` onto `dst` at (x, y); both 32-bit ARGB.
void CompositeOver(SDL_Surface* dst, SDL_Surface* src, int x, int y);

}  // namespace hs
