// The interface text size, seen in drawn frames: a text grows with the engine's text scale
// as far as its box allows, and one whose box has no room stays inside it. The size a text
// fits at is measured once, and again only when the text, its box or the scale changes.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/render/backend.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/ui/font.h"
#include "platform/ui/text.h"
#include "platform/ui/text_render.h"
#include "platform/ui/widget.h"
#include "platform_render/pixels.h"

namespace hs::test {
namespace {

struct Band {
  int top = 1 << 30, bottom = -1;  // screen rows holding ink of the colour
  int Height() const { return bottom < top ? 0 : bottom - top + 1; }
};

// Rows of a 200 x 200 frame where the pure red or pure green text has ink.
Band InkRowsOf(SDL_Surface* shot, bool red) {
  SurfacePtr frame(shot);
  Band b;
  if (!frame) return b;
  SurfacePtr argb(SDL_ConvertSurfaceFormat(frame.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const Rgba p = PixelAt(argb.get(), x, y);
      const bool ink = red ? p.r > 128 && p.g < 90 && p.b < 90 : p.g > 128 && p.r < 90 && p.b < 90;
      if (ink) b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
    }
  return b;
}

Band InkRows(Engine& engine, bool red) { return InkRowsOf(RenderOffscreen(engine, 200, 200), red); }

// A centred one-line text of 30 units in a box of the canvas.
UiText* AddText(Engine& engine, GameObject* canvas, const char* name, Vec2 size, Vec2 at, const char* colour) {
  auto* t = CreateWidget(engine.scene(), name, canvas, size, at, {0.5f, 1})->AddComponent<UiText>();
  t->text = std::string("<color=") + colour + ">加载中</color>";
  t->fontSize = 30;
  t->alignX = TextAlignX::Center;
  t->alignY = TextAlignY::Middle;
  t->wrap = false;
  return t;
}

TEST(TextSize, TextsGrowAsFarAsTheirBoxesAllow) {
  if (!FontLibrary::Shared().Available()) GTEST_SKIP() << "no font";
  Engine engine;
  GameObject* ui = CreateCanvas(engine.scene(), "CoreUI", {200, 200});
  AddText(engine, ui, "Roomy", {200, 90}, {0, -50}, "#00FF00");   // centred on screen row 50: rows 5 .. 95
  AddText(engine, ui, "Tight", {200, 36}, {0, -130}, "#FF0000");  // rows 112 .. 148: one line and no more
  const int tightTop = 112, tightBottom = 148;

  const Band roomy1 = InkRows(engine, false), tight1 = InkRows(engine, true);
  ASSERT_GT(roomy1.Height(), 10);
  engine.textScale = 1.3f;
  const Band roomy3 = InkRows(engine, false), tight3 = InkRows(engine, true);
  EXPECT_NEAR(static_cast<double>(roomy3.Height()) / roomy1.Height(), 1.3, 0.12) << "the roomy text grows";
  EXPECT_GE(tight3.top, tightTop);
  EXPECT_LE(tight3.bottom, tightBottom) << "the tight one stays in its box";
  EXPECT_LE(static_cast<double>(tight3.Height()) / tight1.Height(), 1.2) << "it grows at most half way";
  engine.textScale = 1;
  EXPECT_EQ(InkRows(engine, false).Height(), roomy1.Height()) << "and back as authored";
}

TEST(TextSize, AFittedSizeIsKeptUntilTheTextItsBoxOrTheScaleChanges) {
  if (!FontLibrary::Shared().Available()) GTEST_SKIP() << "no font";
  Engine engine;
  GameObject* ui = CreateCanvas(engine.scene(), "CoreUI", {200, 200});
  UiText* roomy = AddText(engine, ui, "Roomy", {200, 90}, {0, -50}, "#00FF00");
  UiText* tight = AddText(engine, ui, "Tight", {200, 36}, {0, -130}, "#FF0000");
  Renderer renderer(CreateOffscreenBackend(200, 200));
  renderer.Attach(engine);
  auto frame = [&] { engine.Step(1.0 / 60); };
  auto ink = [&](bool red) { return InkRowsOf(renderer.backend().ReadPixels(), red).Height(); };

  frame();
  const int roomy1 = ink(false), tight1 = ink(true);
  ASSERT_GT(roomy1, 10);
  engine.textScale = 1.3f;
  frame();
  EXPECT_NEAR(static_cast<double>(ink(false)) / roomy1, 1.3, 0.12);
  // Steady frames: each text is looked up once, for its drawing, and not measured again.
  const uint64_t lookups = renderer.texts()->LookupCount();
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(renderer.texts()->LookupCount() - lookups, 30u * 2);
  EXPECT_LE(static_cast<double>(ink(true)) / tight1, 1.2) << "the tight text still fits its box";

  // A roomier box: the tight text grows.
  tight->gameObject().GetComponent<Widget>()->sizeDelta = {200, 90};
  frame();
  EXPECT_NEAR(static_cast<double>(ink(true)) / tight1, 1.3, 0.12) << "fitted again for its new box";
  // A text too wide for the larger sizes: drawn as authored.
  roomy->text = "<color=#00FF00>加载中加载中加</color>";
  frame();
  EXPECT_NEAR(ink(false), roomy1, 1) << "fitted again for its new text";
  // The standard size again: as authored.
  engine.textScale = 1;
  frame();
  EXPECT_NEAR(ink(true), tight1, 1) << "and for the size option";
  renderer.Detach(engine);
}

}  // namespace
}  // namespace hs::test
