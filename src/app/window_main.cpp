#include "app/window_main.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/window_runner.h"
#include "platform/audio/audio.h"
#include "platform/engine/log.h"
#include "platform/render/screenshot.h"

namespace hs {

GameOptions GameOptionsFrom(const AppOptions& o, bool simulatedClock) {
  GameOptions go;
  go.savePath = o.savePath.empty() ? Game::DefaultSavePath() : std::filesystem::path(o.savePath);
  go.dataDir = o.dataDir;
  go.seed = o.seed;
  go.startScene = o.startScene.empty() ? (simulatedClock ? "Main" : "First") : o.startScene;
  if (!simulatedClock) return go;
  if (!o.clockStart.empty()) {
    SystemTime t;
    int offset = 0;
    if (ParseIso8601(o.clockStart.c_str(), t, &offset)) {
      go.clockStart = t;
      go.utcOffsetSeconds = offset;
      return go;
    }
    std::fprintf(stderr, "--clock-start: not an ISO-8601 time: %s (using now)\n", o.clockStart.c_str());
  }
  go.clockStart = std::chrono::time_point_cast<SystemTime::duration>(std::chrono::system_clock::now());
  go.utcOffsetSeconds = SystemWallClock().UtcOffsetSeconds(*go.clockStart);
  return go;
}

int RunWindowedGame(const AppOptions& o) {
  GameOptions go = GameOptionsFrom(o, false);
  go.audioDevice = true;
  Game game(std::move(go));
  WindowRunOptions wo;
  wo.seconds = o.seconds;
  wo.renderer = o.renderer;
  double gameTime = 0;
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
  return rc;
}

int RunScreenshot(const AppOptions& o) {
  Game game(GameOptionsFrom(o, true));
  // Undrawn up to the last two seconds; then the looks (animation, particles, pulses) run
  // as in a window, so the picture shows them under way.
  constexpr double kLooksLead = 2.0;
  game.RunFor(std::max(0.0, o.screenshotAt - kLooksLead));
  game.engine().SetDrawsFrames(true);
  game.RunFor(std::min(o.screenshotAt, kLooksLead));
  const bool ok = SaveScreenshot(game.engine(), o.screenshot);
  game.engine().SetDrawsFrames(false);
  if (o.seconds > o.screenshotAt) game.RunFor(o.seconds - o.screenshotAt);
  game.Close();
  if (ok) std::printf("screenshot written to %s after %.1f s of game time\n", o.screenshot.c_str(), o.screenshotAt);
  return ok ? 0 : 1;
}

}  // namespace hs
