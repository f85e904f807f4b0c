/*
 * Plays one game without a window in fixed steps, as fast as the machine allows, until a stop
 * condition, a quit or a broken invariant ends it. The options are checked and the save path is
 * settled before the Game is built, because building it opens that save. Each turn of the loop
 * tests the stop condition, lets the bot act, steps the engine and then hands the new state to the
 * picture, the report, the journal and the checks. Afterwards the report is written, the renderer
 * is detached and the game is closed, in that order, and the summary and exit code come last so
 * that they reflect the final save.
 */
#include "app/headless_runner.h"

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

#include "app/bots.h"
#include "app/invariants.h"
#include "app/run_journal.h"
#include "app/run_report.h"
#include "app/window_main.h"
#include "platform/render/screenshot.h"
#include "combat/entity_manager.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/engine/log.h"
#include "platform/render/renderer.h"

namespace hs {

// The ratio is game time over wall time: 600 simulated seconds in 2000 ms print as 300x, and a
// wall time of zero prints 0x. With no game manager the counters stay empty, but the save is still
// reported.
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
  std::string saving;
  const PreferenceStore& store = game.store();
  // The order of the cases matters: a game that saves nowhere is told first, then a save that is
  // failing now, then one that failed and recovered, and last a plain success.
  if (store.file().empty() || store.unsaved()) {
    saving = store.file().empty() ? "; save: none (in memory)" : "; save: none (" + store.file().string() + " is in use by another copy)";
  } else if (store.failedFlushesInARow() > 0) {
    saving = fmt::format("; SAVE FAILED: {} flushes failed, the last because {}; {} does not hold this game",
                         store.failedFlushes(), store.lastFlushError(), store.file().string());
  } else if (store.failedFlushes() > 0) {
    saving = fmt::format("; save: {} ({} flushes failed, the last one worked)", store.file().string(), store.failedFlushes());
  } else {
    saving = "; save: " + store.file().string();
  }
  return fmt::format("headless: {:.1f} simulated s in {:.0f} ms wall ({:.0f}x); {}{}", simulatedSeconds,
                     wallMilliseconds, ratio, counters, saving);
}

// Turns the options into limits that surely end the run. With 300 seconds in `until` and 120 in
// `seconds` the smaller, 120, wins; zero or less means not given.
StopCondition EffectiveStop(const AppOptions& o) {
  StopCondition stop = o.until;
  if (o.seconds > 0) stop.seconds = stop.seconds > 0 ? std::min(stop.seconds, o.seconds) : o.seconds;
  // A picture alone: stop once it is taken.
  if (!stop.Any()) stop.seconds = o.screenshot.empty() ? 60.0 : std::max(o.screenshotAt, Game::kFixedStep);
  return stop;
}

// A fresh folder for a bot's save under the temporary folder: a bot never plays in the
// player's own save.
std::filesystem::path FreshBotSave(std::string& error) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "hearts-skulls-bot-XXXXXX").string();
  // mkdtemp creates the folder and writes its name over the X's, so `pattern` is the real path
  // from here on. On failure the caller gets an empty path and the reason in `error`.
  if (!::mkdtemp(pattern.data())) {
    error = "cannot make a folder for the bot's save under " + base.string() + ": " + std::strerror(errno);
    return {};
  }
  return std::filesystem::path(pattern) / "prefs.xml";
}

int RunHeadless(const AppOptions& options) {
  AppOptions o = options;
  GameOptions go;
  std::string error;
  if (!GameOptionsFrom(o, true, go, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return kExitUsage;
  }
  // This bot is thrown away; it is made just to test the name before a folder or a game exists.
  // The one that plays is made after the game.
  if (!o.bot.empty() && !MakeBot(o.bot, o.tapsPerSecond)) {
    std::fprintf(stderr, "--bot: unknown bot %s\n", o.bot.c_str());
    return kExitUsage;
  }
  if (o.savePath.empty() && !o.bot.empty()) {
    go.savePath = FreshBotSave(error);
    if (go.savePath.empty()) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return kExitSaveFailed;
    }
  }
  go.screenWidth = o.screenWidth;
  go.screenHeight = o.screenHeight;
  // Opened before the game is built, because the Game constructor may already log a warning about
  // the save's lock.
  OpenLogBeside(go.savePath);
  // Copied because `go` is moved into the game below, while the journal and the save check still
  // need the path.
  const std::filesystem::path savePath = go.savePath;
  const StopCondition stop = EffectiveStop(o);
  // Started before the game is built, so the wall time in the summary includes loading the content
  // and the save.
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
  // A journal that cannot be opened does not stop the run; it goes on without one.
  const bool journaling = !o.journal.empty() && journal.Open(o.journal, savePath);
  Engine& engine = game.engine();
  std::unique_ptr<Renderer> renderer;
  if (o.drawOffscreen) {
    renderer = std::make_unique<Renderer>(CreateOffscreenBackend(o.screenWidth, o.screenHeight));
    renderer->Attach(engine);
  }
  std::string stoppedBy;
  int exitCode = 0;
  // With no picture asked for it counts as taken, which switches off all the picture steps in the
  // loop.
  bool shot = o.screenshot.empty();
  constexpr double kLooksLead = 2.0;
  constexpr auto kSyncEvery = std::chrono::seconds(5);
  auto lastSync = std::chrono::steady_clock::now();
  int framesSinceSyncCheck = 0;
  double nextCheck = 60.0;
  // Whole fixed steps, the bot acting before each one; the time is the engine's (a press
  // on a widget runs its own two frames).
  for (;;) {
    const double now = engine.clock().Time();
    GameManager* gm = game.gameManager();
    const bool started = gm && gm->GameStarted();
    // Until the game has started, distance and prestige count as 0, so just the time can end the
    // run.
    stoppedBy = stop.Met(now, started ? gm->GetDistance() : 0.0, started ? gm->GetPrestigelevel() : 0);
    if (!stoppedBy.empty()) break;
    if (engine.QuitRequested()) {
      stoppedBy = "quit";
      break;
    }
    if (bot) bot->BeforeFrame(game, now);
    // Undrawn up to the last two seconds before a picture; then the looks (animation,
    // particles, pulses) run as in a window, so the picture shows them under way.
    if (!shot && !renderer && now + kLooksLead >= o.screenshotAt) engine.SetDrawsFrames(true);
    game.Frame();
    // The simulated schedule writes the file; the disk is synced every few wall seconds.
    if (++framesSinceSyncCheck >= 600) {
      // The wall clock is read once in 600 frames, and the disk is synced if at least 5 wall
      // seconds have passed since the last sync.
      framesSinceSyncCheck = 0;
      const auto wall = std::chrono::steady_clock::now();
      if (wall - lastSync >= kSyncEvery) {
        game.store().Sync();
        lastSync = wall;
      }
    }
    // Read again because the frame, and any press by the bot, moved the clock past `now`. The
    // small tolerance below lets a sum of steps that lands just under 60 count as 60.
    const double t = engine.clock().Time();
    if (!shot && t + 1e-9 >= o.screenshotAt) {
      // Set before the attempt, so a failed picture is not tried again on each later frame. The
      // failure gives exit code 1, but the run continues.
      shot = true;
      if (SaveScreenshot(engine, o.screenshot))
        std::printf("screenshot written to %s after %.1f s of game time\n", o.screenshot.c_str(), t);
      else if (exitCode == 0)
        exitCode = 1;
      if (!renderer) engine.SetDrawsFrames(false);
    }
    // The report and the journal take the frame before the invariants are checked, so a run that
    // ends on a fault has that frame in both.
    if (!o.report.empty()) recorder.AfterFrame(game, t);
    if (journaling) journal.AfterFrame(game, t);
    if (o.checkInvariants && t + 1e-9 >= nextCheck) {
      // Checks fall due at 60, 120, 180 simulated seconds and so on, each counted from the last
      // due time, so small overshoots do not add up.
      nextCheck += 60.0;
      std::vector<std::string> faults = CheckInvariants(game);
      std::string why;
      if (!SaveFileParses(savePath, why)) faults.push_back("save file: " + why);
      if (!faults.empty()) {
        for (const std::string& f : faults) {
          Log().error("invariant broken at {:.0f} s: {}", t, f);
          std::fprintf(stderr, "invariant broken at %.0f s: %s\n", t, f.c_str());
        }
        stoppedBy = "fault";
        // A fault replaces exit code 1 from a failed picture; the codes set later give way to one
        // already set.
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
    // Detached and destroyed while the engine it was attached to still exists.
    renderer->Detach(engine);
    renderer.reset();
  }
  // Closing flushes and syncs the save, so the summary and the exit code below also see a failure
  // of this last write.
  game.Close();
  const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%s\n", HeadlessSummary(game, simulated, wallMs).c_str());
  // Flushes that failed earlier but were followed by one that worked leave the code at 0; what
  // matters is whether the file holds the final state.
  if (exitCode == 0 && game.store().failedFlushesInARow() > 0) exitCode = kExitSaveFailed;
  return exitCode;
}

}  // namespace hs
