// A bare engine with a physics world, builders for the usual bodies, and a component that
// writes down every contact callback it receives.
#pragma once
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/physics.h"

namespace hs::test {

// Writes "<own object> <event> <other object>" lines into a shared log; an optional hook
// runs after each callback (to destroy or disable things from inside a callback).
class ContactLog : public Cloneable<ContactLog>, public ContactListener2D {
 public:
  explicit ContactLog(std::vector<std::string>* out = nullptr) : out_(out) {}
  std::function<void(ContactLog&, const std::string& event, Collider2D& other)> then;
  std::vector<Collision2D> enters;  // OnCollisionEnter2D payloads, in order

  void OnCollisionEnter2D(const Collision2D& c) override {
    enters.push_back(c);
    Note("collision-enter", *c.other);
  }
  void OnCollisionExit2D(const Collision2D& c) override { Note("collision-exit", *c.other); }
  void OnTriggerEnter2D(Collider2D& other) override { Note("trigger-enter", other); }
  void OnTriggerExit2D(Collider2D& other) override { Note("trigger-exit", other); }

  int Count(const std::string& event) const {
    int n = 0;
    for (auto& e : mine_)
      if (e == event) ++n;
    return n;
  }

 private:
  void Note(const std::string& event, Collider2D& other) {
    mine_.push_back(event);
    if (out_) out_->push_back(gameObject().name + " " + event + " " + other.gameObject().name);
    if (then) then(*this, event, other);
  }
  std::vector<std::string>* out_;
  std::vector<std::string> mine_;
};

class PhysicsFixture : public ::testing::Test {
 public:
  std::unique_ptr<Engine> owned = std::make_unique<Engine>(1);
  Engine& engine = *owned;
  std::vector<std::string> log;

  void TearDown() override { owned.reset(); }

  Scene& scene() { return engine.scene(); }
  PhysicsWorld& world() { return PhysicsWorld::Of(engine.scene()); }
  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }

  // A static box without a body (a ground piece, a wall).
  GameObject* Box(const std::string& name, Vec2 center, Vec2 size, int layer = layers::kGround) {
    GameObject* o = scene().CreateObject(name);
    o->layer = layer;
    o->transform.localPosition = {center.x, center.y, 0};
    o->AddComponent<BoxCollider2D>(size);
    return o;
  }
  // A dynamic ball (a coin); the body comes before the collider, as on the coin template.
  GameObject* Ball(const std::string& name, Vec2 center, float radius = 0.2f, int layer = layers::kCoin) {
    GameObject* o = scene().CreateObject(name);
    o->layer = layer;
    o->transform.localPosition = {center.x, center.y, 0};
    o->AddComponent<Rigidbody2D>();
    o->AddComponent<CircleCollider2D>(radius);
    return o;
  }
  ContactLog* Listen(GameObject* o) { return o->AddComponent<ContactLog>(&log); }

  static Rigidbody2D& Body(GameObject* o) { return *o->GetComponent<Rigidbody2D>(); }
  static Vec2 Pos(GameObject* o) { return o->Position().xy(); }
};

// Collects the log lines written while it lives.
class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)) { Log().sinks().push_back(sink_); }
  ~LogCapture() {
    auto& sinks = Log().sinks();
    std::erase(sinks, sink_);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  bool Contains(const std::string& part) const {
    for (auto& line : sink_->last_formatted())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

}  // namespace hs::test
