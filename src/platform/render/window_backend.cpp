// The window backend: a resizable SDL window with an accelerated, vsynced renderer, or
// the software renderer when acceleration is missing.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/engine/log.h"
#include "platform/render/backend.h"

namespace hs {

namespace {

class WindowBackend final : public RenderBackend {
 public:
  WindowBackend(SDL_Window* window, SDL_Renderer* renderer, bool vsync)
      : window_(window), renderer_(renderer), vsync_(vsync) {}
  ~WindowBackend() override {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  std::string_view Name() const override { return "window"; }
  SDL_Renderer* Renderer() const override { return renderer_; }
  int Width() const override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return std::max(1, w);
  }
  int Height() const override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return std::max(1, h);
  }
  void Present() override { SDL_RenderPresent(renderer_); }
  SDL_Surface* ReadPixels() override {
    const int w = Width(), h = Height();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
      Log().warn("reading the window's pixels failed: {}", SDL_GetError());
      SDL_FreeSurface(s);
      return nullptr;
    }
    return s;
  }
  SDL_Window* Window() const override { return window_; }
  bool VSync() const override { return vsync_; }

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool vsync_;
};

bool ShowsNothing(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

std::unique_ptr<RenderBackend> CreateWindowBackend(const WindowConfig& config) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log().warn("no display: {}", SDL_GetError());
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (ShowsNothing(driver) && !(asked && std::strcmp(asked, driver) == 0)) {
    Log().warn("no display: only SDL's '{}' video driver is available", driver);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(1, config.width), std::max(1, config.height), flags);
  if (!window) {
    Log().warn("no display: the window could not be opened: {}", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  Uint32 rflags = SDL_RENDERER_ACCELERATED;
  if (config.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, rflags);
  if (!renderer) {
    Log().warn("no accelerated renderer ({}); drawing in software", SDL_GetError());
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    Log().warn("no display: no renderer for the window: {}", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  if (config.vsync && !(info.flags & SDL_RENDERER_PRESENTVSYNC))
    Log().warn("renderer '{}' has no vsync; the runner paces frames itself", info.name ? info.name : "?");
  Log().info("window {}x{} on '{}' with renderer '{}'", config.width, config.height, driver ? driver : "?",
             info.name ? info.name : "?");
  return std::make_unique<WindowBackend>(window, renderer, (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0);
}

}  // namespace hs
