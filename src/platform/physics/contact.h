// What contact callbacks and queries hand to game code.
//
// A component receives contact callbacks by also deriving from ContactListener2D. They are
// delivered after a physics step (never from inside the solver), to the enabled listener
// components of the collider's object and, when the collider belongs to a Rigidbody2D on a
// parent, of that body's object too. Order: pairs sorted by the creation order of their
// colliders (earlier first), within a pair the earlier collider's side first, components
// in their order on the object. A listener may destroy, disable or move anything; an object
// pending destroy hears nothing more. When a collider leaves the world (disabled, its object
// switched off or destroyed, its shape rebuilt) its touching pairs end at once, from inside
// that call: the other side gets the exit callback, the leaving side nothing; a start not
// yet handed to a side is then called off for that side, so no side ever hears an exit
// without the enter.
#pragma once
#include "platform/engine/math.h"

namespace hs {

class Collider2D;
class Rigidbody2D;
class GameObject;

// A solid contact seen from one side: `own` is the receiver's collider, `other` the one it
// touched. Pointers are valid during the callback only; the objects may be pending destroy.
struct Collision2D {
  Collider2D* own = nullptr;
  Collider2D* other = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;  // null for a collider without a body
  GameObject* otherObject = nullptr;
  Vec2 relativeVelocity;                  // other's velocity minus own's, units/s
  Vec2 normal;                            // unit, from own towards other (zero on exit)
  int pointCount = 0;                     // 0..2 (0 on exit)
  Vec2 points[2];                         // world contact points, units
};

class ContactListener2D {
 public:
  virtual ~ContactListener2D() = default;
  // Two solid colliders started / stopped touching.
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  // A trigger and another collider started / stopped overlapping; `other` is the collider
  // on the far side (the trigger itself when this side is not the trigger).
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

// The nearest hit of a ray.
struct RaycastHit2D {
  Collider2D* collider = nullptr;  // null when nothing was hit
  Vec2 point;                      // world point, units
  Vec2 normal;                     // unit surface normal at the point
  float distance = 0;              // from the origin, units
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace hs
