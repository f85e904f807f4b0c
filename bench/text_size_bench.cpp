// Drawing cost of an interface of texts at each text size (标准, 大, 特大) with the
// offscreen software renderer at 540 x 960: twelve rows of a list, each with a name, a
// level and a price text, some of whose boxes have room for the larger sizes and some not,
// under a top bar of three readouts, one of them changing once a second. Each case reports
// its drawing time (manual timing: the game step is not counted) and the text look-ups a
// drawn frame makes ("lookups_per_frame") and the text images kept ("text_images_kept").
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/backend.h"
#include "platform/render/renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/text_render.h"
#include "platform/ui/widget.h"

namespace hs {
namespace {

UiText* AddText(Scene& s, GameObject* parent, const std::string& name, Vec2 size, Vec2 at, std::string text,
                float fontSize) {
  auto* t = CreateWidget(s, name, parent, size, at)->AddComponent<UiText>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->alignY = TextAlignY::Middle;
  t->wrap = false;
  return t;
}

void BM_DrawTextsAtTextSize(benchmark::State& state) {
  SetLogLevel(spdlog::level::warn);
  static constexpr float kScales[] = {1.0f, 1.15f, 1.3f};
  Engine engine(11);
  engine.textScale = kScales[state.range(0)];
  Scene& s = engine.scene();
  GameObject* ui = CreateCanvas(s, "CoreUI", {900, 1600});
  UiText* distance = nullptr;
  const char* top[] = {"金币 <color=#FFD700FF>1.52 亿</color>", "宝石 <color=#7FDBFFFF>1,250</color>",
                       "1,234 <size=20>米</size>"};
  for (int i = 0; i < 3; ++i) {
    UiText* t = AddText(s, ui, "Stat" + std::to_string(i), {280, 60}, {-300.0f + 300.0f * i, 700}, top[i], 34);
    if (i == 2) distance = t;
  }
  for (int r = 0; r < 12; ++r) {
    GameObject* row = CreateWidget(s, "Row" + std::to_string(r + 1), ui, {860, 90}, {0, 520.0f - 100.0f * r});
    // The name has room to grow; the level and the price fill their boxes.
    AddText(s, row, "Name", {360, 80}, {-220, 0}, "骑士 " + std::to_string(r + 1), 28);
    AddText(s, row, "Level", {150, 36}, {60, 0}, "等级 " + std::to_string(10 * r + 3), 28);
    AddText(s, row, "Cost", {200, 40}, {310, 0}, "升级 " + std::to_string(r * 37 + 12) + " 万", 30);
  }
  Renderer renderer(CreateOffscreenBackend(540, 960));
  renderer.SyncScreen(engine);
  int frame = 0;
  auto advance = [&] {
    if (++frame % 60 == 0) distance->text = std::to_string(1234 + frame / 60) + " <size=20>米</size>";
    engine.Step(1.0 / 60);
  };
  for (int i = 0; i < 90; ++i) {  // warm the caches: fonts, texts
    advance();
    renderer.DrawFrame(s);
  }
  const uint64_t lookups = renderer.texts() ? renderer.texts()->LookupCount() : 0;
  int64_t frames = 0;
  for (auto _ : state) {
    advance();
    const auto t0 = std::chrono::steady_clock::now();
    renderer.DrawFrame(s);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    ++frames;
  }
  if (renderer.texts() && frames > 0) {
    state.counters["lookups_per_frame"] =
        static_cast<double>(renderer.texts()->LookupCount() - lookups) / static_cast<double>(frames);
    state.counters["text_images_kept"] = static_cast<double>(renderer.texts()->CachedCount());
  }
}

// A fixed number of frames, so the whole process can be timed against another build too.
BENCHMARK(BM_DrawTextsAtTextSize)->DenseRange(0, 2)->Iterations(4000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hs
