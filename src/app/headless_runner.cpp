#include "app/headless_runner.h"

#include <chrono>
#include <cstdio>

#include <fmt/format.h>

#include "app/bots.h"
#include "app/invariants.h"
#include "app/run_journal.h"
#include "app/run_report.h"
#include "combat/entity_manager.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/engine/log.h"
#include "platform/render/renderer.h"

namespace hs {

std::string HeadlessSummary(Game& game, double simulatedSeconds, double wallMilliseconds) {
  const double ratio = wallMilliseconds > 0 ? simulatedSeconds * 1000.0 / wallMilliseconds : 0;
  std::string counters;
  if (GameManager* gm = game.gameManager()) {
    SaveManager& s = *gm->saveManager;
    counters = fmt::format(
        "army {}, distance good {:.1f} m evil {:.1f} m, gold good {} evil {}, gems {}, kills {}, bosses {}, "
        "prestige {}",
        gm->IsInVillainMode() ? "evil" : "good", gm->goodDistance, gm->evilDistance,
        GameClass::ConvertNumberToNiceNumber(s.GetSaveDataDouble("GoodGold")),
        GameClass::ConvertNumberToNiceNumber(s.GetSaveDataDouble("EvilGold")), gm->GetGems(),
        s.GetSaveData("EnemiesKilled"), s.GetSaveData("BossesKilled"), gm->GetPrestigelevel());
    if (const EntityManager* em = gm->entityManager)
      counters += fmt::format(
          "; this run: distance {:.1f} m, kills {}, bosses met {} beaten {}, gold dropped {} collected {}",
          gm->GetDistance(), em->killsThisRun, em->bossesMet, em->bossesBeaten,
          GameClass::ConvertNumberToNiceNumber(em->goldDropped), GameClass::ConvertNumberToNiceNumber(em->goldCollected));
  }
  return fmt::format("headless: {:.1f} simulated s in {:.0f} ms wall ({:.0f}x); {}", simulatedSeconds,
                     wallMilliseconds, ratio, counters);
}

StopCondition EffectiveStop(const AppOptions& o) {
  StopCondition stop = o.until;
  if (o.seconds > 0) stop.seconds = stop.seconds > 0 ? std::min(stop.seconds, o.seconds) : o.seconds;
  if (!stop.Any()) stop.seconds = 60.0;
  return stop;
}

int RunHeadless(const AppOptions& o) {
  GameOptions go;
  go.savePath = o.savePath.empty() ? Game::DefaultSavePath() : std::filesystem::path(o.savePath);
  go.dataDir = o.dataDir;
  go.seed = o.seed;
  go.screenWidth = o.screenWidth;
  go.screenHeight = o.screenHeight;
  if (!o.clockStart.empty()) {
    SystemTime t;
    int offset = 0;
    if (!ParseIso8601(o.clockStart.c_str(), t, &offset)) {
      std::fprintf(stderr, "--clock-start: not an ISO-8601 time: %s\n", o.clockStart.c_str());
      return 2;
    }
    go.clockStart = t;
    go.utcOffsetSeconds = offset;
  } else {
    go.clockStart = std::chrono::time_point_cast<SystemTime::duration>(std::chrono::system_clock::now());
    go.utcOffsetSeconds = SystemWallClock().UtcOffsetSeconds(*go.clockStart);
  }
  if (!o.bot.empty() && !MakeBot(o.bot, o.tapsPerSecond)) {
    std::fprintf(stderr, "--bot: unknown bot %s\n", o.bot.c_str());
    return 2;
  }
  const std::filesystem::path savePath = go.savePath;
  const StopCondition stop = EffectiveStop(o);
  const auto t0 = std::chrono::steady_clock::now();
  Game game(std::move(go));
  std::unique_ptr<Bot> bot = o.bot.empty() ? nullptr : MakeBot(o.bot, o.tapsPerSecond);
  RunRecorder recorder;
  recorder.run = {{"bot", o.bot.empty() ? "none" : o.bot},
                  {"tapsPerSecond", o.bot.empty() ? 0.0 : o.tapsPerSecond},
                  {"seed", o.seed},
                  {"clockStart", o.clockStart},
                  {"until", {{"seconds", stop.seconds}, {"distance", stop.distance}, {"prestige", stop.prestige}}}};
  RunJournal journal;
  const bool journaling = !o.journal.empty() && journal.Open(o.journal, savePath);
  Engine& engine = game.engine();
  std::unique_ptr<Renderer> renderer;
  if (o.drawOffscreen) {
    renderer = std::make_unique<Renderer>(CreateOffscreenBackend(o.screenWidth, o.screenHeight));
    renderer->Attach(engine);
  }
  std::string stoppedBy;
  int exitCode = 0;
  double nextCheck = 60.0;
  // Whole fixed steps, the bot acting before each one; the time is the engine's (a press
  // on a widget runs its own two frames).
  for (;;) {
    const double now = engine.clock().Time();
    GameManager* gm = game.gameManager();
    const bool started = gm && gm->GameStarted();
    stoppedBy = stop.Met(now, started ? gm->GetDistance() : 0.0, started ? gm->GetPrestigelevel() : 0);
    if (!stoppedBy.empty()) break;
    if (engine.QuitRequested()) {
      stoppedBy = "quit";
      break;
    }
    if (bot) bot->BeforeFrame(game, now);
    game.Frame();
    const double t = engine.clock().Time();
    if (!o.report.empty()) recorder.AfterFrame(game, t);
    if (journaling) journal.AfterFrame(game, t);
    if (o.checkInvariants && t + 1e-9 >= nextCheck) {
      nextCheck += 60.0;
      std::vector<std::string> faults = CheckInvariants(game);
      std::string error;
      if (!SaveFileParses(savePath, error)) faults.push_back("save file: " + error);
      if (!faults.empty()) {
        for (const std::string& f : faults) {
          Log().error("invariant broken at {:.0f} s: {}", t, f);
          std::fprintf(stderr, "invariant broken at %.0f s: %s\n", t, f.c_str());
        }
        stoppedBy = "fault";
        exitCode = 4;
        break;
      }
    }
  }
  const double simulated = engine.clock().Time();
  if (!o.report.empty()) {
    recorder.Finish(game, simulated, stoppedBy);
    if (!recorder.Write(o.report) && exitCode == 0) exitCode = 5;
  }
  if (renderer) {
    Log().info("headless: {} frames drawn offscreen at {}x{} ({})", renderer->FramesDrawn(), o.screenWidth,
               o.screenHeight, renderer->Draws() ? "drawn" : "the offscreen renderer could not be made");
    renderer->Detach(engine);
    renderer.reset();
  }
  game.Close();
  const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%s\n", HeadlessSummary(game, simulated, wallMs).c_str());
  return exitCode;
}

}  // namespace hs
