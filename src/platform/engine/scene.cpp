#include "platform/engine/scene.h"

#include <algorithm>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace hs {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
  // Everything still in play is destroyed with its hooks, children before parents.
  for (auto& o : objects_)
    if (!o->parent_) Destroy(o.get());
  FlushDestroys();
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> obj) {
  obj->scene_ = this;
  obj->seq_ = nextSeq_++;
  obj->inUpdatePass_ = obj->inLatePass_ = false;
  Touch();
  objects_.push_back(std::move(obj));
  GameObject* raw = objects_.back().get();
  RefreshPasses(raw);
  for (ComponentList& l : componentLists_) AppendMatches(l, *raw);  // the newest object goes last
  return raw;
}

const Scene::ComponentList& Scene::ListFor(const void* type, void* (*match)(Component*)) const {
  for (const ComponentList& l : componentLists_)
    if (l.type == type) return l;
  ComponentList list{type, match, {}};
  for (auto& o : objects_)
    if (!o->destroyPending_) AppendMatches(list, *o);
  componentLists_.push_back(std::move(list));
  return componentLists_.back();
}

void Scene::AppendMatches(ComponentList& list, const GameObject& o) {
  for (auto& c : o.components_)
    if (void* found = list.match(c.get())) list.entries.push_back({o.seq_, found});
}

void Scene::ComponentAdded(const GameObject& o, Component* c) {
  if (o.seq_ == 0 || o.isTemplate_ || o.destroyPending_) return;
  for (ComponentList& l : componentLists_)
    if (void* found = l.match(c)) {
      // Last of its object: after every entry of this object and the ones made before.
      auto at = std::upper_bound(l.entries.begin(), l.entries.end(), o.seq_,
                                 [](uint64_t seq, const ListEntry& e) { return seq < e.seq; });
      l.entries.insert(at, {o.seq_, found});
    }
}

void Scene::DropFromLists(const GameObject& o) {
  if (o.seq_ == 0) return;
  for (ComponentList& l : componentLists_) {
    auto [from, to] = std::equal_range(l.entries.begin(), l.entries.end(), ListEntry{o.seq_, nullptr},
                                       [](const ListEntry& a, const ListEntry& b) { return a.seq < b.seq; });
    l.entries.erase(from, to);
  }
}

void Scene::RefreshPasses(GameObject* o) {
  const bool inPlay = o->seq_ != 0 && !o->isTemplate_ && !o->destroyPending_ && o->activeInHierarchy_;
  SetListed(updatePass_, o, o->inUpdatePass_, false, inPlay);
  SetListed(latePass_, o, o->inLatePass_, true, inPlay);
}

void Scene::SetListed(PassList& list, GameObject* o, bool& listed, bool late, bool inPlay) {
  if (!inPlay && !listed) return;
  auto& entries = list.entries;
  // A disabled component waits off the lists (SetEnabled puts it back): it would only be
  // stepped over, every frame, until enabled.
  const bool drawn = engine_.DrawsFrames();
  const auto hasWork = [late, drawn](const Component& c) {
    return c.enabled_ &&
           (late ? c.hasLateUpdate_ : !c.started_ || (c.hasUpdate_ && (drawn || !c.drawnFramesOnly_)));
  };
  const uint64_t seq = o->seq_;
  const auto before = [](const PassEntry& e, uint64_t s) { return e.object->seq_ < s; };
  auto from = std::lower_bound(entries.begin(), entries.end(), seq, before);
  auto to = from;
  while (to != entries.end() && to->object == o) ++to;
  // Nothing to do when the listed components are already those with work.
  bool same = true;
  size_t wanted = 0;
  auto at = from;
  if (inPlay)
    for (size_t k = 0; k < o->components_.size(); ++k) {
      if (!hasWork(*o->components_[k])) continue;
      ++wanted;
      if (same && at != to && at->index == k) ++at;
      else same = false;
    }
  if (same && at == to) return;
  ++list.version;
  const auto place = entries.erase(from, to);
  const auto start = entries.insert(place, wanted, PassEntry{o, 0, nullptr});
  auto fill = start;
  for (size_t k = 0; k < o->components_.size() && fill != start + static_cast<std::ptrdiff_t>(wanted); ++k)
    if (hasWork(*o->components_[k])) {
      fill->index = static_cast<uint32_t>(k);
      (fill++)->component = o->components_[k].get();
    }
  listed = wanted > 0;
}

void Scene::RefreshAllPasses() {
  for (auto& o : objects_) RefreshPasses(o.get());
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  auto* o = Adopt(std::make_unique<GameObject>(std::move(name)));
  if (parent) o->SetParent(parent);
  return o;
}

GameObject* Scene::CreateTemplate(std::string name, GameObject* parent) {
  auto t = std::make_unique<GameObject>(std::move(name));
  t->scene_ = this;
  t->isTemplate_ = true;
  templates_.push_back(std::move(t));
  GameObject* raw = templates_.back().get();
  if (parent) raw->SetParent(parent);
  return raw;
}

GameObject* Scene::FindTemplate(std::string_view name) const {
  for (auto& t : templates_)
    if (t->name == name && !t->parent_) return t.get();
  return nullptr;
}

std::unique_ptr<GameObject> Scene::CopyTree(const GameObject& original, GameObject* parent) {
  auto copy = std::make_unique<GameObject>(original.name);
  copy->layer = original.layer;
  copy->tag = original.tag;
  copy->transform = original.transform;
  copy->active_ = original.active_;
  copy->parent_ = parent;
  copy->activeInHierarchy_ = copy->active_ && (!parent || parent->activeInHierarchy_);
  for (auto& c : original.components_) {
    auto cc = c->Clone();
    cc->gameObject_ = copy.get();
    copy->components_.push_back(std::move(cc));
  }
  return copy;
}

GameObject* Scene::Instantiate(const GameObject& original, GameObject* parent) {
  return Instantiate(original, original.transform.localPosition, parent);
}

GameObject* Scene::Instantiate(const GameObject& original, Vec3 position, GameObject* parent) {
  // Copy the whole tree first (breadth-first), then run the hooks, so that Awake sees
  // a complete object with its children.
  std::vector<GameObject*> added;
  std::vector<std::pair<const GameObject*, GameObject*>> queue;
  auto root = CopyTree(original, nullptr);
  GameObject* rootRaw = Adopt(std::move(root));
  added.push_back(rootRaw);
  queue.emplace_back(&original, rootRaw);
  for (size_t i = 0; i < queue.size(); ++i) {
    auto [src, dst] = queue[i];
    for (const GameObject* ch : src->children_) {
      if (ch->destroyPending_) continue;
      GameObject* c = Adopt(CopyTree(*ch, dst));
      dst->children_.push_back(c);
      dst->TreeChanged();
      added.push_back(c);
      queue.emplace_back(ch, c);
    }
  }
  if (parent) rootRaw->SetParent(parent);
  rootRaw->SetPosition(position);
  for (GameObject* o : added) {
    if (!o->ActiveInHierarchy()) continue;
    for (auto& c : o->components_)
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
  }
  for (GameObject* o : added) {
    if (!o->ActiveInHierarchy() || o->destroyPending_) continue;
    for (auto& c : o->components_)
      if (c->enabled_ && !c->enableCalled_) {
        c->enableCalled_ = true;
        c->OnEnable();
      }
  }
  return rootRaw;
}

void Scene::Destroy(GameObject* obj) {
  if (!obj || obj->destroyPending_ || obj->isTemplate_) return;
  obj->destroyPending_ = true;
  pendingDestroy_.push_back(obj);
  obj->TreeChanged();
  Touch();
  RefreshPasses(obj);
  DropFromLists(*obj);
  for (auto* c : obj->children_) Destroy(c);
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
  const auto slash = nameOrPath.find('/');
  const auto first = nameOrPath.substr(0, slash);
  for (auto& o : objects_) {
    if (o->parent_ || o->destroyPending_ || o->name != first) continue;
    if (slash == std::string_view::npos) return o.get();
    if (auto* found = o->FindPath(nameOrPath.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Calls `visit` on every enabled component of every live object on `list` that was in
// play when the pass began, in creation order; an object that dies or is deactivated
// meanwhile gets no further calls in this pass, and one that comes to life before the
// pass reaches it is visited. The list only leaves out objects with nothing to do.
template <class Visit>
void Scene::RunPass(PassList& list, bool late, Visit&& visit) {
  const uint64_t limit = nextSeq_;  // objects made during the pass wait for the next frame
  uint64_t seen = list.version, lastSeq = 0, skipSeq = 0;
  uint32_t lastIndex = 0;
  size_t i = 0;
  for (;;) {
    if (list.version != seen) {  // the list changed: carry on after the last component visited
      seen = list.version;
      i = static_cast<size_t>(std::upper_bound(list.entries.begin(), list.entries.end(), std::pair{lastSeq, lastIndex},
                                               [](const std::pair<uint64_t, uint32_t>& at, const PassEntry& e) {
                                                 return at.first < e.object->seq_ ||
                                                        (at.first == e.object->seq_ && at.second < e.index);
                                               }) -
                              list.entries.begin());
    }
    if (i >= list.entries.size()) break;
    const PassEntry e = list.entries[i];
    GameObject* o = e.object;
    if (o->seq_ >= limit) break;
    lastSeq = o->seq_;
    lastIndex = e.index;
    ++i;
    if (lastSeq == skipSeq) continue;  // its object left play earlier in this pass
    Component* c = e.component;
    if (!c->enabled_ || !c->enableCalled_) continue;
    // A component started or turned out to have no work here: its object's entries change.
    const bool settled = visit(*c);
    if (o->destroyPending_ || !o->activeInHierarchy_) {
      skipSeq = lastSeq;
      continue;
    }
    if (settled && (late ? o->inLatePass_ : o->inUpdatePass_)) RefreshPasses(o);
  }
}

void Scene::RunUpdate() {
  RunPass(updatePass_, false, [](Component& c) {
    bool settled = false;
    if (!c.started_) {
      c.started_ = true;
      settled = true;
      c.Start();
      if (!c.enabled_ || !c.enableCalled_ || c.gameObject_->destroyPending_) return settled;
    }
    if (c.hasUpdate_) {
      c.Update();
      settled = settled || !c.hasUpdate_;
    }
    return settled;
  });
}

void Scene::RunLateUpdate() {
  RunPass(latePass_, true, [](Component& c) {
    if (!c.started_ || !c.hasLateUpdate_) return false;
    c.LateUpdate();
    return !c.hasLateUpdate_;
  });
}

void Scene::DestroyNow(GameObject* o) {
  for (auto& c : o->components_) {
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      routines_.StopAll(c.get());
      c->OnDisable();
    }
    routines_.StopAll(c.get());
    if (c->awoken_) c->OnDestroy();
  }
}

void Scene::FlushDestroys() {
  // OnDestroy may destroy more objects; keep going until nothing is pending.
  while (!pendingDestroy_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(pendingDestroy_);
    // Every child of a dying object dies in the same batch, also one that joined it after
    // Destroy: a child must never outlive the parent its transform reads.
    for (size_t i = 0; i < batch.size(); ++i)
      for (GameObject* c : batch[i]->children_)
        if (!c->destroyPending_) {
          Destroy(c);
          batch.insert(batch.end(), pendingDestroy_.begin(), pendingDestroy_.end());
          pendingDestroy_.clear();
        }
    for (auto* o : batch) DestroyNow(o);
    for (auto* o : batch) {
      if (o->parent_ && !o->parent_->destroyPending_) {
        auto& sib = o->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
        o->parent_->TreeChanged();
      }
    }
    // objects_ is in creation order (Adopt appends with the next sequence number), and what
    // dies is mostly young: only the part from the oldest dying object on is searched.
    uint64_t oldest = UINT64_MAX;
    for (const GameObject* o : batch) oldest = std::min(oldest, o->seq_);
    const auto from = std::lower_bound(objects_.begin(), objects_.end(), oldest,
                                       [](const std::unique_ptr<GameObject>& o, uint64_t seq) { return o->seq_ < seq; });
    objects_.erase(std::remove_if(from, objects_.end(), [](const std::unique_ptr<GameObject>& o) { return o->destroyPending_; }),
                   objects_.end());
    Touch();
  }
}

void Scene::BroadcastPause(bool paused) {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (o->destroyPending_ || !o->ActiveInHierarchy()) continue;
    for (size_t k = 0; k < o->components_.size(); ++k)
      if (o->components_[k]->enableCalled_) o->components_[k]->OnApplicationPause(paused);
  }
}

void Scene::BroadcastQuit() {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (o->destroyPending_) continue;
    for (size_t k = 0; k < o->components_.size(); ++k)
      if (o->components_[k]->awoken_) o->components_[k]->OnApplicationQuit();
  }
}

std::vector<std::unique_ptr<GameObject>> Scene::TakeKeptObjects() {
  // A kept root takes its whole tree along; routines of kept components stop (they
  // belong to this scene's scheduler) and the components start afresh in the next one.
  std::vector<GameObject*> keep;
  for (auto& o : objects_)
    if (!o->destroyPending_) {
      const GameObject* root = o.get();
      while (root->parent_) root = root->parent_;
      if (root->keepOnLoad_) keep.push_back(o.get());
    }
  std::vector<std::unique_ptr<GameObject>> out;
  Touch();
  for (auto it = objects_.begin(); it != objects_.end();) {
    if (std::find(keep.begin(), keep.end(), it->get()) != keep.end()) {
      for (auto& c : (*it)->components_) routines_.StopAll(c.get());
      GameObject* o = it->get();
      SetListed(updatePass_, o, o->inUpdatePass_, false, false);
      SetListed(latePass_, o, o->inLatePass_, true, false);
      DropFromLists(*o);
      o->seq_ = 0;  // out of play until the next scene adopts it
      out.push_back(std::move(*it));
      it = objects_.erase(it);
    } else {
      ++it;
    }
  }
  return out;
}

void Scene::AdoptKeptObjects(std::vector<std::unique_ptr<GameObject>> objs) {
  for (auto& o : objs) Adopt(std::move(o));
  Touch();
}

}  // namespace hs
