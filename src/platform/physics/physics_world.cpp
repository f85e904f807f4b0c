#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/rigidbody2d.h"

namespace hs {

using namespace physics_detail;

// One contact start or end between two colliders, recorded during the solver's work and
// handed to game code afterwards. `a` is the collider created first.
struct PhysicsWorld::Event {
  bool begin = true;
  bool trigger = false;
  bool cancelled = false;   // a start whose pair was pulled apart before it was handed over
  uint8_t delivered = 0;    // bit 0: a's side has it, bit 1: b's side
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  // Attach ids at the moment of recording. Deliver compares them with the colliders' present ids
  // to notice a shape that has since left the world or entered it anew.
  uint64_t attachA = 0, attachB = 0;
  // Kept by value, so sorting a batch need not read the colliders.
  uint64_t serialA = 0, serialB = 0;
  Vec2 normal;              // from a towards b
  Vec2 relativeVelocity;    // b's minus a's
  int pointCount = 0;
  Vec2 points[2];
};

namespace {

// Gives null for a shape whose removal was deferred, because DestroyBody and DestroyFixture zero
// the pointer; callers have to check.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Records contact starts and ends; never calls game code.
class Recorder final : public b2ContactListener {
 public:
  explicit Recorder(std::vector<PhysicsWorld::Event>* out) : out_(out) {}
  void BeginContact(b2Contact* c) override { Record(c, true); }
  void EndContact(b2Contact* c) override { Record(c, false); }

 private:
  void Record(b2Contact* contact, bool begin);
  std::vector<PhysicsWorld::Event>* out_;
};

// Which pairs of colliders may touch: the world's layer matrix, read off the colliders'
// objects (Box2D's own category bits have room for 16 layers only).
class LayerFilter final : public b2ContactFilter {
 public:
  explicit LayerFilter(const PhysicsWorld* w) : world_(w) {}
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    const Collider2D* a = ColliderOf(fa);
    const Collider2D* b = ColliderOf(fb);
    if (!a || !b) return false;  // a shape on its way out
    return world_->LayersCollide(KnownLayer(a->layer()), KnownLayer(b->layer()));
  }

 private:
  const PhysicsWorld* world_;
};

// Registry of the worlds of live scenes (main thread only).
std::vector<std::pair<const Scene*, PhysicsWorld*>>& Worlds() {
  static std::vector<std::pair<const Scene*, PhysicsWorld*>> worlds;
  return worlds;
}

// Folds bytes in one at a time, xor before multiply, so their order matters; the product wraps
// modulo 2^64.
void Mix(uint64_t& h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
}

}  // namespace

struct PhysicsWorld::Impl {
  Impl(Vec2 g, const PhysicsWorld* owner) : world(ToB2(g)), recorder(&events), filter(owner) {
    world.SetContactListener(&recorder);
    world.SetContactFilter(&filter);
    world.SetAllowSleeping(true);
    world.SetContinuousPhysics(true);
    world.SetAutoClearForces(true);
  }
  ~Impl() {
    world.SetContactListener(nullptr);
    world.SetContactFilter(nullptr);
  }
  b2World world;
  std::vector<Event> events;       // recorded and not yet handed over
  Recorder recorder;
  LayerFilter filter;
  std::vector<Event> delivering;   // the batch of the last step, being handed over
  size_t deliverIndex = 0;
  bool inStep = false;             // between the first pre-step sync and the batch hand-over
  bool anyAsleep = true;           // a body sleeps (set before the colliders move; true outside a step)
  bool inDelivery = false;
  bool filterPending = false;      // contacts were marked for filtering since the last solve
  std::vector<b2Body*> deferredBodies;      // removal asked for while the solver was busy
  std::vector<b2Fixture*> deferredFixtures;
  Engine* engine = nullptr;
};

void Recorder::Record(b2Contact* contact, bool begin) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb) return;
  PhysicsWorld::Event e;
  e.begin = begin;
  e.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  e.a = ca;
  e.b = cb;
  e.attachA = ca->attachId();
  e.attachB = cb->attachId();
  e.serialA = ca->serial();
  e.serialB = cb->serial();
  const b2Body* ba = contact->GetFixtureA()->GetBody();
  const b2Body* bb = contact->GetFixtureB()->GetBody();
  // Read now because the solver may change the velocities later in the step. Only the bodies'
  // linear velocities count, not the speed their spin gives to the contact point.
  e.relativeVelocity = FromB2(bb->GetLinearVelocity() - ba->GetLinearVelocity());
  // Ends and trigger events keep the zero normal and no points; only a solid start has a manifold
  // worth reading.
  if (begin && !e.trigger) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    e.normal = FromB2(wm.normal);
    e.pointCount = std::clamp(contact->GetManifold()->pointCount, 0, 2);
    for (int i = 0; i < e.pointCount; ++i) e.points[i] = FromB2(wm.points[i]);
  }
  // Box2D picks its A and B without regard to creation order. With serials 7 and 3 the sides swap
  // so that `a` is 3, and a normal of (1, 0) becomes (-1, 0) to keep pointing from `a` to `b`.
  if (e.serialB < e.serialA) {
    std::swap(e.a, e.b);
    std::swap(e.attachA, e.attachB);
    std::swap(e.serialA, e.serialB);
    e.normal = e.normal * -1.0f;
    e.relativeVelocity = e.relativeVelocity * -1.0f;
  }
  out_->push_back(e);
}

// --- Life ----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() {
  for (auto& m : matrix_) m = kAllLayers;
}

PhysicsWorld::PhysicsWorld(const PhysicsWorld& o)
    : Cloneable<PhysicsWorld>(o), gravity_(o.gravity_), parkIdle_(o.parkIdle_) {
  std::copy(std::begin(o.matrix_), std::end(o.matrix_), std::begin(matrix_));
}

PhysicsWorld::~PhysicsWorld() { TearDown(); }

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
  if (PhysicsWorld* w = Find(scene)) return *w;
  GameObject* o = scene.CreateObject("PhysicsWorld");
  return *o->AddComponent<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find(const Scene& scene) {
  for (auto& [s, w] : Worlds())
    if (s == &scene) return w;
  return nullptr;
}

void PhysicsWorld::Awake() {
  // A second world in a scene returns without an Impl and unregistered, so OnEnable installs no
  // hook for it and its queries come back empty.
  if (Find(scene())) {
    Log().error("physics: scene '{}' already has a physics world; the one on '{}' stays idle", scene().name(),
                gameObject().name);
    return;
  }
  impl_ = std::make_unique<Impl>(gravity_, this);
  impl_->engine = &engine();
  Worlds().emplace_back(&scene(), this);
  registered_ = true;
}

void PhysicsWorld::OnEnable() {
  if (!registered_ || !impl_) return;
  // The lambda holds a bare `this`, so the hook must be cleared before the component goes;
  // OnDisable and TearDown both do that.
  impl_->engine->physicsHook = [this](double dt) { Step(dt); };
  hookInstalled_ = true;
}

// Stops the stepping but keeps the solver with its bodies and shapes, so enabling again carries on
// from the same state.
void PhysicsWorld::OnDisable() {
  if (hookInstalled_ && impl_) impl_->engine->physicsHook = nullptr;
  hookInstalled_ = false;
}

void PhysicsWorld::OnDestroy() { TearDown(); }

// Runs from OnDestroy and again from the destructor; the second run stops at the null `impl_`. The
// hook is cleared first because the engine pointer lives inside Impl.
void PhysicsWorld::TearDown() {
  if (hookInstalled_ && impl_) impl_->engine->physicsHook = nullptr;
  hookInstalled_ = false;
  if (!impl_) return;
  // Every component drops its pointers into the solver before the solver goes.
  for (Collider2D* c : std::vector<Collider2D*>(colliders_)) c->ForgetWorld();
  // Both loops walk copies, so a change to the registered lists during ForgetWorld cannot upset
  // the iteration.
  for (Rigidbody2D* rb : std::vector<Rigidbody2D*>(bodies_)) rb->ForgetWorld();
  colliders_.clear();
  bodies_.clear();
  impl_.reset();
  if (registered_) std::erase_if(Worlds(), [this](const auto& entry) { return entry.second == this; });
  registered_ = false;
}

b2World* PhysicsWorld::solver() const { return impl_ ? &impl_->world : nullptr; }

// --- Settings ------------------------------------------------------------------------

void PhysicsWorld::SetGravity(Vec2 g) {
  if (!Finite(g)) {
    Log().error("physics: gravity ({}, {}) is not a number; kept ({}, {})", g.x, g.y, gravity_.x, gravity_.y);
    return;
  }
  gravity_ = g;
  if (impl_) impl_->world.SetGravity(ToB2(g));
  // Box2D does not apply gravity to sleeping bodies, so a body at rest would ignore the new value
  // until something else woke it.
  for (Rigidbody2D* rb : bodies_) rb->WakeUp();
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a >= kMaxLayers || b < 0 || b >= kMaxLayers) {
    Log().error("physics: no layer pair ({}, {}) in the collision matrix", a, b);
    return;
  }
  // An unchanged pair returns early and spares every collider a refilter.
  if (LayersCollide(a, b) == collide) return;
  if (collide) {
    matrix_[a] |= LayerBit(b);
    matrix_[b] |= LayerBit(a);
  } else {
    // Both rows change together, which keeps the matrix symmetric and lets LayersCollide read just
    // one. Switching off (1, 3) clears bit 3 in row 1 and bit 1 in row 3.
    matrix_[a] &= ~LayerBit(b);
    matrix_[b] &= ~LayerBit(a);
  }
  Refilter();
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a >= kMaxLayers || b < 0 || b >= kMaxLayers) return false;
  return (matrix_[a] & LayerBit(b)) != 0;
}

LayerMask PhysicsWorld::CollisionMask(int layer) const {
  // Falls back to the default row for a bad index, matching what LayerFilter does with such a
  // layer.
  return layer >= 0 && layer < kMaxLayers ? matrix_[layer] : matrix_[layers::kDefault];
}

void PhysicsWorld::NoteDynamicLayers() {
  LayerMask dynamicLayers = 0;  // a bare collider has a static body of its own
  for (const Rigidbody2D* rb : bodies_)
    if (rb->body_ && rb->body_->GetType() == b2_dynamicBody)
      for (const Collider2D* c : rb->colliders_) dynamicLayers |= LayerBit(KnownLayer(c->layer()));
  if (dynamicLayers == dynamicLayers_ && parkIdle_ == parkedWith_) return;  // the matrix is as it was
  dynamicLayers_ = dynamicLayers;
  parkedWith_ = parkIdle_;
  parkableLayers_ = 0;
  if (parkIdle_)
    for (int l = 0; l < kMaxLayers; ++l)
      if ((matrix_[l] & dynamicLayers) == 0) parkableLayers_ |= LayerBit(l);
}

bool PhysicsWorld::MoveWakes() const { return impl_ && !impl_->world.IsLocked() && impl_->anyAsleep; }

size_t PhysicsWorld::ParkedCount() const {
  size_t n = 0;
  if (impl_)
    for (const b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext()) n += b->IsEnabled() ? 0 : 1;
  return n;
}

void PhysicsWorld::NoteRefilter() {
  if (impl_) impl_->filterPending = true;
}

void PhysicsWorld::Refilter() {
  parkedWith_ = !parkIdle_;  // the parkable layers are worked out again at the next sync
  for (Collider2D* c : colliders_) c->filterLayer_ = -1;  // the next sync sets the filters again
}

// --- Bodies --------------------------------------------------------------------------

void PhysicsWorld::Register(Collider2D* c) { colliders_.push_back(c); }
void PhysicsWorld::Unregister(Collider2D* c) { std::erase(colliders_, c); }
void PhysicsWorld::Register(Rigidbody2D* rb) { bodies_.push_back(rb); }
void PhysicsWorld::Unregister(Rigidbody2D* rb) { std::erase(bodies_, rb); }

b2Body* PhysicsWorld::CreateBody(int type, Vec2 position, float angleDeg, uintptr_t owner) {
  if (!impl_) return nullptr;
  b2BodyDef def;
  def.type = static_cast<b2BodyType>(type);
  // Non-finite input becomes the origin or a zero angle, since a NaN in one body would spread
  // through the solver to whatever it touches.
  def.position = ToB2(Finite(position) ? position : Vec2{});
  def.angle = Finite(angleDeg) ? angleDeg * kDegToRad : 0.0f;
  def.userData.pointer = owner;
  return impl_->world.CreateBody(&def);
}

// Box2D cannot remove a body while it is locked. The body then waits for StepFixed, and zeroed
// fixture pointers make the recorder, filter and queries pass over its shapes meanwhile.
void PhysicsWorld::DestroyBody(b2Body* body) {
  if (!impl_ || !body) return;
  if (impl_->world.IsLocked()) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->GetUserData().pointer = 0;
    impl_->deferredBodies.push_back(body);
    return;
  }
  impl_->world.DestroyBody(body);
}

void PhysicsWorld::DestroyFixture(b2Fixture* fixture) {
  if (!impl_ || !fixture) return;
  if (impl_->world.IsLocked()) {
    fixture->GetUserData().pointer = 0;
    impl_->deferredFixtures.push_back(fixture);
    return;
  }
  // Outside a step this ends the fixture's touching contacts within the call, so Recorder appends
  // their end events to the queue before it returns.
  fixture->GetBody()->DestroyFixture(fixture);
}

namespace {

class WakeQuery final : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* f) override {
    if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
    return true;
  }
};

}  // namespace

// Wakes the non-static bodies whose broad-phase bounds overlap the fixture's box. The test is
// coarse: a near neighbour may wake without touching.
void PhysicsWorld::WakeAround(b2Fixture& fixture) {
  if (!impl_ || impl_->world.IsLocked()) return;
  WakeQuery q;
  b2AABB box;
  fixture.GetShape()->ComputeAABB(&box, fixture.GetBody()->GetTransform(), 0);
  impl_->world.QueryAABB(&q, box);
}

// Moves the fixture's whole body and wakes sleepers near both its old and its new place, so that
// something resting on it notices it has gone. When nothing sleeps or the solver is busy, it only
// moves the body.
void PhysicsWorld::MoveAndWake(b2Fixture& fixture, Vec2 position, float angleRad) {
  b2Body* body = fixture.GetBody();
  if (!impl_ || impl_->world.IsLocked() || !impl_->anyAsleep) {
    body->SetTransform(ToB2(position), angleRad);
    return;
  }
  // Moving a shape changes no other proxy's fat bounds, so testing each proxy against the
  // bounds before and after wakes exactly what a query of each would.
  struct BothBounds {
    const b2BroadPhase* broadPhase;
    b2AABB before, after;
    bool QueryCallback(int32 proxyId) {
      const b2AABB& fat = broadPhase->GetFatAABB(proxyId);
      // The combined box also covers the gap between the two places. Moving bounds from x 0..1 to
      // 10..11 queries 0..11, and a body at 4..5 overlaps neither end, so it stays asleep.
      if (!b2TestOverlap(fat, before) && !b2TestOverlap(fat, after)) return true;
      b2Body* other = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId))->fixture->GetBody();
      if (other->GetType() != b2_staticBody) other->SetAwake(true);
      return true;
    }
  };
  BothBounds q{&impl_->world.GetContactManager().m_broadPhase, {}, {}};
  fixture.GetShape()->ComputeAABB(&q.before, body->GetTransform(), 0);
  body->SetTransform(ToB2(position), angleRad);
  fixture.GetShape()->ComputeAABB(&q.after, body->GetTransform(), 0);
  b2AABB both;
  both.Combine(q.before, q.after);
  // One tree query replaces two. It must follow SetTransform, because the bounds after the move
  // are part of the box.
  q.broadPhase->Query(&q, both);
}

size_t PhysicsWorld::BodyCount() const { return impl_ ? static_cast<size_t>(impl_->world.GetBodyCount()) : 0; }

// --- Stepping ------------------------------------------------------------------------

void PhysicsWorld::Step(double dt) {
  if (!impl_) return;
  if (!std::isfinite(dt) || dt < 0) {
    Log().error("physics: frame time {} is not a time; the world does not move this frame", dt);
    return;
  }
  // Time beyond kMaxStepsPerFrame steps is dropped, so a long stall slows the world down instead
  // of causing an ever longer catch-up. A remainder shorter than one step stays for the next
  // frame.
  accumulator_ = std::min(accumulator_ + dt, kFixedStep * kMaxStepsPerFrame);
  // A hair of tolerance so that frames of exactly 1/60 s give one step each.
  while (accumulator_ >= kFixedStep - 1e-9 && impl_ && IsActiveAndEnabled()) {
    accumulator_ -= kFixedStep;
    StepFixed();
  }
  // The tolerance can leave a tiny debt: a step taken at kFixedStep - 5e-10 leaves -5e-10, which
  // is set to zero here.
  if (accumulator_ < 0) accumulator_ = 0;
}

void PhysicsWorld::SyncTransforms() {
  if (!impl_ || impl_->inStep || impl_->world.IsLocked()) return;
  const size_t first = impl_->events.size();
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->SyncFromTransform();
  NoteDynamicLayers();
  for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->PreStep();
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->UpdateParking();
  DeliverRemovalEvents(first);
}

namespace {
// Continuous collision (Box2D's time-of-impact pass) keeps a fast body from passing through
// a shape within one step. A body that moves less than this in a step cannot: it is a third
// of the smallest moving shape's radius (the coins', 0.15). On a quiet road most steps have
// only slow bodies (coins bouncing to rest), and the pass then costs more than the step.
constexpr float kDiscreteStep = 0.05f;

struct Motion {
  bool awake = false;  // a body the solver would move: awake, in the world and not static
  bool fast = false;   // one of them could pass through a shape, or a shape through it, this step
};

bool Solid(const b2Body& b) {
  for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext())
    if (!f->IsSensor()) return true;
  return false;  // triggers only: never in the time-of-impact pass
}

Motion BodyMotion(const b2World& world, float h) {
  Motion m;
  const float limit = kDiscreteStep / h;
  for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() == b2_staticBody) continue;
    if (b->IsEnabled() && b->IsAwake()) m.awake = true;
    // A parked body counts as well (it moves as in the solver), so that parking changes
    // nothing here; a sleeping one has no velocity.
    if (!m.fast && (b->IsBullet() || b->GetLinearVelocity().LengthSquared() > limit * limit) && Solid(*b)) m.fast = true;
    if (m.awake && m.fast) break;
  }
  return m;
}

// A dynamic body that lies still on a static shape (a coin that has landed) would spend half
// a second awake, solved every step, before Box2D lets it sleep; a quarter of the steps of a
// busy road solved nothing else. It sleeps at once instead, at the same tolerances Box2D
// uses; anything that moves into it wakes it as before.
void SleepRestingBodies(b2World& world) {
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() != b2_dynamicBody || !b->IsAwake() || !b->IsEnabled() || !b->IsSleepingAllowed()) continue;
    if (b->GetLinearVelocity().LengthSquared() > b2_linearSleepTolerance * b2_linearSleepTolerance ||
        std::abs(b->GetAngularVelocity()) > b2_angularSleepTolerance)
      continue;
    bool onStatic = false, onMoving = false;
    for (const b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
      if (!e->contact->IsTouching() || e->contact->GetFixtureA()->IsSensor() || e->contact->GetFixtureB()->IsSensor()) continue;
      if (e->other->GetType() == b2_staticBody) onStatic = true;
      else if (e->other->IsAwake()) onMoving = true;
    }
    if (onStatic && !onMoving) b->SetAwake(false);
  }
}

}  // namespace

void PhysicsWorld::StepFixed() {
  if (!impl_) return;
  if (impl_->inStep || impl_->inDelivery) {
    Log().error("physics: a step was asked for from inside a step or its callbacks; ignored");
    return;
  }
  if (!impl_->events.empty()) {
    Log().error("physics: {} contact events were left over from outside a step; dropped", impl_->events.size());
    impl_->events.clear();
  }
  const float h = static_cast<float>(kFixedStep);
  impl_->inStep = true;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    bodies_[i]->SyncFromTransform();
    bodies_[i]->BeginStep(h);
  }
  // A moved collider only has something to wake when a body sleeps.
  impl_->anyAsleep = false;
  for (const b2Body* b = impl_->world.GetBodyList(); b && !impl_->anyAsleep; b = b->GetNext())
    impl_->anyAsleep = b->GetType() != b2_staticBody && !b->IsAwake();
  NoteDynamicLayers();
  for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->PreStep();
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->UpdateParking();
  impl_->anyAsleep = true;
  const Motion motion = BodyMotion(impl_->world, h);
  if (!skipIdle_ || impl_->filterPending || motion.awake) {
    impl_->world.SetContinuousPhysics(!discreteWhenSlow_ || motion.fast);
    impl_->world.Step(h, 8, 3);
    impl_->filterPending = false;
    ++solved_;
    if (restToSleep_) SleepRestingBodies(impl_->world);
  }
  for (b2Fixture* f : impl_->deferredFixtures) f->GetBody()->DestroyFixture(f);
  for (b2Body* b : impl_->deferredBodies) impl_->world.DestroyBody(b);
  impl_->deferredFixtures.clear();
  impl_->deferredBodies.clear();
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->AdvanceParked(h);
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->PostStep();
  ++steps_;

  // Hand the contacts over: pairs in creation order of their colliders, each pair's events
  // in the order they happened.
  std::vector<Event> batch;
  batch.swap(impl_->events);
  impl_->inStep = false;
  if (batch.empty()) return;
  std::stable_sort(batch.begin(), batch.end(), [](const Event& x, const Event& y) {
    return x.serialA != y.serialA ? x.serialA < y.serialA : x.serialB < y.serialB;
  });
  impl_->delivering = std::move(batch);
  impl_->inDelivery = true;
  for (size_t i = 0; i < impl_->delivering.size() && impl_; ++i) {
    impl_->deliverIndex = i;
    Event e = impl_->delivering[i];
    Deliver(e, i);
  }
  if (impl_) {
    impl_->delivering.clear();
    impl_->inDelivery = false;
  }
}

// --- Contact hand-over ---------------------------------------------------------------

size_t PhysicsWorld::EventMark() const { return impl_ ? impl_->events.size() : 0; }

namespace {

// Hands one side of a contact to the listeners of `own`'s object (and of its body's object).
// Stops when the receiver's collider stops being the one that made the contact.
void HandTo(Collider2D* own, uint64_t ownAttach, Collider2D* other, bool begin, bool trigger,
            const Collision2D& collision) {
  GameObject* targets[2] = {&own->gameObject(), nullptr};
  // The body's object is a second target only when it differs from the collider's own; otherwise
  // its listeners would be called twice.
  if (Rigidbody2D* rb = own->attachedRigidbody(); rb && &rb->gameObject() != targets[0]) targets[1] = &rb->gameObject();
  for (GameObject* t : targets) {
    if (!t) continue;
    // The size and the state of object and collider are read again for each component, because the
    // previous listener may have changed them. A dead or inactive object ends only its own turn,
    // while a changed attach id ends the whole hand-over.
    for (size_t k = 0; k < t->components().size(); ++k) {
      if (t->IsDestroyed() || !t->ActiveInHierarchy()) break;
      if (own->attachId() != ownAttach) return;
      Component* c = t->components()[k].get();
      if (!c->IsActiveAndEnabled()) continue;
      // A listener is a second base class beside Component, so it takes a dynamic_cast to get from
      // one to the other.
      auto* l = dynamic_cast<ContactListener2D*>(c);
      if (!l) continue;
      if (trigger) {
        if (begin)
          l->OnTriggerEnter2D(*other);
        else
          l->OnTriggerExit2D(*other);
      } else if (begin) {
        l->OnCollisionEnter2D(collision);
      } else {
        l->OnCollisionExit2D(collision);
      }
    }
  }
}

Collision2D MakeCollision(const PhysicsWorld::Event& e, bool sideA) {
  Collision2D c;
  c.own = sideA ? e.a : e.b;
  c.other = sideA ? e.b : e.a;
  c.otherRigidbody = c.other->attachedRigidbody();
  c.otherObject = &c.other->gameObject();
  // The event is stored from a's point of view. A normal of (0, 1) reaches b's side as (0, -1), so
  // it points from own to other for both.
  const float s = sideA ? 1.0f : -1.0f;
  c.relativeVelocity = e.relativeVelocity * s;
  c.normal = e.normal * s;
  c.pointCount = e.pointCount;
  for (int i = 0; i < e.pointCount; ++i) c.points[i] = e.points[i];
  return c;
}

}  // namespace

void PhysicsWorld::Deliver(const Event& e, size_t batchIndex) {
  // A start is handed over only while both colliders still hold the shapes that touched;
  // an end reaches every side that is still there.
  for (int side = 0; side < 2; ++side) {
    if (e.begin && (e.a->attachId() != e.attachA || e.b->attachId() != e.attachB)) return;
    const auto bit = static_cast<uint8_t>(1u << side);
    if (batchIndex != kNoBatch) {
      if (!impl_) return;
      Event& stored = impl_->delivering[batchIndex];
      if (stored.cancelled) return;
      // Marked before the listeners run. If a's listener removes b during the enter, the removal
      // finds bit 0 set, gives a its exit and cancels the start, and b hears neither.
      stored.delivered |= bit;
    } else if (!(e.delivered & bit)) {
      continue;
    }
    Collider2D* own = side == 0 ? e.a : e.b;
    const uint64_t ownAttach = side == 0 ? e.attachA : e.attachB;
    // Reached with a mismatch only for ends: the side that has left is skipped and the loop goes
    // on to the other.
    if (own->attachId() != ownAttach) continue;
    HandTo(own, ownAttach, side == 0 ? e.b : e.a, e.begin, e.trigger, MakeCollision(e, side == 0));
  }
}

// Hands over the ends queued since `first`, or drops them when `deliver` is false.
void PhysicsWorld::DeliverRemovalEvents(size_t first, bool deliver) {
  if (!impl_ || impl_->inStep || first >= impl_->events.size()) return;
  // Taken out of the queue before any callback runs, so a removal nested in a callback starts from
  // a clean mark and does not deliver these again.
  std::vector<Event> ends(impl_->events.begin() + static_cast<std::ptrdiff_t>(first), impl_->events.end());
  impl_->events.resize(first);
  if (!deliver) return;
  for (Event& e : ends) {
    e.delivered = 3;  // by default both sides hear of the end (those still there)
    if (e.begin) continue;  // a shape change never starts contacts outside the solver
    if (impl_->inDelivery) {
      // The pair may have a start not yet (or only half) handed over from this step: then
      // only the sides that heard of the start hear of its end, and the rest of the start
      // is called off.
      for (size_t i = impl_->deliverIndex; i < impl_->delivering.size(); ++i) {
        Event& s = impl_->delivering[i];
        // Attach ids must match as well as pointers, so a start made by an earlier or later shape
        // of the same colliders is not mistaken for this one.
        if (s.begin && !s.cancelled && s.a == e.a && s.b == e.b && s.attachA == e.attachA && s.attachB == e.attachB) {
          e.delivered = s.delivered;
          s.cancelled = true;
          break;
        }
      }
    }
    Deliver(e, kNoBatch);
  }
}

// --- Queries -------------------------------------------------------------------------

namespace {

class PointQuery final : public b2QueryCallback {
 public:
  PointQuery(b2Vec2 p, LayerMask mask, std::vector<Collider2D*>& out) : p_(p), mask_(mask), out_(out) {}
  bool ReportFixture(b2Fixture* f) override {
    Collider2D* c = ColliderOf(f);
    // The tree query only compares bounds, so TestPoint decides whether the point is really
    // inside. Triggers are reported too.
    if (c && (mask_ & LayerBit(c->layer())) && !c->gameObject().IsDestroyed() && f->TestPoint(p_)) out_.push_back(c);
    return true;
  }

 private:
  b2Vec2 p_;
  LayerMask mask_;
  std::vector<Collider2D*>& out_;
};

class RayQuery final : public b2RayCastCallback {
 public:
  RayQuery(LayerMask mask, bool triggers) : mask_(mask), triggers_(triggers) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = ColliderOf(f);
    // To Box2D, -1 means skip this fixture and go on with the ray unchanged, while returning a
    // fraction cuts the ray there. After a hit at 0.4, nothing farther is reported.
    if (!c || !(mask_ & LayerBit(c->layer())) || c->gameObject().IsDestroyed()) return -1;
    if (!triggers_ && f->IsSensor()) return -1;
    // Equal distances keep the earlier-made collider, whatever order the tree reports in.
    if (hit && fraction == best && c->serial() > hit->serial()) return fraction;
    hit = c;
    best = fraction;
    hitPoint = FromB2(point);
    hitNormal = FromB2(normal);
    return fraction;
  }
  Collider2D* hit = nullptr;
  float best = 1;
  Vec2 hitPoint, hitNormal;

 private:
  LayerMask mask_;
  bool triggers_;
};

}  // namespace

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 p, LayerMask mask) const {
  std::vector<Collider2D*> out;
  if (!impl_ || !Finite(p)) return out;
  PointQuery q(ToB2(p), mask, out);
  b2AABB box;
  box.lowerBound = ToB2(p) - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = ToB2(p) + b2Vec2(1e-4f, 1e-4f);
  impl_->world.QueryAABB(&q, box);
  for (Collider2D* c : colliders_)  // parked shapes are not in the broad phase
    if (c->fixture_ && !c->fixture_->GetBody()->IsEnabled()) {
      c->PlaceParked();
      q.ReportFixture(c->fixture_);
    }
  std::vector<std::pair<float, Collider2D*>> keyed;
  keyed.reserve(out.size());
  for (Collider2D* c : out) keyed.emplace_back(c->gameObject().Position().z, c);
  std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
    return x.first != y.first ? x.first < y.first : x.second->serial() > y.second->serial();
  });
  for (size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].second;
  return out;
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 p, LayerMask mask) const {
  auto all = OverlapPointAll(p, mask);
  return all.empty() ? nullptr : all.front();
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                   bool hitTriggers) const {
  RaycastHit2D result;
  const float len = direction.Length();
  if (!impl_ || !Finite(origin) || !Finite(direction) || !(len > 0) || !(distance > 0) || !std::isfinite(distance))
    return result;
  const Vec2 d = direction * (1.0f / len);
  const Vec2 end = origin + d * distance;
  RayQuery q(mask, hitTriggers);
  impl_->world.RayCast(&q, ToB2(origin), ToB2(end));
  for (Collider2D* c : colliders_) {  // parked shapes are not in the broad phase
    if (!c->fixture_ || c->fixture_->GetBody()->IsEnabled()) continue;
    c->PlaceParked();
    const b2RayCastInput in{ToB2(origin), ToB2(end), q.hit ? q.best : 1.0f};
    b2RayCastOutput out;
    if (c->fixture_->RayCast(&out, in, 0))
      q.ReportFixture(c->fixture_, (1.0f - out.fraction) * in.p1 + out.fraction * in.p2, out.normal, out.fraction);
  }
  if (!q.hit) return result;
  result.collider = q.hit;
  result.point = q.hitPoint;
  result.normal = q.hitNormal;
  result.distance = q.best * distance;
  return result;
}

uint64_t PhysicsWorld::StateHash() const {
  uint64_t h = 1469598103934665603ull;
  if (!impl_) return h;
  for (const Collider2D* c : colliders_) c->PlaceParked();
  for (const b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext()) {
    const float v[6] = {b->GetPosition().x, b->GetPosition().y, b->GetAngle(),
                        b->GetLinearVelocity().x, b->GetLinearVelocity().y, b->GetAngularVelocity()};
    Mix(h, v, sizeof v);
  }
  return h;
}

}  // namespace hs

// Box2D times every step, every island and every time-of-impact pass for a profile
// (b2World::GetProfile) that the game never reads: on Linux each of those timers is a
// gettimeofday call, and a busy road (coins falling and bouncing, each its own island) made
// them a tenth of the whole simulation. The library calls its timer through its procedure
// linkage table, so these definitions in the game take the place of its own: no clock is
// read and the profile stays at zero. Nothing else in the library uses the timer.
b2Timer::b2Timer() {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }
