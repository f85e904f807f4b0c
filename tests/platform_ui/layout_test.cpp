#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/ui/widget.h"

namespace hs {
namespace {

struct AspectCase {
  float aspect;
  int cls;
  Vec2 reference;
};

TEST(UiCanvasScaler, TallScreensGetTallerReferenceResolutions) {
  const AspectCase cases[] = {
      {9.0f / 16.0f, 1, {900, 1420}},   // 0.5625
      {0.501f, 1, {900, 1420}},
      {9.0f / 18.0f, 2, {900, 1600}},   // 0.5
      {0.466f, 2, {900, 1600}},
      {0.465f, 3, {900, 1750}},
      {9.0f / 19.5f, 3, {900, 1750}},   // about 0.4615
      {1.5f, 1, {900, 1420}},           // landscape
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Canvas::AspectClass(c.aspect), c.cls) << c.aspect;
    Canvas canvas;
    canvas.FitToAspect(c.aspect);
    EXPECT_EQ(canvas.referenceResolution, c.reference) << c.aspect;
  }
}

TEST(UiCanvasScaler, ScaleBlendsWidthAndHeightRatios) {
  Canvas c;
  c.referenceResolution = {900, 1600};
  c.matchWidthOrHeight = 0;
  EXPECT_FLOAT_EQ(c.ScaleFactor(450, 1000), 0.5f);  // width decides
  c.matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(c.ScaleFactor(450, 1000), 0.625f);  // height decides
  c.matchWidthOrHeight = 0.5f;
  EXPECT_NEAR(c.ScaleFactor(450, 1000), std::sqrt(0.5f * 0.625f), 1e-6);  // geometric mean
  EXPECT_FLOAT_EQ(c.ScaleFactor(1800, 3200), 2.0f);  // same shape: plain ratio
  const Vec2 size = c.Size(450, 1000);
  EXPECT_NEAR(size.x * c.ScaleFactor(450, 1000), 450, 1e-3);
  // Screen and canvas points map both ways; the screen's top left is the canvas's top left.
  const Vec2 topLeft = c.ScreenToCanvas({0, 0}, 450, 1000);
  EXPECT_NEAR(topLeft.x, 0, 1e-3);
  EXPECT_NEAR(topLeft.y, size.y, 1e-3);
  const Vec2 back = c.CanvasToScreen(c.ScreenToCanvas({123, 456}, 450, 1000), 450, 1000);
  EXPECT_NEAR(back.x, 123, 1e-3);
  EXPECT_NEAR(back.y, 456, 1e-3);
}

// A canvas at its reference resolution: one canvas unit is one pixel.
class UiWidgetLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.screenWidth = 900;
    engine.screenHeight = 1420;
    root = CreateCanvas(engine.scene(), "CoreUI", {900, 1420});
  }
  RectF Bounds(const GameObject* obj) { return PlaceWidget(*obj, 900, 1420)->ScreenBounds(); }
  Engine engine;
  GameObject* root = nullptr;
};

TEST_F(UiWidgetLayout, AnchorsPivotAndSizePlaceTheRectangle) {
  struct Case {
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    RectF screen;  // top-left origin
  };
  const Case cases[] = {
      // Centred 200 x 100.
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {350, 660, 200, 100}},
      // Lower right corner, pivot at the widget's lower right, 20 units in.
      {{1, 0}, {1, 0}, {1, 0}, {-20, 20}, {200, 80}, {680, 1320, 200, 80}},
      // Top left corner, pivot top left, moved right and down.
      {{0, 1}, {0, 1}, {0, 1}, {10, -30}, {100, 50}, {10, 30, 100, 50}},
      // Stretched across the top: full width minus 40, 120 tall.
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 120}, {20, 0, 860, 120}},
      // Stretched everywhere with a 50-unit margin.
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}, {50, 50, 800, 1320}},
  };
  for (const auto& c : cases) {
    GameObject* obj = CreateWidget(engine.scene(), "W", root);
    auto* w = obj->GetComponent<Widget>();
    w->anchorMin = c.anchorMin;
    w->anchorMax = c.anchorMax;
    w->pivot = c.pivot;
    w->anchoredPosition = c.pos;
    w->sizeDelta = c.size;
    const RectF r = Bounds(obj);
    EXPECT_NEAR(r.x, c.screen.x, 1e-3);
    EXPECT_NEAR(r.y, c.screen.y, 1e-3);
    EXPECT_NEAR(r.w, c.screen.w, 1e-3);
    EXPECT_NEAR(r.h, c.screen.h, 1e-3);
  }
}

TEST_F(UiWidgetLayout, ChildrenLayOutInsideTheirParent) {
  GameObject* panel = CreateWidget(engine.scene(), "Panel", root, {400, 300});
  GameObject* close = CreateWidget(engine.scene(), "Close", panel, {40, 40}, {-10, -10}, {1, 1});
  close->GetComponent<Widget>()->pivot = {1, 1};
  // Panel spans x 250..650, y 560..860 (screen); the button sits in its top right corner.
  const RectF r = Bounds(close);
  EXPECT_NEAR(r.x, 650 - 10 - 40, 1e-3);
  EXPECT_NEAR(r.y, 560 + 10, 1e-3);
  // An object without a Widget fills its parent.
  GameObject* group = engine.scene().CreateObject("Group", panel);
  GameObject* inner = CreateWidget(engine.scene(), "Inner", group, {0, 0}, {0, 0}, {0, 0});
  inner->GetComponent<Widget>()->Stretch();
  EXPECT_EQ(Bounds(inner), Bounds(panel));
}

TEST_F(UiWidgetLayout, TransformScaleShrinksAboutThePivot) {
  GameObject* obj = CreateWidget(engine.scene(), "Pulse", root, {200, 100});
  obj->GetComponent<Widget>()->pivot = {0, 0};
  obj->transform.localScale = {0.5f, 0.5f, 1};
  const RectF r = Bounds(obj);
  // The pivot (lower left at 450, 710 in canvas units -> screen 450, 710) stays put.
  EXPECT_NEAR(r.x, 450, 1e-3);
  EXPECT_NEAR(r.y + r.h, 1420 - 710, 1e-3);
  EXPECT_NEAR(r.w, 100, 1e-3);
  EXPECT_NEAR(r.h, 50, 1e-3);
}

TEST_F(UiWidgetLayout, SmallerScreensScaleTheWholeCanvas) {
  GameObject* obj = CreateWidget(engine.scene(), "Box", root, {200, 100});
  const auto at = PlaceWidget(*obj, 450, 710);  // half the reference
  ASSERT_TRUE(at.has_value());
  EXPECT_FLOAT_EQ(at->canvasScale, 0.5f);
  const RectF r = at->ScreenBounds();
  EXPECT_NEAR(r.w, 100, 1e-3);
  EXPECT_NEAR(r.x, 175, 1e-3);
}

TEST_F(UiWidgetLayout, PathsLeadFromTheCanvasRoot) {
  GameObject* hero = CreateWidget(engine.scene(), "HeroUI", root);
  GameObject* row = CreateWidget(engine.scene(), "Row1", hero);
  GameObject* buy = CreateWidget(engine.scene(), "Buy", row);
  EXPECT_EQ(WidgetPath(*buy), "CoreUI/HeroUI/Row1/Buy");
  EXPECT_EQ(FindWidget(engine.scene(), "CoreUI/HeroUI/Row1/Buy"), buy);
  EXPECT_EQ(FindWidget(engine.scene(), "CoreUI"), root);
  EXPECT_EQ(FindWidget(engine.scene(), "CoreUI/HeroUI/Row2/Buy"), nullptr);
  EXPECT_EQ(FindWidget(engine.scene(), "Other/HeroUI"), nullptr);
  // A root object with the canvas's name but no canvas is not a widget tree.
  GameObject* fake = engine.scene().CreateObject("Fake");
  engine.scene().CreateObject("HeroUI", fake);
  EXPECT_EQ(FindWidget(engine.scene(), "Fake/HeroUI"), nullptr);
  EXPECT_FALSE(PlaceWidget(*fake, 900, 1420).has_value());
}

TEST_F(UiWidgetLayout, VisitOrderIsBottomToTop) {
  GameObject* a = CreateWidget(engine.scene(), "A", root);
  CreateWidget(engine.scene(), "A1", a);
  CreateWidget(engine.scene(), "B", root);
  GameObject* hidden = CreateWidget(engine.scene(), "Hidden", root);
  CreateWidget(engine.scene(), "Child", hidden);
  hidden->SetActive(false);
  GameObject* overlay = CreateCanvas(engine.scene(), "Overlay");
  overlay->GetComponent<Canvas>()->sortOrder = 5;
  GameObject* below = CreateCanvas(engine.scene(), "Below");
  below->GetComponent<Canvas>()->sortOrder = -1;
  std::vector<std::string> seen;
  ForEachWidget(engine.scene(), 900, 1420, [&](GameObject& o, const WidgetPlacement&) {
    seen.push_back(o.name);
    return true;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"Below", "CoreUI", "A", "A1", "B", "Overlay"}));
}

}  // namespace
}  // namespace hs
