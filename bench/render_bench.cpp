// Drawing cost of one frame of a full road with the offscreen software renderer at
// 540 x 960: twelve heroes and three enemies (twelve-part rigs), thirty coins, a few
// particle effects and a trail under a HUD of about sixty widgets with texts. Each case
// reports its drawing time (manual timing: the game step is not counted) and the share
// of the 16.7 ms frame budget it takes ("budget_share"); the empty frame and the world
// and interface halves run beside it for comparison.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/render/rig.h"
#include "platform/render/sprite.h"
#include "platform/render/trail.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"

namespace hs {
namespace {

// Builds a fixed road scene and HUD, then times how long the renderer takes to draw them. Draw
// runs every case: it builds the parts asked for, warms up, then in each iteration moves the scene
// on with Advance and times DrawFrame alone. Road carries the engine and the few objects Advance
// has to touch. Nothing in the scene is drawn from a random source here, so the cases differ only
// in which parts were built.
constexpr double kBudget = 1.0 / 60.0;

struct Road {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(11);
  // These three pointers stay null when their part is not built, and Advance tests each before
  // use. They point at things in the engine's scene, so they are good only while the engine lives.
  UiText* distance = nullptr;
  ParticleSystem* hit = nullptr;
  GameObject* missile = nullptr;
  int frame = 0;
};

void BuildWorld(Road& road) {
  Scene& s = road.engine->scene();
  GameObject* camObj = s.CreateObject("Main Camera");
  camObj->transform.localPosition = {0, -0.8f, -10};  // the road above the hero list
  camObj->AddComponent<Camera>()->orthographicSize = 5;
  // Road and sky strips.
  for (int i = 0; i < 2; ++i) {
    GameObject* strip = s.CreateObject("Ground");
    // The ground strip covers y from -3 to 0 and the sky strip from 0 to 7, so they meet without a
    // gap.
    strip->transform.localPosition = {0, i == 0 ? -1.5f : 3.5f, 0};
    auto* sr = strip->AddComponent<SpriteRenderer>();
    sr->sprite = "test/square_white";
    sr->size = {7, i == 0 ? 3.0f : 7.0f};
    sr->color = i == 0 ? Color{0.45f, 0.35f, 0.25f, 1} : Color{0.55f, 0.75f, 0.95f, 1};
    sr->sortingLayer = -1;
  }
  const RigLook hero = RigLook::Standard(RigPictures("test/knight"));
  for (int i = 0; i < 12; ++i) {
    RigLook look = hero;
    // A rig has twelve parts, so steps of 12 give each hero its own band of orders and no two
    // figures interleave. Heroes use 0 to 143, enemies 200 to 235, then coins 300, sparkles 310
    // and hits 320. A rig with more parts needs a wider step.
    look.baseOrder = i * 12;
    GameObject* h = BuildRig(s, look, "Hero" + std::to_string(i));
    h->transform.localPosition = {-2.6f + 0.35f * static_cast<float>(i % 6), (i < 6 ? 0.3f : 0.0f), 0};
    h->transform.localScale = {0.8f, 0.8f, 1};
    auto* anim = h->GetComponent<Animator>();
    anim->SetFloat("VelocityX", 3);
    // Cycles through 1, 2 and 3, so four heroes carry each value.
    anim->SetInteger("WeaponType", 1 + i % 3);
  }
  const RigLook enemy = RigLook::Standard(RigPictures("test/goblin"));
  for (int i = 0; i < 3; ++i) {
    RigLook look = enemy;
    look.baseOrder = 200 + i * 12;
    GameObject* e = BuildRig(s, look, "Enemy" + std::to_string(i));
    e->transform.localPosition = {1.2f + 0.6f * static_cast<float>(i), 0.1f, 0};
    // Half a turn about y mirrors the figure, so it faces the heroes on its left.
    e->transform.localEulerAngles = {0, 180, 0};
  }
  for (int i = 0; i < 30; ++i) {
    GameObject* c = s.CreateObject("Coin");
    // Coins 0.3 wide stand only 0.2 apart and their height cycles through three levels, so
    // neighbours overlap and blend over each other.
    c->transform.localPosition = {-3.0f + 0.2f * static_cast<float>(i), -0.4f - 0.1f * static_cast<float>(i % 3), 0};
    auto* sr = c->AddComponent<SpriteRenderer>();
    sr->sprite = "test/coin";
    sr->size = {0.3f, 0.3f};
    sr->sortingOrder = 300;
  }
  for (int i = 0; i < 2; ++i) {
    GameObject* fx = s.CreateObject("Sparkle");
    fx->transform.localPosition = {-1.0f + 2.0f * static_cast<float>(i), -0.5f, 0};
    auto* ps = fx->AddComponent<ParticleSystem>(ParticlePreset::CoinSparkle);
    ps->sortingOrder = 310;
    ps->playOnAwake = true;
    ps->Play();
  }
  GameObject* hitObj = s.CreateObject("Hit");
  hitObj->transform.localPosition = {1.2f, 0.8f, 0};
  // Not played here: Advance starts it again and again, so bursts keep coming during the
  // measurement.
  road.hit = hitObj->AddComponent<ParticleSystem>(ParticlePreset::HitSparks);
  road.hit->sortingOrder = 320;
  road.missile = s.CreateObject("Fireball");
  road.missile->AddComponent<ParticleSystem>(ParticlePreset::FireballTrail)->Play();
  auto* trail = road.missile->AddComponent<TrailRenderer>();
  trail->startColor = {1, 0.7f, 0.2f, 1};
  trail->sortingOrder = 2;
}

// Besides the canvas this makes 55 widgets: the top bar, three figures, the list, and ten rows of
// five (row, icon, name, button, cost).
void BuildHud(Road& road) {
  Scene& s = road.engine->scene();
  GameObject* ui = CreateCanvas(s, "CoreUI", {900, 1600});
  GameObject* top = CreateWidget(s, "Top", ui, {0, 140}, {0, 0}, {0, 1});
  auto* tw = top->GetComponent<Widget>();
  // The anchors now run from the left edge to the right, so the bar takes its width from the
  // canvas and its own width of 0 adds nothing.
  tw->anchorMax = {1, 1};
  tw->pivot = {0.5f, 1};
  auto* bar = top->AddComponent<UiImage>();
  bar->look = UiImage::Look::Rounded;
  bar->color = {0.1f, 0.1f, 0.15f, 0.8f};
  // Colour and size tags and Chinese characters are mixed on purpose into the load: the text code
  // has to split runs and use glyphs beyond Latin.
  const char* labels[] = {"金币 <color=#FFD700FF>1.52 亿</color>", "宝石 <color=#7FDBFFFF>1,250</color>", "1,234 <size=20>米</size>"};
  for (int i = 0; i < 3; ++i) {
    GameObject* t = CreateWidget(s, "Stat" + std::to_string(i), top, {280, 60}, {-300.0f + 300.0f * static_cast<float>(i), -10});
    auto* text = t->AddComponent<UiText>();
    text->text = labels[i];
    text->fontSize = 34;
    text->color = Color::White();
    text->alignX = TextAlignX::Center;
    text->alignY = TextAlignY::Middle;
    text->outline = i == 0;
    // Only the third label is kept, as the one whose text changes while frames are timed.
    if (i == 2) road.distance = text;
  }
  GameObject* list = CreateWidget(s, "HeroUI", ui, {880, 650}, {0, 10}, {0.5f, 0});
  list->GetComponent<Widget>()->pivot = {0.5f, 0};
  for (int r = 0; r < 10; ++r) {
    // Rows are 60 high and 64 apart, which leaves 4 between them: the first is at 292, the tenth
    // at 292 - 576 = -284.
    GameObject* row = CreateWidget(s, "Row" + std::to_string(r + 1), list, {860, 60}, {0, 292.0f - 64.0f * static_cast<float>(r)});
    auto* bg = row->AddComponent<UiImage>();
    bg->sprite = "test/panel";
    bg->look = UiImage::Look::Sliced;
    bg->sliceBorder = 18;
    GameObject* icon = CreateWidget(s, "Icon", row, {52, 52}, {-390, 0});
    icon->AddComponent<UiImage>()->sprite = "test/knight/head";
    GameObject* name = CreateWidget(s, "Name", row, {360, 56}, {-150, 0});
    auto* nt = name->AddComponent<UiText>();
    nt->text = "骑士 " + std::to_string(r + 1) + " <color=#3BFF85FF>+" + std::to_string(10 * (r + 1)) + "% DPS</color>";
    nt->fontSize = 26;
    nt->alignY = TextAlignY::Middle;
    GameObject* buy = CreateWidget(s, "Buy", row, {200, 50}, {310, 0});
    auto* bi = buy->AddComponent<UiImage>();
    bi->look = UiImage::Look::Rounded;
    bi->color = {0.95f, 0.65f, 0.2f, 1};
    // Rows 0, 3, 6 and 9 are disabled and the other six enabled, so both button states are in the
    // picture.
    buy->AddComponent<UiButton>()->interactable = r % 3 != 0;
    GameObject* cost = CreateWidget(s, "Cost", buy, {190, 46});
    auto* ct = cost->AddComponent<UiText>();
    // The number differs in each row (12, 49, 86 and so on), so no two rows can share one prepared
    // text.
    ct->text = "升级 " + std::to_string(r * 37 + 12) + " 万";
    ct->fontSize = 26;
    ct->alignX = TextAlignX::Center;
    ct->alignY = TextAlignY::Middle;
  }
}

// One game step (not timed), with a hit every 20 frames and the distance text changing
// once a second, as on the road.
void Advance(Road& road) {
  // Counted before use, so the first step is frame 1 and the first hit comes at frame 20. All
  // changes are made before Step, so the frame drawn next shows them.
  ++road.frame;
  if (road.hit && road.frame % 20 == 0) road.hit->Play();
  // Frame 60 writes 1235 and frame 120 writes 1236. A new text cannot come from a cache, so about
  // one frame in sixty also pays for preparing it.
  if (road.distance && road.frame % 60 == 0)
    road.distance->text = std::to_string(1234 + road.frame / 60) + " <size=20>米</size>";
  // Moves 0.04 a frame from -2.0 to 2.76, then jumps back to the start every 120 frames. The
  // steady movement is what gives the trail a length to draw.
  if (road.missile) road.missile->transform.localPosition = {-2.0f + static_cast<float>(road.frame % 120) * 0.04f, 1.6f, 0};
  road.engine->Step(kBudget);
}

enum class Part { Empty, World, Interface, Whole };

void Draw(benchmark::State& state, Part part) {
  SetLogLevel(spdlog::level::warn);
  Road road;
  // Each test excludes the opposite half, so Whole passes both and builds everything, World skips
  // only the HUD, and Empty builds nothing.
  if (part != Part::Empty) {
    if (part != Part::Interface) BuildWorld(road);
    if (part != Part::World) BuildHud(road);
  }
  Renderer renderer(CreateOffscreenBackend(540, 960));
  renderer.SyncScreen(*road.engine);
  // Ninety steps are 1.5 simulated seconds, enough for four hits and one change of the distance
  // text, so first-use costs of these fall before the timing.
  for (int i = 0; i < 90; ++i) {  // warm the caches: pictures, fonts, texts
    Advance(road);
    renderer.DrawFrame(road.engine->scene());
  }
  double total = 0;
  for (auto _ : state) {
    Advance(road);
    // Read after Advance, so the step stays out of the figure. Each iteration must hand its time
    // to SetIterationTime, because the cases are registered with UseManualTime.
    const auto t0 = std::chrono::steady_clock::now();
    renderer.DrawFrame(road.engine->scene());
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(secs);
    total += secs;
  }
  // The total is first turned into frame budgets, then kAvgIterations divides it by the
  // iterations. For 300 frames taking 1.5 s that is 90 / 300 = 0.3, a fraction and not a
  // percentage.
  state.counters["budget_share"] = benchmark::Counter(total / kBudget, benchmark::Counter::kAvgIterations);
  // These counts describe the last frame drawn, not a mean over the run, so the particle count
  // depends on where in the hit cycle the loop ended.
  const FrameReport& f = renderer.LastFrame();
  state.counters["sprites"] = f.sprites;
  state.counters["particles"] = f.particles;
  state.counters["widgets"] = f.widgets;
  state.counters["draw_calls"] = f.drawCalls;
}

void BM_RenderEmptyFrame(benchmark::State& s) { Draw(s, Part::Empty); }
void BM_RenderRoadWorldOnly(benchmark::State& s) { Draw(s, Part::World); }
void BM_RenderHudOnly(benchmark::State& s) { Draw(s, Part::Interface); }
void BM_RenderFullRoadFrame(benchmark::State& s) { Draw(s, Part::Whole); }
// Manual time also decides how many iterations the library runs, so a cheap drawing case runs many
// untimed steps and can take far longer than its figure suggests.
BENCHMARK(BM_RenderEmptyFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderRoadWorldOnly)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderHudOnly)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFullRoadFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hs
