// Where frames go. Three backends, one file each:
//   null       draws nothing (headless runs); it only has a size
//   offscreen  SDL's software renderer into a surface of a chosen size; needs no
//              display at all, and its pixels can be read back or saved as PNG
//   window     an SDL window (resizable, portrait 540x960 by default) with an
//              accelerated, vsynced renderer where the machine has a hardware OpenGL,
//              else SDL's software renderer (see RendererChoice)
// A feature a backend lacks (vsync, acceleration) is logged as a warning, never fatal.
#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <string_view>

namespace hs {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual std::string_view Name() const = 0;
  // The renderer to draw with; null for the null backend.
  virtual SDL_Renderer* Renderer() const = 0;
  // Output size in pixels (for a window: its drawable size, which follows resizes).
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Shows (or, offscreen, completes) the frame drawn since the last call.
  virtual void Present() = 0;
  // A copy of the last presented frame as a 32-bit ARGB surface (caller frees it), or
  // null when the backend cannot read pixels back.
  virtual SDL_Surface* ReadPixels() = 0;
  // The window, for the windowed runner; null for the others.
  virtual SDL_Window* Window() const { return nullptr; }
  // True when Present waits for the display's refresh.
  virtual bool VSync() const { return false; }
};

std::unique_ptr<RenderBackend> CreateNullBackend(int width = 540, int height = 960);
// Null (logged) when the surface or renderer cannot be made.
std::unique_ptr<RenderBackend> CreateOffscreenBackend(int width = 540, int height = 960);

// Which SDL renderer a window draws with.
//   Auto         accelerated where the machine can draw OpenGL in hardware, else
//                software: Mesa's software OpenGL (llvmpipe, softpipe) costs far more
//                memory and start-up time than SDL's software renderer, for no speed. No
//                hardware is assumed when LIBGL_ALWAYS_SOFTWARE or a software
//                GALLIUM_DRIVER is set, when the machine has no GPU render node
//                (/dev/dri/renderD*), or when the X server offers no direct rendering
//                (neither DRI3 nor DRI2, as under Xvfb).
//   Software     SDL's software renderer, with framebuffer acceleration off
//   Accelerated  SDL's accelerated renderer (software when none can be made)
enum class RendererChoice { Auto, Software, Accelerated };
// "auto", "software", "accelerated"; false for anything else.
bool ParseRendererChoice(std::string_view text, RendererChoice& out);

struct WindowConfig {
  std::string title = "Hearts & Skulls";
  int width = 540;   // window size in screen points
  int height = 960;
  bool resizable = true;
  bool vsync = true;
  RendererChoice renderer = RendererChoice::Auto;
};
// Null (logged) when no display can be opened. A display driver that shows nothing
// (SDL's "offscreen" and "dummy" drivers) counts as no display unless SDL_VIDEODRIVER
// asks for it by name.
std::unique_ptr<RenderBackend> CreateWindowBackend(const WindowConfig& config = {});

}  // namespace hs
