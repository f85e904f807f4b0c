// Drawing primitives over one SDL renderer, used by the scene renderer and the interface.
// Shapes are given as a rectangle in some local, y-up space plus the affine map from
// that space to screen pixels, so rotation, mirroring and scale all come for free.
#pragma once
#include <SDL2/SDL.h>

#include <map>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/render/geometry.h"
#include "platform/render/texture_cache.h"

namespace hs {

struct DrawStats {
  int drawCalls = 0;  // SDL geometry submissions this frame
  int quads = 0;      // quads drawn this frame
};

class Painter {
 public:
  // `renderer` and `textures` must outlive the painter.
  Painter(SDL_Renderer* renderer, TextureCache& textures);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;
  static constexpr uint64_t kPanelFrames = 120;
  size_t PanelCount() const;  // panels kept whole now

  SDL_Renderer* sdl() const { return renderer_; }
  TextureCache& textures() const { return textures_; }
  int Width() const;
  int Height() const;

  void Clear(Color c);
  // Takes the output size for the frame's clipping (the renderer calls it first).
  void BeginFrame();

  // The picture `name` over `local`, like Quad with its picture at `pixelSize` (see
  // TextureCache::Get). With the software renderer an upright copy that keeps its size is
  // made from a picture of exactly the drawn size (TextureCache::Exact): SDL copies those
  // many times faster than it scales.
  void Sprite(std::string_view name, int pixelSize, const Affine2& toScreen, const RectF& local, Color tint,
              bool flipX = false);
  bool ExactSizes() const { return exactSizes_; }

  // A picture made at exactly the size of `dst` (TextureCache::Exact), copied unscaled.
  void CopyExact(const Picture& picture, const SDL_Rect& dst, Color tint);

  // `picture` (or a plain colour when null) stretched over `local`, mapped by `toScreen`.
  // `uv` selects a part of the picture (0..1, v down from the top row of the picture).
  void Quad(const Picture* picture, const Affine2& toScreen, const RectF& local, Color tint,
            RectF uv = {0, 0, 1, 1}, bool flipX = false);
  // Nine-slice drawing: the borders keep their size (`border`: left, bottom, right, top in
  // local units) while the middle stretches; `uvBorder` is the share of the picture each
  // border takes (left, bottom, right, top, 0..0.5). With the software renderer an upright
  // panel drawn at the same size on two frames running is put together once into a
  // texture of its own and from then on copied whole, unscaled (a panel unused for
  // kPanelFrames frames is let go).
  void NineSlice(const Picture& picture, const Affine2& toScreen, const RectF& local, const float border[4],
                 const float uvBorder[4], Color tint);
  // A filled rectangle with round corners of `radius` local units.
  void RoundedRect(const Affine2& toScreen, const RectF& local, float radius, Color tint);

  // Raw batched triangles in screen pixels (particles, trails).
  void Triangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                 SDL_BlendMode blend = SDL_BLENDMODE_BLEND);

  void SetClip(const SDL_Rect* rect) { SDL_RenderSetClipRect(renderer_, rect); }

  DrawStats& stats() { return stats_; }

 private:
  void PushQuad(const Affine2& m, const RectF& local, const RectF& uv, SDL_Color c, bool flipX);
  // Sprite's turned copy; false when the map shears (then drawn as triangles).
  bool CopyTurned(std::string_view name, int pixelSize, const Affine2& m, const RectF& local, Color tint, bool flipX);
  void Flush(SDL_Texture* texture);
  // An upright quad as a plain (possibly mirrored) copy: much cheaper than triangles in
  // the software renderer.
  void CopyUpright(const Picture* picture, const Affine2& m, const RectF& local, const RectF& uv, SDL_Color c,
                   bool flipX);

  // The nine pieces of a panel at screen pixels (the whole panel's corner at `origin`).
  void NinePieces(const Picture& picture, const Affine2& toScreen, const RectF& local, const float border[4],
                  const float uvBorder[4], SDL_Color c, bool upright);
  // The kept whole panel for that drawing, made now if it was drawn so last frame too; null
  // when it is drawn piece by piece.
  const Picture* WholePanel(const Picture& picture, const Affine2& toScreen, const RectF& local, const float border[4],
                            const float uvBorder[4], SDL_Rect& at);

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  struct PanelKey {
    uint64_t picture;
    int w, h;
    int xs[4], ys[4];  // the pieces' edges in pixels from the panel's corner
    float uv[4];       // the picture's border shares
    bool flipH, flipV;
    bool operator<(const PanelKey& o) const;
  };
  struct Panel {
    Picture whole;            // no texture yet: seen once, made when seen again
    uint64_t lastUse = 0;     // frame_ when last drawn
  };
  std::map<PanelKey, Panel> panels_;
  uint64_t frame_ = 0;        // BeginFrame calls
  bool rawCopies_ = false;    // copies replace the target's pixels (building a panel)
  int outW_ = 0, outH_ = 0;  // output size of this frame (BeginFrame)
  bool exactSizes_ = false;  // a software renderer (see Sprite)
  std::vector<SDL_Vertex> verts_;  // scratch, reused across draws
  std::vector<int> indices_;
  DrawStats stats_;
};

inline SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

}  // namespace hs
