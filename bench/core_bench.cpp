// The number display across magnitudes, and the cost of one frame of an empty game.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "core/game.h"
#include "core/game_class.h"
#include "platform/engine/log.h"

namespace {

void BM_NiceNumber(benchmark::State& state) {
  const double value = std::pow(10.0, static_cast<double>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(hs::GameClass::ConvertNumberToNiceNumber(value * 1.2345));
  state.SetLabel("1.2345e" + std::to_string(state.range(0)));
}
BENCHMARK(BM_NiceNumber)->DenseRange(0, 80, 10)->Arg(300);

void BM_EmptyGameFrame(benchmark::State& state) {
  hs::SetLogLevel(spdlog::level::warn);
  hs::GameOptions o;  // in-memory store
  o.clockStart = hs::SystemTime{};
  hs::Game game(std::move(o));
  game.Frame();
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) game.Frame();
  const double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                          static_cast<double>(state.iterations());
  // Share of the 16.7 ms frame budget, in percent.
  state.counters["budget_pct"] = 100.0 * perFrame / (1.0 / 60.0);
}
BENCHMARK(BM_EmptyGameFrame);

}  // namespace
