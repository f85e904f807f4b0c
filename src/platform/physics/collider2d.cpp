/*
 * Keeps Box2D fixtures in step with the colliders of game objects. Attaching puts a fixture on the
 * body of the nearest enabled Rigidbody2D, or on a static body the collider owns, and detaching
 * takes it away again. Before a step, PreStep carries over the object's pose, scale and layer;
 * setters that change the shape rebuild the fixture at once, while friction and bounciness are
 * written into the live one. Attach, Detach and Rebuild take an event mark first and deliver
 * removal events last, when the collider's own fields are consistent again, because callbacks may
 * run then.
 */
#include "platform/physics/collider2d.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace hs {

using namespace physics_detail;

namespace {

// A single NaN or infinity in any of the six numbers would spoil every corner computed from the
// map.
bool Finite(const Affine2& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) && std::isfinite(m.tx) &&
         std::isfinite(m.ty);
}

// The length of a matrix column is the stretch along that axis, whatever the turn: the column (0,
// 2) gives 2.
float ColumnLength(float x, float y) { return std::sqrt(x * x + y * y); }

}  // namespace

// A bad offset becomes (0, 0) and SetOffset refuses one, so offset_ is finite at all times.
Collider2D::Collider2D(Vec2 offset) : offset_(Finite(offset) ? offset : Vec2{}) {
  if (!Finite(offset)) Log().error("physics: collider offset ({}, {}) is not a point; using (0, 0)", offset.x, offset.y);
}

// The runtime fields keep their default values, so the copy is not live and draws its own serial
// when it attaches.
Collider2D::Collider2D(const Collider2D& o)
    : Component(o), isTrigger_(o.isTrigger_), offset_(o.offset_), friction_(o.friction_), bounciness_(o.bounciness_) {}

// Does nothing after an earlier Detach, since world_ is null by then.
Collider2D::~Collider2D() { Detach(false); }

int Collider2D::layer() const { return gameObject().layer; }

// --- Life ----------------------------------------------------------------------------

void Collider2D::OnEnable() { Attach(); }
void Collider2D::OnDisable() { Detach(true); }
void Collider2D::OnDestroy() { Detach(true); }

// The search starts at the collider's own object. Destroyed objects and disabled bodies are passed
// over, but the walk goes on to their parents.
Rigidbody2D* Collider2D::FindRigidbody() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    if (o->IsDestroyed()) continue;
    for (const auto& c : o->components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->IsActiveAndEnabled()) return rb;
  }
  return nullptr;
}

// A set world_ marks the collider as attached, so a second call has no effect. All early returns
// leave the fields as they were.
void Collider2D::Attach() {
  if (world_ || !IsActiveAndEnabled()) return;
  GameObject& o = gameObject();
  if (o.IsDestroyed() || !o.scene()) return;
  PhysicsWorld& w = PhysicsWorld::Of(*o.scene());
  if (!w.solver()) return;
  Rigidbody2D* rb = FindRigidbody();
  b2Body* body = rb ? rb->EnsureBody() : nullptr;
  // Without a usable body the collider is treated as if it had no Rigidbody2D and gets a static
  // body below.
  if (!body) rb = nullptr;
  const size_t mark = w.EventMark();
  world_ = &w;
  rigidbody_ = rb;
  if (!rb) {
    staticPosition_ = o.Position().xy();
    staticAngle_ = WorldAngle(o);
    ownBody_ = w.CreateBody(b2_staticBody, staticPosition_, staticAngle_, 0);
    body = ownBody_;
  }
  // The serial survives Detach, so a collider that is disabled and enabled again keeps its place
  // in the order, while attachId_ is new on each attach and tells the two lives apart.
  if (serial_ == 0) serial_ = w.NextSerial();
  attachId_ = w.NextSerial();
  // The collider is not registered yet, so undoing a failed attach takes only the own body and the
  // fields.
  if (!body || !CreateFixture(*body)) {
    if (ownBody_) w.DestroyBody(ownBody_);
    ForgetWorld();
    return;
  }
  w.Register(this);
  if (rb) {
    // The list must hold this collider before the solver type is worked out again.
    rb->colliders_.push_back(this);
    rb->UpdateSolverType();
  }
  WakeTouching();
  w.DeliverRemovalEvents(mark);
}

// With notify false the removal is passed on as silent, as the destructor needs. The world and
// rigidbody are copied to locals because the members are cleared before their last use.
void Collider2D::Detach(bool notify) {
  if (!world_) return;
  PhysicsWorld* w = world_;
  Rigidbody2D* rb = rigidbody_;
  const size_t mark = w->EventMark();
  // Destroying a body in Box2D destroys its fixtures too, so the fixture is removed by itself only
  // when the body belongs to a Rigidbody2D.
  if (ownBody_)
    w->DestroyBody(ownBody_);
  else if (fixture_)
    w->DestroyFixture(fixture_);
  ownBody_ = nullptr;
  fixture_ = nullptr;
  rigidbody_ = nullptr;
  world_ = nullptr;
  attachId_ = 0;
  filterLayer_ = -1;
  posePending_ = false;
  w->Unregister(this);
  if (rb) {
    // Taken off the list first, so that the solver type is chosen from the colliders that remain.
    std::erase(rb->colliders_, this);
    rb->UpdateSolverType();
  }
  w->DeliverRemovalEvents(mark, notify);
}

// Only clears fields and never calls the solver, so the body and fixture must already be gone or
// belong to someone else. Unlike Detach it also resets the serial.
void Collider2D::ForgetWorld() {
  posePending_ = false;
  world_ = nullptr;
  rigidbody_ = nullptr;
  ownBody_ = nullptr;
  fixture_ = nullptr;
  serial_ = 0;
  attachId_ = 0;
  filterLayer_ = -1;
}

// --- Shape ---------------------------------------------------------------------------

bool Collider2D::OwnRootFrame() const {
  const GameObject& o = gameObject();
  return !o.parent() && (!rigidbody_ || &rigidbody_->gameObject() == &o);
}

// The map under which the fixture is built. It leaves out the pose the body already has, which
// would otherwise be applied twice.
Affine2 Collider2D::LocalToBody() const {
  const GameObject& o = gameObject();
  if (OwnRootFrame()) {
    // The body sits where the object is, turned as it is: only scale and mirroring remain.
    Transform t = o.transform;
    // An object at (5, 3), turned by 30 degrees about z and scaled by 2, gives a plain scaling by
    // 2. Turns about x and y stay in, since they mirror or flatten the shape.
    t.localPosition = {};
    t.localEulerAngles.z = 0;
    return Affine2::FromTransform(t);
  }
  const GameObject& frameOf = rigidbody_ ? rigidbody_->gameObject() : o;
  // For a child at world (7, 0) under an unturned body at (5, 0), the map moves the shape by (2,
  // 0).
  return InverseFrame(frameOf.Position().xy(), WorldAngle(frameOf)) * o.LocalToWorld();
}

// Called for every collider before every step: kept small enough to be inlined there.
inline bool Collider2D::ShapeKeyChanged() {
  // A look also stores what it saw, so the same change is reported once. A NaN never equals itself
  // and is reported at each look.
  const Transform& t = gameObject().transform;
  if (t.localScale.x == shapeKey_[0] && t.localScale.y == shapeKey_[1] && t.localEulerAngles.x == shapeKey_[2] &&
      t.localEulerAngles.y == shapeKey_[3])
    return false;
  shapeKey_[0] = t.localScale.x;
  shapeKey_[1] = t.localScale.y;
  shapeKey_[2] = t.localEulerAngles.x;
  shapeKey_[3] = t.localEulerAngles.y;
  return true;
}

// Shared by Attach and Refixture. It records the layer, shape key and frame the fixture is made
// with, which PreStep later compares against.
bool Collider2D::CreateFixture(b2Body& body) {
  GameObject& o = gameObject();
  filterLayer_ = o.layer;
  if (o.layer < 0 || o.layer >= kMaxLayers)
    Log().error("physics: '{}' is on layer {}, which does not exist; it collides as Default", o.name, o.layer);
  b2FixtureDef def;
  def.friction = friction_;
  def.restitution = bounciness_;
  def.density = 1;
  def.isSensor = isTrigger_;
  // Leads from a Box2D fixture back to its collider.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  // Called for its side effect: the current scale and turns count as seen, so PreStep reacts only
  // to later changes.
  ShapeKeyChanged();
  shapeFrame_ = LocalToBody();
  if (!Finite(shapeFrame_)) {
    if (!warned_) Log().error("physics: '{}' has a transform that is not a number; its collider is unscaled", o.name);
    warned_ = true;
    shapeFrame_ = Affine2{};
  }
  fixture_ = MakeFixture(body, def, shapeFrame_);
  return fixture_ != nullptr;
}

// Needs a live fixture. The body is read from it first, because the fixture is gone after the next
// call.
void Collider2D::Refixture() {
  b2Body* body = fixture_->GetBody();
  world_->DestroyFixture(fixture_);
  fixture_ = nullptr;
  if (!CreateFixture(*body)) {
    // Cannot happen with the shapes here; leave the collider out of the world cleanly.
    Detach(false);
    return;
  }
  // Box2D works out a body's mass from its fixtures again when one is added, so the rigidbody has
  // to apply its own mass afterwards.
  if (rigidbody_) rigidbody_->ApplyMass();
  WakeTouching();
}

void Collider2D::WakeTouching() {
  // Box2D only looks at pairs where one body is awake: a shape that appears, moves or changes
  // layer wakes what it may now touch.
  if (!fixture_ || !world_) return;
  if (rigidbody_) {
    rigidbody_->WakeUp();
  } else {
    // A parked body may still stand at an old place, and the wake-up must happen around the
    // present one.
    PlaceParked();
    world_->WakeAround(*fixture_);
  }
}

void Collider2D::Rebuild() {
  // While not live, a setter only stores its value; the next Attach builds the shape from it.
  if (!fixture_ || !world_) return;
  // Kept in a local because Refixture may detach the collider and clear world_, and rigidbody_
  // with it.
  PhysicsWorld* w = world_;
  const size_t mark = w->EventMark();
  Refixture();
  if (rigidbody_) rigidbody_->UpdateSolverType();
  w->DeliverRemovalEvents(mark);
}

// The order is pose, then shape, then layer. A rebuilt fixture already has the current layer, so
// that path returns before the layer check.
void Collider2D::PreStep() {
  if (!fixture_) return;
  const GameObject& o = gameObject();
  if (ownBody_) {
    // Parked while no dynamic collider could touch it: then moving it below costs no
    // broad-phase work. It comes back where it stands now.
    const bool park = world_->Parkable(o.layer) && !ownBody_->GetContactList();
    // Parking requires an empty contact list, so disabling the body here ends no pair.
    if (park && ownBody_->IsEnabled()) ownBody_->SetEnabled(false);
    const Vec2 p = o.Position().xy();
    const float a = WorldAngle(o);
    // An exact comparison is enough: the stored values come from the same calls, so an object that
    // has not moved gives the same numbers.
    if (p != staticPosition_ || a != staticAngle_) {
      if (Finite(p) && Finite(a)) {
        if (!ownBody_->IsEnabled() && !world_->MoveWakes()) {
          posePending_ = true;  // parked, and no body asleep to wake: placed when asked about
        } else {
          PlaceParked();  // the move wakes what the shape leaves, from where it was
          world_->MoveAndWake(*fixture_, p, a * kDegToRad);  // wakes what it leaves and comes to
        }
        // Updated only after the branches above, since PlaceParked must still see the old pose
        // there. On the parked path these are the values it will use later.
        staticPosition_ = p;
        staticAngle_ = a;
      } else if (!warned_) {
        Log().error("physics: '{}' has a position or rotation that is not a number; its collider stays", o.name);
        warned_ = true;
      }
    }
    // The pose comes first, because enabling the body enters its fixture into the broad phase
    // where the body stands.
    if (!park && !ownBody_->IsEnabled()) {
      PlaceParked();
      ownBody_->SetEnabled(true);
    }
  }
  // Most colliders sit on a root object with their body: then only a new scale (or mirror)
  // can change the shape, which four numbers tell without any trigonometry.
  if (!OwnRootFrame() || ShapeKeyChanged()) {
    const Affine2 frame = LocalToBody();
    // A frame that is not finite leaves the last good shape in place.
    if (FrameChanged(frame, shapeFrame_) && Finite(frame)) {
      Refixture();
      return;  // the new shape has the current layer
    }
  }
  if (o.layer != filterLayer_) {
    // The world's contact filter reads the layers off the colliders (Box2D's own category
    // bits have room for 16 layers only); touching pairs are checked again in this step.
    if ((o.layer < 0 || o.layer >= kMaxLayers) && o.layer != filterLayer_)
      Log().error("physics: '{}' is on layer {}, which does not exist; it collides as Default", o.name, o.layer);
    filterLayer_ = o.layer;
    fixture_->Refilter();
    world_->NoteRefilter();
    WakeTouching();
  }
}

// --- Settings and tests --------------------------------------------------------------

void Collider2D::SetTrigger(bool on) {
  // Setting the same value again must not rebuild, as that would end the touching pairs.
  if (on == isTrigger_) return;
  isTrigger_ = on;
  Rebuild();
}

void Collider2D::SetOffset(Vec2 localOffset) {
  if (!Finite(localOffset)) {
    Log().error("physics: offset ({}, {}) on '{}' is not a point; ignored", localOffset.x, localOffset.y,
                gameObject().name);
    return;
  }
  // Stored before Rebuild, which reads the offset through MakeFixture.
  offset_ = localOffset;
  Rebuild();
}

void Collider2D::SetFriction(float friction) {
  // The Finite test is needed as well, since NaN < 0 is false.
  if (!Finite(friction) || friction < 0) {
    Log().error("physics: friction {} on '{}' is not a number >= 0; ignored", friction, gameObject().name);
    return;
  }
  friction_ = friction;
  if (!fixture_) return;
  fixture_->SetFriction(friction);
  // A Box2D contact keeps the friction mixed when it was created, so existing contacts must be
  // reset. The list belongs to the body and can hold contacts of other colliders, hence the test
  // on both fixtures.
  for (b2ContactEdge* ce = fixture_->GetBody()->GetContactList(); ce; ce = ce->next)
    if (ce->contact->GetFixtureA() == fixture_ || ce->contact->GetFixtureB() == fixture_) ce->contact->ResetFriction();
}

void Collider2D::SetBounciness(float restitution) {
  if (!Finite(restitution) || restitution < 0) {
    Log().error("physics: bounciness {} on '{}' is not a number >= 0; ignored", restitution, gameObject().name);
    return;
  }
  bounciness_ = restitution;
  if (!fixture_) return;
  fixture_->SetRestitution(restitution);
  // Contacts store the mixed restitution in the same way, so the new value would otherwise wait
  // for new contacts.
  for (b2ContactEdge* ce = fixture_->GetBody()->GetContactList(); ce; ce = ce->next)
    if (ce->contact->GetFixtureA() == fixture_ || ce->contact->GetFixtureB() == fixture_)
      ce->contact->ResetRestitution();
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  if (!fixture_ || !Finite(worldPoint)) return false;
  // The point test uses the body's transform, which may be out of date while the body is parked.
  PlaceParked();
  return fixture_->TestPoint(ToB2(worldPoint));
}

// Const so that queries can call it; only the flag, which is mutable, and the body change. The
// stored angle is in degrees and Box2D takes radians.
void Collider2D::PlaceParked() const {
  if (!posePending_ || !ownBody_) return;
  posePending_ = false;
  ownBody_->SetTransform(ToB2(staticPosition_), staticAngle_ * kDegToRad);  // no broad-phase work
}

// The contact list also holds pairs whose bounding boxes merely overlap, so IsTouching() decides.
// Either collider can be fixture A, so both orders are tried.
bool Collider2D::IsTouching(const Collider2D& other) const {
  if (!fixture_ || !other.fixture_) return false;
  for (b2ContactEdge* ce = fixture_->GetBody()->GetContactList(); ce; ce = ce->next) {
    const b2Contact* c = ce->contact;
    const bool pair = (c->GetFixtureA() == fixture_ && c->GetFixtureB() == other.fixture_) ||
                      (c->GetFixtureB() == fixture_ && c->GetFixtureA() == other.fixture_);
    if (pair && c->IsTouching()) return true;
  }
  return false;
}

// --- Box -----------------------------------------------------------------------------

BoxCollider2D::BoxCollider2D(Vec2 size, Vec2 offset) : Cloneable<BoxCollider2D, Collider2D>(offset), size_(size) {
  if (!(Finite(size) && size.x > 0 && size.y > 0)) {
    Log().error("physics: box size ({}, {}) is not positive; using (1, 1)", size.x, size.y);
    size_ = {1, 1};
  }
}

// A refused size keeps both the old value and the live shape, while the constructor falls back to
// (1, 1).
void BoxCollider2D::SetSize(Vec2 size) {
  if (!(Finite(size) && size.x > 0 && size.y > 0)) {
    Log().error("physics: box size ({}, {}) on '{}' is not positive; ignored", size.x, size.y, gameObject().name);
    return;
  }
  size_ = size;
  Rebuild();
}

// ex and ey are the half edges in the body frame: size (2, 1) scaled by (3, 1) gives ex = (3, 0)
// and ey = (0, 0.5). The corners are the centre plus or minus both, so turned and skewed boxes
// need no special case.
b2Fixture* BoxCollider2D::MakeFixture(b2Body& body, b2FixtureDef& def, const Affine2& m) {
  const Vec2 c = m.Apply(offset());
  Vec2 ex{m.a * size_.x * 0.5f, m.b * size_.x * 0.5f};
  Vec2 ey{m.c * size_.y * 0.5f, m.d * size_.y * 0.5f};
  // An object scaled to (almost) nothing keeps a sliver, so the solver never sees a point.
  const float lx = ex.Length();
  // A short edge is stretched to the minimum in its own direction; one of length zero has no
  // direction and takes the x axis.
  if (!(lx >= kMinHalfExtent)) ex = lx > 0 ? ex * (kMinHalfExtent / lx) : Vec2{kMinHalfExtent, 0};
  const float ly = ey.Length();
  const float cross = ex.x * ey.y - ex.y * ey.x;
  // The cross product is near zero when the edges are almost parallel, which would leave a polygon
  // without area.
  if (!(ly >= kMinHalfExtent) || std::fabs(cross) < kMinHalfExtent * kMinHalfExtent) {
    // The perpendicular of ex is as long as ex, so dividing by that length gives ey the wanted
    // one: ex = (3, 0) and ly = 0.5 give ey = (0, 0.5).
    const float keep = std::max(ly, kMinHalfExtent) / ex.Length();
    ey = Vec2{-ex.y, ex.x} * keep;
  }
  // Mirroring reverses the order of the corners, which does no harm because Set builds the convex
  // hull itself.
  const b2Vec2 pts[4] = {ToB2(c - ex - ey), ToB2(c + ex - ey), ToB2(c + ex + ey), ToB2(c - ex + ey)};
  b2PolygonShape shape;
  shape.Set(pts, 4);
  // Box2D clones the shape in CreateFixture, so a local one will do.
  def.shape = &shape;
  return body.CreateFixture(&def);
}

// --- Circle --------------------------------------------------------------------------

CircleCollider2D::CircleCollider2D(float radius, Vec2 offset)
    : Cloneable<CircleCollider2D, Collider2D>(offset), radius_(radius) {
  if (!(Finite(radius) && radius > 0)) {
    Log().error("physics: circle radius {} is not positive; using 0.5", radius);
    radius_ = 0.5f;
  }
}

// The radius is checked before it is stored, so radius_ stays finite and positive.
void CircleCollider2D::SetRadius(float radius) {
  if (!(Finite(radius) && radius > 0)) {
    Log().error("physics: circle radius {} on '{}' is not positive; ignored", radius, gameObject().name);
    return;
  }
  radius_ = radius;
  Rebuild();
}

// The shape stays a circle under uneven scale: radius 0.5 scaled by (2, 3) becomes 1.5.
b2Fixture* CircleCollider2D::MakeFixture(b2Body& body, b2FixtureDef& def, const Affine2& m) {
  const float scale = std::max(ColumnLength(m.a, m.b), ColumnLength(m.c, m.d));
  b2CircleShape shape;
  shape.m_p = ToB2(m.Apply(offset()));
  // An object scaled to zero keeps a circle of the minimum size.
  shape.m_radius = std::max(radius_ * scale, kMinHalfExtent);
  def.shape = &shape;
  return body.CreateFixture(&def);
}

}  // namespace hs
