/*
 * Draws sprites, plain quads, nine-slice panels, rounded rectangles and raw triangles through an
 * SDL renderer. Upright shapes become rectangle copies or fills on whole pixels; turned ones are
 * collected as vertices by PushQuad and sent by Flush. On the software renderer, sprites are first
 * sought as pictures of exactly the drawn size, and settled nine-slice panels are kept as ready
 * textures. BeginFrame has to run before a frame's drawing, because culling, clipping and the
 * ageing of kept panels rely on the output size and frame number it sets. Textures are shared
 * between draws, so the copying methods put colour, alpha and blend mode back afterwards.
 */
#include "platform/render/painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <tuple>

namespace hs {

int Painter::Width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int Painter::Height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

Painter::Painter(SDL_Renderer* renderer, TextureCache& textures) : renderer_(renderer), textures_(textures) {
  SDL_RendererInfo info{};
  // Stays false without a renderer or when the query fails, which leaves Sprite and NineSlice on
  // their general paths.
  exactSizes_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void Painter::Sprite(std::string_view name, int pixelSize, const Affine2& m, const RectF& local, Color tint,
                     bool flipX) {
  if (tint.a <= 0 || local.w == 0 || local.h == 0) return;
  // Only maps without turn and with local y up on the screen qualify, since the exact picture is
  // copied without any vertical flip. Other maps go to CopyTurned.
  if (exactSizes_ && std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f && m.d < 0) {
    const Vec2 p0 = m.Apply({local.x, local.y}), p1 = m.Apply({local.xMax(), local.yMax()});
    // The edges are rounded, not the size, so sprites sharing an edge still meet. Edges at 10.4
    // and 20.6 become 10 and 21, a width of 11.
    const int x0 = static_cast<int>(std::lround(std::min(p0.x, p1.x))), x1 = static_cast<int>(std::lround(std::max(p0.x, p1.x)));
    const int y0 = static_cast<int>(std::lround(std::min(p0.y, p1.y))), y1 = static_cast<int>(std::lround(std::max(p0.y, p1.y)));
    if (x1 <= x0 || y1 <= y0) return;
    if (x1 <= 0 || y1 <= 0 || (outW_ > 0 && x0 >= outW_) || (outH_ > 0 && y0 >= outH_)) return;
    // A mirrored map and flipX cancel each other, so the mirrored picture is asked for only when
    // exactly one of them holds.
    if (const Picture* exact = textures_.Exact(name, x1 - x0, y1 - y0, (m.a < 0) != flipX)) {
      CopyExact(*exact, {x0, y0, x1 - x0, y1 - y0}, tint);
      return;
    }
    if (textures_.Collecting()) return;  // noted at its drawn size: no size step needed
  } else if (exactSizes_ && CopyTurned(name, pixelSize, m, local, tint, flipX)) {
    return;
  }
  Quad(&textures_.Get(name, pixelSize), m, local, tint, {0, 0, 1, 1}, flipX);
}

// Returns true when the sprite needs nothing more, which includes being too small or off the
// output, and false when Sprite should fall back to Quad.
bool Painter::CopyTurned(std::string_view name, int pixelSize, const Affine2& m, const RectF& local, Color tint,
                         bool flipX) {
  // A turned (not sheared) copy: the software renderer turns a picture far faster than it
  // fills textured triangles. The map's x axis gives the turn; a y axis pointing the
  // other way is a mirror, drawn as the mirrored picture turned half a turn further.
  const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  // Rejects maps squashed to nothing and maps whose axes are not at right angles: their dot
  // product may be at most a thousandth of the product of their lengths.
  if (sx < 1e-6f || sy < 1e-6f || std::fabs(m.a * m.c + m.b * m.d) > 1e-3f * sx * sy) return false;
  float turn = std::atan2(m.b, m.a);
  bool mirrored = flipX;
  // The sign tells on which side of the x axis the y axis lies. With a = 1, d = 1 and b = c = 0
  // the turn is 0 and the value -1, so the mirrored picture is turned by 180 degrees, which equals
  // a vertical flip.
  if (m.c * std::sin(turn) - m.d * std::cos(turn) < 0) {
    turn += std::numbers::pi_v<float>;
    mirrored = !mirrored;
  }
  const float w = sx * std::fabs(local.w), h = sy * std::fabs(local.h);
  const int wi = static_cast<int>(std::lround(w)), hi = static_cast<int>(std::lround(h));
  if (wi <= 0 || hi <= 0) return true;
  const Vec2 centre = m.Apply({local.x + local.w * 0.5f, local.y + local.h * 0.5f});
  // Half the diagonal reaches the corners at any angle, so the test below never drops a visible
  // sprite. A 30x40 sprite gives 25.
  const float reach = 0.5f * std::hypot(w, h);
  if (centre.x + reach < 0 || centre.y + reach < 0 || (outW_ > 0 && centre.x - reach > static_cast<float>(outW_)) ||
      (outH_ > 0 && centre.y - reach > static_cast<float>(outH_)))
    return true;
  // Asked for before the Collecting check, so that the drawn size is noted even though nothing is
  // drawn in that case.
  const Picture* pic = textures_.Exact(name, wi, hi, mirrored);
  if (textures_.Collecting()) return true;
  int flip = SDL_FLIP_NONE;
  if (!pic) {
    pic = &textures_.Get(name, pixelSize);
    // The exact picture already comes mirrored; only this substitute needs SDL to flip it.
    if (mirrored) flip = SDL_FLIP_HORIZONTAL;
  }
  if (!pic->texture) return false;
  const SDL_Color c = ToSdl(tint);
  SDL_Texture* t = pic->texture;
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  // Size and position stay unrounded here, so a turning sprite moves smoothly. The null centre in
  // the call below makes SDL turn it about the middle of this rectangle.
  const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  SDL_RenderCopyExF(renderer_, t, nullptr, &dst, turn * 180.0 / std::numbers::pi, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  ++stats_.quads;
  ++stats_.drawCalls;
  return true;
}

void Painter::BeginFrame() {
  SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
  ++frame_;
  // Old panels are looked for only on every 60th frame, so one can outlive kPanelFrames by up to
  // 59 frames. Entries that never got a texture are removed too.
  if (frame_ % 60 != 0) return;
  for (auto it = panels_.begin(); it != panels_.end();) {
    if (it->second.lastUse + kPanelFrames >= frame_) {
      ++it;
      continue;
    }
    if (it->second.whole.texture) SDL_DestroyTexture(it->second.whole.texture);
    it = panels_.erase(it);
  }
}

// Expects a target of the picture's own size, as nothing here scales. Modulation lets one stored
// picture serve every tint.
void Painter::CopyExact(const Picture& picture, const SDL_Rect& dstIn, Color tint) {
  if (tint.a <= 0 || !picture.texture) return;
  // Only the part on the output is copied; source and target keep their 1:1 match.
  SDL_Rect dst = dstIn;
  SDL_Rect src{0, 0, picture.width, picture.height};
  const SDL_Rect out{0, 0, outW_, outH_};
  SDL_Rect clipped;
  if (!SDL_IntersectRect(&dst, &out, &clipped)) return;
  // A target starting at x = -10 with width 100 is clipped to 0..90, so the source starts at 10
  // and is 90 wide.
  src.x += clipped.x - dst.x;
  src.y += clipped.y - dst.y;
  src.w = clipped.w;
  src.h = clipped.h;
  dst = clipped;
  const SDL_Color c = ToSdl(tint);
  SDL_Texture* t = picture.texture;
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  // With neither tint nor picture letting anything through, blending would give the same pixels,
  // so it is switched off for this copy.
  const bool solid = c.a == 255 && picture.opaque;
  if (solid) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, t, &src, &dst);
  if (solid) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  ++stats_.quads;
  ++stats_.drawCalls;
}

void Painter::Clear(Color c) {
  const SDL_Color s = ToSdl(c);
  SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
  SDL_RenderClear(renderer_);
}

void Painter::PushQuad(const Affine2& mIn, const RectF& localIn, const RectF& uv, SDL_Color c, bool flipX) {
  // A mirrored map is drawn as the unmirrored one with the picture flipped: the software
  // renderer fills triangles of that orientation much faster.
  Affine2 m = mIn;
  RectF local = localIn;
  // Negating the x axis and mirroring the rectangle cancel out, so the quad covers the same
  // pixels. Local x from 2 to 5 becomes -5 to -2, and with a going from 1 to -1 the ends still
  // land on 5 and 2. Only the picture needs the opposite flip. A plain camera map has a > 0 and d
  // < 0, so it takes this branch.
  if (m.a * m.d - m.b * m.c < 0) {
    m.a = -m.a;
    m.b = -m.b;
    local.x = -localIn.xMax();
    flipX = !flipX;
  }
  // Earlier quads may still be waiting for Flush, so the indices start after their vertices.
  const int base = static_cast<int>(verts_.size());
  float u0 = uv.x, u1 = uv.x + uv.w;
  if (flipX) std::swap(u0, u1);
  const float vTop = uv.y, vBottom = uv.y + uv.h;
  // Clockwise on the local y-up plane from the top left. The top corners take vTop because picture
  // rows run downwards.
  const Vec2 corners[4] = {{local.x, local.yMax()}, {local.xMax(), local.yMax()}, {local.xMax(), local.y}, {local.x, local.y}};
  const SDL_FPoint tex[4] = {{u0, vTop}, {u1, vTop}, {u1, vBottom}, {u0, vBottom}};
  // Upright quads land on whole pixels, so that pieces laid side by side (nine-slice
  // frames, rounded panels) meet without a seam.
  const bool upright = std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f;
  for (int i = 0; i < 4; ++i) {
    Vec2 p = m.Apply(corners[i]);
    if (upright) p = {std::round(p.x), std::round(p.y)};
    verts_.push_back({{p.x, p.y}, c, tex[i]});
  }
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  ++stats_.quads;
}

// Sends the waiting quads in one draw call, so they must all belong to the same texture.
void Painter::Flush(SDL_Texture* texture) {
  if (verts_.empty()) return;
  // Without a texture SDL blends by the renderer's draw mode, which other calls change; with one,
  // the texture's own mode counts.
  if (!texture) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, texture, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++stats_.drawCalls;
  verts_.clear();
  indices_.clear();
}

namespace {
bool Upright(const Affine2& m) { return std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f; }
}  // namespace

// Draws an unturned rectangle, as a scaled copy of the `uv` part or, without a texture, as a plain
// fill. Nothing is drawn when rounding leaves no width or height.
void Painter::CopyUpright(const Picture* picture, const Affine2& m, const RectF& local, const RectF& uv, SDL_Color c,
                          bool flipX) {
  const Vec2 p0 = m.Apply({local.x, local.y}), p1 = m.Apply({local.xMax(), local.yMax()});
  const float x0 = std::round(std::min(p0.x, p1.x)), x1 = std::round(std::max(p0.x, p1.x));
  const float y0 = std::round(std::min(p0.y, p1.y)), y1 = std::round(std::max(p0.y, p1.y));
  if (x1 <= x0 || y1 <= y0) return;
  SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
  RectF part = uv;
  if (outW_ > 0 && outH_ > 0) {
    // Copy only what lands on the output: a picture far larger than the screen (the sky,
    // a scenery piece half off the side) is cut to the visible part, source and target
    // alike, before SDL scales it.
    const float cx0 = std::max(x0, 0.0f), cy0 = std::max(y0, 0.0f);
    const float cx1 = std::min(x1, static_cast<float>(outW_)), cy1 = std::min(y1, static_cast<float>(outH_));
    if (cx1 <= cx0 || cy1 <= cy0) return;
    if (cx0 != x0 || cy0 != y0 || cx1 != x1 || cy1 != y1) {
      const bool flipH = (m.a < 0) != flipX, flipV = m.d > 0;
      // With edges at -100 and 300 on a 540 wide output, l is 100 / 400 = 0.25 and r is 0, so the
      // part starts a quarter in and keeps three quarters of its width.
      float l = (cx0 - x0) / dst.w, r = (x1 - cx1) / dst.w;  // shares cut off each side
      float t = (cy0 - y0) / dst.h, b = (y1 - cy1) / dst.h;
      // In a flipped picture the side cut on the screen shows the opposite side of the picture, so
      // the shares change places.
      if (flipH) std::swap(l, r);
      if (flipV) std::swap(t, b);
      part = {uv.x + l * uv.w, uv.y + t * uv.h, uv.w * (1 - l - r), uv.h * (1 - t - b)};
      dst = {cx0, cy0, cx1 - cx0, cy1 - cy0};
    }
  }
  ++stats_.quads;
  ++stats_.drawCalls;
  const bool opaque = c.a == 255;
  if (!picture || !picture->texture) {
    SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  SDL_Texture* t = picture->texture;
  // Shares become whole picture pixels, at least one each way, so a very thin slice still has
  // something to copy.
  const SDL_Rect src{static_cast<int>(std::lround(part.x * static_cast<float>(picture->width))),
                     static_cast<int>(std::lround(part.y * static_cast<float>(picture->height))),
                     std::max(1, static_cast<int>(std::lround(part.w * static_cast<float>(picture->width)))),
                     std::max(1, static_cast<int>(std::lround(part.h * static_cast<float>(picture->height))))};
  int flip = SDL_FLIP_NONE;
  if ((m.a < 0) != flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (m.d > 0) flip |= SDL_FLIP_VERTICAL;  // local y up is screen y down unless mirrored
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  // rawCopies_ is set while WholePanel fills its texture; the pixels then go in with their own
  // alpha, to be blended once when the panel is copied.
  const bool solid = (opaque && picture->opaque) || rawCopies_;
  if (solid) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_RenderCopyExF(renderer_, t, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
  if (solid) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
}

// A null picture gives a rectangle in the tint colour. Turned quads are flushed at once, so
// nothing is left waiting for a later texture.
void Painter::Quad(const Picture* picture, const Affine2& toScreen, const RectF& local, Color tint, RectF uv,
                   bool flipX) {
  if (tint.a <= 0 || local.w == 0 || local.h == 0) return;
  if (Upright(toScreen)) {
    CopyUpright(picture, toScreen, local, uv, ToSdl(tint), flipX);
    return;
  }
  PushQuad(toScreen, local, uv, ToSdl(tint), flipX);
  Flush(picture ? picture->texture : nullptr);
}

namespace {

// The pieces of a nine-slice drawing in local units and picture shares.
struct NineGrid {
  float xs[4], ys[4], us[4], vs[4];
  NineGrid(const RectF& local, const float border[4], const float uvBorder[4]) {
    // Borders never overlap: shrink them to fit a small rectangle.
    float l = border[0], b = border[1], r = border[2], t = border[3];
    // Borders of 30 and 10 on a width of 20 are scaled by 0.5 to 15 and 5, leaving no middle
    // column. The picture shares stay as they are, so the border art is squeezed, not cut.
    if (l + r > local.w) {
      const float k = local.w / (l + r);
      l *= k;
      r *= k;
    }
    if (b + t > local.h) {
      const float k = local.h / (b + t);
      b *= k;
      t *= k;
    }
    const float x[4] = {local.x, local.x + l, local.xMax() - r, local.xMax()};
    const float y[4] = {local.y, local.y + b, local.yMax() - t, local.yMax()};
    // Picture coordinates: u left to right, v top to bottom (so local bottom is v = 1).
    const float u[4] = {0, uvBorder[0], 1 - uvBorder[2], 1};
    const float v[4] = {1, 1 - uvBorder[1], uvBorder[3], 0};
    std::copy(x, x + 4, xs);
    std::copy(y, y + 4, ys);
    std::copy(u, u + 4, us);
    std::copy(v, v + 4, vs);
  }
};

}  // namespace

// Whatever changes a kept panel's pixels has to be compared here, or two different panels would
// share one texture. The tint is left out because panels are drawn in white and tinted when
// copied.
bool Painter::PanelKey::operator<(const PanelKey& o) const {
  return std::tie(picture, w, h, xs[0], xs[1], xs[2], xs[3], ys[0], ys[1], ys[2], ys[3], uv[0], uv[1], uv[2], uv[3],
                  flipH, flipV) < std::tie(o.picture, o.w, o.h, o.xs[0], o.xs[1], o.xs[2], o.xs[3], o.ys[0], o.ys[1],
                                           o.ys[2], o.ys[3], o.uv[0], o.uv[1], o.uv[2], o.uv[3], o.flipH, o.flipV);
}

// Entries seen but not yet drawn into a texture are not counted.
size_t Painter::PanelCount() const {
  return static_cast<size_t>(
      std::count_if(panels_.begin(), panels_.end(), [](const auto& e) { return e.second.whole.texture != nullptr; }));
}

// The renderer has to outlive the painter, since SDL frees a renderer's textures along with it.
Painter::~Painter() {
  for (auto& [key, panel] : panels_)
    if (panel.whole.texture) SDL_DestroyTexture(panel.whole.texture);
}

void Painter::NineSlice(const Picture& picture, const Affine2& toScreen, const RectF& local, const float border[4],
                        const float uvBorder[4], Color tint) {
  if (tint.a <= 0 || local.w <= 0 || local.h <= 0) return;
  const bool upright = Upright(toScreen);
  // Kept panels are found again by the picture's id, so a picture with id 0 is drawn in pieces.
  if (upright && exactSizes_ && picture.id != 0 && picture.texture && !textures_.Collecting()) {
    SDL_Rect at;
    if (const Picture* whole = WholePanel(picture, toScreen, local, border, uvBorder, at)) {
      CopyExact(*whole, at, tint);
      return;
    }
  }
  NinePieces(picture, toScreen, local, border, uvBorder, ToSdl(tint), upright);
}

void Painter::NinePieces(const Picture& picture, const Affine2& toScreen, const RectF& local, const float border[4],
                         const float uvBorder[4], SDL_Color c, bool upright) {
  const NineGrid g(local, border, uvBorder);
  for (int yi = 0; yi < 3; ++yi)
    for (int xi = 0; xi < 3; ++xi) {
      const RectF piece{g.xs[xi], g.ys[yi], g.xs[xi + 1] - g.xs[xi], g.ys[yi + 1] - g.ys[yi]};
      if (piece.w <= 0 || piece.h <= 0) continue;
      // vs falls from 1 at the local bottom to 0 at the top, so a piece's upper edge in the
      // picture is vs[yi + 1] and the height comes out positive.
      const RectF puv{g.us[xi], g.vs[yi + 1], g.us[xi + 1] - g.us[xi], g.vs[yi] - g.vs[yi + 1]};
      if (upright) CopyUpright(&picture, toScreen, piece, puv, c, false);
      else PushQuad(toScreen, piece, puv, c, false);
    }
  // The turned pieces share one texture and go out in a single draw call.
  if (!upright) Flush(picture.texture);
}

// Returns the kept texture of a panel and its place in `at`, or null when the caller should draw
// the pieces itself. A panel first seen in frame 10 gets only an entry; if it comes again in frame
// 11 its texture is made, and later frames just copy it.
const Picture* Painter::WholePanel(const Picture& picture, const Affine2& m, const RectF& local, const float border[4],
                                   const float uvBorder[4], SDL_Rect& at) {
  const Vec2 p0 = m.Apply({local.x, local.y}), p1 = m.Apply({local.xMax(), local.yMax()});
  const float fx0 = std::round(std::min(p0.x, p1.x)), fx1 = std::round(std::max(p0.x, p1.x));
  const float fy0 = std::round(std::min(p0.y, p1.y)), fy1 = std::round(std::max(p0.y, p1.y));
  const int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
  const int w = static_cast<int>(fx1 - fx0), h = static_cast<int>(fy1 - fy0);
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
  // Off the output: nothing to keep.
  if (x0 + w <= 0 || y0 + h <= 0 || (outW_ > 0 && x0 >= outW_) || (outH_ > 0 && y0 >= outH_)) return nullptr;
  const NineGrid g(local, border, uvBorder);
  PanelKey key{picture.id, w, h, {}, {}, {uvBorder[0], uvBorder[1], uvBorder[2], uvBorder[3]}, m.a < 0, m.d > 0};
  for (int i = 0; i < 4; ++i) {
    // Grid lines are measured from the panel's rounded corner, so the key holds its shape but not
    // its place, and panels of one shape can share a texture.
    key.xs[i] = static_cast<int>(std::round(m.Apply({g.xs[i], 0}).x) - fx0);
    key.ys[i] = static_cast<int>(std::round(m.Apply({0, g.ys[i]}).y) - fy0);
  }
  auto [it, fresh] = panels_.try_emplace(key);
  Panel& panel = it->second;
  // A second panel with the same key in the same frame also counts as steady.
  const bool steady = !fresh && panel.lastUse + 1 >= frame_;  // drawn so last frame too
  panel.lastUse = frame_;
  at = {x0, y0, w, h};
  if (panel.whole.texture) return &panel.whole;
  if (!steady) return nullptr;  // a panel growing or moving is drawn in pieces until it settles
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, t) != 0) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  // A new target's contents are undefined, so it is cleared to transparent before the pieces go
  // in.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // CopyUpright cuts at outW_ and outH_, so these hold the panel's size while it is filled. They
  // and the render target must be restored before returning, or the rest of the frame would be cut
  // wrongly or land in the panel.
  const int outW = outW_, outH = outH_;
  outW_ = w;
  outH_ = h;
  rawCopies_ = true;  // the pieces' pixels as they are: blending happens when the panel is copied
  // Moves the panel's corner to (0, 0) of its texture.
  Affine2 local2 = m;
  local2.tx -= fx0;
  local2.ty -= fy0;
  NinePieces(picture, local2, local, border, uvBorder, SDL_Color{255, 255, 255, 255}, true);
  rawCopies_ = false;
  outW_ = outW;
  outH_ = outH;
  SDL_SetRenderTarget(renderer_, previous);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  panel.whole = Picture{t, w, h, false, picture.opaque, 0};
  return &panel.whole;
}

void Painter::RoundedRect(const Affine2& toScreen, const RectF& local, float radius, Color tint) {
  // At most half the shorter side: a 100x40 rectangle with radius 30 gets 20, which makes its
  // short ends half circles.
  const float r = std::clamp(radius, 0.0f, std::min(local.w, local.h) * 0.5f);
  if (r <= 0) {
    Quad(nullptr, toScreen, local, tint);
    return;
  }
  if (!Upright(toScreen)) {
    const float border[4] = {r, r, r, r};
    // Each border takes half the disc, so the corners become its quarters and the stretched middle
    // comes from its centre.
    const float uv[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    NineSlice(textures_.Disc(), toScreen, local, border, uv, tint);
    return;
  }
  // Upright: four disc quarters for the corners and three plain bands between them.
  const SDL_Color c = ToSdl(tint);
  const Picture& disc = textures_.Disc();
  const float x0 = local.x, x1 = local.x + r, x2 = local.xMax() - r, x3 = local.xMax();
  const float y0 = local.y, y1 = local.y + r, y2 = local.yMax() - r, y3 = local.yMax();
  CopyUpright(&disc, toScreen, {x0, y0, r, r}, {0, 0.5f, 0.5f, 0.5f}, c, false);
  CopyUpright(&disc, toScreen, {x2, y0, r, r}, {0.5f, 0.5f, 0.5f, 0.5f}, c, false);
  CopyUpright(&disc, toScreen, {x0, y2, r, r}, {0, 0, 0.5f, 0.5f}, c, false);
  CopyUpright(&disc, toScreen, {x2, y2, r, r}, {0.5f, 0, 0.5f, 0.5f}, c, false);
  // This band has the full height and the two below only fill the sides between the corners. The
  // bands don't overlap, so a translucent tint is not blended twice.
  CopyUpright(nullptr, toScreen, {x1, y0, x2 - x1, y3 - y0}, {}, c, false);
  if (y2 > y1) {
    CopyUpright(nullptr, toScreen, {x0, y1, x1 - x0, y2 - y1}, {}, c, false);
    CopyUpright(nullptr, toScreen, {x2, y1, x3 - x2, y2 - y1}, {}, c, false);
  }
}

// Empty indices make SDL take the vertices three at a time in order. The texture's blend mode is
// restored at the end; the renderer's is not, as CopyUpright and Flush choose theirs before
// untextured drawing.
void Painter::Triangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                        SDL_BlendMode blend) {
  if (vertices.empty()) return;
  SDL_BlendMode old = SDL_BLENDMODE_BLEND;
  if (texture) {
    SDL_GetTextureBlendMode(texture, &old);
    SDL_SetTextureBlendMode(texture, blend);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, blend);
  }
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                     indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
  ++stats_.drawCalls;
  stats_.quads += static_cast<int>(vertices.size() / 4);
  if (texture) SDL_SetTextureBlendMode(texture, old);
}

}  // namespace hs
