#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/render/particles.h"
#include "platform/render/trail.h"

namespace hs {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Positions of all particles of a hit-spark effect after `frames` frames of a game with
// `seed`.
std::vector<Vec2> SparksAfter(uint64_t seed, int frames) {
  Engine engine(seed);
  engine.SetDrawsFrames(true);  // effects run on drawn frames
  GameObject* obj = engine.scene().CreateObject("Hit");
  obj->transform.localPosition = {1, 2, 0};
  auto* ps = obj->AddComponent<ParticleSystem>(ParticlePreset::HitSparks);
  engine.Step(kFrame);
  ps->Play();
  for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  std::vector<Vec2> out;
  for (const Particle& p : ps->particles()) out.push_back(p.position);
  return out;
}

TEST(RenderParticles, SameSeedSameParticles) {
  const auto a = SparksAfter(42, 6), b = SparksAfter(42, 6), c = SparksAfter(43, 6);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(RenderParticles, BurstEffectPlaysOutAndStops) {
  Engine engine;
  engine.SetDrawsFrames(true);  // effects run on drawn frames
  auto* ps = engine.scene().CreateObject("Puff")->AddComponent<ParticleSystem>(ParticlePreset::DeathPuff);
  EXPECT_FALSE(ps->IsPlaying());
  ps->Play();
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_EQ(ps->ParticleCount(), static_cast<size_t>(ps->settings.burst));
  for (int i = 0; i < 120 && ps->IsPlaying(); ++i) engine.Step(kFrame);
  EXPECT_FALSE(ps->IsPlaying());  // 0.3 s of emission, then lifetimes below a second
  EXPECT_EQ(ps->ParticleCount(), 0u);
}

TEST(RenderParticles, RateEmitsWhilePlayingAndStopEnds) {
  Engine engine;
  engine.SetDrawsFrames(true);  // effects run on drawn frames
  auto* ps = engine.scene().CreateObject("Fx")->AddComponent<ParticleSystem>();
  ps->settings.rate = 30;
  ps->settings.lifetimeMin = ps->settings.lifetimeMax = 10;
  ps->settings.duration = 1;
  ps->settings.looping = true;
  ps->Play();
  for (int i = 0; i < 60; ++i) engine.Step(kFrame);
  EXPECT_NEAR(static_cast<double>(ps->ParticleCount()), 30.0, 1.0);
  ps->Stop();
  EXPECT_FALSE(ps->IsPlaying());
  const size_t alive = ps->ParticleCount();
  for (int i = 0; i < 30; ++i) engine.Step(kFrame);
  EXPECT_EQ(ps->ParticleCount(), alive);  // no new ones; the old ones live on
  ps->Stop(true);
  EXPECT_EQ(ps->ParticleCount(), 0u);
}

TEST(RenderParticles, GravityDragAndMirroredEmitters) {
  Engine engine;
  engine.SetDrawsFrames(true);  // effects run on drawn frames
  GameObject* obj = engine.scene().CreateObject("Fx");
  obj->transform.localEulerAngles = {0, 180, 0};  // a character facing the other way
  auto* ps = obj->AddComponent<ParticleSystem>();
  ps->settings.rate = 0;
  ps->settings.burst = 1;
  ps->settings.angle = 0;  // straight along +x...
  ps->settings.spread = 0;
  ps->settings.speedMin = ps->settings.speedMax = 2;
  ps->settings.gravity = {0, -10};
  ps->settings.lifetimeMin = ps->settings.lifetimeMax = 5;
  ps->Play();
  for (int i = 0; i < 30; ++i) engine.Step(kFrame);
  ASSERT_EQ(ps->ParticleCount(), 1u);
  const Particle& p = ps->particles()[0];
  EXPECT_NEAR(p.position.x, -1.0f, 0.05f);  // ...so it flies along -x for half a second
  EXPECT_LT(p.velocity.y, -4.5f);
  EXPECT_LT(p.position.y, -1.0f);
}

TEST(RenderParticles, PlayOnAwakeAndCopiesPlayOnTheirOwn) {
  Engine engine;
  engine.SetDrawsFrames(true);  // effects run on drawn frames
  GameObject* tmpl = engine.scene().CreateTemplate("Sparkle");
  auto* ps = tmpl->AddComponent<ParticleSystem>(ParticlePreset::CoinSparkle);
  ps->playOnAwake = true;
  EXPECT_FALSE(ps->IsPlaying());  // templates never run
  GameObject* a = engine.scene().Instantiate(*tmpl, Vec3{0, 0, 0});
  GameObject* b = engine.scene().Instantiate(*tmpl, Vec3{5, 0, 0});
  EXPECT_TRUE(a->GetComponent<ParticleSystem>()->IsPlaying());
  for (int i = 0; i < 60; ++i) engine.Step(kFrame);
  const auto& pb = b->GetComponent<ParticleSystem>()->particles();
  ASSERT_FALSE(pb.empty());
  for (const Particle& p : pb) EXPECT_GT(p.position.x, 4.0f);  // emitted at its own place
  EXPECT_EQ(ps->ParticleCount(), 0u);
}

// Nobody looks: no particle lives, a one-off effect is over at once, a trail keeps nothing,
// and drawing again brings them back.
TEST(RenderEffectsUndrawn, LiveOnlyOnDrawnFrames) {
  Engine engine;
  GameObject* obj = engine.scene().CreateObject("Hit");
  auto* burst = obj->AddComponent<ParticleSystem>(ParticlePreset::HitSparks);
  auto* trail = obj->AddComponent<TrailRenderer>();
  burst->Play();
  for (int i = 0; i < 3; ++i) {
    obj->transform.localPosition.x += 0.1f;
    engine.Step(kFrame);
  }
  EXPECT_EQ(burst->ParticleCount(), 0u);
  EXPECT_FALSE(burst->IsPlaying());
  EXPECT_TRUE(trail->points().empty());
  engine.SetDrawsFrames(true);
  burst->Play();
  for (int i = 0; i < 3; ++i) {
    obj->transform.localPosition.x += 0.1f;
    engine.Step(kFrame);
  }
  EXPECT_GT(burst->ParticleCount(), 0u);
  EXPECT_FALSE(trail->points().empty());
}

TEST(RenderTrail, KeepsRecentPositionsForItsTime) {
  Engine engine;
  engine.SetDrawsFrames(true);  // effects run on drawn frames
  GameObject* obj = engine.scene().CreateObject("Missile");
  auto* trail = obj->AddComponent<TrailRenderer>();
  trail->time = 0.25f;
  for (int i = 0; i < 60; ++i) {
    obj->transform.localPosition.x += 0.1f;
    engine.Step(kFrame);
  }
  const auto& pts = trail->points();
  ASSERT_GE(pts.size(), 14u);
  EXPECT_LE(pts.size(), 16u);  // a quarter second of frames
  EXPECT_GE(pts.front().time, engine.clock().Time() - 0.25 - 1e-9);
  EXPECT_NEAR(pts.back().position.x, 6.0f, 1e-3);
  // Standing still adds nothing; not emitting lets the trail run out.
  const size_t n = pts.size();
  engine.Step(kFrame);
  EXPECT_EQ(trail->points().size(), n - 1);  // the oldest point aged out
  trail->emitting = false;
  for (int i = 0; i < 20; ++i) {
    obj->transform.localPosition.x += 0.1f;
    engine.Step(kFrame);
  }
  EXPECT_TRUE(trail->points().empty());
}

}  // namespace
}  // namespace hs
