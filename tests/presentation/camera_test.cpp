// The camera's framing of the road and the places, its glide, and tall screens.
#include <gtest/gtest.h>

#include "journey/camera_manager.h"
#include "platform/render/camera.h"
#include "support/game_fixture.h"

namespace hs {
namespace {

TEST(CameraFraming, FramesTheRoadByTheHeroesOnItMirroredForEvil) {
  struct Case {
    bool evil;
    int heroes;
    float x, y, size;
  } cases[] = {{false, 0, 0.6f, -1.5f, 4.2f}, {false, 1, 0.4f, -1.6f, 4.45f}, {false, 5, -0.4f, -2.0f, 5.45f},
               {true, 1, -0.4f, -1.6f, 4.45f}, {true, 5, 0.4f, -2.0f, 5.45f}};
  // On the road each hero moves the view 0.2 sideways and 0.1 down and adds 0.25 to the size. Five
  // heroes give x 0.6 - 1.0 = -0.4, y -1.5 - 0.5 = -2.0 and size 4.2 + 1.25 = 5.45. Evil only
  // flips the sign of x.
  for (const Case& c : cases) {
    const CameraFraming f = FrameCamera(true, false, c.evil, c.heroes);
    EXPECT_NEAR(f.position.x, c.x, 1e-5) << c.evil << " " << c.heroes;
    EXPECT_NEAR(f.position.y, c.y, 1e-5) << c.evil << " " << c.heroes;
    EXPECT_FLOAT_EQ(f.position.z, -15);
    EXPECT_NEAR(f.size, c.size, 1e-5);
  }
  // The first two flags choose the framing: road, battle, or, with both false, a place.
  const CameraFraming battle = FrameCamera(false, true, true, 4);
  EXPECT_FLOAT_EQ(battle.size, 7);
  EXPECT_FLOAT_EQ(battle.position.x, 2.1f);
  EXPECT_FLOAT_EQ(battle.position.y, -2.5f);
  const CameraFraming place = FrameCamera(false, false, false, 4);
  EXPECT_FLOAT_EQ(place.size, 5.7f);
  EXPECT_FLOAT_EQ(place.position.x, -1.2f);
  EXPECT_FLOAT_EQ(place.position.y, -1.75f);
}

TEST(CameraFraming, OnlyScreensAtMostHalfAsWideAsTallSeeMore) {
  EXPECT_FLOAT_EQ(SizeModificationFor(1080.0f / 2340.0f), 2.5f);
  // The limit itself counts as tall. The neighbours are about 0.46, which gets the extra size, and
  // 0.5625, which does not.
  EXPECT_FLOAT_EQ(SizeModificationFor(0.5f), 2.5f);
  EXPECT_FLOAT_EQ(SizeModificationFor(1080.0f / 1920.0f), 0.0f);
}

class CameraGlide : public test::GameFixture {};

TEST_F(CameraGlide, TheFirstFramingIsTakenAtOnceThenTheCameraGlidesToNewTargets) {
  StartGame();
  Frames(1);
  CameraManager& cm = *gm().cameraManager;
  ASSERT_NE(cm.mainCamera, nullptr);
  EXPECT_EQ(Camera::Main(game->engine().scene()), cm.mainCamera);
  // 540 x 960 is wider than 0.5: no modification.
  EXPECT_FLOAT_EQ(cm.targetSizeModification, 0);
  const float startX = cm.cameraHolder->transform.localPosition.x;
  EXPECT_NEAR(startX, cm.targetDestination.x, 0.05);
  // Targets set by hand last through the following frames, so the glide can be measured against
  // them.
  cm.targetDestination = {startX + 4, -1.5f, -15};
  cm.targetSize = cm.mainCamera->orthographicSize + 2;
  const float size0 = cm.mainCamera->orthographicSize;
  game->Frame();
  // One frame of 1/60 s moves a fifteenth of the way (dt x 4).
  EXPECT_NEAR(cm.cameraHolder->transform.localPosition.x, startX + 4.0f / 15.0f, 1e-3);
  EXPECT_NEAR(cm.mainCamera->orthographicSize, size0 + 2.0f / 15.0f, 1e-3);
  // Each frame leaves 14/15 of the distance, so after 300 frames the rest is far below the
  // tolerance.
  Frames(5 * 60);
  EXPECT_NEAR(cm.cameraHolder->transform.localPosition.x, startX + 4, 1e-3);
}

TEST_F(CameraGlide, ATallWindowSeesMoreAndAWideOneNot) {
  StartGame();
  Frames(1);
  CameraManager& cm = *gm().cameraManager;
  Engine& e = game->engine();
  e.screenWidth = 1080;
  e.screenHeight = 2340;
  game->Frame();
  EXPECT_FLOAT_EQ(cm.targetSizeModification, 2.5f);
  Frames(5 * 60);
  // The modification is added on top of targetSize, which keeps the framing's own value.
  EXPECT_NEAR(cm.mainCamera->orthographicSize, cm.targetSize + 2.5f, 1e-3);
  e.screenWidth = 1080;
  e.screenHeight = 1920;
  game->Frame();
  EXPECT_FLOAT_EQ(cm.targetSizeModification, 0);
}

TEST_F(CameraGlide, TheUpsideDownCheatTurnsAndRaisesTheView) {
  StartGame();
  Frames(1);
  CameraManager& cm = *gm().cameraManager;
  save().SaveData("CheatUpsideDownActive", 1);
  // Called directly, so the turn must apply at once, without a glide. It acts on the camera's own
  // object, while the glide moves the holder, so the two do not overwrite each other.
  cm.UpdateCamera();
  EXPECT_FLOAT_EQ(cm.mainCamera->gameObject().transform.localEulerAngles.z, 180);
  EXPECT_FLOAT_EQ(cm.mainCamera->gameObject().transform.localPosition.y, 5);
  save().SaveData("CheatUpsideDownActive", 0);
  cm.UpdateCamera();
  EXPECT_FLOAT_EQ(cm.mainCamera->gameObject().transform.localEulerAngles.z, 0);
  EXPECT_FLOAT_EQ(cm.mainCamera->gameObject().transform.localPosition.y, 0);
}

}  // namespace
}  // namespace hs
