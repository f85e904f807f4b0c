#include "app/headless_runner.h"

#include <chrono>
#include <cstdio>

#include <fmt/format.h>

#include "app/bots.h"
#include "combat/entity_manager.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/engine/log.h"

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

int RunHeadless(const AppOptions& o) {
  GameOptions go;
  go.savePath = o.savePath.empty() ? Game::DefaultSavePath() : std::filesystem::path(o.savePath);
  go.dataDir = o.dataDir;
  go.seed = o.seed;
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
  const double seconds = o.seconds > 0 ? o.seconds : 60.0;
  const auto t0 = std::chrono::steady_clock::now();
  Game game(std::move(go));
  std::unique_ptr<Bot> bot = o.bot.empty() ? nullptr : MakeBot(o.bot, o.tapsPerSecond);
  if (bot) {
    // Whole fixed steps, the bot acting before each one.
    const auto frames = static_cast<int64_t>(seconds / Game::kFixedStep + 0.5);
    for (int64_t i = 0; i < frames; ++i) {
      bot->BeforeFrame(game, static_cast<double>(i) * Game::kFixedStep);
      game.Frame();
    }
  } else {
    game.RunFor(seconds);
  }
  game.Close();
  const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%s\n", HeadlessSummary(game, seconds, wallMs).c_str());
  return 0;
}

}  // namespace hs
