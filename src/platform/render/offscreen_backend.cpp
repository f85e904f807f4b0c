// The offscreen backend: SDL's software renderer drawing into a surface. It uses no
// video driver, so it works on machines without any display.
#include <algorithm>

#include "platform/engine/log.h"
#include "platform/render/backend.h"

namespace hs {

namespace {

// Owns the surface and the renderer drawing into it. Both must be non-null, since the size is read
// straight from the surface.
class OffscreenBackend final : public RenderBackend {
 public:
  OffscreenBackend(SDL_Surface* surface, SDL_Renderer* renderer) : surface_(surface), renderer_(renderer) {}
  ~OffscreenBackend() override {
    // The renderer goes first because it still refers to the surface.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  std::string_view Name() const override { return "offscreen"; }
  SDL_Renderer* Renderer() const override { return renderer_; }
  int Width() const override { return surface_->w; }
  int Height() const override { return surface_->h; }
  // SDL may queue draw commands; flushing runs them, so the surface holds the finished frame.
  void Present() override { SDL_RenderFlush(renderer_); }
  SDL_Surface* ReadPixels() override {
    SDL_RenderFlush(renderer_);
    // Converting makes a new surface even though the format already matches, so later drawing
    // leaves the caller's copy unchanged.
    return SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateOffscreenBackend(int width, int height) {
  // Zero or negative sizes become 1 instead of failing.
  width = std::clamp(width, 1, 16384);
  height = std::clamp(height, 1, 16384);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Log().error("offscreen surface {}x{} failed: {}", width, height, SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    Log().error("software renderer failed: {}", SDL_GetError());
    // No backend owns the surface yet, so it must be freed here.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<OffscreenBackend>(surface, renderer);
}

}  // namespace hs
