// A scene: the objects in play, the templates they are copied from, and the routines of
// their components. The Engine runs one frame of a scene at a time (see engine.h).
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace hs {

class Scene {
 public:
  Scene(Engine& engine, std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  Engine& engine() const { return engine_; }
  RoutineScheduler& routines() { return routines_; }

  // A new, active object in play (a child of `parent` when given).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // An authored object kept out of play: no hooks run on it; Instantiate copies it (with
  // its children, made by passing the template as `parent`).
  GameObject* CreateTemplate(std::string name, GameObject* parent = nullptr);
  // A deep copy of `original` (a template or an object in play, with its children) at the
  // world position `position`, under `parent` when given. Hooks run as for a new object.
  GameObject* Instantiate(const GameObject& original, Vec3 position, GameObject* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Marks `obj` and its children for destruction at the end of the frame. Repeated calls
  // are harmless; a null pointer is ignored.
  void Destroy(GameObject* obj);

  // The first root object in play named `name`, or a path "Root/Child/..." from a root.
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindTemplate(std::string_view name) const;
  template <class T>
  T* FindComponent() const {
    for (auto& o : objects_)
      if (!o->IsDestroyed())
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // Every component T of the live objects (active or not), in creation order. The first
  // call for a type walks the scene; from then on the scene keeps that type's list as
  // objects are made and destroyed and components added.
  template <class T>
  std::vector<T*> FindComponents() const {
    using U = std::remove_cv_t<T>;
    const ComponentList& list = ListFor(&kTypeKey<U>, [](Component* c) -> void* { return dynamic_cast<U*>(c); });
    std::vector<T*> out;
    out.reserve(list.entries.size());
    for (const ListEntry& e : list.entries) out.push_back(static_cast<U*>(e.found));
    return out;
  }
  // The same list without a copy: f(T*, creation order of its object) for each, in order.
  // f must not add components or objects.
  template <class T, class F>
  void ForEachComponent(F&& f) const {
    using U = std::remove_cv_t<T>;
    const ComponentList& list = ListFor(&kTypeKey<U>, [](Component* c) -> void* { return dynamic_cast<U*>(c); });
    for (const ListEntry& e : list.entries) f(static_cast<U*>(e.found), e.seq);
  }
  // The first component T in creation order that is active and enabled on a live object,
  // or null. The answer is remembered until the scene's Version changes.
  template <class T>
  T* FirstActive() const {
    const void* key = &kTypeKey<T>;
    for (const Cached& c : firstActive_)
      if (c.type == key) {
        if (c.version == version_) return static_cast<T*>(c.found);
        break;
      }
    T* found = nullptr;
    for (auto& o : objects_) {
      if (o->IsDestroyed()) continue;
      if (auto* t = o->GetComponent<T>())
        if (t->IsActiveAndEnabled()) {
          found = t;
          break;
        }
    }
    for (Cached& c : firstActive_)
      if (c.type == key) {
        c = {key, version_, found};
        return found;
      }
    firstActive_.push_back({key, version_, found});
    return found;
  }
  // Counts changes that can alter which components are live: objects made, destroyed,
  // (de)activated or re-parented, components added, enabled or disabled.
  uint64_t Version() const { return version_; }
  void Touch() { ++version_; }
  // Different for every scene made in this process (a kept answer names its scene by it).
  uint64_t Serial() const { return serial_; }

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  size_t ObjectCount() const { return objects_.size(); }

  // Puts every object's components on or off the frame passes again (the engine turned
  // drawing on or off: see Component::UpdateOnlyOnDrawnFrames).
  void RefreshAllPasses();

  // Frame passes, called by the Engine in its frame order.
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroys();
  void BroadcastPause(bool paused);
  void BroadcastQuit();

  // Scene changes: objects marked DontDestroyOnLoad move to the next scene.
  std::vector<std::unique_ptr<GameObject>> TakeKeptObjects();
  void AdoptKeptObjects(std::vector<std::unique_ptr<GameObject>> objs);

 private:
  friend class GameObject;
  friend class Component;  // SetEnabled puts a component on or off the frame passes
  GameObject* Adopt(std::unique_ptr<GameObject> obj);
  std::unique_ptr<GameObject> CopyTree(const GameObject& original, GameObject* parent);
  void AdoptTree(std::unique_ptr<GameObject> root, std::vector<GameObject*>& added);
  void DestroyNow(GameObject* obj);
  // The components a frame pass visits: those that still have work in that pass (not yet
  // started, or with an Update or LateUpdate of their own) on objects in play, active and not
  // dying; sorted by the object's creation order (GameObject::seq_), then by the component's
  // place on its object. `version` moves on with every change, so a pass in progress knows
  // to find its place again.
  struct PassEntry {
    GameObject* object;
    uint32_t index;        // the component's place in the object's list (components stay put)
    Component* component;  // that component (kept here: the pass reads it every frame)
  };
  struct PassList {
    std::vector<PassEntry> entries;
    uint64_t version = 0;
  };
  // Puts the components of `o` on or off the pass lists after a change to it or to them.
  void RefreshPasses(GameObject* o);
  // `late`: the LateUpdate pass; `inPlay`: the object can take part at all.
  void SetListed(PassList& list, GameObject* o, bool& listed, bool late, bool inPlay);
  template <class Visit>
  void RunPass(PassList& list, bool late, Visit&& visit);

  Engine& engine_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;    // in play, in creation order
  std::vector<std::unique_ptr<GameObject>> templates_;  // authored, never in play
  std::vector<GameObject*> pendingDestroy_;
  RoutineScheduler routines_;
  uint64_t version_ = 0;  // see Version
  uint64_t serial_ = NextSerial();
  static uint64_t NextSerial() {
    static std::atomic<uint64_t> next{1};
    return next++;
  }
  uint64_t nextSeq_ = 1;  // creation order of the next object in play
  PassList updatePass_, latePass_;
  struct Cached {
    const void* type;
    uint64_t version;
    void* found;
  };
  mutable std::vector<Cached> firstActive_;  // FirstActive answers, one per type

  // The kept lists of FindComponents: per type asked for, its components on live objects
  // ordered by (object creation order, component order).
  struct ListEntry {
    uint64_t seq;  // the object's GameObject::seq_
    void* found;   // the component, as the type's pointer
  };
  struct ComponentList {
    const void* type;
    void* (*match)(Component*);  // the component as the type's pointer, or null
    std::vector<ListEntry> entries;
  };
  mutable std::vector<ComponentList> componentLists_;
  const ComponentList& ListFor(const void* type, void* (*match)(Component*)) const;
  static void AppendMatches(ComponentList& list, const GameObject& o);
  // Keeping the lists: a component added to an object in play, an object leaving play.
  void ComponentAdded(const GameObject& o, Component* c);
  void DropFromLists(const GameObject& o);
};

}  // namespace hs
