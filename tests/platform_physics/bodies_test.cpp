// Rigid bodies: falling and bouncing, forces, kinematic moves, transforms that follow the
// body (and bodies that follow moved transforms), templates, bodies added and removed.
#include <cmath>

#include "physics_fixture.h"

namespace hs::test {
namespace {

using Bodies = PhysicsFixture;

TEST_F(Bodies, CoinBouncesOnTheGroundAndComesToRest) {
  GameObject* ground = Box("Ground", {0, 0}, {10, 1});  // top at y = 0.5
  GameObject* coin = Ball("Coin", {0, 3}, 0.2f);
  coin->GetComponent<CircleCollider2D>()->SetBounciness(0.6f);
  ContactLog* contacts = Listen(coin);

  // Starts at the drop height, so every later position can lower it.
  float lowest = 3, peakAfterBounce = 0;
  bool bounced = false;
  for (int f = 0; f < 300; ++f) {
    Frames(1);
    const float y = Pos(coin).y, vy = Body(coin).velocity().y;
    lowest = std::min(lowest, y);
    // A bounce needs both a recorded contact and a clear upward speed; contact alone would also
    // hold while the coin is still being stopped.
    if (contacts->Count("collision-enter") > 0 && vy > 0.5f) bounced = true;
    // Measured while there has been one contact, which limits the peak to the flight between the
    // first and second landing.
    if (bounced && contacts->Count("collision-enter") == 1) peakAfterBounce = std::max(peakAfterBounce, y);
  }
  EXPECT_TRUE(bounced) << "restitution throws the coin back up";
  EXPECT_GT(peakAfterBounce, 1.0f);
  EXPECT_LT(peakAfterBounce, 3.0f) << "a bounce loses height";
  EXPECT_GT(lowest, 0.5f + 0.2f - 0.05f) << "never sinks into the ground";
  // The ground's top at 0.5 plus the radius 0.2.
  EXPECT_NEAR(Pos(coin).y, 0.7f, 0.02f) << "rests on top of the ground";
  EXPECT_NEAR(Body(coin).velocity().Length(), 0.0f, 1e-3f);
  EXPECT_TRUE(Body(coin).IsSleeping());

  ASSERT_GE(contacts->enters.size(), 1u);
  const Collision2D& hit = contacts->enters.front();
  EXPECT_EQ(hit.otherObject, ground);
  EXPECT_EQ(hit.own, coin->GetComponent<CircleCollider2D>());
  EXPECT_EQ(hit.otherRigidbody, nullptr) << "the ground has no body of its own";
  EXPECT_NEAR(hit.normal.y, -1.0f, 1e-3f) << "from the coin towards the ground";
  // The coin falls at about -6.7 and the ground stands still, so a positive value means the other
  // side's velocity minus the coin's own.
  EXPECT_GT(hit.relativeVelocity.y, 6.0f) << "impact speed of a 2.3-unit fall is about 6.7";
  ASSERT_GE(hit.pointCount, 1);
  EXPECT_NEAR(hit.points[0].y, 0.5f, 0.05f);
}

// Steps with only slow bodies skip the time-of-impact pass; a fast body still never passes
// through a thin wall, and a slow one still comes to rest on the ground.
TEST_F(Bodies, AFastCoinStopsAtAThinWallAndSlowOnesRestOnTheGround) {
  Box("Wall", {5, 0}, {0.1f, 4});
  GameObject* fast = Ball("Fast", {0, 0}, 0.15f);
  Body(fast).SetGravityScale(0);
  // In whole steps the centre would go 0, 1.5, 3, 4.5, 6 and pass the wall at 4.95 to 5.05 without
  // ever overlapping it, so the path between steps has to be tested too.
  Body(fast).SetVelocity({90, 0});  // 1.5 units a step, fifteen times the wall's thickness
  // Far off to the left, so that the two coins cannot meet.
  GameObject* slow = Ball("Slow", {-20, 3}, 0.15f);
  Box("Ground", {-20, 0}, {4, 1});
  Frames(120);
  EXPECT_LT(Pos(fast).x, 5.0f - 0.05f) << "it stopped on the near side of the wall";
  EXPECT_NEAR(Pos(slow).y, 0.5f + 0.15f, 0.02f) << "it rests on the ground";
}

// A coin that lies still on the ground sleeps at once (Box2D alone waits half a second); one
// lying on another coin is left to Box2D, and a ball rolling in wakes a sleeper.
TEST_F(Bodies, ACoinAtRestOnTheGroundSleepsAtOnceAndWakesWhenHit) {
  Box("Ground", {0, 0}, {10, 1});
  GameObject* coin = Ball("Coin", {0, 1}, 0.15f);
  int stillAt = -1, asleepAt = -1;
  for (int f = 0; f < 200 && asleepAt < 0; ++f) {
    Frames(1);
    // The fall itself is not mistaken for rest: gravity has already given the coin about 0.16
    // units/s after the first step.
    if (stillAt < 0 && Body(coin).velocity().Length() < 0.01f) stillAt = f;
    if (Body(coin).IsSleeping()) asleepAt = f;
  }
  ASSERT_GE(stillAt, 0);
  ASSERT_GE(asleepAt, 0);
  // Half a second would be 30 steps, so a limit of two tells the early sleep from Box2D's own.
  EXPECT_LE(asleepAt - stillAt, 2) << "asleep within two steps of lying still";
  // Its height is the ground's top 0.5 plus the radius 0.15, so it starts in touch with the ground
  // and rolls instead of dropping. The gap of 2.7 units takes about 41 frames at 4 units/s, well
  // within the 120 allowed.
  GameObject* ball = Ball("Ball", {-3, 0.65f}, 0.15f);
  Body(ball).SetVelocity({4, 0});
  bool woke = false;
  for (int f = 0; f < 120 && !woke; ++f) {
    Frames(1);
    woke = !Body(coin).IsSleeping();
  }
  EXPECT_TRUE(woke) << "the ball rolling in wakes it";
}

struct PushCase {
  const char* name;
  Vec2 push;
  ForceMode2D mode;
  float mass;
  // A force acts over one step and an impulse at once, both divided by mass: 120 for 1/60 s on
  // mass 2 gives 1, and an impulse of -4 on mass 2 gives -2.
  Vec2 velocityAfterOneStep;
};

TEST_F(Bodies, ForcesPushTheExpectedWay) {
  const PushCase cases[] = {
      {"force right", {60, 0}, ForceMode2D::Force, 1, {1, 0}},  // F h / m
      {"force up, heavy", {0, 120}, ForceMode2D::Force, 2, {0, 1}},
      {"impulse left", {-3, 0}, ForceMode2D::Impulse, 1, {-3, 0}},  // J / m
      {"impulse down, heavy", {0, -4}, ForceMode2D::Impulse, 2, {0, -2}},
  };
  for (const auto& c : cases) {
    // A fresh engine per case, so no body or leftover speed carries over to the next.
    Engine e(1);
    GameObject* o = e.scene().CreateObject("Box");
    auto* rb = o->AddComponent<Rigidbody2D>();
    o->AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    // Without gravity the push is the one thing that changes the velocity.
    rb->SetGravityScale(0);
    rb->SetMass(c.mass);
    rb->AddForce(c.push, c.mode);
    e.Step(1.0 / 60);
    EXPECT_NEAR(rb->velocity().x, c.velocityAfterOneStep.x, 1e-4f) << c.name;
    EXPECT_NEAR(rb->velocity().y, c.velocityAfterOneStep.y, 1e-4f) << c.name;
    e.Step(1.0 / 60);
    EXPECT_NEAR(rb->velocity().x, c.velocityAfterOneStep.x, 1e-4f) << c.name << ": a force lasts one step";
    const Vec2 moved = o->Position().xy();
    // The dot product of the path and the expected velocity is positive when the box moved the way
    // it was pushed.
    EXPECT_GT(moved.x * c.velocityAfterOneStep.x + moved.y * c.velocityAfterOneStep.y, 0) << c.name;
  }
}

TEST_F(Bodies, DragSlowsAndGravityScaleScales) {
  GameObject* free = Ball("free", {0, 0});
  GameObject* dragged = Ball("dragged", {2, 0});
  GameObject* light = Ball("light", {4, 0});
  GameObject* floating = Ball("floating", {6, 0});
  Body(dragged).SetDrag(5);
  Body(light).SetGravityScale(0.5f);
  Body(floating).SetGravityScale(0);
  Frames(30);
  EXPECT_GT(Pos(dragged).y, Pos(free).y);
  // From rest, speed under gravity grows in proportion to its scale, so half the scale gives half
  // the speed at any frame.
  EXPECT_NEAR(Body(light).velocity().y, Body(free).velocity().y * 0.5f, 1e-3f);
  EXPECT_EQ(Pos(floating).y, 0.0f);
}

TEST_F(Bodies, KinematicBodyIgnoresGravityAndForceAndMovesByVelocity) {
  GameObject* o = scene().CreateObject("platform");
  auto* rb = o->AddComponent<Rigidbody2D>(BodyType::Kinematic);
  o->AddComponent<BoxCollider2D>(Vec2{2, 0.5f});
  // Must have no effect on a kinematic body; the velocity set next is what moves it, 1.5 units in
  // 60 frames.
  rb->AddForce({1000, 1000});
  rb->SetVelocity({1.5f, 0});
  Frames(60);
  EXPECT_NEAR(Pos(o).x, 1.5f, 1e-3f);
  EXPECT_NEAR(Pos(o).y, 0.0f, 1e-6f);

  // It carries a dynamic body standing on it and is not pushed back.
  GameObject* rider = scene().CreateObject("rider");
  // Starts 0.15 above its resting height: the platform's top at 0.25 plus half the rider's 0.4
  // gives the 0.45 checked below.
  rider->transform.localPosition = {1.5f, 0.6f, 0};
  // Kept upright, so the moving platform drags the rider along instead of tipping it over.
  rider->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
  rider->AddComponent<BoxCollider2D>(Vec2{0.4f, 0.4f});
  Frames(60);
  EXPECT_NEAR(Pos(o).x, 3.0f, 1e-3f);
  EXPECT_NEAR(Pos(o).y, 0.0f, 1e-6f);
  EXPECT_NEAR(Pos(rider).y, 0.45f, 0.03f);
  EXPECT_GT(Pos(rider).x, 2.4f) << "friction carries it along";
}

TEST_F(Bodies, TransformFollowsTheBodyAndTheBodyFollowsAMovedTransform) {
  GameObject* parent = scene().CreateObject("holder");
  parent->transform.localPosition = {10, 0, 0};
  GameObject* ball = scene().CreateObject("ball", parent);
  // The world position is holder plus local, (11, 5, 2). Ten frames at -6 units/s take y down by
  // 1, to 4, and the result has to be written back relative to the holder.
  ball->transform.localPosition = {1, 5, 2};
  ball->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  ball->AddComponent<CircleCollider2D>(0.2f);
  Body(ball).SetVelocity({0, -6});
  Frames(10);
  EXPECT_NEAR(ball->Position().x, 11, 1e-4f);
  EXPECT_NEAR(ball->Position().y, 4, 1e-3f);
  EXPECT_EQ(ball->Position().z, 2) << "depth is left alone";
  EXPECT_NEAR(Body(ball).position().y, ball->Position().y, 1e-5f);

  // Game code puts the object elsewhere: the body goes there and keeps its velocity.
  ball->SetPosition({-3, 1, 2});
  Frames(1);
  EXPECT_NEAR(Body(ball).position().x, -3, 1e-4f);
  // The body is put at y = 1 before the step, then the kept velocity takes it 6 / 60 = 0.1 further
  // down.
  EXPECT_NEAR(Body(ball).position().y, 0.9f, 1e-3f);
}

TEST_F(Bodies, RotationFollowsUnlessFrozen) {
  GameObject* spinning = Ball("spinning", {0, 0});
  GameObject* frozen = Ball("frozen", {2, 0});
  for (GameObject* o : {spinning, frozen}) {
    Body(o).SetGravityScale(0);
    // Any angular drag would leave the spin short of the 90 degrees that 90 degrees per second
    // give in 60 frames.
    Body(o).SetAngularDrag(0);
    Body(o).SetAngularVelocity(90);
  }
  // Set after the spin was given, so freezing has to clear the angular velocity as well as block
  // new rotation.
  Body(frozen).SetFreezeRotation(true);
  Frames(60);
  EXPECT_NEAR(spinning->transform.localEulerAngles.z, 90, 0.05f);
  EXPECT_EQ(frozen->transform.localEulerAngles.z, 0);
  EXPECT_EQ(Body(frozen).angularVelocity(), 0);
}

TEST_F(Bodies, MovePositionDrivesAKinematicBodyThatPushesWhatIsInItsWay) {
  GameObject* ball = Ball("ball", {1, 0});
  Body(ball).SetGravityScale(0);
  GameObject* o = scene().CreateObject("paddle");
  auto* rb = o->AddComponent<Rigidbody2D>(BodyType::Kinematic);
  o->AddComponent<BoxCollider2D>(Vec2{0.3f, 0.3f});
  for (int f = 1; f <= 30; ++f) {
    // Each target lies 0.1 beyond the last, which at 60 frames a second makes the paddle move at 6
    // units/s.
    rb->MovePosition({0.1f * static_cast<float>(f), 0});
    Frames(1);
    // Half the paddle's width 0.15 plus the ball's radius 0.2 is the distance at which they touch;
    // 0.03 allows for the solver's small overlap.
    EXPECT_GE(Pos(ball).x - Pos(o).x, 0.15f + 0.2f - 0.03f) << "frame " << f << ": pushed, not overlapped";
  }
  EXPECT_NEAR(Pos(o).x, 3.0f, 1e-5f) << "lands on the target";
  EXPECT_EQ(Pos(o).y, 0.0f);
  EXPECT_EQ(rb->velocity(), (Vec2{0, 0})) << "the move leaves no velocity behind";
  EXPECT_GT(Body(ball).velocity().x, 5.0f) << "the ball took the paddle's speed of 6 units/s";

  // A dynamic body asked to move is placed there.
  Body(ball).MovePosition({-5, 4});
  Frames(1);
  // It is placed first and then moves through the step with the speed the paddle gave it, so the
  // expected x includes one step of that velocity.
  EXPECT_NEAR(Pos(ball).x, -5.0f + Body(ball).velocity().x / 60, 1e-3f);
  EXPECT_NEAR(Pos(ball).y, 4.0f, 1e-3f);
}

TEST_F(Bodies, TemplatesCarrySettingsAndEveryCopyGetsItsOwnBody) {
  GameObject* tpl = scene().CreateTemplate("CoinTemplate");
  tpl->layer = layers::kCoin;
  auto* tplBody = tpl->AddComponent<Rigidbody2D>();
  tplBody->SetGravityScale(0);
  tplBody->SetMass(3);
  tpl->AddComponent<CircleCollider2D>(0.25f)->SetTrigger(true);
  // A template holds settings alone; a body is made for a copy when it is instantiated.
  EXPECT_FALSE(tplBody->HasBody());
  EXPECT_EQ(PhysicsWorld::Find(scene()), nullptr) << "a template makes no world";

  GameObject* a = scene().Instantiate(*tpl, Vec3{1, 1, 0});
  GameObject* b = scene().Instantiate(*tpl, Vec3{-1, 1, 0});
  ASSERT_TRUE(Body(a).HasBody());
  ASSERT_TRUE(Body(b).HasBody());
  EXPECT_EQ(Body(a).mass(), 3);
  EXPECT_EQ(Body(a).gravityScale(), 0);
  EXPECT_TRUE(a->GetComponent<CircleCollider2D>()->isTrigger());
  EXPECT_FALSE(tplBody->HasBody());

  // Pushes one copy and leaves the other, so a body shared by both would show up as movement of b.
  Body(a).AddForce({0, 3}, ForceMode2D::Impulse);
  Frames(60);
  EXPECT_NEAR(Pos(a).y, 2.0f, 0.02f) << "impulse 3 on mass 3 -> 1 unit/s";
  EXPECT_EQ(Pos(b).y, 1.0f) << "the other copy is its own body";
}

TEST_F(Bodies, CollidersJoinABodyAddedLaterAndGoStaticWhenItGoes) {
  Box("Ground", {0, -3}, {10, 1});
  GameObject* o = scene().CreateObject("crate");
  o->AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
  Frames(10);
  EXPECT_EQ(Pos(o).y, 0.0f) << "a bare collider is static";

  auto* rb = o->AddComponent<Rigidbody2D>();
  EXPECT_EQ(o->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
  Frames(30);
  // The collider was made before the body, so it has to be moved over to it for the crate to fall
  // as a solid box.
  EXPECT_LT(Pos(o).y, -0.5f) << "with a body it falls";

  // Without the body the collider stays live and turns static where it is, which is why the
  // position can be compared exactly below.
  rb->SetEnabled(false);
  EXPECT_EQ(o->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
  EXPECT_TRUE(o->GetComponent<BoxCollider2D>()->IsLive());
  const float y = Pos(o).y;
  Frames(10);
  EXPECT_EQ(Pos(o).y, y) << "static again, where it stopped";

  rb->SetEnabled(true);
  Frames(120);
  // The ground's top is -3 + 0.5 = -2.5, and half the crate's 0.5 on top of that gives -2.25.
  EXPECT_NEAR(Pos(o).y, -2.25f, 0.03f) << "falls again and lands";
}

TEST_F(Bodies, ChildCollidersBelongToTheParentBody) {
  GameObject* knight = scene().CreateObject("knight");
  knight->transform.localPosition = {0, 0, 0};
  auto* rb = knight->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  GameObject* shield = scene().CreateObject("shield", knight);
  shield->transform.localPosition = {1, 0, 0};
  // Doubles the 0.5 box to one unit across. At x = 4 it reaches from 3.5 to 4.5, so 4.45 is
  // inside, while unscaled it would end at 4.25; 3.4 is outside.
  shield->transform.localScale = {2, 2, 1};
  auto* box = shield->AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
  EXPECT_EQ(box->attachedRigidbody(), rb);
  ASSERT_EQ(rb->attachedColliders().size(), 1u);

  rb->SetVelocity({3, 0});
  Frames(60);
  world().SyncTransforms();
  EXPECT_NEAR(shield->Position().x, 4, 1e-3f);
  EXPECT_TRUE(box->OverlapPoint({4.45f, 0.45f})) << "scaled by the child's scale";
  EXPECT_FALSE(box->OverlapPoint({3.4f, 0}));

  // The child moves within the parent: its shape is rebuilt there.
  shield->transform.localPosition = {-1, 0, 0};
  // No frame runs after the child was moved, so this call is what brings the shape to its new
  // place, 3 - 1 = 2, before the queries.
  world().SyncTransforms();
  EXPECT_TRUE(box->OverlapPoint({2, 0}));
  EXPECT_FALSE(box->OverlapPoint({4, 0}));
}

TEST_F(Bodies, BadSettingsAreLoggedAndKeepTheOldValues) {
  // Must exist before the refused calls, since it can report just what is logged while it is
  // there.
  LogCapture logs;
  GameObject* o = Ball("ball", {0, 0});
  Rigidbody2D& rb = Body(o);
  rb.SetMass(-1);
  // Refused before it reaches the body: one such value would spread into the position at the next
  // step, which the isfinite check further down would show.
  rb.SetVelocity({std::nanf(""), 0});
  rb.AddForce({INFINITY, 0});
  rb.SetDrag(-2);
  o->GetComponent<CircleCollider2D>()->SetRadius(0);
  EXPECT_EQ(rb.mass(), 1);
  EXPECT_EQ(rb.drag(), 0);
  EXPECT_EQ(o->GetComponent<CircleCollider2D>()->radius(), 0.2f);
  EXPECT_TRUE(logs.Contains("mass -1"));
  EXPECT_TRUE(logs.Contains("not a number"));
  EXPECT_TRUE(logs.Contains("radius 0"));
  GameObject* flat = scene().CreateObject("flat");
  auto* box = flat->AddComponent<BoxCollider2D>(Vec2{0, 1});
  // One bad side refuses the whole size, so the default of one by one stays, including the side
  // that was valid.
  EXPECT_EQ(box->size(), (Vec2{1, 1}));
  flat->transform.localScale = {0, 0, 1};  // shrunk to nothing by an effect
  Frames(5);
  // A scale of zero leaves no area to build a shape from, yet the collider has to stay live
  // through the following frames.
  EXPECT_TRUE(box->IsLive());
  EXPECT_TRUE(std::isfinite(Pos(o).y));
  EXPECT_LT(Pos(o).y, 0);
}

}  // namespace
}  // namespace hs::test
