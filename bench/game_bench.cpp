// The real game's figures, each printed beside its goal:
//   - BM_CampaignOnDisk: a greedy campaign to the first prestige as a whole process of the
//     built game, saving into a file on disk (start-up, flushes and the summary included):
//     simulated seconds per wall second, goal at least 5,000;
//   - BM_RealFrameDraw: drawing one frame of the scene the game builds (offscreen, 540 x
//     960, SDL's software renderer), for a late save (the first campaign played through)
//     and a new player after a minute; the share of the 16.7 ms frame, goal under 30 %.
//     The game's own step is not timed, only the drawing (the drawing thread's processor
//     time, which other work on a busy machine does not inflate).
// The window's start-up and memory are measured under Xvfb by tools/measure-memory, the
// instructions per frame by tools/instructions-per-frame.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/options.h"
#include "app/until.h"
#include "core/game.h"
#include "platform/engine/clock.h"
#include "platform/engine/log.h"
#include "platform/render/renderer.h"

extern char** environ;

namespace hs {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr double kFrameBudget = 1.0 / 60.0;
constexpr double kSpeedGoal = 5000;   // simulated seconds per wall second, at least
constexpr double kDrawGoalShare = 0.30;  // of the frame budget, at most
constexpr const char* kClockStart = "2026-12-22T08:00:00Z";

fs::path RunDir(const std::string& name) {
  const fs::path dir = fs::path(HS_BENCH_RUN_DIR) / name;
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  return dir;
}

// Runs the built game with `args`; false when it cannot start or does not end with 0.
bool RunGame(std::vector<std::string> args) {
  args.insert(args.begin(), HS_GAME_BINARY);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int err = posix_spawn(&pid, HS_GAME_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The simulated seconds a run report says the run lasted; 0 when it cannot be read.
double ReportedSeconds(const fs::path& report) {
  std::FILE* f = std::fopen(report.c_str(), "r");
  if (!f) return 0;
  std::string text;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  std::fclose(f);
  const std::string key = "\"simulatedSeconds\":";
  const size_t at = text.find(key);
  return at == std::string::npos ? 0 : std::atof(text.c_str() + at + key.size());
}

void BM_CampaignOnDisk(benchmark::State& state) {
  const fs::path dir = RunDir("campaign-on-disk");
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    std::error_code ec;
    fs::remove(dir / "prefs.xml", ec);
    fs::remove(dir / "prefs.xml.bak", ec);
    const auto t0 = Clock::now();
    const bool ok = RunGame({"--headless", "--bot", "greedy", "--taps-per-second", "8", "--until", "prestige=1",
                             "--seconds", "7200", "--seed", "7", "--clock-start", kClockStart, "--save",
                             (dir / "prefs.xml").string(), "--report", (dir / "report.json").string()});
    wall += std::chrono::duration<double>(Clock::now() - t0).count();
    if (!ok) {
      state.SkipWithError("the headless game did not finish cleanly");
      return;
    }
    simulated += ReportedSeconds(dir / "report.json");
  }
  const double speed = wall > 0 ? simulated / wall : 0;
  state.counters["sim_s_per_wall_s"] = speed;
  state.counters["share_of_goal"] = speed / kSpeedGoal;  // at least 1 meets it
  state.SetLabel("greedy to prestige 1, whole process, save on disk; goal >= 5000");
}
BENCHMARK(BM_CampaignOnDisk)->Iterations(3)->Unit(benchmark::kMillisecond);

// The drawing thread's own processor time: the software renderer draws on this thread
// alone, and a machine busy with other work does not move the figure.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A late save: the first campaign played through by the greedy bot (made once).
const fs::path& LateSave() {
  static const fs::path save = [] {
    const fs::path dir = RunDir("late-save");
    RunGame({"--headless", "--bot", "greedy", "--taps-per-second", "8", "--until", "prestige=1", "--seconds", "7200",
             "--seed", "7", "--clock-start", kClockStart, "--save", (dir / "prefs.xml").string()});
    return dir / "prefs.xml";
  }();
  return save;
}

// Arg 0: a new player a minute in; 1: the late save a minute in.
void BM_RealFrameDraw(benchmark::State& state) {
  SetLogLevel(spdlog::level::err);
  const bool late = state.range(0) == 1;
  const fs::path dir = RunDir(late ? "draw-late" : "draw-new");
  if (late) {
    std::error_code ec;
    if (!fs::exists(LateSave()) || !fs::copy_file(LateSave(), dir / "prefs.xml", ec)) {
      state.SkipWithError("the late save could not be made");
      return;
    }
  }
  GameOptions o;
  o.savePath = dir / "prefs.xml";
  o.seed = 3;
  SystemTime start;
  int offset = 0;
  ParseIso8601(kClockStart, start, &offset);
  o.clockStart = start;
  Game game(std::move(o));
  Engine& engine = game.engine();
  game.RunFor(57.0);
  Renderer renderer(CreateOffscreenBackend(540, 960));
  if (!renderer.Draws()) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  renderer.Attach(engine);
  game.RunFor(3.0);  // the looks under way and the pictures of steady sizes made
  renderer.Detach(engine);
  engine.SetDrawsFrames(true);  // the game steps as a drawn one; the drawing is timed alone
  double drawn = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    game.Frame();
    const double t0 = ThreadSeconds();
    renderer.DrawFrame(engine.scene());
    const double s = ThreadSeconds() - t0;
    state.SetIterationTime(s);
    drawn += s;
    ++frames;
  }
  engine.SetDrawsFrames(false);
  const double perFrame = frames ? drawn / static_cast<double>(frames) : 0;
  state.counters["ms_per_frame"] = perFrame * 1000.0;
  state.counters["budget_share"] = perFrame / kFrameBudget;
  state.counters["share_of_goal"] = perFrame / kFrameBudget / kDrawGoalShare;  // at most 1 meets it
  state.counters["sprites"] = renderer.LastFrame().sprites;
  state.counters["widgets"] = renderer.LastFrame().widgets;
  state.SetLabel(std::string(late ? "late save" : "new player") + ", 540x960 software; goal < 30 % of 16.7 ms");
}
BENCHMARK(BM_RealFrameDraw)->Arg(1)->Arg(0)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hs
