// Idle bodies left out of the solver: a road-like world run with parking on and off must
// move, touch and answer queries identically, frame by frame, while parking really happens.
#include <algorithm>
#include <sstream>

#include "physics_fixture.h"

namespace hs::test {
namespace {

// What one frame of the run looked like: every body's state, each query's answer and the
// contact callbacks so far.
struct Trace {
  std::vector<std::string> frames;
  std::vector<std::string> contacts;
  size_t mostParked = 0;
  int queryHits = 0;
  uint64_t skippedSteps = 0;  // fixed steps the solver was left alone in
};

std::string Name(const Collider2D* c) { return c ? c->gameObject().name : "-"; }

GameObject* Make(Scene& s, const std::string& name, Vec2 at, int layer) {
  GameObject* o = s.CreateObject(name);
  o->layer = layer;
  o->transform.localPosition = {at.x, at.y, 0};
  return o;
}

// A ground, a collecting trigger, walkers without bodies moved every frame, a flying trigger,
// coins that fall, bounce and then fly off as kinematic bodies, kinematic bodies that are
// fast (their travel and turn capped by the solver), slow (they fall asleep) or driven by
// MovePosition, and a missile (a kinematic trigger) launched at the walkers half-way through.
Trace RunRoad(bool park, int frames = 360, bool skipIdle = true) {
  Engine e(1);
  Scene& s = e.scene();
  PhysicsWorld& w = PhysicsWorld::Of(s);
  w.SetParkIdle(park);
  w.SetSkipIdleSteps(skipIdle);
  using namespace layers;
  w.SetLayersCollide(kCoin, kCoin, false);
  w.SetLayersCollide(kCoin, kEnemy, false);
  w.SetLayersCollide(kCoin, kProjectile, false);
  w.SetLayersCollide(kCoin, kDefault, false);
  w.SetLayersCollide(kProjectile, kProjectile, false);
  w.SetLayersCollide(kProjectile, kHero, false);
  Trace t;
  auto listen = [&](GameObject* o) { o->AddComponent<ContactLog>(&t.contacts); };

  Make(s, "Ground", {0, -0.5f}, kGround)->AddComponent<BoxCollider2D>(Vec2{80, 1});
  GameObject* collector = Make(s, "Collector", {0, 0.5f}, kHero);
  collector->AddComponent<CircleCollider2D>(0.35f)->SetTrigger(true);
  listen(collector);
  std::vector<GameObject*> walkers;
  for (int i = 0; i < 3; ++i) {
    GameObject* o = Make(s, "Walker" + std::to_string(i), {2.0f + 1.5f * static_cast<float>(i), 0}, kEnemy);
    o->AddComponent<BoxCollider2D>(Vec2{1.0f, 1.8f}, Vec2{0, 0.9f});
    listen(o);
    walkers.push_back(o);
  }
  GameObject* flyer = Make(s, "Flyer", {6, 2}, kCoin);
  flyer->AddComponent<CircleCollider2D>(0.4f)->SetTrigger(true);

  std::vector<GameObject*> coins;
  for (int i = 0; i < 5; ++i) {
    GameObject* o = Make(s, "Coin" + std::to_string(i), {0.3f * static_cast<float>(i) - 0.6f, 1.5f}, kCoin);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetFreezeRotation(true);
    o->AddComponent<CircleCollider2D>(0.15f)->SetBounciness(0.4f);
    rb->AddForce({40.0f * static_cast<float>(i - 2), 60.0f + 10.0f * static_cast<float>(i)});
    listen(o);
    coins.push_back(o);
  }
  auto kinematic = [&](const std::string& name, Vec2 at, Vec2 v, float spin) {
    GameObject* o = Make(s, name, at, kCoin);
    auto* rb = o->AddComponent<Rigidbody2D>(BodyType::Kinematic);
    o->AddComponent<CircleCollider2D>(0.2f);
    rb->SetVelocity(v);
    rb->SetAngularVelocity(spin);
    return o;
  };
  GameObject* fast = kinematic("Fast", {-30, 5}, {200, 0.5f}, 9000);  // capped: 2 units and 90° a step
  GameObject* slow = kinematic("Slow", {-5, 4}, {0.005f, 0.003f}, 0.1f);  // rests, then sleeps
  GameObject* driven = kinematic("Driven", {-8, 3}, {0, 0}, 0);
  GameObject* missile = nullptr;

  for (int f = 0; f < frames; ++f) {
    for (size_t i = 0; i < walkers.size(); ++i) {  // walkers step towards the heroes
      Vec3 p = walkers[i]->Position();
      p.x -= 0.02f + 0.005f * static_cast<float>(i);
      walkers[i]->SetPosition(p);
    }
    flyer->SetPosition(flyer->Position() + Vec3{-0.04f, 0, 0});
    if (f == 90)
      for (GameObject* c : coins) c->GetComponent<Rigidbody2D>()->SetBodyType(BodyType::Kinematic);
    if (f >= 90)  // the coins fly to a hero, keeping what velocity they had
      for (GameObject* c : coins) c->SetPosition(c->Position() + (Vec3{-2, 3, 0} - c->Position()) * 0.1f);
    if (f % 3 == 0) driven->GetComponent<Rigidbody2D>()->MovePosition({-8.0f + 0.01f * static_cast<float>(f), 3});
    if (f == 200) slow->GetComponent<Rigidbody2D>()->WakeUp();
    if (f == 180) {
      missile = Make(s, "Missile", {-6, 0.8f}, kProjectile);
      missile->AddComponent<Rigidbody2D>(BodyType::Kinematic);
      missile->AddComponent<CircleCollider2D>(0.1f)->SetTrigger(true);
      listen(missile);
    }
    if (missile) missile->SetPosition(missile->Position() + Vec3{0.06f, 0, 0});
    if (f == 300 && missile) {
      s.Destroy(missile);
      missile = nullptr;
    }
    e.Step(1.0 / 60.0);

    std::ostringstream line;
    line.precision(9);
    line << "hash " << w.StateHash();
    for (GameObject* o : {fast, slow, driven, coins[0], coins[4]}) {
      const Rigidbody2D& rb = *o->GetComponent<Rigidbody2D>();
      line << " " << o->name << " " << o->Position().x << "," << o->Position().y << " v " << rb.velocity().x << ","
           << rb.velocity().y << " r " << rb.rotation() << (rb.IsSleeping() ? " asleep" : "");
    }
    // Queries at the walkers, the flyer and the coins: parked shapes answer too.
    for (GameObject* o : {walkers[0], walkers[2], flyer, coins[1], slow}) {
      const Vec2 at = o->Position().xy() + Vec2{0, 0.1f};
      Collider2D* hit = w.OverlapPoint(at);
      t.queryHits += hit ? 1 : 0;
      line << " at " << o->name << ": " << Name(hit) << "/" << w.OverlapPointAll(at, LayerBit(kCoin)).size();
    }
    const RaycastHit2D ray = w.Raycast({-20, 0.5f}, {1, 0}, 40, LayerBit(kEnemy));
    line << " ray " << Name(ray.collider) << " " << ray.distance << " " << ray.normal.x;
    t.frames.push_back(line.str());
    t.mostParked = std::max(t.mostParked, w.ParkedCount());
  }
  t.skippedSteps = w.StepCount() - w.SolvedStepCount();
  return t;
}

TEST(Parking, IdleBodiesOutOfTheSolverMoveTouchAndAnswerExactlyAsInIt) {
  const Trace in = RunRoad(false);
  const Trace out = RunRoad(true);
  EXPECT_EQ(in.mostParked, 0u) << "parking off keeps every body in the solver";
  // The walkers, the flyer and the flying coins and kinematic bodies (3 + 1 + 5 + 3).
  EXPECT_GE(out.mostParked, 10u);
  ASSERT_EQ(in.frames.size(), out.frames.size());
  for (size_t f = 0; f < in.frames.size(); ++f) ASSERT_EQ(in.frames[f], out.frames[f]) << "frame " << f;
  EXPECT_EQ(in.contacts, out.contacts);
  EXPECT_GT(out.queryHits, 1000) << "the queries found the shapes they asked about";
  // The run did what it is meant to show: the missile met the walkers, coins met the
  // ground, the slow body fell asleep.
  auto has = [&](const std::string& line) {
    return std::find(out.contacts.begin(), out.contacts.end(), line) != out.contacts.end();
  };
  EXPECT_TRUE(has("Missile trigger-enter Walker0"));
  EXPECT_TRUE(has("Walker2 trigger-exit Missile"));
  EXPECT_TRUE(has("Coin0 collision-enter Ground"));
  EXPECT_NE(out.frames[190].find("Slow"), std::string::npos);
  EXPECT_NE(out.frames[190].find("asleep"), std::string::npos) << out.frames[190];
}

// Steps in which everything rests leave the solver alone; the same road with every step
// solved moves, touches and answers the same, frame by frame.
TEST(Parking, StepsAtRestLeftUnsolvedChangeNothing) {
  const Trace solved = RunRoad(true, 360, false);
  const Trace skipped = RunRoad(true, 360, true);
  EXPECT_EQ(solved.skippedSteps, 0u);
  EXPECT_GT(skipped.skippedSteps, 60u) << "the road has long stretches at rest (coins flying off, the slow body asleep)";
  ASSERT_EQ(solved.frames.size(), skipped.frames.size());
  for (size_t f = 0; f < solved.frames.size(); ++f) ASSERT_EQ(solved.frames[f], skipped.frames[f]) << "frame " << f;
  EXPECT_EQ(solved.contacts, skipped.contacts);
}

// A walker parked while nothing could touch it comes back into the solver for the first step
// in which something could: a missile launched at it, its layer and the coins' made to meet,
// or its own layer changed to one a coin meets. The contact is heard in that same step.
enum class Opening { Missile, Matrix, Layer };

TEST(Parking, ParkedColliderComesBackForTheFirstStepSomethingCouldTouchIt) {
  for (Opening how : {Opening::Missile, Opening::Matrix, Opening::Layer}) {
    int heardAfter[2] = {0, 0};  // steps until the contact was heard, without and with parking
    for (bool park : {false, true}) {
      Engine e(1);
      Scene& s = e.scene();
      PhysicsWorld& w = PhysicsWorld::Of(s);
      w.SetParkIdle(park);
      w.SetLayersCollide(layers::kCoin, layers::kEnemy, false);
      std::vector<std::string> log;
      GameObject* walker = Make(s, "Walker", {0, 0}, layers::kEnemy);
      walker->AddComponent<BoxCollider2D>(Vec2{1, 1});
      GameObject* coin = Make(s, "Coin", {0.3f, 2}, layers::kCoin);  // falls through the walker
      coin->AddComponent<Rigidbody2D>()->SetGravityScale(0);
      coin->GetComponent<Rigidbody2D>()->SetVelocity({0, -3});
      coin->AddComponent<CircleCollider2D>(0.1f)->SetTrigger(true);
      coin->AddComponent<ContactLog>(&log);
      e.Step(1.0 / 60);
      EXPECT_EQ(w.ParkedCount(), park ? 1u : 0u);
      walker->SetPosition({0.3f, 0, 0});  // moved while parked
      if (how == Opening::Missile) {
        GameObject* missile = Make(s, "Missile", {0.6f, 0}, layers::kProjectile);
        missile->AddComponent<Rigidbody2D>(BodyType::Kinematic);
        missile->AddComponent<CircleCollider2D>(0.05f)->SetTrigger(true);
        missile->AddComponent<ContactLog>(&log);
      } else if (how == Opening::Matrix) {
        w.SetLayersCollide(layers::kCoin, layers::kEnemy, true);
      } else {
        walker->layer = layers::kGround;
      }
      int steps = 0;
      do {
        e.Step(1.0 / 60);
        ++steps;
      } while (log.empty() && steps < 60);
      EXPECT_EQ(w.ParkedCount(), 0u);
      const std::string heard = how == Opening::Missile ? "Missile trigger-enter Walker" : "Coin trigger-enter Walker";
      EXPECT_EQ(log, (std::vector<std::string>{heard})) << "parking " << park << ", case " << static_cast<int>(how);
      heardAfter[park] = steps;
    }
    EXPECT_EQ(heardAfter[true], heardAfter[false]) << "case " << static_cast<int>(how);
    // The missile lands on the walker; the coin, falling 0.05 a step, meets its top 27 steps on.
    EXPECT_EQ(heardAfter[true], how == Opening::Missile ? 1 : 28) << "case " << static_cast<int>(how);
  }
}

}  // namespace
}  // namespace hs::test
