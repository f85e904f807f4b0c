// The 2D physics world of one scene, over Box2D.
//
// PhysicsWorld::Of(scene) makes it on first use as a component on a scene object named
// "PhysicsWorld"; it installs itself as the engine's physics hook while enabled and tears
// every body down when that object is destroyed (with the scene, at the latest). The hook
// runs whole fixed steps of 1/60 s from the frame times it is given (at most 20 a frame,
// longer frames lose the rest), so the same inputs always give the same world. Each step:
// bodies teleported to transforms that game code moved -> solver -> transforms set from the
// bodies -> contact callbacks. Overlaps are judged at the start of a step, so a contact is
// reported up to one step (1/60 s) after the shapes meet or part.
//
// Idle bodies: only a dynamic body can touch anything (two static or kinematic bodies never
// meet), so a collider without a body, or a kinematic body, whose layers meet no layer that a
// dynamic collider is on, and that touches nothing, is left out of the solver and the broad
// phase (parked) before a step. It still follows its object, answers queries, and a parked
// kinematic body travels at its velocity and comes to rest exactly as the solver would move
// it; it is back in the solver before any step in which a dynamic collider could touch it.
// Moving a parked collider costs no broad-phase work. (One difference: a parked kinematic
// body at rest is not woken by shapes moved next to it, which changes nothing but
// IsSleeping, since a resting body has no velocity.)
//
// Units: world units (a character is about 1.6 tall, a ground piece 10 wide), seconds,
// gravity in units/s².
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/object.h"
#include "platform/physics/contact.h"
#include "platform/physics/layers.h"

class b2World;
class b2Body;
class b2Fixture;

namespace hs {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld : public Cloneable<PhysicsWorld> {
 public:
  static constexpr double kFixedStep = 1.0 / 60.0;  // seconds per solver step
  static constexpr int kMaxStepsPerFrame = 20;

  PhysicsWorld();
  PhysicsWorld(const PhysicsWorld& o);  // copies gravity and the layer matrix, not the bodies
  ~PhysicsWorld() override;             // lets every body and collider go (they stay usable)

  // The world of `scene`, made on first use on a new object "PhysicsWorld" of that scene,
  // which owns it (it lives until that object is destroyed). Do not call it while the
  // scene is being torn down.
  static PhysicsWorld& Of(Scene& scene);
  // The world of `scene`, or null if it has none yet; never makes one. Borrowed.
  static PhysicsWorld* Find(const Scene& scene);

  Vec2 gravity() const { return gravity_; }
  void SetGravity(Vec2 unitsPerSecond2);  // units/s², default (0, -9.81); wakes every body

  // Collision matrix over layer indices: whether colliders on layers a and b touch
  // (symmetric; all pairs by default). Applies to live colliders from the next step on.
  void SetLayersCollide(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;    // false for an index out of range
  LayerMask CollisionMask(int layer) const;  // the layers that `layer` touches

  // Whether idle bodies are parked (see above; on by default). Off, every body stays in the
  // solver from the next step on; the world moves the same either way.
  void SetParkIdle(bool on) { parkIdle_ = on; }
  bool parkIdle() const { return parkIdle_; }
  size_t ParkedCount() const;  // bodies out of the solver now
  // Whether a fixed step in which every body rests (asleep, static or parked) leaves the
  // solver alone (on by default). Such a step would only file the broad phase's moves, which
  // the next step that solves files in the same order; the world moves the same either way.
  void SetSkipIdleSteps(bool on) { skipIdle_ = on; }
  // Steps in which every moving body is slow skip the continuous-collision pass (on by
  // default; off runs it on every step, for comparison).
  void SetDiscreteWhenSlow(bool on) { discreteWhenSlow_ = on; }
  // Whether a dynamic body lying still on a static shape goes to sleep at once instead of
  // after Box2D's half second (on by default).
  void SetRestToSleep(bool on) { restToSleep_ = on; }
  uint64_t SolvedStepCount() const { return solved_; }  // fixed steps the solver ran

  // Advances by `dt` seconds of frame time in whole fixed steps (the engine hook calls it);
  // callbacks run after each step. A bad time is logged and skipped.
  void Step(double dt);
  // Runs exactly one fixed step of kFixedStep seconds now (not from inside a callback).
  void StepFixed();
  uint64_t StepCount() const { return steps_; }  // fixed steps run so far

  // Teleports bodies and statics whose objects game code moved and rebuilds shapes whose
  // scale or layer changed, without stepping: queries then see the objects as they are.
  // (Every step does this first on its own.)
  void SyncTransforms();

  // The collider under a world point (units) on the layers in `mask`, triggers included:
  // the one nearest the viewer (smallest world z), then the newest; objects pending destroy
  // are left out. Null when there is none. Borrowed: valid until its object is destroyed.
  Collider2D* OverlapPoint(Vec2 worldPoint, LayerMask mask = kAllLayers) const;
  // Every collider under the point, in the same order as OverlapPoint. Borrowed.
  std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint, LayerMask mask = kAllLayers) const;
  // The nearest collider along the ray from `origin` (units) in `direction` (any length)
  // within `distance` units, on the layers in `mask`; triggers are skipped when
  // `hitTriggers` is off. An empty hit for a zero direction or distance.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask = kAllLayers,
                       bool hitTriggers = true) const;

  size_t BodyCount() const;      // solver bodies: rigidbodies, and statics of bare colliders
  size_t ColliderCount() const { return colliders_.size(); }  // live colliders
  // A hash of every solver body's position, angle and velocities, for determinism checks.
  uint64_t StateHash() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  struct Event;  // a recorded contact start or end (internal)

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  struct Impl;
  static constexpr size_t kNoBatch = static_cast<size_t>(-1);

  b2World* solver() const;
  uint64_t NextSerial() { return ++serials_; }
  void Register(Collider2D* c);
  void Unregister(Collider2D* c);
  void Register(Rigidbody2D* rb);
  void Unregister(Rigidbody2D* rb);
  b2Body* CreateBody(int type, Vec2 position, float angleDeg, uintptr_t owner);
  void DestroyBody(b2Body* body);
  void DestroyFixture(b2Fixture* fixture);
  void WakeAround(b2Fixture& fixture);  // wakes the bodies whose shapes overlap its bounds
  // Puts the body of `fixture` (one without a rigid body) at a new place and wakes the
  // bodies its shape overlaps before or after the move, in one pass over the broad phase.
  void MoveAndWake(b2Fixture& fixture, Vec2 position, float angleRad);
  // Contact ends caused by removing or changing a shape outside the solver are handed over
  // at once (to the sides still there); inside a step they wait for the step's batch.
  size_t EventMark() const;
  void DeliverRemovalEvents(size_t firstEvent, bool deliver = true);
  void Deliver(const Event& e, size_t batchIndex);
  void Refilter();
  // A shape's contacts were marked for filtering: the next step solves, to file them.
  void NoteRefilter();
  void TearDown();
  // The layers of the colliders on dynamic bodies, looked at again before every step.
  void NoteDynamicLayers();
  // Whether a collider on `layer` can be parked: no dynamic collider could touch it.
  bool Parkable(int layer) const { return (parkableLayers_ >> (layer >= 0 && layer < kMaxLayers ? layer : 0)) & 1u; }
  // Whether moving a shape outside the solver has sleeping bodies to wake (MoveAndWake).
  bool MoveWakes() const;

  // Settings (set by game code, copied by Clone).
  Vec2 gravity_{0, -9.81f};
  LayerMask matrix_[kMaxLayers];
  bool parkIdle_ = true;
  bool skipIdle_ = true;
  bool discreteWhenSlow_ = true;
  bool restToSleep_ = true;

  // Runtime.
  std::unique_ptr<Impl> impl_;       // the solver and its contact recorder; made in Awake
  bool registered_ = false;          // the scene's world (a second one stays inert)
  bool hookInstalled_ = false;       // this world is the engine's physics hook
  double accumulator_ = 0;           // frame time not yet stepped, seconds
  uint64_t steps_ = 0;
  uint64_t solved_ = 0;
  uint64_t serials_ = 0;
  LayerMask parkableLayers_ = 0;  // layers no dynamic collider could touch (last sync)
  LayerMask dynamicLayers_ = 0;   // layers of the colliders on dynamic bodies, that sync
  bool parkedWith_ = false;       // parkIdle_ at that sync (parkableLayers_ 0 at the start)
  std::vector<Rigidbody2D*> bodies_;     // live rigidbodies, in creation order
  std::vector<Collider2D*> colliders_;   // live colliders, in creation order
};

}  // namespace hs
