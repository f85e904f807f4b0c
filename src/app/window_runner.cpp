/*
 * Drives the engine from an SDL window. Each pass of the loop lifts a shortcut's finger, drains
 * the window events, presses at most one waiting shortcut, then steps the engine or, while paused,
 * redraws the scene. After that it reports the frame and sleeps off the spare time. The mouse and
 * the shortcuts share the engine's one pointer, so a shortcut waits while the pointer is held.
 */
#include "app/window_runner.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <string>

#include "platform/engine/log.h"
#include "platform/render/backend.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_input.h"

namespace hs {

namespace {

using Clock = std::chrono::steady_clock;
// Taken while the program is loaded, before main(): the start of "start-up".
const Clock::time_point kProgramStart = Clock::now();

// Window points -> drawing pixels (they differ on high-density screens).
Vec2 ToPixels(SDL_Window* window, const RenderBackend& backend, int x, int y) {
  // The sizes start at 1 and are kept at 1 or more so the division holds. With a window 540 points
  // wide and a drawing 1080 pixels wide, `sx` is 2 and x = 100 becomes 200.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window, &ww, &wh);
  const float sx = static_cast<float>(backend.Width()) / static_cast<float>(std::max(1, ww));
  const float sy = static_cast<float>(backend.Height()) / static_cast<float>(std::max(1, wh));
  return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

// The game's keys, from the desktop's.
Key KeyOf(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_1:
    case SDLK_KP_1: return Key::Digit1;
    case SDLK_2:
    case SDLK_KP_2: return Key::Digit2;
    case SDLK_3:
    case SDLK_KP_3: return Key::Digit3;
    default: break;
  }
  // SDL's letter codes run in alphabet order, so SDLK_c is 2 past SDLK_a and gives 'c'.
  if (sym >= SDLK_a && sym <= SDLK_z) return LetterKey(static_cast<char>('a' + (sym - SDLK_a)));
  return Key::None;
}

}  // namespace

int RunWindowed(Engine& engine, const WindowRunOptions& options) {
  WindowConfig config;
  config.title = options.title;
  config.width = options.width;
  config.height = options.height;
  config.vsync = options.vsync;
  config.renderer = options.renderer;
  auto backend = CreateWindowBackend(config);
  if (!backend) {
    Log().error("no display could be opened; run ./play --headless to play without a window");
    return kNoDisplayExitCode;
  }
  // The window pointer is fetched before the backend moves into the renderer, which owns it from
  // then on; `out` refers to it there.
  SDL_Window* window = backend->Window();
  Renderer renderer(std::move(backend));
  RenderBackend& out = renderer.backend();
  renderer.Attach(engine);
  if (!engine.inputHook) InstallUiInput(engine);
  // SDL can start with text input already on; stopping it makes the real state match `textInput`.
  SDL_StopTextInput();
  bool textInput = false;

  const auto start = Clock::now();
  auto last = start;
  uint64_t frames = 0;
  int shots = 0;
  std::deque<Key> keys;            // shortcuts waiting for their press
  std::optional<Vec2> keyFinger;  // where a shortcut's finger is down
  while (!engine.QuitRequested()) {
    const auto frameStart = Clock::now();
    // A shortcut's finger comes up the frame after it went down.
    const bool lifted = keyFinger.has_value();
    // Lifted at the point where it was pressed. `lifted` then holds back the next shortcut for
    // this frame, so the engine gets a frame with the finger up between two presses.
    if (keyFinger) {
      engine.pointer().Release(*keyFinger);
      keyFinger.reset();
    }
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      switch (ev.type) {
        case SDL_QUIT:
          engine.Quit();
          break;
        case SDL_WINDOWEVENT:
          switch (ev.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
              engine.Pause(true);
              break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
              engine.Pause(false);
              break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              // The loop below syncs the size on unpaused frames; this call also covers a resize
              // while paused.
              renderer.SyncScreen(engine);
              break;
            default:
              break;
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (ev.button.button == SDL_BUTTON_LEFT) engine.pointer().Press(ToPixels(window, out, ev.button.x, ev.button.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (ev.button.button == SDL_BUTTON_LEFT) engine.pointer().Release(ToPixels(window, out, ev.button.x, ev.button.y));
          break;
        case SDL_MOUSEMOTION:
          engine.pointer().Move(ToPixels(window, out, ev.motion.x, ev.motion.y));
          break;
        case SDL_TEXTINPUT:
          TypeText(engine.scene(), ev.text.text);
          break;
        case SDL_KEYDOWN:
          // Outside an input field a key is a shortcut; a key held down does not repeat it.
          if (!FocusedInputField(engine.scene()) && !ev.key.repeat && options.shortcut)
            if (const Key k = KeyOf(ev.key.keysym.sym); k != Key::None) {
              // The break after this leaves the whole event switch, so a key taken as a shortcut
              // does not also reach the interface as Enter or Escape.
              keys.push_back(k);
              break;
            }
          // Reached inside an input field, for a repeat, without a shortcut function, or for a key
          // with no game key, such as F12.
          switch (ev.key.keysym.sym) {
            case SDLK_BACKSPACE:
              PressKey(engine.scene(), UiKey::Backspace);
              break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
              PressKey(engine.scene(), UiKey::Enter);
              break;
            case SDLK_ESCAPE:
              PressKey(engine.scene(), UiKey::Escape);
              break;
            case SDLK_F12: {
              const std::string path = "hearts-skulls-" + std::to_string(++shots) + ".png";
              if (SDL_Surface* s = out.ReadPixels()) {
                if (SavePng(s, path)) Log().info("screenshot written to {}", path);
                SDL_FreeSurface(s);
              }
              break;
            }
            default:
              break;
          }
          break;
        default:
          break;
      }
    }
    // Leaves before another step once a quit has been asked for, by an event or by the game.
    if (engine.QuitRequested()) break;

    // One shortcut a frame, pressed where its button is now, while no finger is down.
    if (!lifted && !keys.empty() && !engine.pointer().held) {
      const Key k = keys.front();
      keys.pop_front();
      // The key has left the queue already, so one with no place to press now is dropped, not
      // tried again.
      if (const std::optional<Vec2> at = options.shortcut(k)) {
        engine.pointer().Press(*at);
        keyFinger = at;
      }
    }

    // The system's text input runs while an input field has the focus.
    const bool wantText = FocusedInputField(engine.scene()) != nullptr;
    if (wantText != textInput) {
      if (wantText) SDL_StartTextInput();
      else SDL_StopTextInput();
      textInput = wantText;
    }

    const auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    // Updated on paused frames too, so the first step after a pause does not receive the whole
    // pause as its time.
    last = now;
    // A stall of 3 s moves the game on by 0.1 s, not by one huge step.
    dt = std::clamp(dt, 0.0, 0.1);
    const bool paused = engine.IsPaused();
    if (paused) {
      renderer.DrawFrame(engine.scene());  // keep the picture up without game time passing
      SDL_Delay(50);
      dt = 0;
    } else {
      renderer.SyncScreen(engine);
      engine.Step(dt);
    }
    ++frames;
    if (frames == 1)
      Log().info("first frame shown {:.0f} ms after the program started",
                 std::chrono::duration<double, std::milli>(Clock::now() - kProgramStart).count());
    if (options.onFrame) options.onFrame({frames, out.Width(), out.Height(), dt, paused});

    // Real time since the loop began, pauses included.
    if (options.seconds > 0 && std::chrono::duration<double>(Clock::now() - start).count() >= options.seconds) break;
    // Pace to the target frame rate when the display does not (or runs faster).
    const int fps = std::max(1, engine.clock().targetFrameRate);
    // At 60 frames a second the budget is 16.7 ms, or 14.7 ms with vsync: the 2 ms kept back stop
    // the sleep from running past the display's own sync. If 5 ms are spent, 9.7 ms remain and the
    // cast makes it a 9 ms sleep. Paused frames have slept 50 ms already.
    const double budget = 1.0 / fps - (out.VSync() ? 0.002 : 0.0);
    const double spent = std::chrono::duration<double>(Clock::now() - frameStart).count();
    if (!paused && spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
  }

  // Read while the renderer still exists, before it is detached.
  if (!options.screenshotOnExit.empty()) {
    if (SDL_Surface* s = out.ReadPixels()) {
      SavePng(s, options.screenshotOnExit);
      SDL_FreeSurface(s);
    }
  }
  if (textInput) SDL_StopTextInput();
  renderer.Detach(engine);
  // The time limit leaves the loop without a quit request, so the engine is told here.
  engine.Quit();
  Log().info("window closed after {} frames", frames);
  return 0;
}

}  // namespace hs
