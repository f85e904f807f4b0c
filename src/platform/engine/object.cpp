/*
 * Composes 2D transforms, delivers component hooks and maintains the object tree. Active state is
 * stored in each object and pushed down when it changes, tree versions are pushed up to the root,
 * and world placement is recomputed through the parents at each call. SetEnabled,
 * ActivationChanged and Attach share enableCalled_, so OnEnable and OnDisable alternate. The flag
 * is set before its hook runs, because a hook may call back into these methods.
 */
#include "platform/engine/object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace hs {

// --- Affine2 -------------------------------------------------------------------------

Affine2 Affine2::operator*(const Affine2& o) const {
  // The product applies o first and this map second: a parent at x 10 with scale 2, times a child
  // at x 2, gives tx = 2 * 2 + 10 = 14.
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
          a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
  const float det = a * d - b * c;
  // A map that flattens an axis, such as one with scale 0, has no inverse; the identity is
  // returned, which leaves points as they are.
  if (det == 0) return {};
  const float id = 1.0f / det;
  Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
  // The offset must be undone in the inverse's own axes: scale 2 at x 10 gives a = 0.5 and tx =
  // -5, so world x 14 returns to 2.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine2 Affine2::FromTransform(const Transform& t) {
  constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
  const float rz = t.localEulerAngles.z * kDeg;
  // A turn about y (or x) shows as a shrink of that axis on the flat picture: 180 mirrors.
  // Most objects are not turned: cos(±0) is exactly 1 and sin(±0) is that same zero, so the
  // shortcut gives the same bits as the library calls.
  const float ry = t.localEulerAngles.y, rx = t.localEulerAngles.x;
  const float sx = ry == 0 ? t.localScale.x : t.localScale.x * std::cos(ry * kDeg);
  const float sy = rx == 0 ? t.localScale.y : t.localScale.y * std::cos(rx * kDeg);
  const float cz = rz == 0 ? 1.0f : std::cos(rz), sz = rz == 0 ? rz : std::sin(rz);
  // Scale comes first, then the z turn, then the offset: scale (2, 1), 90 degrees and position (5,
  // 0) take local (1, 0) to about (5, 2).
  return {cz * sx, sz * sx, -sz * sy, cz * sy, t.localPosition.x, t.localPosition.y};
}

// --- Component -----------------------------------------------------------------------

Transform& Component::transform() const { return gameObject_->transform; }
// These shortcuts check nothing, so they need an object that is in a scene; a constructor runs
// before Attach sets gameObject_ and cannot use them.
Scene& Component::scene() const { return *gameObject_->scene(); }
Engine& Component::engine() const { return gameObject_->scene()->engine(); }
Random& Component::random() const { return engine().random(); }
bool Component::DrawsFrames() const { return engine().DrawsFrames(); }
const FrameClock& Component::clock() const { return engine().clock(); }
double Component::DeltaTime() const { return engine().clock().DeltaTime(); }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && gameObject_ && !gameObject_->IsTemplate() && gameObject_->ActiveInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (gameObject_) gameObject_->Touch();
  if (!gameObject_ || gameObject_->IsTemplate() || !gameObject_->scene()) return;
  RefreshPasses();
  if (!gameObject_->ActiveInHierarchy()) return;
  if (on && !enableCalled_) {
    enableCalled_ = true;
    OnEnable();
  } else if (!on && enableCalled_) {
    enableCalled_ = false;
    StopAllRoutines();
    OnDisable();
  }
}

void Component::RefreshPasses() {
  if (gameObject_ && !gameObject_->IsTemplate() && gameObject_->scene()) gameObject_->scene()->RefreshPasses(gameObject_);
}

void Component::SleepUpdate() {
  if (!hasUpdate_) return;
  hasUpdate_ = false;
  RefreshPasses();
}

void Component::WakeUpdate() {
  if (hasUpdate_) return;
  hasUpdate_ = true;
  RefreshPasses();
}

RoutineId Component::StartRoutine(std::string name, Routine r) {
  auto& e = engine();
  return scene().routines().Start(this, std::move(name), std::move(r), e.clock().FrameCount(), e.clock().Micros());
}
void Component::StopRoutine(RoutineId id) { scene().routines().Stop(id); }
void Component::StopRoutine(std::string_view name) { scene().routines().StopNamed(this, name); }
void Component::StopAllRoutines() {
  if (gameObject_ && gameObject_->scene()) scene().routines().StopAll(this);
}
bool Component::IsRoutineRunning(std::string_view name) const {
  return gameObject_ && gameObject_->scene() && gameObject_->scene()->routines().IsRunning(this, name);
}

// --- GameObject ----------------------------------------------------------------------

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
  const bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
  // An unchanged flag ends the walk, since the children depend only on it and on their own
  // active_; a child switched off itself thus shields its subtree.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (scene_ && !isTemplate_) scene_->RefreshPasses(this);
  for (GameObject* c : children_) c->RefreshActiveInHierarchy();
}

void GameObject::Touch() {
  if (scene_) scene_->Touch();
}

void GameObject::SetActive(bool on) {
  if (active_ == on) return;
  const bool was = activeInHierarchy_;
  active_ = on;
  // The whole subtree's flags change before any hook runs, as one step.
  RefreshActiveInHierarchy();
  Touch();
  const bool now = activeInHierarchy_;
  if (was != now && scene_ && !isTemplate_ && !destroyPending_) ActivationChanged(now);
}

void GameObject::ActivationChanged(bool nowActive) {
  // Indexing with a fresh size keeps the loop valid when a hook adds a component; Attach may
  // already have woken that one, and the flags stop a second call.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (nowActive) {
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      // Awake may have disabled the component or deactivated the object, so both are checked
      // again.
      if (c->enabled_ && !c->enableCalled_ && ActiveInHierarchy()) {
        c->enableCalled_ = true;
        c->OnEnable();
      }
    } else if (c->enableCalled_) {
      c->enableCalled_ = false;
      c->StopAllRoutines();
      c->OnDisable();
    }
  }
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->active_) children_[i]->ActivationChanged(nowActive);
}

void GameObject::TreeChanged() {
  for (GameObject* o = this; o; o = o->parent_) ++o->treeVersion_;
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_ || parent == this) return;
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The old ancestors must be told while parent_ still leads to them; the TreeChanged further
    // down climbs only the new chain.
    parent_->TreeChanged();
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  TreeChanged();
  RefreshActiveInHierarchy();
  Touch();
  // A child goes with its parent: one put under an object already on its way out (a missile
  // sticking to a walker removed this frame) is destroyed with it, never left pointing at it.
  if (parent_ && parent_->destroyPending_ && !destroyPending_ && scene_) scene_->Destroy(this);
}

GameObject* GameObject::FindChild(std::string_view n) const {
  for (auto* c : children_)
    if (c->name == n && !c->destroyPending_) return c;
  return nullptr;
}

// An empty path gives this object. "A/B" looks up A, then B in it; with two live children named A
// only the first is searched, without going back.
GameObject* GameObject::FindPath(std::string_view path) {
  GameObject* at = this;
  while (at && !path.empty()) {
    const auto slash = path.find('/');
    at = at->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

Affine2 GameObject::LocalToWorld() const {
  Affine2 m = Affine2::FromTransform(transform);
  for (const GameObject* p = parent_; p; p = p->parent_) m = Affine2::FromTransform(p->transform) * m;
  return m;
}

Vec3 GameObject::Position() const {
  // Only the parents' maps apply, since an object's own turn and scale do not move its origin.
  const Vec2 p = parent_ ? parent_->LocalToWorld().Apply(transform.localPosition.xy()) : transform.localPosition.xy();
  float z = 0;
  for (const GameObject* o = this; o; o = o->parent_) z += o->transform.localPosition.z;
  return {p.x, p.y, z};
}

void GameObject::SetPosition(Vec3 world) {
  if (!parent_) {
    transform.localPosition = world;
    return;
  }
  // A parent at (10, 0, 1) with scale 2 and a target of (14, 0, 5) give the local position (2, 0,
  // 4); z is offset but never scaled.
  const Vec2 local = parent_->LocalToWorld().Inverse().Apply(world.xy());
  float parentZ = 0;
  for (const GameObject* o = parent_; o; o = o->parent_) parentZ += o->transform.localPosition.z;
  transform.localPosition = {local.x, local.y, world.z - parentZ};
}

float GameObject::WorldScaleX() const {
  const Affine2 m = LocalToWorld();
  // This is the length of the mapped x axis, so a mirrored object still gives a positive scale.
  return std::sqrt(m.a * m.a + m.b * m.b);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  // A remembered null could now be wrong, so the answers are dropped before Awake or OnEnable can
  // ask.
  lookups_.clear();
  TreeChanged();
  Touch();
  if (scene_ && !isTemplate_) {
    scene_->RefreshPasses(this);
    scene_->ComponentAdded(*this, raw);
  }
  if (isTemplate_ || !scene_ || destroyPending_ || !ActiveInHierarchy()) return;
  raw->awoken_ = true;
  raw->Awake();
  if (raw->enabled_ && !raw->enableCalled_ && ActiveInHierarchy()) {
    raw->enableCalled_ = true;
    raw->OnEnable();
  }
}

}  // namespace hs
