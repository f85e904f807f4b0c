// The windowed runner: the game in a desktop window, the mouse standing in for the
// first finger.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/engine.h"
#include "platform/input/keys.h"
#include "platform/render/backend.h"
#include "platform/render/screenshot.h"  // SaveScreenshot(engine, path, w, h)

namespace hs {

// RunWindowed's result when no display can be opened.
inline constexpr int kNoDisplayExitCode = 3;

struct WindowFrameInfo {
  uint64_t frame = 0;       // frames shown so far, this one included
  int width = 0, height = 0;  // drawing size in pixels
  double dt = 0;            // frame time fed to the engine (0 while paused)
  bool paused = false;
};

struct WindowRunOptions {
  int width = 540;          // window size, portrait by default
  int height = 960;
  std::string title = "Hearts & Skulls";
  bool vsync = true;
  RendererChoice renderer = RendererChoice::Auto;  // see RendererChoice (platform/render/backend.h)
  double seconds = 0;       // > 0: end after this many seconds of real time
  std::string screenshotOnExit;  // when set, the last frame is written there as PNG
  // Called after every frame shown (tests count frames and may post events from it).
  std::function<void(const WindowFrameInfo&)> onFrame;
  // A key pressed outside an input field: where on the screen (pixels) it presses, or none.
  // The runner puts the finger down there for one frame and lifts it the next, so a
  // shortcut is the very press a mouse click would make.
  std::function<std::optional<Vec2>(Key)> shortcut;
};

// Opens the window (resizable), then each frame: window events, the mouse as the
// pointer (in the drawing's pixels, as the interface and the camera use them), typed
// text into the focused input field, and one engine step of the real frame time
// (clamped to 0.1 s) at the engine's target frame rate, vsynced where the display
// allows. Keys outside an input field go to `shortcut` (one press a frame; a held key
// does not repeat). Losing the focus or being minimised pauses the engine (no steps, the picture
// is kept up); getting it back resumes. Closing the window, engine.Quit() or the end of
// `seconds` ends the run; the engine is told to quit in every case. F12 writes a
// screenshot of the window to the working folder. Returns 0, or kNoDisplayExitCode
// (logged, with a hint to run headless) when no display can be opened.
int RunWindowed(Engine& engine, const WindowRunOptions& options = {});

}  // namespace hs
