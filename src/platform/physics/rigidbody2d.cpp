#include "platform/physics/rigidbody2d.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"

namespace hs {

using namespace physics_detail;

namespace {

// Whether the solver counts the body as slow enough to fall asleep (its own test).
bool Resting(const b2Body& b) {
  const float linTolSqr = b2_linearSleepTolerance * b2_linearSleepTolerance;
  const float angTolSqr = b2_angularSleepTolerance * b2_angularSleepTolerance;
  const float w = b.GetAngularVelocity();
  return !(w * w > angTolSqr) && !(b2Dot(b.GetLinearVelocity(), b.GetLinearVelocity()) > linTolSqr);
}

bool AllTriggers(const std::vector<Collider2D*>& cs) {
  // std::all_of is true for an empty range, so without this test a kinematic body with no
  // colliders would count as all triggers and be solved as dynamic.
  if (cs.empty()) return false;
  return std::all_of(cs.begin(), cs.end(), [](const Collider2D* c) { return c->isTrigger(); });
}

}  // namespace

Rigidbody2D::Rigidbody2D(BodyType type) : type_(type) {}

// The velocities are read through the getters, so copying a live body takes its current solver
// speed, not the last stored one. The runtime fields keep their defaults, so the copy starts with
// no body, no colliders and no pending move.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Cloneable<Rigidbody2D>(o),
      type_(o.type_),
      mass_(o.mass_),
      gravityScale_(o.gravityScale_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      freezeRotation_(o.freezeRotation_),
      velocity_(o.velocity()),
      angularVelocity_(o.angularVelocity()) {}

Rigidbody2D::~Rigidbody2D() { ReleaseBody(false, false); }

// --- Life ----------------------------------------------------------------------------

b2Body* Rigidbody2D::EnsureBody() {
  if (body_) return body_;
  GameObject& o = gameObject();
  if (!IsActiveAndEnabled() || o.IsDestroyed() || !o.scene()) return nullptr;
  PhysicsWorld& w = PhysicsWorld::Of(*o.scene());
  if (!w.solver()) return nullptr;
  const Vec2 p = o.Position().xy();
  const float a = WorldAngle(o);
  body_ = w.CreateBody(b2_dynamicBody, p, a, reinterpret_cast<uintptr_t>(this));
  if (!body_) return nullptr;
  world_ = &w;
  syncedPosition_ = p;
  syncedAngle_ = a;
  hasMove_ = moving_ = false;
  NoteWoken();
  ApplySettings();
  if (type_ != BodyType::Static) {
    body_->SetLinearVelocity(ToB2(velocity_));
    body_->SetAngularVelocity(angularVelocity_ * kDegToRad);
  }
  w.Register(this);
  return body_;
}

void Rigidbody2D::OnEnable() {
  if (!EnsureBody()) return;
  // Colliders below that went live before this body (as statics, or with a body further up)
  // move over to it.
  std::vector<Collider2D*> below;
  gameObject().GetComponentsInChildren(below);
  // FindRigidbody decides ownership, so colliders that belong to a nearer body further down stay
  // where they are.
  for (Collider2D* c : below)
    if (c->IsLive() && c->rigidbody_ != this && c->FindRigidbody() == this) {
      c->Detach(true);
      c->Attach();
    }
}

void Rigidbody2D::OnDisable() { ReleaseBody(true, true); }
void Rigidbody2D::OnDestroy() { ReleaseBody(true, false); }

// Detach takes colliders out of colliders_ and may run callbacks when notify is set, so the loop
// walks a copy. The same copy later lists which colliders to attach again. The body pointer is
// cleared before that, so nothing can join the body just destroyed.
void Rigidbody2D::ReleaseBody(bool notify, bool reattachColliders) {
  if (!body_ || !world_) return;
  PhysicsWorld* w = world_;
  const std::vector<Collider2D*> mine = colliders_;
  for (Collider2D* c : mine) c->Detach(notify);
  if (!body_) return;  // a callback of the detach took the body down already
  while (!colliders_.empty()) colliders_.front()->Detach(false);  // attached from a callback meanwhile
  velocity_ = FromB2(body_->GetLinearVelocity());
  angularVelocity_ = body_->GetAngularVelocity() * kRadToDeg;
  w->DestroyBody(body_);
  body_ = nullptr;
  colliders_.clear();
  w->Unregister(this);
  world_ = nullptr;
  if (!reattachColliders) return;
  for (Collider2D* c : mine)
    if (c->IsActiveAndEnabled() && !c->gameObject().IsDestroyed()) c->Attach();
}

// Makes no call on the body, which may already be gone with its world. The stored velocities
// therefore stay as last saved or set.
void Rigidbody2D::ForgetWorld() {
  body_ = nullptr;
  world_ = nullptr;
  colliders_.clear();
  hasMove_ = moving_ = false;
}

// --- Settings ------------------------------------------------------------------------

void Rigidbody2D::ApplySettings() {
  if (!body_) return;
  // A kinematic body made of triggers only is solved as a weightless dynamic body: it still
  // moves only as told (triggers push nothing and take no pushes), but Box2D then also
  // reports its overlaps with static colliders, which it skips for kinematic bodies.
  const bool sensorKinematic = type_ == BodyType::Kinematic && AllTriggers(colliders_);
  const b2BodyType want = type_ == BodyType::Static ? b2_staticBody
                          : type_ == BodyType::Kinematic && !sensorKinematic ? b2_kinematicBody
                                                                             : b2_dynamicBody;
  if (body_->GetType() != want) {
    Unpark();
    body_->SetType(want);  // wakes the body
    NoteWoken();
  }
  body_->SetGravityScale(sensorKinematic ? 0.0f : gravityScale_);
  body_->SetLinearDamping(sensorKinematic ? 0.0f : drag_);
  body_->SetAngularDamping(sensorKinematic ? 0.0f : angularDrag_);
  body_->SetFixedRotation(freezeRotation_);
  ApplyMass();
}

// The solver type depends on whether all attached colliders are triggers, so it has to be worked
// out again when that changes.
void Rigidbody2D::UpdateSolverType() { ApplySettings(); }

void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();  // from the shapes, at density 1
  b2MassData md;
  body_->GetMassData(&md);
  // Inertia scales with mass, so the shape keeps its mass distribution. A 2 by 2 box weighs 4 at
  // density 1; with mass_ 1, k is 0.25 and the inertia drops to a quarter.
  const float k = md.mass > 0 ? mass_ / md.mass : 0.0f;
  md.mass = mass_;
  md.I *= k;
  body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(BodyType type) {
  if (type == type_) return;
  type_ = type;
  if (!body_) return;
  PhysicsWorld* w = world_;
  // The mark is taken before the type change so that the contact ends it causes are the ones
  // delivered below, once the body is fully updated.
  const size_t mark = w->EventMark();
  ApplySettings();
  if (type_ == BodyType::Static) {
    body_->SetLinearVelocity(b2Vec2_zero);
    body_->SetAngularVelocity(0);
  }
  w->DeliverRemovalEvents(mark);
}

void Rigidbody2D::SetMass(float mass) {
  // NaN compares false with <= 0, so the range test alone would let it through.
  if (!Finite(mass) || mass <= 0) {
    Log().error("physics: mass {} on '{}' is not a positive number; kept {}", mass, gameObject().name, mass_);
    return;
  }
  mass_ = mass;
  ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!Finite(scale)) {
    Log().error("physics: gravity scale on '{}' is not a number; kept {}", gameObject().name, gravityScale_);
    return;
  }
  gravityScale_ = scale;
  if (body_) {
    ApplySettings();
    body_->SetAwake(true);
    NoteWoken();
  }
}

void Rigidbody2D::SetDrag(float perSecond) {
  if (!Finite(perSecond) || perSecond < 0) {
    Log().error("physics: drag {} on '{}' is not a number >= 0; kept {}", perSecond, gameObject().name, drag_);
    return;
  }
  drag_ = perSecond;
  ApplySettings();
}

void Rigidbody2D::SetAngularDrag(float perSecond) {
  if (!Finite(perSecond) || perSecond < 0) {
    Log().error("physics: angular drag {} on '{}' is not a number >= 0; kept {}", perSecond, gameObject().name,
                angularDrag_);
    return;
  }
  angularDrag_ = perSecond;
  ApplySettings();
}

void Rigidbody2D::SetFreezeRotation(bool on) {
  freezeRotation_ = on;
  ApplySettings();
}

// --- Motion --------------------------------------------------------------------------

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (!Finite(v)) {
    Log().error("physics: velocity ({}, {}) on '{}' is not a number; ignored", v.x, v.y, gameObject().name);
    return;
  }
  if (type_ == BodyType::Static) return;
  velocity_ = v;
  if (body_) {
    body_->SetLinearVelocity(ToB2(v));  // wakes the body unless v is zero
    if (v.x != 0 || v.y != 0) NoteWoken();
    if (moving_) velocityBeforeMove_ = v;
  }
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!Finite(degreesPerSecond)) {
    Log().error("physics: angular velocity on '{}' is not a number; ignored", gameObject().name);
    return;
  }
  if (type_ == BodyType::Static) return;
  angularVelocity_ = degreesPerSecond;
  if (!body_) return;
  const float w = degreesPerSecond * kDegToRad;
  body_->SetAngularVelocity(w);  // wakes the body unless w is zero
  if (w * w > 0.0f) NoteWoken();
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!Finite(force)) {
    Log().error("physics: force ({}, {}) on '{}' is not a number; ignored", force.x, force.y, gameObject().name);
    return;
  }
  // Tests type_, not the solver's type, because a trigger-only kinematic body is dynamic to the
  // solver but must still ignore forces.
  if (type_ != BodyType::Dynamic) return;
  if (!body_) {
    Log().debug("physics: force on '{}' without a live body; ignored", gameObject().name);
    return;
  }
  // An impulse is divided by the mass: 3 on a body of mass 2 adds 1.5 units/s at once.
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::MovePosition(Vec2 p) {
  if (!Finite(p)) {
    Log().error("physics: MovePosition ({}, {}) on '{}' is not a point; ignored", p.x, p.y, gameObject().name);
    return;
  }
  if (!body_) {
    GameObject& o = gameObject();
    o.SetPosition({p.x, p.y, o.Position().z});
    return;
  }
  // Only recorded here; when called several times before a step, the last target wins.
  hasMove_ = true;
  moveTarget_ = p;
}

Vec2 Rigidbody2D::position() const { return body_ ? FromB2(body_->GetPosition()) : gameObject().Position().xy(); }

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : WorldAngle(gameObject()); }

bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_ && body_->GetType() != b2_staticBody) {
    body_->SetAwake(true);
    NoteWoken();
  }
}

// --- Steps ---------------------------------------------------------------------------

void Rigidbody2D::SyncFromTransform() {
  if (!body_) return;
  const GameObject& o = gameObject();
  const Vec2 p = o.Position().xy();
  const float a = WorldAngle(o);
  // Exact comparison works because PostStep stores the values it reads back from the object. NaN
  // never equals anything, so a bad transform always gets past this line to the check below.
  if (p == syncedPosition_ && a == syncedAngle_) return;
  if (!Finite(p) || !Finite(a)) {
    if (!warned_) Log().error("physics: '{}' has a position or rotation that is not a number; its body stays", o.name);
    warned_ = true;
    return;
  }
  body_->SetTransform(ToB2(p), a * kDegToRad);
  // SetTransform does not wake a body, so one moved off its support while asleep would otherwise
  // hang in the air.
  WakeUp();
  syncedPosition_ = p;
  syncedAngle_ = a;
}

void Rigidbody2D::BeginStep(float h) {
  if (!body_ || !hasMove_) return;
  hasMove_ = false;
  if (body_->GetType() == b2_kinematicBody || (type_ == BodyType::Kinematic && body_->GetType() == b2_dynamicBody)) {
    // Sweep: the velocity that arrives in one step, put back afterwards.
    velocityBeforeMove_ = FromB2(body_->GetLinearVelocity());
    body_->SetLinearVelocity(ToB2((moveTarget_ - FromB2(body_->GetPosition())) * (1.0f / h)));
    body_->SetAwake(true);
    NoteWoken();
    moving_ = true;
  } else {
    body_->SetTransform(ToB2(moveTarget_), body_->GetAngle());
    WakeUp();
  }
}

void Rigidbody2D::PostStep() {
  if (!body_) return;
  if (body_->IsEnabled()) {
    // The solver set the rest timer of an awake body to zero if it moves fast enough not to
    // fall asleep, and added the step to it otherwise.
    restKnown_ = !body_->IsAwake() || !body_->IsSleepingAllowed() || !Resting(*body_);
  }
  if (moving_) {
    // Land exactly on the target (the solver caps a step's travel).
    body_->SetTransform(ToB2(moveTarget_), body_->GetAngle());
    body_->SetLinearVelocity(ToB2(velocityBeforeMove_));
    if (velocityBeforeMove_.x != 0 || velocityBeforeMove_.y != 0) NoteWoken();
    moving_ = false;
  }
  if (body_->GetType() == b2_staticBody) return;
  const Vec2 p = FromB2(body_->GetPosition());
  const float a = body_->GetAngle() * kRadToDeg;
  if (p == syncedPosition_ && (freezeRotation_ || a == syncedAngle_)) return;
  GameObject& o = gameObject();
  o.SetPosition({p.x, p.y, o.Position().z});
  if (!freezeRotation_) {
    const float parents = o.parent() ? WorldAngle(*o.parent()) : 0.0f;
    o.transform.localEulerAngles.z = a - parents;
  }
  syncedPosition_ = o.Position().xy();
  syncedAngle_ = WorldAngle(o);
}

}  // namespace hs

namespace hs {

// --- Parking -------------------------------------------------------------------------

void Rigidbody2D::UpdateParking() {
  if (!body_ || !world_) return;
  // Only a dynamic body touches a kinematic one; none may be able to touch any of its shapes.
  bool park = world_->parkIdle() && body_->GetType() == b2_kinematicBody;
  for (size_t i = 0; park && i < colliders_.size(); ++i) park = world_->Parkable(colliders_[i]->layer());
  if (!body_->IsEnabled()) {
    if (!park) Unpark();
    return;
  }
  // The solver's rest timer cannot be read or set: a body leaves only when it is zero, and
  // only with no contacts, so leaving ends none.
  if (park && restKnown_ && !body_->GetContactList()) {
    body_->SetEnabled(false);
    restTime_ = 0;
  }
}

void Rigidbody2D::Unpark() {
  if (!body_ || body_->IsEnabled()) return;
  body_->SetEnabled(true);  // its shapes go back into the broad phase where they stand now
  // The solver's timer was zero when the body left and starts from there again.
  restKnown_ = true;
  restTime_ = 0;
}

void Rigidbody2D::AdvanceParked(float h) {
  if (!body_ || body_->IsEnabled() || !body_->IsAwake()) return;
  // What the solver does to a kinematic body alone in its island: the velocity capped to a
  // step's largest travel and turn, then the position moved by it, then the rest test.
  b2Vec2 v = body_->GetLinearVelocity();
  float w = body_->GetAngularVelocity();
  bool capped = false;
  const b2Vec2 translation = h * v;
  if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
    const float ratio = b2_maxTranslation / translation.Length();
    v *= ratio;
    capped = true;
  }
  const float rotation = h * w;
  if (rotation * rotation > b2_maxRotationSquared) {
    const float ratio = b2_maxRotation / b2Abs(rotation);
    w *= ratio;
    capped = true;
  }
  b2Vec2 c = body_->GetWorldCenter();
  float a = body_->GetAngle();
  c += h * v;
  a += h * w;
  body_->SetTransform(c, a);  // no shapes in the broad phase: nothing else to do
  if (capped) {
    body_->SetLinearVelocity(v);
    body_->SetAngularVelocity(w);
  }
  if (!world_->solver()->GetAllowSleeping()) return;
  if (!body_->IsSleepingAllowed() || !Resting(*body_)) {
    restTime_ = 0;
    return;
  }
  restTime_ += h;
  if (restTime_ >= b2_timeToSleep) {
    body_->SetAwake(false);  // stops it, as the solver does
    restTime_ = 0;
  }
}

}  // namespace hs
