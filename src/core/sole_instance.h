// Components of which there is one at a time: the first to wake takes its class's place, and
// a later copy (a second scene bringing its own, say) destroys its object at once. A component
// kept for the whole run also survives scene changes.
#pragma once
#include "platform/engine/object.h"
#include "platform/engine/scene.h"

namespace hs {

enum class SoleScope {
  Scene,  // ends with its scene
  Run,    // carried across scene changes
};

// For Awake. True when `self` holds the place; false for a duplicate, whose object is being
// destroyed (its Awake should do nothing more).
template <class T>
bool ClaimSoleInstance(T*& instance, T& self, SoleScope scope) {
  if (instance && instance != &self) {
    self.scene().Destroy(&self.gameObject());
    return false;
  }
  instance = &self;
  if (scope == SoleScope::Run) self.gameObject().DontDestroyOnLoad();
  return true;
}

// For OnDestroy: the place is free again if `self` held it.
template <class T>
void ReleaseSoleInstance(T*& instance, const T& self) {
  if (instance == &self) instance = nullptr;
}

}  // namespace hs
