// Scene objects and their components.
//
// A GameObject has a name, an active flag, a layer, a transform and components. A
// Component gets the hooks Awake (once, when first active), OnEnable / OnDisable, Start
// (before its first per-frame call), Update (per frame), LateUpdate (per frame, after all
// Updates and routines), OnDestroy, OnApplicationPause and OnApplicationQuit.
// Objects belong to a Scene, which owns them; Destroy is deferred to the end of the frame.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/routine.h"

namespace hs {

class GameObject;
class Scene;
class Engine;

// A unique address per type, the key of the component lookup caches.
template <class T>
inline constexpr char kTypeKey = 0;
class Random;
class FrameClock;

// Position, rotation (Euler degrees) and scale relative to the parent.
// A rotation of 180 degrees about y mirrors the object left to right.
struct Transform {
  Vec3 localPosition;
  Vec3 localEulerAngles;
  Vec3 localScale{1, 1, 1};
};

// A 2D affine map: world = M * local. Columns (a, b) and (c, d), translation (tx, ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const;
  Affine2 Inverse() const;
  static Affine2 FromTransform(const Transform& t);
};

class Component {
 public:
  Component() = default;
  Component(const Component& o) : enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // A deep copy for Instantiate; see Cloneable.
  virtual std::unique_ptr<Component> Clone() const = 0;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // The defaults note that the component has no per-frame work, so the frame passes leave
  // it out from then on. An override never calls them.
  virtual void Update() { hasUpdate_ = false; }
  virtual void LateUpdate() { hasLateUpdate_ = false; }
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  Random& random() const;
  bool DrawsFrames() const;  // Engine::DrawsFrames: is this frame drawn for someone to see
  const FrameClock& clock() const;
  double DeltaTime() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Active and enabled, on an object active in its hierarchy.
  bool IsActiveAndEnabled() const;

  // Routines owned by this component (see routine.h).
  RoutineId StartRoutine(std::string name, Routine r);
  void StopRoutine(RoutineId id);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();
  bool IsRoutineRunning(std::string_view name) const;

 protected:
  // An Update with nothing to do for a while leaves the Update pass (SleepUpdate) and comes
  // back when something gives it work again (WakeUpdate), instead of returning at once on
  // every frame meanwhile.
  void SleepUpdate();
  void WakeUpdate();

 private:
  void RefreshPasses();
  friend class GameObject;
  friend class Scene;
  friend class RoutineScheduler;
  GameObject* gameObject_ = nullptr;
  uint32_t liveRoutines_ = 0;  // routines running for it (kept by its scene's scheduler)
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable delivered and OnDisable not yet
  bool hasUpdate_ = true;      // cleared by the default Update: nothing to call per frame
  bool hasLateUpdate_ = true;  // cleared by the default LateUpdate
};

// Implements Clone with the derived class's copy constructor. A component that cannot
// be copied (it holds subscriptions, say) gives itself a copy constructor that copies its
// configuration only, or overrides Clone.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

class GameObject {
 public:
  explicit GameObject(std::string name = "GameObject") : name(std::move(name)) {}
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  int layer = 0;
  std::string tag;
  Transform transform;

  bool activeSelf() const { return active_; }
  // Active, and so is every parent (kept up to date by SetActive and SetParent).
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  // Re-parents, keeping the local transform. nullptr makes it a root object.
  void SetParent(GameObject* parent);
  // Changes whenever an object joins or leaves the tree at or below this object, is marked
  // for destruction there, or gets a component: lookups below an object can be kept until it
  // changes.
  uint64_t TreeVersion() const { return treeVersion_; }
  // What the interface's hit test found about this object's tree (itself and everything
  // below): whether anything there could take a press, kept with the TreeVersion and the
  // widgets' press-flag version it was found at.
  struct PressMark {
    uint64_t tree = 0, flags = 0;  // flags 0: never found
    bool mayTakePresses = false;
  };
  mutable PressMark pressMark;
  GameObject* FindChild(std::string_view name) const;  // direct child, by name
  GameObject* FindPath(std::string_view path);           // "A/B/C" below this object

  // World placement through the parents.
  Affine2 LocalToWorld() const;
  Vec3 Position() const;          // world position (z is the local z summed)
  void SetPosition(Vec3 world);   // sets the local position so that the world one is `world`
  float WorldScaleX() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // The first component that is a T, in the order they were added, or null. Answers are
  // remembered per type until a component is added (components are never removed).
  template <class T>
  T* GetComponent() const {
    using U = std::remove_cv_t<T>;
    const void* key = &kTypeKey<U>;
    for (const Lookup& l : lookups_)
      if (l.type == key) return static_cast<U*>(l.found);
    U* found = nullptr;
    for (auto& c : components_)
      if ((found = dynamic_cast<U*>(c.get()))) break;
    lookups_.push_back({key, found});
    return found;
  }
  template <class T>
  T* GetComponentInChildren() const {  // this object first, then depth-first
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* ch : children_) ch->GetComponentsInChildren(out);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Scene* scene() const { return scene_; }
  bool IsDestroyed() const { return destroyPending_; }
  bool IsTemplate() const { return isTemplate_; }
  // Kept when the engine loads another scene.
  void DontDestroyOnLoad() { keepOnLoad_ = true; }
  bool KeptOnLoad() const { return keepOnLoad_; }

 private:
  friend class Scene;
  friend class Component;
  void Attach(std::unique_ptr<Component> c);
  void ActivationChanged(bool nowActive);
  // Recomputes activeInHierarchy_ from active_ and the parent's flag, and below this object
  // where it changed.
  void RefreshActiveInHierarchy();
  // Marks a change that may alter which components are live (see Scene::Version).
  void Touch();
  // Moves TreeVersion on here and in every parent.
  void TreeChanged();

  struct Lookup {
    const void* type;  // kTypeKey of the type asked for
    void* found;       // the answer, as that type's pointer; null when there is none
  };

  bool active_ = true;
  bool activeInHierarchy_ = true;  // active_ and every parent's active_; set with them
  bool inUpdatePass_ = false;      // listed in the scene's Update pass (see Scene::Passes)
  bool inLatePass_ = false;        // listed in the scene's LateUpdate pass
  uint64_t seq_ = 0;               // creation order in the scene, set when it comes into play
  bool destroyPending_ = false;
  bool isTemplate_ = false;
  bool keepOnLoad_ = false;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  uint64_t treeVersion_ = 0;  // see TreeVersion
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Lookup> lookups_;  // GetComponent answers; cleared by Attach
};

}  // namespace hs
