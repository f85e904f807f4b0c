// Interface effects: the scale easing and pulses, the progress bar's rounding, the
// gliding panel, the tall-screen canvas classes and the floating texts.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "ui/effects.h"

namespace hs {
namespace {

// Checks the interface effects on a bare engine, without the rest of the game. Calculations such
// as GetProgressPercentage and EaseTowards are called directly and compared with worked numbers.
// The other effects are components put on objects in a fresh Engine; their setters give a target,
// and Step then moves the object towards it. Each step is a fixed kDt of a sixtieth of a second,
// so the expected values follow from the number of frames and not from the speed of the machine.
constexpr double kDt = 1.0 / 60.0;

TEST(ProgressBarRounding, RoundsTheShareToTwoDecimalsHalvesToEven) {
  ProgressBar bar;
  bar.barlength = 200;
  // Eighths are exact in binary, so 0.125 and 0.375 are true ties. With a length of 200, 1/8 gives
  // 0.12 and a width of 24, where rounding halves up would give 26. A maximum of 0 gives 0 instead
  // of a division, and 7 of 5 stops at the full 200.
  struct Case {
    double current, max;
    float want;
  } cases[] = {
      {1, 3, 200 * 0.33f}, {2, 3, 200 * 0.67f}, {1, 8, 200 * 0.12f},  // 0.125 -> 0.12 (even)
      {3, 8, 200 * 0.38f},                                           // 0.375 -> 0.38 (even)
      {5, 0, 0},           {0, 5, 0},           {5, 5, 200},          {7, 5, 200},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(bar.GetProgressPercentage(c.current, c.max), c.want, 1e-4) << c.current << "/" << c.max;
}

TEST(ProgressBarRounding, UpdateSetsTheWidthAndKeepsTheHeight) {
  Engine e;
  GameObject* canvas = CreateCanvas(e.scene(), "C");
  GameObject* fill = CreateWidget(e.scene(), "Fill", canvas, {300, 24});
  auto* bar = canvas->AddComponent<ProgressBar>();
  bar->progressBar = fill->GetComponent<Widget>();
  bar->barlength = 300;
  bar->UpdateProgressBar(1, 3);
  // The share is rounded before it is multiplied: 1/3 becomes 0.33, and 0.33 * 300 is 99, not 100.
  EXPECT_NEAR(bar->progressBar->sizeDelta.x, 99, 1e-3);
  EXPECT_FLOAT_EQ(bar->progressBar->sizeDelta.y, 24);
}

TEST(CanvasScaler, TallerScreensGetTallerReferenceResolutions) {
  Engine e;
  GameObject* o = CreateCanvas(e.scene(), "C");
  auto* scaler = o->AddComponent<UICanvasScaler>();
  // The aspect is width over height, so a smaller number is a taller screen. 9/19.5 is about 0.462
  // and shares its class with 0.465, while 0.5 is still in the class before it.
  struct Case {
    float aspect;
    Vec2 want;
  } cases[] = {{9.0f / 16.0f, {900, 1420}}, {0.5f, {900, 1600}}, {9.0f / 19.5f, {900, 1750}}, {0.465f, {900, 1750}}};
  for (const Case& c : cases) {
    scaler->Apply(c.aspect);
    EXPECT_EQ(o->GetComponent<Canvas>()->referenceResolution, c.want) << c.aspect;
  }
}

TEST(CanvasScaler, TheAdjusterMovesItsWidgetOnVeryTallScreensOnly) {
  Engine e;
  GameObject* o = CreateCanvas(e.scene(), "C");
  GameObject* w = CreateWidget(e.scene(), "W", o, {10, 10}, {5, 5});
  auto* scaler = o->AddComponent<UICanvasScaler>();
  // With adjuster set, Apply places rectTransform at coords on the tallest class and leaves the
  // canvas's reference resolution alone, which is why refBefore is kept for the last comparison.
  scaler->adjuster = true;
  scaler->rectTransform = w->GetComponent<Widget>();
  scaler->coords[0] = 40;
  scaler->coords[1] = -60;
  const Vec2 refBefore = o->GetComponent<Canvas>()->referenceResolution;
  scaler->Apply(0.5f);
  EXPECT_EQ(scaler->rectTransform->anchoredPosition, (Vec2{5, 5}));
  scaler->Apply(0.46f);
  EXPECT_EQ(scaler->rectTransform->anchoredPosition, (Vec2{40, -60}));
  EXPECT_EQ(o->GetComponent<Canvas>()->referenceResolution, refBefore);
  // A 540 x 960 screen is class 1.
  EXPECT_EQ(scaler->GetAspectRatio(nullptr), 1);
}

TEST(ExpandableEasing, EachFrameClosesTheShareDtTimesSpeedOfTheGap) {
  // The share is dt * speed = 10/60 = 1/6, and the gap is 0.5, so x moves to about 0.5833.
  const Vec3 a = EaseTowards({0.5f, 0.5f, 0.5f}, {1, 1, 1}, 1.0f / 60.0f, 10);
  EXPECT_NEAR(a.x, 0.5f + 0.5f / 6.0f, 1e-6);
  const Vec3 b = EaseTowards({0.5f, 0.5f, 0.5f}, {1, 2, 3}, 1.0f, 10);  // clamped to the target
  EXPECT_EQ(b, (Vec3{1, 2, 3}));
  // With no time passed the share is 0 and the start value comes back unchanged.
  EXPECT_EQ(EaseTowards({1, 1, 1}, {2, 2, 2}, 0, 10), (Vec3{1, 1, 1}));
}

class ExpandableFixture : public ::testing::Test {
 protected:
  Engine e;
  GameObject* panel = nullptr;
  Expandable* ex = nullptr;
  // The panel is inactive while the component is added, so both flags are in place before it is
  // activated with them.
  void Build(bool constantly, bool never = false) {
    panel = e.scene().CreateObject("Panel");
    panel->SetActive(false);
    ex = panel->AddComponent<Expandable>();
    ex->constantlyExpanding = constantly;
    ex->neverConstantlyExpands = never;
    panel->SetActive(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Step(kDt);
  }
};

TEST_F(ExpandableFixture, APanelPopsInFromHalfSize) {
  Build(false);
  // The small start scale is set by hand. Each frame leaves 5/6 of the gap, so after 120 more
  // frames what remains of the 0.5 is far below the tolerance.
  panel->transform.localScale = {0.5f, 0.5f, 0.5f};
  ex->Expand();
  Frames(1);
  EXPECT_NEAR(panel->transform.localScale.x, 0.5f + 0.5f / 6.0f, 1e-5);
  Frames(120);
  EXPECT_NEAR(panel->transform.localScale.x, 1, 1e-4);
}

TEST_F(ExpandableFixture, AOneOffPulseGoesOutThenBackAfterTheDelay) {
  Build(false, true);
  ex->ExpandAndShrink();
  // The call changes the target at once; the scale itself only follows in later frames.
  EXPECT_EQ(ex->targetScale, ex->expandSize);
  Frames(4);  // 0.067 s > 0.05 s
  EXPECT_EQ(ex->targetScale, ex->shrinkSize);
  panel->SetActive(false);
  ex->ExpandAndShrink();  // hidden: nothing
  EXPECT_EQ(ex->targetScale, ex->shrinkSize);
}

TEST_F(ExpandableFixture, TheConstantPulseAlternatesAndStopsBackAtTheOriginalScale) {
  Build(true);
  std::vector<float> targets;
  for (int i = 0; i < 12; ++i) {
    Frames(1);
    // Records a target only when it differs from the last one, so the list holds the order of the
    // pulse whatever number of frames each half lasts. The empty() test comes first because back()
    // needs an element.
    if (targets.empty() || targets.back() != ex->targetScale.x) targets.push_back(ex->targetScale.x);
  }
  ASSERT_GE(targets.size(), 3u);
  EXPECT_FLOAT_EQ(targets[1], 0.95f);
  EXPECT_FLOAT_EQ(targets[2], 1.0f);
  ex->StopConstantExpand();
  Frames(4);
  EXPECT_EQ(ex->targetScale, ex->originalScale);
}

TEST(MoveablePanelGlide, StartsAtItsPositionAndGlidesToTheTarget) {
  Engine e;
  GameObject* canvas = CreateCanvas(e.scene(), "C");
  GameObject* w = CreateWidget(e.scene(), "Panel", canvas, {10, 10}, {100, 0});
  auto* mp = w->AddComponent<MoveablePanel>();
  // The target starts at the widget's own position, so a panel that was never told to move stays
  // where it was placed.
  EXPECT_EQ(mp->targetDestination, (Vec3{100, 0, 0}));
  mp->MovePanel(0, 300, 0);
  e.Step(kDt);
  const Vec2 p = w->GetComponent<Widget>()->anchoredPosition;
  // One frame closes 5/60 = 1/12 of the gap on each axis: x goes from 100 to about 91.67 and y
  // from 0 to 25.
  EXPECT_NEAR(p.x, 100 - 100 * 5.0f / 60.0f, 1e-3);
  EXPECT_NEAR(p.y, 300 * 5.0f / 60.0f, 1e-3);
}

TEST(FloatingTexts, RiseFadeAndGo) {
  Engine e;
  e.SetDrawsFrames(true);
  GameObject* canvas = CreateCanvas(e.scene(), "Texts");
  auto* ft = canvas->AddComponent<FloatingText>();
  ft->lifetime = 1;
  GameObject* cam = e.scene().CreateObject("Camera");
  cam->transform.localPosition = {0, 0, -15};
  cam->AddComponent<Camera>();
  ft->Show("123", {0, 0, 0});
  ASSERT_EQ(ft->Count(), 1u);
  // This pointer is good only while the text lives, so it is not read after the last loop, in
  // which the text is removed.
  Widget* w = ft->items()[0].object->GetComponent<Widget>();
  const Vec2 start = w->anchoredPosition;
  // 30 frames are half of the one second lifetime, so the alpha should be near 0.5; the tolerance
  // allows for a frame of difference. The 31 frames further down bring the total to 61, just past
  // the lifetime.
  for (int i = 0; i < 30; ++i) e.Step(kDt);
  ASSERT_EQ(ft->Count(), 1u);
  EXPECT_NEAR(w->anchoredPosition.x, start.x, 1e-3);
  EXPECT_GT(w->anchoredPosition.y, start.y + 10);  // canvas units are y up
  EXPECT_NEAR(ft->items()[0].text->color.a, 0.5f, 0.03f);
  for (int i = 0; i < 31; ++i) e.Step(kDt);
  EXPECT_EQ(ft->Count(), 0u);
}

}  // namespace
}  // namespace hs
