// The physics layer: a coin shower (30 coins bouncing on the ground among 3 enemy boxes,
// popped up again every two seconds as after a kill), as a share of the 16.7 ms frame, next
// to the same shower in Box2D alone (what the layer adds: transforms, callbacks, checks);
// and the road's physics as the game sets it up (BM_PhysicsRoad), with idle bodies parked
// outside the solver (/1) and without (/0).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <vector>

#include "combat/road_templates.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/physics/physics.h"

namespace {

// Times one shower of coins twice, first through the engine's scene components and PhysicsWorld,
// then on a bare b2World, and Report turns both wall times into the same counters. The two figures
// compare only while both scenes match, so a change of size, position, mass, friction or push in
// one belongs in the other too. Each run seeds its own generator with 11 and draws x before y,
// coin by coin, so both showers get the same pushes.
constexpr int kCoins = 30;
constexpr int kEnemies = 3;
constexpr int kRelaunchFrames = 120;
constexpr double kFrame = 1.0 / 60.0;

// With a radius of 0.15 a coin is 0.30 wide, so the 0.32 step leaves a gap of 0.02. Coin 0 starts
// at -5 and coin 29 at 4.28, well inside the walls.
float CoinX(int i) { return -5.0f + 0.32f * static_cast<float>(i); }  // side by side, not touching

// Counts the landings, as the coin does to know it lies on the ground.
class Floored : public hs::Cloneable<Floored>, public hs::ContactListener2D {
 public:
  // Counts each enter it is told of, without looking at what the coin met.
  void OnCollisionEnter2D(const hs::Collision2D&) override { ++landings; }
  int landings = 0;
};

// Call it straight after the loop, since the clock is read here and later work would count as
// frame time. A mean of 0.0001 s gives 100 us_per_frame and a budget_pct of 0.6.
void Report(benchmark::State& state, std::chrono::steady_clock::time_point t0) {
  const double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                          static_cast<double>(state.iterations());
  state.counters["budget_pct"] = 100.0 * perFrame / kFrame;  // share of one 60 fps frame
  state.counters["us_per_frame"] = perFrame * 1e6;
}

void BM_PhysicsCoinShower(benchmark::State& state) {
  hs::SetLogLevel(spdlog::level::warn);
  hs::Engine engine(3);
  hs::Scene& s = engine.scene();
  hs::GameObject* ground = s.CreateObject("Ground");
  ground->layer = hs::layers::kGround;
  ground->transform.localPosition = {0, -1.5f, 0};
  ground->AddComponent<hs::BoxCollider2D>(hs::Vec2{20, 1});  // two ground pieces
  // Half a wall's width is 0.5, so the inner faces lie at -10 and 10, where the ground ends.
  for (float side : {-10.5f, 10.5f}) {  // walls keep rolling coins in play
    hs::GameObject* wall = s.CreateObject("Wall");
    wall->layer = hs::layers::kGround;
    wall->transform.localPosition = {side, 0, 0};
    wall->AddComponent<hs::BoxCollider2D>(hs::Vec2{1, 4});
  }
  for (int i = 0; i < kEnemies; ++i) {
    hs::GameObject* e = s.CreateObject("Enemy");
    e->layer = hs::layers::kEnemy;
    // The lower edge is at -0.2 - 0.8 = -1.0, the top of the ground, so the boxes start at rest.
    // The gap between neighbours is 1.2 - 0.8 = 0.4, wide enough for a coin to fall through.
    e->transform.localPosition = {1.0f + 1.2f * static_cast<float>(i), -0.2f, 0};
    e->AddComponent<hs::Rigidbody2D>()->SetFreezeRotation(true);
    e->AddComponent<hs::BoxCollider2D>(hs::Vec2{0.8f, 1.6f});
  }
  std::vector<hs::Rigidbody2D*> coins;
  for (int i = 0; i < kCoins; ++i) {
    hs::GameObject* c = s.CreateObject("Coin");
    c->layer = hs::layers::kCoin;
    c->transform.localPosition = {CoinX(i), 1.5f, 0};
    coins.push_back(c->AddComponent<hs::Rigidbody2D>());
    c->AddComponent<hs::CircleCollider2D>(0.15f)->SetBounciness(0.5f);
    c->AddComponent<Floored>();
  }
  hs::PhysicsWorld& world = hs::PhysicsWorld::Of(s);
  hs::Random rng(11);
  int frame = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // The count is tested before it grows, so the first push comes at frame 0, then at 120 and
    // 240. A force lasts one step: on mass 1, 200 upwards adds 200 / 60 = 3.3 to the speed.
    if (frame++ % kRelaunchFrames == 0)
      for (auto* rb : coins) rb->AddForce({100 * rng.Range(-0.5f, 0.5f), 100 * rng.Range(0.5f, 2.0f)});
    world.Step(kFrame);
  }
  Report(state, t0);
  // Summed after Report, so it costs no measured time. For 900 landings in 600 frames (10
  // simulated seconds) the counter gives 900 / 30 / 10 = 3.
  int landings = 0;
  for (auto* rb : coins) landings += rb->gameObject().GetComponent<Floored>()->landings;
  state.counters["landings_per_coin_per_s"] =
      static_cast<double>(landings) / kCoins / (static_cast<double>(state.iterations()) * kFrame);
}
BENCHMARK(BM_PhysicsCoinShower);

void BM_Box2dAloneCoinShower(benchmark::State& state) {
  b2World world({0, -9.81f});
  b2BodyDef gd;
  gd.position = {0, -1.5f};
  b2PolygonShape groundShape;
  // SetAsBox takes half extents, so 10 and 0.5 match the 20 by 1 ground above.
  groundShape.SetAsBox(10, 0.5f);
  b2FixtureDef groundDef;
  groundDef.shape = &groundShape;
  groundDef.friction = 0.4f;
  world.CreateBody(&gd)->CreateFixture(&groundDef);
  for (float side : {-10.5f, 10.5f}) {
    b2BodyDef wd;
    wd.position = {side, 0};
    b2PolygonShape wall;
    wall.SetAsBox(0.5f, 2);
    b2FixtureDef wallDef;
    wallDef.shape = &wall;
    wallDef.friction = 0.4f;
    world.CreateBody(&wd)->CreateFixture(&wallDef);
  }
  for (int i = 0; i < kEnemies; ++i) {
    b2BodyDef ed;
    ed.type = b2_dynamicBody;
    ed.fixedRotation = true;
    ed.position = {1.0f + 1.2f * static_cast<float>(i), -0.2f};
    b2PolygonShape box;
    box.SetAsBox(0.4f, 0.8f);
    ed.angularDamping = 0.05f;
    b2FixtureDef fd;  // mass 1 and the default friction, as the layer's bodies have
    fd.shape = &box;
    // Density is mass over area, here 1 / 1.28 = 0.78. With another mass the same force would give
    // another speed.
    fd.density = 1.0f / (0.8f * 1.6f);
    fd.friction = 0.4f;
    world.CreateBody(&ed)->CreateFixture(&fd);
  }
  std::vector<b2Body*> coins;
  for (int i = 0; i < kCoins; ++i) {
    b2BodyDef cd;
    cd.type = b2_dynamicBody;
    cd.position = {CoinX(i), 1.5f};
    cd.angularDamping = 0.05f;
    b2CircleShape circle;
    circle.m_radius = 0.15f;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 1.0f / (b2_pi * 0.15f * 0.15f);
    fd.friction = 0.4f;
    fd.restitution = 0.5f;
    b2Body* b = world.CreateBody(&cd);
    b->CreateFixture(&fd);
    coins.push_back(b);
  }
  hs::Random rng(11);
  int frame = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // The final true wakes a sleeping body. Without it a coin that has come to rest would ignore
    // the push.
    if (frame++ % kRelaunchFrames == 0)
      for (auto* b : coins) b->ApplyForceToCenter({100 * rng.Range(-0.5f, 0.5f), 100 * rng.Range(0.5f, 2.0f)}, true);
    world.Step(static_cast<float>(kFrame), 8, 3);
  }
  Report(state, t0);
}
BENCHMARK(BM_Box2dAloneCoinShower);

// The road: the game's ground, collector and layers, five walkers without bodies stepping
// towards the heroes, two flying pickups, a kill every second dropping four coins that fall
// and bounce for two seconds, fly to the hero as kinematic bodies for one and are gone, and
// a missile in flight for one second in every three.
void BM_PhysicsRoad(benchmark::State& state) {
  hs::SetLogLevel(spdlog::level::warn);
  hs::Engine engine(5);
  hs::Scene& s = engine.scene();
  hs::BuildRoadPhysics(s);
  hs::PhysicsWorld& world = hs::PhysicsWorld::Of(s);
  world.SetParkIdle(state.range(0) != 0);
  auto make = [&](const char* name, hs::Vec2 at, int layer) {
    hs::GameObject* o = s.CreateObject(name);
    o->layer = layer;
    o->transform.localPosition = {at.x, at.y, 0};
    return o;
  };
  std::vector<hs::GameObject*> walkers, flyers;
  for (int i = 0; i < 5; ++i) {
    walkers.push_back(make("Enemy", {2.0f + 1.6f * static_cast<float>(i), 0}, hs::layers::kEnemy));
    walkers.back()->AddComponent<hs::BoxCollider2D>(hs::Vec2{1.0f, 1.8f}, hs::Vec2{0, 0.9f});
  }
  for (int i = 0; i < 2; ++i) {
    flyers.push_back(make("FlyingCoin", {4.0f + 3.0f * static_cast<float>(i), 3}, hs::layers::kCoin));
    flyers.back()->AddComponent<hs::CircleCollider2D>(0.4f)->SetTrigger(true);
  }
  struct Coin {
    hs::GameObject* o;
    int age;
  };
  std::vector<Coin> coins;
  hs::GameObject* missile = nullptr;
  hs::Random rng(5);
  int frame = 0, parked = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (hs::GameObject* w : walkers) {
      hs::Vec3 p = w->Position();
      p.x = p.x < -2 ? 9.0f : p.x - 0.03f;
      w->SetPosition(p);
    }
    for (hs::GameObject* f : flyers) {
      hs::Vec3 p = f->Position();
      p.x = p.x < -8 ? 8.0f : p.x - 0.05f;
      f->SetPosition(p);
    }
    if (frame % 60 == 0)
      for (int i = 0; i < 4; ++i) {
        hs::GameObject* c = make("Coin", {1.0f + 0.2f * static_cast<float>(i), 1.2f}, hs::layers::kCoin);
        auto* rb = c->AddComponent<hs::Rigidbody2D>();
        rb->SetFreezeRotation(true);
        c->AddComponent<hs::CircleCollider2D>(0.15f)->SetBounciness(0.4f);
        rb->AddForce({100 * rng.Range(-0.5f, 0.5f), 100 * rng.Range(0.5f, 2.0f)});
        coins.push_back({c, 0});
      }
    for (Coin& c : coins) {
      if (++c.age == 120) c.o->GetComponent<hs::Rigidbody2D>()->SetBodyType(hs::BodyType::Kinematic);
      if (c.age > 120) c.o->SetPosition(c.o->Position() + (hs::Vec3{0, 0.5f, 0} - c.o->Position()) * 0.15f);
      if (c.age == 180) s.Destroy(c.o);
    }
    std::erase_if(coins, [](const Coin& c) { return c.age >= 180; });
    if (frame % 180 == 0) {
      missile = make("Missile", {-1, 1}, hs::layers::kProjectile);
      missile->AddComponent<hs::Rigidbody2D>(hs::BodyType::Kinematic);
      missile->AddComponent<hs::CircleCollider2D>(0.1f)->SetTrigger(true);
    } else if (frame % 180 == 60) {
      s.Destroy(missile);
      missile = nullptr;
    }
    if (missile) missile->SetPosition(missile->Position() + hs::Vec3{0.08f, 0, 0});
    engine.Step(kFrame);
    parked += static_cast<int>(world.ParkedCount());
    ++frame;
  }
  Report(state, t0);
  state.counters["parked_bodies"] = static_cast<double>(parked) / static_cast<double>(state.iterations());
  state.SetLabel(state.range(0) ? "idle bodies parked" : "every body in the solver");
}
BENCHMARK(BM_PhysicsRoad)->Arg(0)->Arg(1);

}  // namespace
