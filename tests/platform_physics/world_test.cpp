// The world of a scene: made on first use, stepped by the engine in fixed steps, torn down
// with its scene; the same inputs give the same world.
#include <cstdint>

#include "platform/engine/random.h"
#include "physics_fixture.h"

namespace hs::test {
namespace {

using World = PhysicsFixture;

TEST_F(World, MadeOnFirstColliderAndSteppedByTheEngine) {
  // Find only looks. The fixture's world() goes through Of, which makes a world when there is
  // none, so calling it here would spoil the check.
  EXPECT_EQ(PhysicsWorld::Find(scene()), nullptr);
  EXPECT_FALSE(engine.physicsHook);
  GameObject* ball = Ball("ball", {0, 0});
  ASSERT_NE(PhysicsWorld::Find(scene()), nullptr);
  EXPECT_EQ(&world(), PhysicsWorld::Find(scene())) << "one world per scene";
  EXPECT_NE(scene().Find("PhysicsWorld"), nullptr);
  EXPECT_TRUE(engine.physicsHook);

  // Semi-implicit Euler at 1/60 s: after n steps y = -g h² n(n+1)/2.
  Frames(60);
  const double h = 1.0 / 60.0;
  // With n = 60 this is 9.81 / 3600 * 1830, about 4.987 down. The exact parabola gives 4.905, so
  // the tolerance of 1e-3 also pins the integration method.
  EXPECT_NEAR(Pos(ball).y, -9.81 * h * h * 60 * 61 / 2, 1e-3);
  EXPECT_NEAR(Body(ball).velocity().y, -9.81, 1e-3);
  EXPECT_EQ(world().StepCount(), 60u);
}

struct StepCase {
  double dt;
  int frames;
  uint64_t steps;
};

TEST_F(World, RunsWholeFixedStepsFromFrameTimes) {
  // The counts are exact, so rounding in the carried time must not lose or add a step. At 0.025 s
  // a frame holds one and a half steps, which makes 60 over 40 frames.
  const StepCase cases[] = {
      {1.0 / 60, 60, 60},   // one step a frame
      {1.0 / 30, 30, 60},   // two steps a frame
      {1.0 / 120, 120, 60}, // a step every other frame
      {0.025, 40, 60},      // uneven: the remainder carries over
      {1.0, 1, 20},         // a long stall: at most 20 steps, the rest is dropped
      {0.0, 10, 0},
  };
  for (const auto& c : cases) {
    Engine e(1);
    // The scene has no collider to bring a world into being, so Of makes it before the first
    // frame.
    PhysicsWorld& w = PhysicsWorld::Of(e.scene());
    for (int i = 0; i < c.frames; ++i) e.Step(c.dt);
    EXPECT_EQ(w.StepCount(), c.steps) << "dt " << c.dt << " x " << c.frames;
  }
}

TEST_F(World, BadFrameTimeIsLoggedAndSkipped) {
  LogCapture logs;
  GameObject* ball = Ball("ball", {0, 0});
  // NaN compares false with everything, so a plain check for a negative time would let it through.
  world().Step(std::nan(""));
  world().Step(-1);
  EXPECT_EQ(world().StepCount(), 0u);
  EXPECT_EQ(Pos(ball).y, 0.0f);
  EXPECT_TRUE(logs.Contains("frame time"));
  // One good frame must give exactly one step. Had the NaN or the -1 got into the carried time,
  // this count would be off.
  world().Step(1.0 / 60);
  EXPECT_EQ(world().StepCount(), 1u);
}

TEST_F(World, GravityCanBeChanged) {
  GameObject* ball = Ball("ball", {0, 0});
  world().SetGravity({2, 0});
  Frames(30);
  // After 30 steps x = 2 / 3600 * 465, about 0.26. That y stays exactly 0 shows the new gravity
  // replaces the old one and is not added to it.
  EXPECT_GT(Pos(ball).x, 0.2f);
  EXPECT_EQ(Pos(ball).y, 0.0f);
}

TEST_F(World, SecondWorldInOneSceneStaysIdle) {
  LogCapture logs;
  PhysicsWorld& first = world();
  GameObject* other = scene().CreateObject("Another");
  PhysicsWorld* second = other->AddComponent<PhysicsWorld>();
  EXPECT_TRUE(logs.Contains("already has a physics world"));
  EXPECT_EQ(&world(), &first);
  GameObject* ball = Ball("ball", {0, 0});
  // The idle world is stepped by hand, because a ball that moved here would have been registered
  // with the wrong world.
  second->StepFixed();
  EXPECT_EQ(Pos(ball).y, 0.0f) << "the idle world has no bodies";
  Frames(1);
  EXPECT_LT(Pos(ball).y, 0.0f);
}

TEST_F(World, GoesWithItsSceneAndTheNextSceneGetsItsOwn) {
  engine.RegisterScene("Next", [](Scene&) {});
  GameObject* keeper = Ball("keeper", {0, 0});
  // The keeper outlives the scene and so also the world its collider was registered with, which is
  // the case this test is after.
  keeper->DontDestroyOnLoad();
  Ball("ball", {1, 0});
  Frames(2);
  engine.LoadScene("Next");
  // A hook left behind would have the engine call into a world that is gone.
  EXPECT_FALSE(engine.physicsHook) << "the old world took its hook along";
  // Find is needed here as well, since world() would make a new one.
  EXPECT_EQ(PhysicsWorld::Find(scene()), nullptr);
  EXPECT_FALSE(keeper->GetComponent<CircleCollider2D>()->IsLive()) << "a kept object leaves the old world";
  Frames(2);  // nothing dangles

  GameObject* fresh = Ball("fresh", {0, 5});
  ASSERT_NE(PhysicsWorld::Find(scene()), nullptr);
  EXPECT_TRUE(engine.physicsHook);
  Frames(10);
  EXPECT_LT(Pos(fresh).y, 5.0f);
}

TEST_F(World, DestroyingTheWorldObjectLetsEveryBodyGo) {
  GameObject* ball = Ball("ball", {0, 0});
  Box("ground", {0, -2}, {10, 1});
  Frames(1);
  scene().Destroy(scene().Find("PhysicsWorld"));
  // Destroy only marks the object; this frame carries it out, and the world then lets go of bodies
  // whose components live on.
  Frames(1);
  EXPECT_FALSE(engine.physicsHook);
  EXPECT_FALSE(ball->GetComponent<CircleCollider2D>()->IsLive());
  EXPECT_FALSE(Body(ball).HasBody());
  scene().Destroy(ball);
  Frames(1);  // removing forgotten components touches no solver
}

// Thirty coins popped up over a ground with three enemy boxes, as after a kill.
uint64_t RunCoinShower(double nudge, int frames) {
  // The engine seed and the generator seed below are fixed, so nudge and frames are the only
  // things that differ between two runs.
  Engine e(7);
  Scene& s = e.scene();
  GameObject* ground = s.CreateObject("Ground");
  ground->layer = layers::kGround;
  ground->transform.localPosition = {0, -1, 0};
  ground->AddComponent<BoxCollider2D>(Vec2{20, 1});
  for (int i = 0; i < 3; ++i) {
    GameObject* enemy = s.CreateObject("Enemy");
    enemy->layer = layers::kEnemy;
    // The ground's top is at -0.5 and a box is 1.6 high, so at y = 0.3 the enemies start out
    // standing exactly on it.
    enemy->transform.localPosition = {2.0f + 1.5f * static_cast<float>(i), 0.3f, 0};
    enemy->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
    enemy->AddComponent<BoxCollider2D>(Vec2{0.8f, 1.6f});
  }
  Random rng(42);
  std::vector<Rigidbody2D*> coins;
  for (int i = 0; i < 30; ++i) {
    GameObject* coin = s.CreateObject("Coin");
    coin->layer = layers::kCoin;
    // The comparison is 1 for coin 17 alone, so the nudge shifts a single coin out of thirty.
    coin->transform.localPosition = {3.0f + static_cast<float>(nudge) * (i == 17), 1.0f, 0};
    auto* rb = coin->AddComponent<Rigidbody2D>();
    coin->AddComponent<CircleCollider2D>(0.15f)->SetBounciness(0.4f);
    rb->AddForce({100 * rng.Range(-0.5f, 0.5f), 100 * rng.Range(0.5f, 2.0f)});
    coins.push_back(rb);
  }
  for (int f = 0; f < frames; ++f) e.Step(1.0 / 60);
  return PhysicsWorld::Of(s).StateHash();
}

TEST(WorldDeterminism, IdenticalWorldsHashTheSame) {
  // Equal hashes alone would also come from a hash that ignores the state. The two unequal checks
  // below rule that out, one against the starting state and one against a tiny shift.
  const uint64_t a = RunCoinShower(0, 240);
  const uint64_t b = RunCoinShower(0, 240);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, RunCoinShower(0, 0)) << "the bodies moved";
  EXPECT_NE(a, RunCoinShower(0.001, 240)) << "a millimetre elsewhere gives another world";
}

}  // namespace
}  // namespace hs::test
