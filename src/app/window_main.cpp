/*
 * Turns the command line into game options and plays the game in a window. The options come first,
 * then a trial start of SDL video, then the log, the game and the frame loop. The loop reports
 * each frame to a callback, which polls the audio, passes pause changes on to the game and takes
 * the one requested picture. After the loop the game is closed, and the store is asked whether its
 * writes failed.
 */
#include "app/window_main.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <SDL.h>
#include <fmt/format.h>

#include "app/window_runner.h"
#include "platform/audio/audio.h"
#include "platform/engine/log.h"
#include "platform/render/screenshot.h"
#include "ui/keyboard_shortcuts.h"

namespace hs {

bool GameOptionsFrom(const AppOptions& o, bool simulatedClock, GameOptions& go, std::string& error) {
  go.savePath = o.savePath.empty() ? Game::DefaultSavePath() : std::filesystem::path(o.savePath);
  go.dataDir = o.dataDir;
  go.seed = o.seed;
  go.saveLock = o.unsavedIfInUse ? SaveLock::ExclusiveOrUnsaved : SaveLock::Exclusive;
  go.startScene = o.startScene.empty() ? (simulatedClock ? "Main" : "First") : o.startScene;
  // On the real clock nothing below applies, so this path cannot fail and leaves `error` and the
  // clock fields alone.
  if (!simulatedClock) return true;
  if (!o.clockStart.empty()) {
    SystemTime t;
    int offset = 0;
    if (!ParseIso8601(o.clockStart.c_str(), t, &offset)) {
      error = fmt::format(
          "--clock-start: '{}' is not a time the clock can hold: ISO-8601 (2026-12-22T08:00:00Z or with an offset "
          "such as +08:00, at most ±14:00) between {} and {}",
          o.clockStart, kMinClockYear, kMaxClockYear);
      return false;
    }
    go.clockStart = t;
    go.utcOffsetSeconds = offset;
    return true;
  }
  go.clockStart = std::chrono::time_point_cast<SystemTime::duration>(std::chrono::system_clock::now());
  go.utcOffsetSeconds = SystemWallClock().UtcOffsetSeconds(*go.clockStart);
  return true;
}

void OpenLogBeside(const std::filesystem::path& savePath) {
  const std::filesystem::path folder = savePath.parent_path();
  // A bare file name has no parent path, so no log file is set for it.
  if (folder.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!ec) SetLogFile(folder / "hearts-skulls.log");
}

int RunWindowedGame(const AppOptions& o) {
  GameOptions go;
  std::string error;
  GameOptionsFrom(o, false, go, error);
  go.audioDevice = true;
  // Nothing is written (no folder, no log, no save) before a display is known to open.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "No display could be opened (%s): run ./play --headless to play without a window.\n",
                 SDL_GetError());
    return kNoDisplayExitCode;
  }
  // The path is read here because the next line moves `go` away.
  OpenLogBeside(go.savePath);
  Game game(std::move(go));
  WindowRunOptions wo;
  wo.seconds = o.seconds;
  wo.renderer = o.renderer;
  wo.shortcut = [&game](Key key) { return ShortcutPoint(game, key); };
  double gameTime = 0;
  // With no path given the picture counts as taken, so the test in the callback never passes.
  bool shot = o.screenshot.empty();
  bool paused = false;
  wo.onFrame = [&](const WindowFrameInfo& info) {
    // The sound device is looked for once the first frame is up, on a worker thread.
    if (info.frame == 1) game.audio().OpenDeviceAsync();
    game.audio().Poll();
    // The runner pauses the engine itself; the game's pause also writes the store.
    if (info.paused != paused) {
      paused = info.paused;
      game.Pause(paused);
    }
    // `dt` is 0 while paused, so --at counts played time.
    gameTime += info.dt;
    if (!shot && gameTime >= o.screenshotAt) {
      shot = true;
      SaveScreenshot(game.engine(), o.screenshot);
    }
  };
  const int rc = RunWindowed(game.engine(), wo);
  game.Close();
  if (rc == kNoDisplayExitCode)
    std::fprintf(stderr, "No display could be opened: run ./play --headless to play without a window.\n");
  // Read after Close(), so a failure of the closing write is reported too; the exit code stays
  // `rc`.
  if (game.store().failedFlushesInARow() > 0)
    std::fprintf(stderr, "The game could not be saved to %s: %s\n", game.store().file().c_str(),
                 game.store().lastFlushError().c_str());
  return rc;
}

}  // namespace hs
