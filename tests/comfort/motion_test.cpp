// Less motion and flashes: switched on in the options, the pulses, the wipes, the particles
// and the camera's glide stop, and the game plays on as before.
#include <cmath>

#include "comfort/comfort_fixture.h"
#include "journey/camera_manager.h"
#include "journey/transitioner.h"
#include "platform/render/particles.h"
#include "platform/render/screen_transition.h"
#include "ui/effects.h"
#include "ui/hud_pulse.h"

namespace hs::test {
namespace {

class ReduceMotion : public ComfortFixture {
 protected:
  void SetUp() override {
    ComfortFixture::SetUp();
    game->engine().SetDrawsFrames(true);  // what only the eye sees runs as in a window
  }
  void SwitchOn() {
    OpenComfort();
    ASSERT_TRUE(Press(kMotionSwitch));
    Frames(1);
    ASSERT_EQ(TextAt(std::string(kMotionSwitch) + "/State"), "开");
    ASSERT_TRUE(Press(kComfortClose));
    Frames(1);
  }
  // The largest swing of a shown widget's scale away from rest over `seconds`, the gold
  // readout bumped at the start (as a coin picked up does).
  float LargestSwing(double seconds) {
    hud().PulseAmount(GameManager::kPulseGold);
    float swing = 0;
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      Frames(1);
      for (HudPulse* p : scene().FindComponents<HudPulse>())
        if (p->gameObject().ActiveInHierarchy())
          swing = std::max(swing, std::fabs(p->gameObject().transform.localScale.x - 1));
    }
    return swing;
  }
  // The cover of the screen transition half-way through closing with a left wipe.
  struct Cover {
    float width;  // share of the screen's width it spans
    float alpha;
  };
  Cover HalfClosedWipe() {
    Transitioner* t = Transitioner::Find(scene());
    EXPECT_NE(t, nullptr);
    ScreenTransition* st = t ? t->transition : nullptr;
    if (!st) return {0, 0};
    st->effect = ScreenTransition::Effect::Wipe;
    st->mask = "wipe/left";
    st->outTime = 1;
    st->Out();
    Seconds(0.5);
    const auto* w = FindWidget(scene(), "ScreenTransition/Cover")->GetComponent<Widget>();
    const auto* img = FindWidget(scene(), "ScreenTransition/Cover")->GetComponent<UiImage>();
    const Cover c{w->anchorMax.x - w->anchorMin.x, img->color.a};
    st->In();
    Seconds(1.5);
    return c;
  }
};

TEST_F(ReduceMotion, RemovesThePulsesAndTheWipes) {
  EXPECT_GT(LargestSwing(0.4), 0.01f) << "the readout bumps by default";
  const Cover wipe = HalfClosedWipe();
  EXPECT_GT(wipe.width, 0.2f);
  EXPECT_LT(wipe.width, 0.8f) << "by default the cover sweeps across";

  SwitchOn();
  EXPECT_EQ(LargestSwing(1.0), 0.0f) << "nothing swings";
  const Cover still = HalfClosedWipe();
  EXPECT_FLOAT_EQ(still.width, 1.0f) << "the cover stands over the whole screen";
  EXPECT_GT(still.alpha, 0.2f);
  EXPECT_LT(still.alpha, 0.8f) << "and fades in place";
}

TEST_F(ReduceMotion, StillsParticlesAndTheCameraGlideAndIsKeptInTheSave) {
  GameObject* o = scene().CreateObject("Sparkle");
  auto* sparkle = o->AddComponent<ParticleSystem>(ParticlePreset::CoinSparkle);
  sparkle->settings.burst = 20;
  CameraManager* cameras = gm().cameraManager;
  ASSERT_NE(cameras, nullptr);
  auto glide = [&] {  // how far the camera got towards a new framing in one frame (0..1)
    const Vec3 from = cameras->cameraHolder->transform.localPosition;
    cameras->targetDestination = from + Vec3{4, 0, 0};
    Frames(1);
    return (cameras->cameraHolder->transform.localPosition.x - from.x) / 4;
  };
  sparkle->Play();
  Frames(3);
  EXPECT_GT(sparkle->ParticleCount(), 0u);
  EXPECT_LT(glide(), 0.5f) << "the camera glides by default";

  SwitchOn();
  sparkle->Play();
  Frames(3);
  EXPECT_EQ(sparkle->ParticleCount(), 0u);
  EXPECT_FLOAT_EQ(glide(), 1.0f) << "it stands at its framing at once";

  game->store().Flush();
  StartGame();
  Frames(2);
  EXPECT_TRUE(Saved().reduceMotion);
  EXPECT_TRUE(game->engine().reduceMotion);
}

}  // namespace
}  // namespace hs::test
