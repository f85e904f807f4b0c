/*
 * Checks how an orthographic camera maps between world and screen, and which camera a scene
 * reports as its main one. The tests share a starting pose, a camera at (3, 2, -10) with a
 * half-height of 4, and the expected numbers follow from it and the engine's screen size. Screen
 * size, active flags and parents change between checks without an engine step, so the camera has
 * to answer from the current state.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace hs {
namespace {

class RenderCamera : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* obj = engine.scene().CreateObject("Main Camera");
    obj->transform.localPosition = {3, 2, -10};
    cam = obj->AddComponent<Camera>();
    cam->orthographicSize = 4;
  }
  Engine engine;  // 540 x 960 until told otherwise
  Camera* cam = nullptr;
};

TEST_F(RenderCamera, ViewFollowsSizePositionAndScreen) {
  EXPECT_FLOAT_EQ(cam->Aspect(), 540.0f / 960.0f);
  EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 120.0f);  // 960 px over 8 units
  const Vec2 centre = cam->WorldToScreen({3, 2, 0});
  EXPECT_FLOAT_EQ(centre.x, 270);
  EXPECT_FLOAT_EQ(centre.y, 480);
  // Half the view is 4 units high and 4 * 540 / 960 = 2.25 wide, so this is its top right corner.
  const Vec2 topRight = cam->WorldToScreen({3 + 2.25f, 2 + 4, 0});
  EXPECT_NEAR(topRight.x, 540, 1e-3);
  EXPECT_NEAR(topRight.y, 0, 1e-3);
  const RectF view = cam->ViewRect();
  EXPECT_NEAR(view.w, 4.5f, 1e-5);
  EXPECT_NEAR(view.h, 8, 1e-5);

  engine.screenWidth = 1080;  // a wider window widens the view, not the scale
  engine.screenHeight = 960;
  EXPECT_FLOAT_EQ(cam->Aspect(), 1.125f);
  EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 120.0f);
  // The height stays 8 units, and 8 * 1.125 = 9.
  EXPECT_NEAR(cam->ViewSize().x, 9, 1e-5);
}

TEST_F(RenderCamera, ScreenAndWorldRoundTrip) {
  const Vec3 points[] = {{0, 0, 0}, {3, 2, 0}, {-7.5f, 11.25f, 0}, {100, -42, 0}};
  for (const Vec3& p : points) {
    const Vec3 back = cam->ScreenToWorld(cam->WorldToScreen(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
  const Vec2 screens[] = {{0, 0}, {540, 960}, {12.5f, 700}};
  for (const Vec2& s : screens) {
    const Vec2 back = cam->WorldToScreen(cam->ScreenToWorld(s));
    EXPECT_NEAR(back.x, s.x, 1e-3);
    EXPECT_NEAR(back.y, s.y, 1e-3);
  }
  // Depth is measured from the camera; screen y grows downwards.
  const Vec3 w = cam->ScreenToWorld({270, 0}, 12.5f);
  // -10 + 12.5 = 2.5, and the top row of pixels lies at 2 + 4 = 6.
  EXPECT_NEAR(w.z, 2.5f, 1e-5);
  EXPECT_NEAR(w.y, 6, 1e-4);
}

TEST_F(RenderCamera, MainIsTheFirstActiveEnabledCamera) {
  EXPECT_EQ(Camera::Main(engine.scene()), cam);
  Camera* second = engine.scene().CreateObject("Second")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(engine.scene()), cam);
  cam->gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(engine.scene()), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::Main(engine.scene()), nullptr);
  second->SetEnabled(true);
  // The second camera came back first, yet the earlier one must win again: the order of
  // re-enabling doesn't decide.
  cam->gameObject().SetActive(true);
  EXPECT_EQ(Camera::Main(engine.scene()), cam);
  GameObject* holder = engine.scene().CreateObject("Holder");
  second->gameObject().SetParent(holder);
  engine.scene().Destroy(&cam->gameObject());
  EXPECT_EQ(Camera::Main(engine.scene()), second) << "a camera marked for destruction no longer counts";
  // The camera's own object stays active; only its parent goes off.
  holder->SetActive(false);
  EXPECT_EQ(Camera::Main(engine.scene()), nullptr) << "a camera under an inactive parent";
}

}  // namespace
}  // namespace hs
