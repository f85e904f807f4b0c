// A 2D rigid body on a GameObject. The body lives while the component is enabled on an
// active object in play (made in OnEnable, or earlier by a collider that needs it, and
// removed in OnDisable / OnDestroy); a template only carries its settings, which
// Instantiate copies. Colliders on the object and on children without a body of their own
// belong to it. After each physics step the object's world position (and z rotation, unless
// frozen) is set from the body; when game code moves the object's transform the body is
// teleported there before the next step.
//
// Units: positions in world units, velocities in units/s, angles in degrees, mass in
// mass units (1 by default, like every other body), forces in mass·units/s².
#pragma once
#include <vector>

#include "platform/engine/object.h"

class b2Body;

namespace hs {

class Collider2D;
class PhysicsWorld;

enum class BodyType {
  Dynamic,    // moved by gravity, forces and contacts
  Kinematic,  // moved only by its velocity, MovePosition or its transform; pushes dynamics
  Static,     // never moves by itself
};

enum class ForceMode2D {
  Force,    // applied over the next physics step (mass·units/s²)
  Impulse,  // changes the velocity at once (mass·units/s)
};

class Rigidbody2D : public Cloneable<Rigidbody2D> {
 public:
  explicit Rigidbody2D(BodyType type = BodyType::Dynamic);
  Rigidbody2D(const Rigidbody2D& o);  // copies the settings and the velocity, not the body
  ~Rigidbody2D() override;            // leaves the world silently if still live

  // Settings: each takes effect at once on a live body and is kept by copies; bad values
  // are logged and leave the old one.
  BodyType bodyType() const { return type_; }
  void SetBodyType(BodyType type);           // touching pairs end now and may start again
  float mass() const { return mass_; }
  void SetMass(float mass);                  // mass units, > 0 (default 1)
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);         // factor on the world's gravity (default 1)
  float drag() const { return drag_; }
  void SetDrag(float perSecond);             // linear damping, 1/s, >= 0 (default 0)
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float perSecond);      // angular damping, 1/s, >= 0 (default 0.05)
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool on);           // true: the body never turns

  // Motion.
  Vec2 velocity() const;                     // units/s (the starting velocity while not live)
  void SetVelocity(Vec2 unitsPerSecond);     // units/s; wakes the body; static bodies ignore it
  float angularVelocity() const;             // degrees/s, counter-clockwise positive
  void SetAngularVelocity(float degreesPerSecond);  // degrees/s; static bodies ignore it
  // Pushes a live dynamic body through its centre of mass (others ignore it): a Force in
  // mass·units/s² acts during the next step only, an Impulse in mass·units/s acts now.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  // Goes to a world point (units) in the next step: a kinematic body travels there at the
  // speed that takes one step, pushing dynamic bodies in its way, and lands exactly; a
  // dynamic or static body is placed there. Without a live body the transform is moved.
  void MovePosition(Vec2 worldPosition);
  Vec2 position() const;                     // world units, of the body (or of the object)
  float rotation() const;                    // world z rotation, degrees
  bool IsSleeping() const;                   // live, at rest and skipped by the solver
  void WakeUp();                             // back into the solver (no effect when not live)

  bool HasBody() const { return body_ != nullptr; }  // live in a world now
  PhysicsWorld* world() const { return world_; }     // borrowed; null while not live
  // The live colliders that belong to this body, in attach order (borrowed).
  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Collider2D;
  friend class PhysicsWorld;

  // The live body, made now if this component is active and has none; null otherwise.
  b2Body* EnsureBody();
  void ReleaseBody(bool notify, bool reattachColliders);
  void ApplySettings();
  void ApplyMass();
  void UpdateSolverType();
  void SyncFromTransform();  // teleports the body to a transform that game code moved
  void BeginStep(float h);   // a pending MovePosition
  void PostStep();           // the transform from the body
  // Takes an idle kinematic body out of the solver, or brings it back (see PhysicsWorld).
  void UpdateParking();
  void Unpark();
  // Moves a parked body through one step of `h` seconds as the solver would have.
  void AdvanceParked(float h);
  // The body was just woken: the solver's rest timer starts again from zero.
  void NoteWoken() {
    restTime_ = 0;
    restKnown_ = true;
  }
  void ForgetWorld();  // the world went away: drop every pointer into it

  // Settings (set by game code, copied by Clone).
  BodyType type_ = BodyType::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  Vec2 velocity_;            // velocity to start with when the body is made
  float angularVelocity_ = 0;

  // Runtime (set by EnsureBody, cleared by ReleaseBody / ForgetWorld).
  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;  // attached, in attach order
  Vec2 syncedPosition_;      // object world position written or read at the last sync
  float syncedAngle_ = 0;    // object world z angle (degrees) at the last sync
  bool hasMove_ = false;     // MovePosition pending for the next step
  bool moving_ = false;      // a kinematic sweep runs in this step
  Vec2 moveTarget_;
  Vec2 velocityBeforeMove_;
  // The solver's rest timer (how long the body has been slow enough to fall asleep): while
  // the body is parked it is kept here; in the solver, whether it is known to be zero, the
  // one value a body can be parked with.
  float restTime_ = 0;
  bool restKnown_ = true;
  bool warned_ = false;      // a bad transform was logged once
};

}  // namespace hs
