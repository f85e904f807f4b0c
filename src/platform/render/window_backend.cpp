// The window backend: a resizable SDL window with an accelerated, vsynced renderer, or
// the software renderer where the machine has no hardware OpenGL (see RendererChoice).
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/engine/log.h"
#include "platform/render/backend.h"

namespace hs {

namespace {

// Owns the window, the renderer and one reference on SDL's video subsystem, which
// CreateWindowBackend has already taken, so an object of this class must be built only from
// handles nobody else will free.
class WindowBackend final : public RenderBackend {
 public:
  WindowBackend(SDL_Window* window, SDL_Renderer* renderer, bool vsync)
      : window_(window), renderer_(renderer), vsync_(vsync) {}
  ~WindowBackend() override {
    // Released in reverse order of creation: the renderer draws into the window, and both need the
    // video subsystem.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  std::string_view Name() const override { return "window"; }
  SDL_Renderer* Renderer() const override { return renderer_; }
  // Measured in renderer output pixels, which can exceed the window's logical size on a high-DPI
  // screen. A failed query leaves 0, which is returned as 1 so that callers can divide by it.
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
  // The caller owns the returned surface. Surface and read use the same ARGB8888 format, so SDL
  // writes straight into its rows, using its pitch.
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

// Why OpenGL on this machine can only be Mesa's software one; empty when a hardware
// OpenGL may be there. Cheap: no OpenGL library is loaded to find out.
std::string NoHardwareOpenGl(SDL_Window* window) {
  // Unset, empty and "0" all count as not forcing software.
  if (const char* s = std::getenv("LIBGL_ALWAYS_SOFTWARE"); s && *s && std::strcmp(s, "0") != 0)
    return "LIBGL_ALWAYS_SOFTWARE is set";
  if (const char* g = std::getenv("GALLIUM_DRIVER");
      g && (std::strcmp(g, "llvmpipe") == 0 || std::strcmp(g, "softpipe") == 0 || std::strcmp(g, "swr") == 0))
    return std::string("GALLIUM_DRIVER is ") + g;
  bool renderNode = false;
  std::error_code ec;
  // A missing or unreadable folder sets `ec`, ends the loop at once and so counts as having no
  // render node. "renderD128" matches the prefix, "card0" does not.
  for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind("renderD", 0) == 0) renderNode = true;
  if (!renderNode) return "no GPU render node under /dev/dri";
  SDL_SysWMinfo wm;
  // SDL checks this version to know the layout of the struct, so it must be filled in before the
  // call.
  SDL_VERSION(&wm.version);
  if (SDL_GetWindowWMInfo(window, &wm) && wm.subsystem == SDL_SYSWM_X11) {
    // SDL has loaded Xlib already; ask the server for its direct-rendering extensions.
    if (void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD)) {
      using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
      auto query = reinterpret_cast<QueryExtension>(dlsym(x11, "XQueryExtension"));
      int op = 0, event = 0, error = 0;
      // Doubt counts as direct rendering: if the symbol is not found, the accelerated path is
      // still tried. DRI2 is asked for only when DRI3 is absent.
      const bool direct = !query || query(wm.info.x11.display, "DRI3", &op, &event, &error) ||
                          query(wm.info.x11.display, "DRI2", &op, &event, &error);
      dlclose(x11);
      if (!direct) return "the X server offers no direct rendering (no DRI3 or DRI2)";
    }
  }
  return {};
}

const char* ChoiceName(RendererChoice c) {
  switch (c) {
    case RendererChoice::Software:
      return "software";
    case RendererChoice::Accelerated:
      return "accelerated";
    default:
      return "auto";
  }
}

}  // namespace

// Matches exact lower-case words; any other text returns false and leaves `out` as it was.
bool ParseRendererChoice(std::string_view text, RendererChoice& out) {
  if (text == "auto") out = RendererChoice::Auto;
  else if (text == "software") out = RendererChoice::Software;
  else if (text == "accelerated") out = RendererChoice::Accelerated;
  else return false;
  return true;
}

std::unique_ptr<RenderBackend> CreateWindowBackend(const WindowConfig& config) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log().warn("no display: {}", SDL_GetError());
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // SDL can fall back to a driver that shows nothing, which would look like a working window. Such
  // a driver is accepted only when SDL_VIDEODRIVER names exactly that one, as a headless run
  // would.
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
  bool software = config.renderer == RendererChoice::Software;
  // `why` stays empty as long as the accelerated renderer is in use; whatever leads to software
  // fills it for the log line below.
  std::string why = software ? "asked for" : "";
  if (config.renderer == RendererChoice::Auto) {
    why = NoHardwareOpenGl(window);
    software = !why.empty();
  }
  SDL_Renderer* renderer = nullptr;
  // Auto and Accelerated both come through here, and a failure falls through to the software
  // renderer instead of giving up, even when acceleration was asked for.
  if (!software) {
    Uint32 rflags = SDL_RENDERER_ACCELERATED;
    if (config.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    renderer = SDL_CreateRenderer(window, -1, rflags);
    if (!renderer) {
      Log().warn("no accelerated renderer ({}); drawing in software", SDL_GetError());
      why = "no accelerated renderer";
    }
  }
  if (!renderer) {
    // The window's own surface, without an OpenGL context behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    Log().warn("no display: no renderer for the window: {}", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Zeroed first, so a failed query reads as no name and no vsync.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  if (config.vsync && !(info.flags & SDL_RENDERER_PRESENTVSYNC))
    Log().warn("renderer '{}' has no vsync; the runner paces frames itself", info.name ? info.name : "?");
  // In automatic mode without a GPU the end reads "(--renderer auto: software, no GPU render node
  // under /dev/dri)".
  Log().info("window {}x{} on '{}' with renderer '{}' (--renderer {}{}{})", config.width, config.height,
             driver ? driver : "?", info.name ? info.name : "?", ChoiceName(config.renderer),
             why.empty() ? "" : ": software, ", why);
  // Reports the vsync the renderer really has, not the one requested. From here on the backend
  // owns both handles.
  return std::make_unique<WindowBackend>(window, renderer, (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0);
}

}  // namespace hs
