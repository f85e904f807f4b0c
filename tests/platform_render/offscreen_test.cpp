#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_render.h"
#include "platform/ui/widget.h"
#include "platform_render/pixels.h"

namespace hs {
namespace {

using test::Near;
using test::PixelAt;
using test::SurfacePtr;

// A 200 x 200 picture of a camera at the origin showing 10 x 10 units: 20 px per unit,
// world (0, 0) at pixel (100, 100), y up.
class RenderOffscreenFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogLevel(spdlog::level::err);
    Camera* cam = engine.scene().CreateObject("Camera")->AddComponent<Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = {0, 0, 0, 1};
  }
  SpriteRenderer* Square(Vec3 at, Color tint, Vec2 size = {1, 1}, const char* picture = "test/square_white") {
    GameObject* obj = engine.scene().CreateObject("Square");
    obj->transform.localPosition = at;
    auto* sr = obj->AddComponent<SpriteRenderer>();
    sr->sprite = picture;
    sr->color = tint;
    sr->size = size;
    return sr;
  }
  SurfacePtr Frame() { return SurfacePtr(RenderOffscreen(engine, 200, 200)); }

  Engine engine;
};

TEST_F(RenderOffscreenFrame, SpriteLandsWhereTheCameraPutsIt) {
  Square({2, 1, 0}, Color::White(), {1, 1}, "test/square_red");
  auto frame = Frame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Near(PixelAt(frame.get(), 140, 80), 255, 0, 0));   // centre of the square
  EXPECT_TRUE(Near(PixelAt(frame.get(), 132, 72), 255, 0, 0));   // near its top left corner
  EXPECT_TRUE(Near(PixelAt(frame.get(), 100, 100), 0, 0, 0));    // the origin: background
  EXPECT_TRUE(Near(PixelAt(frame.get(), 125, 80), 0, 0, 0));     // left of it
  EXPECT_TRUE(Near(PixelAt(frame.get(), 140, 95), 0, 0, 0));     // below it
  EXPECT_EQ(engine.screenWidth, 540);  // the engine's screen is put back
}

TEST_F(RenderOffscreenFrame, ScreenshotWritesAPngWithTheSameFrame) {
  Square({-2, -2, 0}, {0, 0, 1, 1});
  const std::string path = std::string(HS_TEST_BINARY_DIR) + "/offscreen_square.png";
  std::filesystem::remove(path);
  ASSERT_TRUE(SaveScreenshot(engine, path, 200, 200));
  SurfacePtr png(IMG_Load(path.c_str()));
  ASSERT_TRUE(png);
  SurfacePtr argb(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  EXPECT_EQ(argb->w, 200);
  EXPECT_TRUE(Near(PixelAt(argb.get(), 60, 140), 0, 0, 255));
  EXPECT_TRUE(Near(PixelAt(argb.get(), 140, 60), 0, 0, 0));
  EXPECT_FALSE(SaveScreenshot(engine, "/nonexistent-folder/x.png", 200, 200));
}

struct OrderCase {
  int layerA, orderA, layerB, orderB;
  bool aOnTop;
};

TEST_F(RenderOffscreenFrame, SortsByLayerThenOrderThenCreation) {
  const OrderCase cases[] = {
      {0, 0, 0, 0, false},   // same keys: the later one on top
      {0, 5, 0, 0, true},    // higher order on top
      {1, 0, 0, 9, true},    // the layer goes before the order
      {0, -1, 0, 0, false},
      {-2, 100, -1, -100, false},
  };
  for (const auto& c : cases) {
    Engine e;
    Camera* cam = e.scene().CreateObject("Camera")->AddComponent<Camera>();
    cam->orthographicSize = 5;
    auto add = [&](Color tint, int layer, int order) {
      GameObject* obj = e.scene().CreateObject("S");
      auto* sr = obj->AddComponent<SpriteRenderer>();
      sr->sprite = "test/square_white";
      sr->color = tint;
      sr->sortingLayer = layer;
      sr->sortingOrder = order;
    };
    add({1, 0, 0, 1}, c.layerA, c.orderA);  // A is red, created first
    add({0, 1, 0, 1}, c.layerB, c.orderB);  // B is green
    SurfacePtr frame(RenderOffscreen(e, 200, 200));
    ASSERT_TRUE(frame);
    const auto p = PixelAt(frame.get(), 100, 100);
    if (c.aOnTop) EXPECT_TRUE(Near(p, 255, 0, 0)) << c.layerA << "," << c.orderA << " vs " << c.layerB << "," << c.orderB;
    else EXPECT_TRUE(Near(p, 0, 255, 0)) << c.layerA << "," << c.orderA << " vs " << c.layerB << "," << c.orderB;
  }
}

TEST_F(RenderOffscreenFrame, MirroringRotationScaleAndAlphaFollowTheTransform) {
  // A bar to the right of its object's position...
  SpriteRenderer* bar = Square({0, 2, 0}, {1, 0, 0, 1}, {3, 0.5f});
  bar->pivot = {0, 0.5f};
  // ...and one turned about y: it reaches to the left instead.
  SpriteRenderer* mirrored = Square({0, -2, 0}, {0, 1, 0, 1}, {3, 0.5f});
  mirrored->pivot = {0, 0.5f};
  mirrored->gameObject().transform.localEulerAngles = {0, 180, 0};
  // A parent turned 90 degrees stands its child's bar upright, scaled by two.
  GameObject* parent = engine.scene().CreateObject("Parent");
  parent->transform.localPosition = {-3, 0, 0};
  parent->transform.localEulerAngles = {0, 0, 90};
  parent->transform.localScale = {2, 2, 1};
  GameObject* child = engine.scene().CreateObject("Child", parent);
  auto* upright = child->AddComponent<SpriteRenderer>();
  upright->sprite = "test/square_white";
  upright->size = {1, 0.25f};
  upright->color = {0, 0, 1, 1};
  // Half-transparent white over the black background.
  Square({3.5f, -3.5f, 0}, {1, 1, 1, 0.5f});

  auto frame = Frame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Near(PixelAt(frame.get(), 150, 60), 255, 0, 0));   // world (2.5, 2)
  EXPECT_TRUE(Near(PixelAt(frame.get(), 50, 60), 0, 0, 0));      // world (-2.5, 2)
  EXPECT_TRUE(Near(PixelAt(frame.get(), 50, 140), 0, 255, 0));   // world (-2.5, -2)
  EXPECT_TRUE(Near(PixelAt(frame.get(), 150, 140), 0, 0, 0));
  EXPECT_TRUE(Near(PixelAt(frame.get(), 40, 85), 0, 0, 255));    // world (-3, 0.75): the upright bar
  EXPECT_TRUE(Near(PixelAt(frame.get(), 25, 100), 0, 0, 0));     // world (-3.75, 0): it is thin across
  EXPECT_TRUE(Near(PixelAt(frame.get(), 170, 170), 128, 128, 128, 12));
}

TEST_F(RenderOffscreenFrame, MissingOrDamagedPicturesDrawAPlaceholder) {
  Square({-2, 0, 0}, Color::White(), {2, 2}, "test/no_such_picture");
  Square({2, 0, 0}, Color::White(), {2, 2}, "test/damaged");
  auto frame = Frame();
  ASSERT_TRUE(frame);
  auto magentaIn = [&](int x0, int y0) {
    int n = 0;
    for (int y = y0; y < y0 + 30; ++y)
      for (int x = x0; x < x0 + 30; ++x) n += Near(PixelAt(frame.get(), x, y), 255, 0, 255, 30);
    return n;
  };
  EXPECT_GT(magentaIn(45, 85), 200);
  EXPECT_GT(magentaIn(125, 85), 200);
  EXPECT_EQ(magentaIn(85, 20), 0);
}

TEST_F(RenderOffscreenFrame, InterfaceDrawsOverTheWorld) {
  Square({0, 0, 0}, {1, 0, 0, 1}, {4, 4});
  GameObject* ui = CreateCanvas(engine.scene(), "CoreUI", {200, 200});
  GameObject* box = CreateWidget(engine.scene(), "Box", ui, {40, 40}, {0, 0});
  box->AddComponent<UiImage>()->color = {0, 0, 1, 1};
  GameObject* label = CreateWidget(engine.scene(), "Label", ui, {200, 40}, {0, 70});
  auto* text = label->AddComponent<UiText>();
  text->text = "<color=#00FF00>加载中</color>";
  text->fontSize = 30;
  text->alignX = TextAlignX::Center;
  text->alignY = TextAlignY::Middle;

  auto frame = Frame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Near(PixelAt(frame.get(), 100, 100), 0, 0, 255));  // the box covers the square
  EXPECT_TRUE(Near(PixelAt(frame.get(), 70, 100), 255, 0, 0));   // the square around it
  // The green text sits in its band (screen y 10..50), centred.
  int green = 0, outside = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const auto p = PixelAt(frame.get(), x, y);
      if (p.g > 128 && p.r < 100 && p.b < 100) (y >= 10 && y < 50 && x > 50 && x < 150 ? green : outside)++;
    }
  if (FontLibrary::Shared().Available()) {
    EXPECT_GT(green, 80);
  }
  EXPECT_EQ(outside, 0);
}

TEST_F(RenderOffscreenFrame, SteadyFramesLoadNothing) {
  Square({0, 0, 0}, Color::White(), {1, 1}, "test/coin");
  GameObject* ui = CreateCanvas(engine.scene(), "CoreUI", {200, 200});
  auto* text = CreateWidget(engine.scene(), "Gold", ui, {200, 40})->AddComponent<UiText>();
  text->text = "金币 1.5 万";
  Renderer renderer(CreateOffscreenBackend(200, 200));
  renderer.Attach(engine);
  // The first frames load the pictures, and then the sprite's picture at its drawn size.
  for (int i = 0; i < TextureCache::kStableFrames; ++i) engine.Step(1.0 / 60);
  const uint64_t loads = renderer.textures()->LoadCount();
  const uint64_t rasters = renderer.texts()->RasterCount();
  EXPECT_GT(loads, 0u);
  for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60);
  EXPECT_EQ(renderer.textures()->LoadCount(), loads);
  EXPECT_EQ(renderer.texts()->RasterCount(), rasters);
  EXPECT_EQ(renderer.FramesDrawn(), 30u + TextureCache::kStableFrames);
  EXPECT_EQ(renderer.LastFrame().sprites, 1);
  // A changed text is drawn anew, once.
  text->text = "金币 1.6 万";
  engine.Step(1.0 / 60);
  engine.Step(1.0 / 60);
  if (FontLibrary::Shared().Available()) {
    EXPECT_EQ(renderer.texts()->RasterCount(), rasters + 1);
  }
  renderer.Detach(engine);
}

// A sprite that keeps its size is copied from a picture made at that size, and looks the
// same as the scaled copy drawn before it; the first frame makes its pictures at their
// drawn sizes at once; pictures unused for a while are let go.
TEST_F(RenderOffscreenFrame, SteadySpritesGetTheirOwnSizeAndUnusedPicturesGo) {
  SpriteRenderer* first = Square({-2, 2, 0}, Color::White(), {1, 1}, "test/square_white");
  Renderer renderer(CreateOffscreenBackend(200, 200));
  renderer.Attach(engine);
  engine.Step(1.0 / 60);
  const size_t warmed = renderer.textures()->TextureCount();
  EXPECT_EQ(warmed, 1u) << "the first frame's sprite at its drawn size, and no size step";
  SpriteRenderer* left = Square({-1, 0, 0}, Color::White(), {1.5f, 1.5f}, "test/square_red");
  SpriteRenderer* right = Square({1.2f, 0, 0}, Color::White(), {1.5f, 1.5f}, "test/square_red");
  right->gameObject().transform.localEulerAngles = {0, 180, 0};  // mirrored
  engine.Step(1.0 / 60);
  SurfacePtr scaled(renderer.backend().ReadPixels());
  const size_t before = renderer.textures()->TextureCount();
  EXPECT_EQ(before, warmed + 1) << "new sprites start from a size step";
  for (int i = 0; i < TextureCache::kStableFrames; ++i) engine.Step(1.0 / 60);
  SurfacePtr exact(renderer.backend().ReadPixels());
  EXPECT_EQ(renderer.textures()->TextureCount(), before + 2) << "one picture of the drawn size, and its mirror";
  ASSERT_TRUE(scaled && exact);
  int differ = 0;
  for (int y = 0; y < 200; y += 2)
    for (int x = 0; x < 200; x += 2) {
      const auto b = PixelAt(exact.get(), x, y);
      differ += !Near(PixelAt(scaled.get(), x, y), b.r, b.g, b.b, 40);
    }
  EXPECT_LT(differ, 40) << "the same picture at the same place";
  EXPECT_TRUE(Near(PixelAt(exact.get(), 80, 100), 255, 0, 0));
  // Hidden for longer than the cache keeps what goes unused: its pictures are dropped.
  first->SetEnabled(false);
  left->SetEnabled(false);
  right->SetEnabled(false);
  for (uint64_t i = 0; i < TextureCache::kEvictFrames + TextureCache::kEvictEvery; ++i) engine.Step(1.0 / 60);
  EXPECT_EQ(renderer.textures()->TextureCount(), 0u) << "the step and exact pictures went";
  left->SetEnabled(true);
  engine.Step(1.0 / 60);
  SurfacePtr again(renderer.backend().ReadPixels());
  EXPECT_TRUE(Near(PixelAt(again.get(), 80, 100), 255, 0, 0)) << "and come back when needed";
  renderer.Detach(engine);
}

// A sliced panel that keeps its size is put together once and copied whole from then on,
// looking as its nine pieces did (see-through tint included); one that grows is drawn in
// pieces; one unused for a while is let go.
TEST_F(RenderOffscreenFrame, SteadyPanelsAreCopiedWholeAndLookTheSame) {
  GameObject* ui = CreateCanvas(engine.scene(), "CoreUI", {200, 200});
  GameObject* box = CreateWidget(engine.scene(), "Panel", ui, {150, 90}, {0, 0});
  auto* panel = box->AddComponent<UiImage>();
  panel->look = UiImage::Look::Sliced;
  panel->sprite = "test/panel";
  panel->sliceBorder = 24;
  panel->color = {1, 0.8f, 0.6f, 0.7f};
  Renderer renderer(CreateOffscreenBackend(200, 200));
  renderer.Attach(engine);
  engine.Step(1.0 / 60);
  SurfacePtr pieces(renderer.backend().ReadPixels());
  EXPECT_EQ(renderer.painter()->PanelCount(), 0u) << "seen once: drawn in pieces";
  engine.Step(1.0 / 60);
  engine.Step(1.0 / 60);
  SurfacePtr whole(renderer.backend().ReadPixels());
  EXPECT_EQ(renderer.painter()->PanelCount(), 1u);
  ASSERT_TRUE(pieces && whole);
  int differ = 0, panelPixels = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const auto a = PixelAt(pieces.get(), x, y), b = PixelAt(whole.get(), x, y);
      differ += !Near(a, b.r, b.g, b.b, 2);
      panelPixels += a.r > 20;
    }
  EXPECT_GT(panelPixels, 10000) << "the panel is drawn";
  EXPECT_EQ(differ, 0) << "the whole panel looks as its pieces did";

  for (int i = 0; i < 10; ++i) {
    box->GetComponent<Widget>()->sizeDelta.x += 3;
    engine.Step(1.0 / 60);
  }
  EXPECT_EQ(renderer.painter()->PanelCount(), 1u) << "a growing panel makes none";
  box->SetActive(false);
  for (uint64_t i = 0; i < Painter::kPanelFrames + 60; ++i) engine.Step(1.0 / 60);
  EXPECT_EQ(renderer.painter()->PanelCount(), 0u) << "unused, it is let go";
  renderer.Detach(engine);
}

TEST(RenderTextureCache, RoundUpToHalfOctaves) {
  EXPECT_EQ(TextureCache::SizeStep(1), 8);
  EXPECT_EQ(TextureCache::SizeStep(8), 8);
  EXPECT_EQ(TextureCache::SizeStep(9), 12);
  EXPECT_EQ(TextureCache::SizeStep(13), 16);
  EXPECT_EQ(TextureCache::SizeStep(100), 128);
  EXPECT_EQ(TextureCache::SizeStep(129), 192);
  EXPECT_EQ(TextureCache::SizeStep(100000), 2048);
}

TEST(RenderNullBackend, CountsFramesAndKeepsTheScreenSize) {
  Engine engine;
  Renderer renderer(CreateNullBackend(720, 1280));
  EXPECT_FALSE(renderer.Draws());
  renderer.Attach(engine);
  EXPECT_EQ(engine.screenWidth, 720);
  engine.Step(1.0 / 60);
  EXPECT_EQ(renderer.FramesDrawn(), 1u);
  renderer.Detach(engine);
}

}  // namespace
}  // namespace hs
