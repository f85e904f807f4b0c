/*
 * Turns text requests into SDL textures and keeps them for reuse. A lookup hashes the request and
 * compares it in full with the stored one; on a miss the text is parsed into runs, laid out and
 * drawn on a software canvas, which becomes the texture. Entries own their textures, and a frame
 * counter advanced by EndFrame decides which have gone unused long enough to be destroyed. Callers
 * therefore ask for the image in each frame they draw it, rather than holding on to its texture.
 */
#include "platform/ui/text_render.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/log.h"
#include "platform/render/geometry.h"
#include "platform/render/painter.h"
#include "platform/ui/rich_text.h"

namespace hs {

namespace {

// FNV-1a step: xor a byte in, then multiply with 64-bit wraparound, so the order of bytes and of
// fields matters.
void Mix(uint64_t& h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
}
// Hashes the object's raw bytes. 0.0f and -0.0f compare equal but hash differently, which costs
// one extra entry and no wrong picture.
template <class T>
void MixValue(uint64_t& h, const T& v) {
  Mix(h, &v, sizeof(v));
}

bool SameColor(Color a, Color b) { return a == b; }

}  // namespace

// Textures are raw SDL handles, so this must run while the renderer that made them still exists.
TextRenderer::~TextRenderer() {
  for (auto& [k, e] : entries_)
    if (e.image.texture) SDL_DestroyTexture(e.image.texture);
}

// Covers the same fields as Same(). A new field that affects the picture belongs in both, or two
// different requests could share one image.
uint64_t TextRenderer::Hash(const TextRequest& r) {
  uint64_t h = 1469598103934665603ull;
  Mix(h, r.text.data(), r.text.size());
  MixValue(h, r.rich);
  MixValue(h, r.fontSize);
  MixValue(h, r.color);
  MixValue(h, r.scale);
  MixValue(h, r.maxWidthPx);
  MixValue(h, r.wrap);
  MixValue(h, r.lineSpacing);
  MixValue(h, r.alignX);
  MixValue(h, r.outlinePx);
  MixValue(h, r.outlineColor);
  MixValue(h, r.shadowPx);
  MixValue(h, r.shadowColor);
  return h;
}

bool TextRenderer::Same(const TextRequest& a, const TextRequest& b) {
  return a.text == b.text && a.rich == b.rich && a.fontSize == b.fontSize && SameColor(a.color, b.color) &&
         a.scale == b.scale && a.maxWidthPx == b.maxWidthPx && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing &&
         a.alignX == b.alignX && a.outlinePx == b.outlinePx && SameColor(a.outlineColor, b.outlineColor) &&
         a.shadowPx == b.shadowPx && SameColor(a.shadowColor, b.shadowColor);
}

const TextImage& TextRenderer::Get(const TextRequest& request) {
  ++lookups_;
  const uint64_t h = Hash(request);
  auto it = entries_.find(h);
  if (it != entries_.end() && Same(it->second.params, request)) {
    it->second.lastUsed = frame_;
    return it->second.image;
  }
  if (it != entries_.end()) {  // a different text with the same hash: replace it
    // The old entry must go first, since emplace leaves an existing key untouched.
    if (it->second.image.texture) SDL_DestroyTexture(it->second.image.texture);
    entries_.erase(it);
  }
  Entry e;
  e.text.assign(request.text);
  e.params = request;
  e.image = Rasterise(request);
  e.lastUsed = frame_;
  auto [pos, inserted] = entries_.emplace(h, std::move(e));
  // The stored request must view the entry's own string, not the caller's. This is set after the
  // move into the map because moving a short string can change where its characters live.
  pos->second.params.text = pos->second.text;
  return pos->second.image;
}

// Sweeps every 60th frame and drops entries unused for more than 180. One last used in frame 10
// survives the sweep at 180 (age 170) and goes at 240 (age 230).
void TextRenderer::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > 180) {
      if (it->second.image.texture) SDL_DestroyTexture(it->second.image.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

TextImage TextRenderer::Rasterise(const TextRequest& r) {
  ++rasters_;
  TextImage img;
  const std::vector<TextRun> runs =
      r.rich ? ParseRichText(r.text, r.fontSize, r.color) : PlainText(r.text, r.fontSize, r.color);
  LayoutOptions opt;
  opt.scale = r.scale;
  opt.maxWidth = r.maxWidthPx;
  opt.wrap = r.wrap;
  opt.lineSpacing = r.lineSpacing;
  opt.alignX = r.alignX;
  const TextLayout layout = LayoutText(runs, fonts_, opt);
  img.blockWidth = layout.width;
  img.blockHeight = layout.height;
  // The block size is already filled in, so callers can still place text that has nothing to draw.
  if (layout.segments.empty() || !fonts_.Available()) return img;

  const int outline = static_cast<int>(std::ceil(r.outlinePx));
  const float shadowRoom = std::max(std::fabs(r.shadowPx.x), std::fabs(r.shadowPx.y));
  // Room on each side for the outline and shadow, plus one pixel for rounding: outline 2 and
  // shadow (2, -2) give 2 + 2 + 1 = 5.
  const int margin = outline + static_cast<int>(std::ceil(shadowRoom)) + 1;
  img.margin = static_cast<float>(margin);
  const int w = static_cast<int>(std::ceil(layout.width)) + 2 * margin;
  const int h = static_cast<int>(std::ceil(layout.height)) + 2 * margin;
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!canvas) {
    Log().error("text surface {}x{} failed: {}", w, h, SDL_GetError());
    return img;
  }
  SDL_FillRect(canvas, nullptr, 0);

  struct Pass {
    bool on;
    int outline;
    Vec2 offset;
    bool useRunColor;
    Color color;
  };
  // Painted back to front over the whole block: shadow, outline, then the fill in each run's own
  // colour. Finishing one pass before the next keeps a glyph's outline from covering its
  // neighbour's fill.
  const Pass passes[3] = {
      {r.shadowPx.x != 0 || r.shadowPx.y != 0, 0, r.shadowPx, false, r.shadowColor},
      {outline > 0, outline, {0, 0}, false, r.outlineColor},
      {true, 0, {0, 0}, true, {}},
  };
  for (const Pass& pass : passes) {
    if (!pass.on) continue;
    for (const TextLine& line : layout.lines) {
      for (size_t s = line.firstSegment; s < line.firstSegment + line.segmentCount; ++s) {
        const TextSegment& seg = layout.segments[s];
        const TextRun& run = runs[seg.run];
        const int px = static_cast<int>(RunPixelSize(run.size, r.scale));
        TTF_Font* plain = fonts_.Font(px);
        TTF_Font* font = pass.outline > 0 ? fonts_.Font(px, pass.outline) : plain;
        if (!font || !plain) continue;
        // SDL_ttf needs a zero-terminated string, and a segment is only a slice of its run.
        scratch_.assign(run.text, seg.begin, seg.end - seg.begin);
        Color c = pass.useRunColor ? run.color : pass.color;
        // Shadow and outline fade with their text: shadow alpha 0.5 under a run of alpha 0.5 gives
        // 0.25.
        if (!pass.useRunColor) c.a *= run.color.a;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, scratch_.c_str(), ToSdl(c));
        if (!glyphs) continue;
        if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
          SDL_Surface* conv = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
          SDL_FreeSurface(glyphs);
          glyphs = conv;
          if (!glyphs) continue;
        }
        const float x = static_cast<float>(margin) + line.x + seg.x + pass.offset.x - static_cast<float>(pass.outline);
        // The plain font's ascent puts every size and pass on the line's baseline. Outlined glyphs
        // extend further by the outline on each side, so they start that much higher and further
        // left.
        const float y = static_cast<float>(margin) + line.baseline - static_cast<float>(TTF_FontAscent(plain)) +
                        pass.offset.y - static_cast<float>(pass.outline);
        CompositeOver(canvas, glyphs, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
        SDL_FreeSurface(glyphs);
      }
    }
  }
  img.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
  img.width = w;
  img.height = h;
  SDL_FreeSurface(canvas);
  if (!img.texture) {
    Log().error("text texture failed: {}", SDL_GetError());
    return img;
  }
  SDL_SetTextureBlendMode(img.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(img.texture, SDL_ScaleModeLinear);
  return img;
}

// Both surfaces must be ARGB8888. The area is clipped to dst: with x = -3, drawing starts at dst
// column 0 and src column 3.
void CompositeOver(SDL_Surface* dst, SDL_Surface* src, int x, int y) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(dst->w, x + src->w), y1 = std::min(dst->h, y + src->h);
  for (int yy = y0; yy < y1; ++yy) {
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + yy * dst->pitch);
    const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + (yy - y) * src->pitch);
    for (int xx = x0; xx < x1; ++xx) {
      const uint32_t sp = s[xx - x];
      const uint32_t sa = sp >> 24;
      if (sa == 0) continue;
      uint32_t& dp = d[xx];
      const uint32_t da = dp >> 24;
      // Opaque source or empty destination needs no blending. Fully clear source pixels were
      // skipped above, so the division by oa below never meets zero.
      if (sa == 255 || da == 0) {
        dp = sp;
        continue;
      }
      // out = src + dst * (1 - srcA), in straight alpha.
      const float fa = static_cast<float>(sa) / 255.0f, fd = static_cast<float>(da) / 255.0f * (1 - fa);
      const float oa = fa + fd;
      auto ch = [&](int shift) {
        const float sc = static_cast<float>((sp >> shift) & 0xFF), dc = static_cast<float>((dp >> shift) & 0xFF);
        return static_cast<uint32_t>((sc * fa + dc * fd) / oa + 0.5f) & 0xFF;
      };
      // Two layers of alpha 128 give oa of about 0.752, stored as 192. Dividing by oa in ch keeps
      // colours unmultiplied, so equal colours stay unchanged.
      dp = (static_cast<uint32_t>(oa * 255.0f + 0.5f) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
  }
}

}  // namespace hs
