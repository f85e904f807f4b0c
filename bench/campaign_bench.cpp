// Whole-game figures, each printed beside its goal as a share of it:
//   - simulation speed of a headless campaign with the greedy bot (the tapper until the
//     greedy bot exists): simulated seconds per wall second, goal at least 5,000;
//   - the game-logic cost of one frame of a full road (every hero of the army hired, a full
//     group of enemies on the road, nothing drawn), goal under 1 % of the 16.7 ms frame;
//   - start-up to the first frame (Game construction and the first Frame), goal 200 ms;
//   - peak memory of a headless campaign run as its own process (the built game), goal
//     60 MB (the window game is measured by tools/measure-memory).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/bots.h"
#include "combat/entity_manager.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "platform/engine/log.h"

extern char** environ;

namespace hs {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameBudget = 1.0 / 60.0;
constexpr double kSpeedGoal = 5000;     // simulated seconds per wall second, at least
constexpr double kLogicGoalShare = 1;   // percent of the frame budget, at most
constexpr double kStartupGoal = 0.2;    // seconds, at most
constexpr double kHeadlessMemoryGoalMb = 60;

GameOptions CampaignOptions(uint64_t seed) {
  GameOptions o;  // in-memory store: a new player
  o.seed = seed;
  o.clockStart = SystemTime{std::chrono::seconds(1797926400)};  // 2026-12-22 08:00 UTC
  return o;
}

// The greedy bot when it exists, else the tapper; `name` says which.
std::unique_ptr<Bot> CampaignBot(std::string& name) {
  name = "greedy";
  if (auto bot = MakeBot(name, 8)) return bot;
  name = "tapper";
  return MakeBot(name, 8);
}

// Simulation speed: 30 simulated minutes of a new player's campaign per iteration,
// start-up included in neither the game time nor the wall time.
void BM_CampaignSimulationSpeed(benchmark::State& state) {
  SetLogLevel(spdlog::level::err);
  const double seconds = static_cast<double>(state.range(0));
  double wall = 0, simulated = 0;
  std::string botName;
  for (auto _ : state) {
    Game game(CampaignOptions(1));
    std::unique_ptr<Bot> bot = CampaignBot(botName);
    const auto frames = static_cast<int64_t>(seconds / Game::kFixedStep + 0.5);
    const auto t0 = Clock::now();
    for (int64_t i = 0; i < frames; ++i) {
      if (bot) bot->BeforeFrame(game, static_cast<double>(i) * Game::kFixedStep);
      game.Frame();
    }
    wall += std::chrono::duration<double>(Clock::now() - t0).count();
    simulated += static_cast<double>(frames) * Game::kFixedStep;
    game.Close();
  }
  const double speed = simulated / wall;
  state.counters["sim_s_per_wall_s"] = speed;
  state.counters["share_of_goal"] = speed / kSpeedGoal;  // at least 1 meets the goal
  state.SetLabel(botName + " bot; goal >= 5000 simulated s per wall s");
}
BENCHMARK(BM_CampaignSimulationSpeed)->Arg(1800)->Iterations(1)->Unit(benchmark::kMillisecond);

// The game logic of one frame of a full road: every hero of the army hired (both lines of
// the line-up) and a full group of enemies in front of them; no renderer. A new
// walker replaces each one that falls, outside the timing.
void BM_FullRoadFrameLogic(benchmark::State& state) {
  SetLogLevel(spdlog::level::err);
  Game game(CampaignOptions(3));
  game.Frame();
  GameManager* gm = game.gameManager();
  EntityManager* em = gm ? gm->entityManager : nullptr;
  if (!em) {
    state.SkipWithError("no entity manager in the game scene");
    return;
  }
  gm->SetGems(1000000);
  em->PurchaseEntity();
  for (int i = 0; i < 64 && em->GetNextPlayerCharacter(); ++i) em->UnlockNextPlayerCharacter();
  for (int i = 0; i < 120; ++i) game.Frame();  // the hired heroes walk into place
  // A full group is three walkers; one that falls is replaced (outside the timing).
  constexpr size_t kFullGroup = 3;
  const float ahead = gm->IsInVillainMode() ? -1.0f : 1.0f;
  double timed = 0, enemiesSeen = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    while (em->activeEnemies.size() < kFullGroup)
      if (!em->AddEnemy((5.0f + static_cast<float>(em->activeEnemies.size())) * ahead, 0, 0, false, EnemyID::None))
        break;
    enemiesSeen += static_cast<double>(em->activeEnemies.size());
    const auto t0 = Clock::now();
    game.Frame();
    timed += std::chrono::duration<double>(Clock::now() - t0).count();
    ++frames;
  }
  const double n = static_cast<double>(std::max<int64_t>(frames, 1));
  const double perFrame = timed / n;
  state.counters["heroes"] = static_cast<double>(em->GetAcitveHeroNumber());
  state.counters["enemies"] = enemiesSeen / n;
  state.counters["budget_pct"] = 100.0 * perFrame / kFrameBudget;
  state.counters["share_of_goal"] = 100.0 * perFrame / kFrameBudget / kLogicGoalShare;  // at most 1 meets it
  state.SetLabel("goal < 1 % of the 16.7 ms frame");
}
BENCHMARK(BM_FullRoadFrameLogic)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Start-up: content, store and scene (Game construction) and the first frame.
void BM_StartupToFirstFrame(benchmark::State& state) {
  SetLogLevel(spdlog::level::err);
  double total = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    {
      Game game(CampaignOptions(1));
      game.Frame();
      total += std::chrono::duration<double>(Clock::now() - t0).count();
    }
  }
  const double each = total / static_cast<double>(state.iterations());
  state.counters["startup_ms"] = each * 1000;
  state.counters["share_of_goal"] = each / kStartupGoal;  // at most 1 meets it
  state.SetLabel("goal < 200 ms");
}
BENCHMARK(BM_StartupToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

// Peak memory of the built game running a headless campaign in a process of its own (so
// the figure is the game's, not this benchmark's): the child's maximum resident set.
void BM_HeadlessCampaignPeakMemory(benchmark::State& state) {
  const std::string save = std::string(HS_BENCH_RUN_DIR) + "/prefs.xml";
  std::string botName;
  CampaignBot(botName);
  std::vector<std::string> args = {HS_GAME_BINARY, "--headless", "--bot", botName, "--taps-per-second", "8",
                                   "--seconds", "1800", "--seed", "1", "--clock-start", "2026-12-22T08:00:00Z",
                                   "--save", save};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  double peakMb = 0;
  for (auto _ : state) {
    std::remove(save.c_str());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int err = posix_spawn(&pid, HS_GAME_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
      state.SkipWithError("cannot start the game binary");
      return;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the headless game did not finish cleanly");
      return;
    }
    peakMb = std::max(peakMb, static_cast<double>(usage.ru_maxrss) / 1024.0);  // ru_maxrss is in KiB
  }
  std::remove(save.c_str());
  std::remove((save + ".bak").c_str());
  state.counters["peak_MB"] = peakMb;
  state.counters["share_of_goal"] = peakMb / kHeadlessMemoryGoalMb;  // at most 1 meets it
  state.SetLabel(botName + " bot, 30 min; goal < 60 MB");
}
BENCHMARK(BM_HeadlessCampaignPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hs
