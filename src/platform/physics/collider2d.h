// 2D colliders: a box and a circle. A collider belongs to the Rigidbody2D on its object or
// the nearest parent that has an enabled one; without any it gets a static body of its own
// that follows its object. It lives in the world while enabled on an active object in play
// (made in OnEnable, removed in OnDisable / OnDestroy); a template only carries settings.
// Solid colliders collide; triggers (isTrigger) only report overlaps. The collider's layer
// is its object's GameObject::layer, read again before every step. As in the solver, two
// colliders meet only when one of them has a dynamic body, or a kinematic body made of
// triggers only (a missile flown by game code sees bare enemy and ground colliders).
//
// Units: world units; sizes are scaled by the object's world scale (and its position in
// the body's frame when it sits on a child of the body's object).
#pragma once
#include <cstdint>

#include "platform/engine/object.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace hs {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  explicit Collider2D(Vec2 offset = {});  // offset in the object's local units
  Collider2D(const Collider2D& o);         // copies the settings, not the live shape
  ~Collider2D() override;                  // leaves the world silently if still live

  // Settings, kept by copies. A change of trigger, offset or size rebuilds the live shape at
  // once: its touching pairs end now (callbacks at once) and may start again next step.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool on);                   // true: reports overlaps, pushes nothing
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 localOffset);           // local units from the object's origin
  float friction() const { return friction_; }
  void SetFriction(float friction);           // >= 0 (default 0.4); a pair uses the geometric mean
  float bounciness() const { return bounciness_; }
  void SetBounciness(float restitution);      // 0 none (default) .. 1 elastic; a pair uses the max

  // The Rigidbody2D this collider belongs to; null when it has its own static body or is not
  // live. Borrowed: valid while both stay live.
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  bool IsLive() const { return fixture_ != nullptr; }  // has a shape in a world now
  int layer() const;                          // its object's GameObject::layer
  // Whether a world point (units) lies inside the live shape; false when not live.
  bool OverlapPoint(Vec2 worldPoint) const;
  // Whether this and `other` touch as of the last step (false when either is not live).
  bool IsTouching(const Collider2D& other) const;
  // Creation order in its world (earlier colliders sort first); 0 before first use.
  uint64_t serial() const { return serial_; }
  // Changes each time the collider enters a world; 0 while not live.
  uint64_t attachId() const { return attachId_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Makes the shape in the body frame, given the map from this object's local space to
  // that frame, and adds it to `body` with the settings in `def`. Null (after a log line)
  // when the shape cannot be made.
  virtual b2Fixture* MakeFixture(b2Body& body, b2FixtureDef& def, const Affine2& localToBody) = 0;
  void Rebuild();  // for subclasses' setters

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  void Attach();
  Rigidbody2D* FindRigidbody() const;  // the enabled body on this object or the nearest parent
  void Detach(bool notify);
  bool CreateFixture(b2Body& body);
  void Refixture();     // the live shape made again in place (same body, lists untouched)
  void WakeTouching();  // wakes what the live shape may now touch
  void PreStep();
  Affine2 LocalToBody() const;
  bool OwnRootFrame() const;  // a root object whose frame is the body's
  bool ShapeKeyChanged();     // scale or mirroring of the object changed since the last look
  void ForgetWorld();
  // Puts a parked own body where its object stood at the last sync, if it is not there yet
  // (a parked body is placed only when something asks about it).
  void PlaceParked() const;

  // Settings (set by game code, copied by Clone).
  bool isTrigger_ = false;
  Vec2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0;

  // Runtime (set by Attach, cleared by Detach / ForgetWorld).
  PhysicsWorld* world_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;
  b2Body* ownBody_ = nullptr;     // the static body of a collider without a Rigidbody2D
  b2Fixture* fixture_ = nullptr;
  uint64_t serial_ = 0;           // creation order in the world
  uint64_t attachId_ = 0;         // changes on every attach; stale contact events skip
  int filterLayer_ = -1;          // the object's layer when the live shape was last filtered
  Affine2 shapeFrame_;            // LocalToBody() the live shape was built with
  float shapeKey_[4] = {};        // the object's scale x, y and turns about x, y last seen
  Vec2 staticPosition_;           // own static body: object world position at the last sync
  float staticAngle_ = 0;
  mutable bool posePending_ = false;  // parked own body not yet placed at staticPosition_
  bool warned_ = false;           // a bad transform was logged once
};

class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
 public:
  // Width and height in the object's local units (both > 0; bad sizes are logged and
  // replaced by (1, 1)), centred on `offset`.
  explicit BoxCollider2D(Vec2 size = {1, 1}, Vec2 offset = {});
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);  // local units, both > 0; bad sizes are logged and ignored

 protected:
  b2Fixture* MakeFixture(b2Body& body, b2FixtureDef& def, const Affine2& localToBody) override;

 private:
  Vec2 size_;
};

class CircleCollider2D : public Cloneable<CircleCollider2D, Collider2D> {
 public:
  // Radius in the object's local units (> 0; a bad one is logged and replaced by 0.5),
  // scaled by the larger axis of the object's scale; centred on `offset`.
  explicit CircleCollider2D(float radius = 0.5f, Vec2 offset = {});
  float radius() const { return radius_; }
  void SetRadius(float radius);  // local units, > 0; a bad one is logged and ignored

 protected:
  b2Fixture* MakeFixture(b2Body& body, b2FixtureDef& def, const Affine2& localToBody) override;

 private:
  float radius_;
};

}  // namespace hs
