// Contact callbacks: collisions and triggers, enter and exit, their order, the layer
// matrix, and objects destroyed or switched off from inside a callback.
#include "physics_fixture.h"

namespace hs::test {
namespace {

using Contacts = PhysicsFixture;
using Lines = std::vector<std::string>;

// A weightless ball on a straight path.
GameObject* Mover(PhysicsFixture& f, const std::string& name, Vec2 from, Vec2 velocity, int layer = layers::kCoin) {
  // Gravity scale 0 keeps the velocity constant, so unless something pushes the ball it is at from
  // + velocity * n / 60 after n frames. The radius of 0.2 enters the rim distances the tests work
  // out.
  GameObject* o = f.scene().CreateObject(name);
  o->layer = layer;
  o->transform.localPosition = {from.x, from.y, 0};
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetVelocity(velocity);
  o->AddComponent<CircleCollider2D>(0.2f);
  return o;
}

// The coin covers 0.05 a frame, so it reaches x = -0.7 after about 46 frames and x = 0.7 after
// about 74. The 120 frames leave room for a repeated enter or exit to show up in the log.
TEST_F(Contacts, TriggerEnterFiresOnceWhilePassingAndExitWhenLeaving) {
  GameObject* zone = Box("Zone", {0, 0}, {1, 1}, layers::kDefault);
  zone->GetComponent<BoxCollider2D>()->SetTrigger(true);
  ContactLog* zoneLog = Listen(zone);
  GameObject* coin = Mover(*this, "Coin", {-3, 0}, {3, 0});
  ContactLog* coinLog = Listen(coin);

  float enteredAt = 0, leftAt = 0;
  for (int f = 0; f < 120; ++f) {
    // Comparing the counts around a single frame ties the callback to the coin's position in that
    // frame. Once an exit has been counted the position goes to leftAt, before that to enteredAt.
    const int before = zoneLog->Count("trigger-enter") + zoneLog->Count("trigger-exit");
    Frames(1);
    if (zoneLog->Count("trigger-enter") + zoneLog->Count("trigger-exit") != before)
      (zoneLog->Count("trigger-exit") ? leftAt : enteredAt) = Pos(coin).x;
  }
  // The whole shared log is compared, so this checks that both sides hear each event, that nothing
  // comes twice, and that the zone, made first, is told first.
  EXPECT_EQ(log, (Lines{"Zone trigger-enter Coin", "Coin trigger-enter Zone", "Zone trigger-exit Coin",
                        "Coin trigger-exit Zone"}));
  // Overlaps are judged at the start of a step, so the news comes within one step (0.05
  // units at this speed) of the rims meeting at x = -0.7 and parting at x = 0.7.
  EXPECT_GE(enteredAt, -0.7f);
  // The slack of 0.1 is two steps of 0.05.
  EXPECT_LE(enteredAt, -0.7f + 0.1f);
  EXPECT_GE(leftAt, 0.7f);
  EXPECT_LE(leftAt, 0.7f + 0.1f);
  EXPECT_NEAR(Body(coin).velocity().x, 3, 1e-5f) << "a trigger does not push";
  EXPECT_EQ(coinLog->Count("collision-enter"), 0);
}

TEST_F(Contacts, TriggerOnAKinematicBodyMovedByItsTransformSeesBareColliders) {
  // A missile flown by game code along its path, and an enemy without a body.
  GameObject* enemy = Box("Enemy", {2, 0}, {0.8f, 1.6f}, layers::kEnemy);
  Listen(enemy);
  GameObject* missile = scene().CreateObject("Missile");
  missile->layer = layers::kProjectile;
  missile->AddComponent<Rigidbody2D>(BodyType::Kinematic);
  missile->AddComponent<CircleCollider2D>(0.1f)->SetTrigger(true);
  Listen(missile);
  // The enemy spans x = 1.6 to 2.4 and the missile's radius is 0.1, so they overlap from x = 1.5
  // to 2.5. At 0.1 a frame the missile cannot jump over that stretch between two steps.
  for (int f = 0; f <= 40; ++f) {
    missile->transform.localPosition = {0.1f * static_cast<float>(f), 0, 0};
    Frames(1);
  }
  EXPECT_EQ(log, (Lines{"Enemy trigger-enter Missile", "Missile trigger-enter Enemy", "Enemy trigger-exit Missile",
                        "Missile trigger-exit Enemy"}));
  EXPECT_EQ(Pos(missile), (Vec2{4, 0})) << "nothing pushed it off its path";
}

TEST_F(Contacts, BareTriggerMovedOntoSleepingCoinsFindsThem) {
  Box("Ground", {0, 0}, {10, 1});
  GameObject* left = Ball("Left", {-1, 1});
  GameObject* right = Ball("Right", {1, 1});
  // The balls drop 0.3 to rest at y = 0.7 and then need time to fall asleep. The test means
  // nothing with balls still awake, hence the two asserts.
  Frames(120);
  ASSERT_TRUE(Body(left).IsSleeping());
  ASSERT_TRUE(Body(right).IsSleeping());
  GameObject* collector = Box("Collector", {0, 5}, {3, 1}, layers::kDefault);
  collector->GetComponent<BoxCollider2D>()->SetTrigger(true);
  ContactLog* got = Listen(collector);
  Frames(2);
  // A zero here shows that the two enters below come from the move alone.
  EXPECT_EQ(got->Count("trigger-enter"), 0);
  collector->transform.localPosition = {0, 0.7f, 0};  // swept down by game code
  Frames(2);
  // At y = 0.7 the collector spans x = -1.5 to 1.5 and y = 0.2 to 1.2, which takes in both coins
  // and also the top of the ground. The count is 2 and not 3 because the ground and the collector
  // are both without a body and make no pair.
  EXPECT_EQ(got->Count("trigger-enter"), 2);
}

TEST_F(Contacts, CallbacksComeInCreationOrderOfThePairs) {
  GameObject* ground = Box("Ground", {0, 0}, {10, 1});
  Listen(ground);
  // Made left to right, B first: B is the earlier collider though it lands at the same time.
  GameObject* b = Ball("B", {2, 1});
  GameObject* a = Ball("A", {-2, 1});
  // Listeners go on in the opposite order to the balls, so the expected order cannot come from the
  // order of the listeners.
  Listen(a);
  Listen(b);
  Frames(60);
  // Without this assert a short log would send begin() + 4 past its end.
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(Lines(log.begin(), log.begin() + 4), (Lines{"Ground collision-enter B", "B collision-enter Ground",
                                                        "Ground collision-enter A", "A collision-enter Ground"}));
}

TEST_F(Contacts, SwitchingAColliderOffEndsItsContactsAtOnce) {
  GameObject* ground = Box("Ground", {0, 0}, {10, 1});
  ContactLog* groundLog = Listen(ground);
  GameObject* coin = Ball("Coin", {0, 1});
  Listen(coin);
  Frames(60);
  ASSERT_EQ(groundLog->Count("collision-enter"), 1);
  log.clear();
  // No frame runs between this call and the check, so the exit has to be delivered from inside
  // SetEnabled.
  coin->GetComponent<CircleCollider2D>()->SetEnabled(false);
  EXPECT_EQ(log, (Lines{"Ground collision-exit Coin"})) << "the side that stays hears of it; the coin does not";
  log.clear();
  // The old contact was ended, so the same overlap counts as a new one and both sides hear an
  // enter again.
  coin->GetComponent<CircleCollider2D>()->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(log, (Lines{"Ground collision-enter Coin", "Coin collision-enter Ground"}));
}

struct MatrixCase {
  bool collide;
  bool landsOnGround;
};

TEST_F(Contacts, LayersThatDoNotCollidePassThroughEachOther) {
  // Each case builds its own engine, so a matrix entry set for one cannot leak into the other.
  for (const MatrixCase c : {MatrixCase{true, true}, MatrixCase{false, false}}) {
    Engine e(1);
    PhysicsWorld& w = PhysicsWorld::Of(e.scene());
    w.SetLayersCollide(layers::kCoin, layers::kGround, c.collide);
    EXPECT_EQ(w.LayersCollide(layers::kGround, layers::kCoin), c.collide) << "the matrix is symmetric";
    GameObject* ground = e.scene().CreateObject("Ground");
    ground->layer = layers::kGround;
    ground->AddComponent<BoxCollider2D>(Vec2{10, 1});
    // Made without an output vector, this log writes no lines and only keeps its own counts.
    auto* groundLog = ground->AddComponent<ContactLog>();
    GameObject* coin = e.scene().CreateObject("Coin");
    coin->layer = layers::kCoin;
    coin->transform.localPosition = {0, 2, 0};
    coin->AddComponent<Rigidbody2D>();
    coin->AddComponent<CircleCollider2D>(0.2f);
    for (int f = 0; f < 90; ++f) e.Step(1.0 / 60);
    // A coin that lands rests at 0.5 + 0.2 = 0.7, while one that falls freely for 1.5 s ends near
    // y = -9, so 0.5 tells the two apart.
    EXPECT_EQ(coin->Position().y > 0.5f, c.landsOnGround) << "collide " << c.collide;
    EXPECT_EQ(groundLog->Count("collision-enter"), c.landsOnGround ? 1 : 0);
  }
}

TEST_F(Contacts, LayerChangesApplyFromTheNextStep) {
  Box("Ground", {0, 0}, {10, 1});
  GameObject* coin = Ball("Coin", {0, 1});
  ContactLog* coinLog = Listen(coin);
  // The coin is still on its own layer here, so this entry has no effect on it until its layer is
  // changed below.
  world().SetLayersCollide(layers::kProjectile, layers::kGround, false);
  Frames(60);
  ASSERT_NEAR(Pos(coin).y, 0.7f, 0.02f);
  Collider2D& groundShape = *scene().Find("Ground")->GetComponent<Collider2D>();
  EXPECT_TRUE(coin->GetComponent<Collider2D>()->IsTouching(groundShape));
  // The layer is a plain field and nothing else is called, so the world has to notice the new
  // value by itself while stepping.
  coin->layer = layers::kProjectile;
  Frames(60);
  EXPECT_LT(Pos(coin).y, -1.0f) << "falls through the ground it no longer touches";
  EXPECT_EQ(coinLog->Count("collision-exit"), 1);
  EXPECT_FALSE(coin->GetComponent<Collider2D>()->IsTouching(groundShape));

  // Switching the pair back on in the matrix catches a second coin.
  world().SetLayersCollide(layers::kProjectile, layers::kGround, true);
  // This coin starts on the projectile layer, so it can only land if the matrix entry just
  // restored is in force.
  GameObject* second = Ball("Second", {3, 1}, 0.2f, layers::kProjectile);
  Frames(60);
  EXPECT_NEAR(Pos(second).y, 0.7f, 0.02f);
}

TEST_F(Contacts, ObjectDestroyedInItsOwnCallbackGetsNoMore) {
  GameObject* collector = Box("Collector", {0, 0}, {2, 2}, layers::kDefault);
  collector->GetComponent<BoxCollider2D>()->SetTrigger(true);
  ContactLog* collectorLog = Listen(collector);
  std::vector<ContactLog*> coins;
  for (int i = 0; i < 3; ++i) {
    GameObject* coin = Mover(*this, "Coin" + std::to_string(i), {-2.0f - 0.1f * static_cast<float>(i), 0}, {4, 0});
    ContactLog* l = Listen(coin);
    // The hook runs after the log has noted the event, so the coin's own enter is still counted.
    // The test on the event name keeps a later exit from asking for a second destroy.
    l->then = [](ContactLog& self, const std::string& event, Collider2D&) {
      if (event == "trigger-enter") self.scene().Destroy(&self.gameObject());  // collected
    };
    coins.push_back(l);
  }
  for (int f = 0; f < 60; ++f) {
    Frames(1);
    ASSERT_LE(collectorLog->Count("trigger-enter"), 3);
  }
  EXPECT_EQ(collectorLog->Count("trigger-enter"), 3);
  EXPECT_EQ(collectorLog->Count("trigger-exit"), 3) << "the collector hears each coin go";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(scene().Find("Coin" + std::to_string(i)), nullptr);
  EXPECT_EQ(world().ColliderCount(), 1u);
  // The collector has no Rigidbody2D and still counts as one body, so 1 means that all three coins
  // are gone.
  EXPECT_EQ(world().BodyCount(), 1u);
}

struct SwitchOffCase {
  bool trapItself;  // the trap switches itself off, else the ball it caught
  Lines expected;
};

TEST_F(Contacts, ObjectSwitchedOffInsideACallbackHearsNoMoreAndLeavesNoHalfPairs) {
  const SwitchOffCase cases[] = {
      {false,
       {"Trap trigger-enter First", "Trap trigger-exit First", "Trap trigger-enter Second",
        "Second trigger-enter Trap", "Trap trigger-exit Second", "Second trigger-exit Trap"}},
      // Neither ball heard of the start, so neither hears of an end.
      {true, {"Trap trigger-enter First"}},
  };
  for (const auto& c : cases) {
    // The logs keep a pointer to this vector, so it is declared before the engine and is destroyed
    // after it.
    std::vector<std::string> lines;
    Engine e(1);
    auto make = [&](const std::string& name, Vec2 at, Vec2 v) {
      GameObject* o = e.scene().CreateObject(name);
      o->transform.localPosition = {at.x, at.y, 0};
      auto* rb = o->AddComponent<Rigidbody2D>();
      rb->SetGravityScale(0);
      rb->SetVelocity(v);
      o->AddComponent<CircleCollider2D>(0.2f);
      o->AddComponent<ContactLog>(&lines);
      return o;
    };
    GameObject* trap = e.scene().CreateObject("Trap");
    trap->AddComponent<BoxCollider2D>(Vec2{1, 1})->SetTrigger(true);
    auto* trapLog = trap->AddComponent<ContactLog>(&lines);
    // Both enter in the same step; the trap switches one object off at once.
    GameObject* first = make("First", {-1, 0.25f}, {6, 0});
    // With radius 0.2 at y = 0.25 and -0.25 the balls keep a gap of 0.1 and never touch, so the
    // log holds only pairs with the trap. First is made first, so its pair is handled first.
    GameObject* second = make("Second", {-1, -0.25f}, {6, 0});
    GameObject* victim = c.trapItself ? trap : first;
    trapLog->then = [first, victim](ContactLog&, const std::string& event, Collider2D& other) {
      // The switch-off happens between the two halves of one enter: the trap has been told, First
      // has not. First must then hear neither the enter nor the exit, whichever side goes off.
      if (event == "trigger-enter" && &other.gameObject() == first) victim->SetActive(false);
    };
    // At 0.1 a frame the balls enter at x = -0.7 after about 3 frames and leave at x = 0.7 after
    // about 17, so 30 frames cover the full passage.
    for (int f = 0; f < 30; ++f) e.Step(1.0 / 60);
    EXPECT_EQ(lines, c.expected) << (c.trapItself ? "trap off" : "ball off");
    EXPECT_FALSE(victim->GetComponent<Collider2D>()->IsLive());
    EXPECT_TRUE(second->GetComponent<Collider2D>()->IsLive());
  }
}

TEST_F(Contacts, ListenerMayDestroyTheOtherSideAndTheWorldCarriesOn) {
  GameObject* ground = Box("Ground", {0, 0}, {10, 1});
  ContactLog* groundLog = Listen(ground);
  groundLog->then = [](ContactLog& self, const std::string& event, Collider2D& other) {
    if (event == "collision-enter") {
      // Destroy leaves the object usable for now, which is why the next line may still reach it
      // through other.
      self.scene().Destroy(&other.gameObject());
      other.gameObject().SetActive(false);  // and off at once, in the middle of the hand-over
    }
  };
  // The coins stand 1 apart with radius 0.2, so each one touches only the ground.
  for (int i = 0; i < 5; ++i) Listen(Ball("Coin" + std::to_string(i), {static_cast<float>(i) - 2, 1}));
  Frames(90);
  EXPECT_EQ(groundLog->Count("collision-enter"), 5);
  EXPECT_EQ(groundLog->Count("collision-exit"), 5);
  // rfind with position 0 matches only at the start of a line, so "Ground collision-enter Coin0"
  // passes and a line written by a coin itself fails.
  for (auto& line : log) EXPECT_EQ(line.rfind("Coin", 0), std::string::npos) << "no coin heard anything: " << line;
  EXPECT_EQ(world().BodyCount(), 1u);
}

}  // namespace
}  // namespace hs::test
