// The people of the castle rooms: the soldiers hired in the Good barracks and the prisoners
// captured in the Evil pit stand in their room, one figure per level of their line.
//
// A ResearchRoom shows its figures only while the army stands in its place; under it, one
// ResearchCharacterController per line shows as many of its figures as the line says.
#pragma once
#include <vector>

#include "core/game_class.h"
#include "journey/location_id.h"
#include "platform/engine/event.h"
#include "progression/research_id.h"

namespace hs {

class ResearchCharacterController : public Cloneable<ResearchCharacterController, GameClass> {
 public:
  // --- Authored with the room. ---
  std::vector<GameObject*> characters;  // the figures, first shown first
  ResearchID researchID = ResearchID::None;
  bool checkForUnlockInstead = false;   // all figures show exactly when the line is unlocked

  // Listens to the research-changed event while enabled and refreshes on every enable.
  void Start() override { Hook(); }
  void OnEnable() override { Hook(); }
  void OnDisable() override;
  // Shows the first `level` figures (or all of them once unlocked) and hides the rest; all
  // hidden when there is no such line.
  void Refresh();

 private:
  void Hook();
  Event<>::Token token_ = 0;
  bool subscribed_ = false;
};

// Shows `people` only while the army stands in `locationID`, re-read at every rebuild of the
// scene (army swap, travel, prestige).
class ResearchRoom : public Cloneable<ResearchRoom, GameClass> {
 public:
  LocationID locationID = LocationID::None;
  GameObject* people = nullptr;  // parent of the room's controllers

  void Start() override { Hook(); }
  void OnEnable() override { Hook(); }
  void OnDisable() override;
  void UpdateRoom();

 private:
  void Hook();
  Event<>::Token token_ = 0;
  bool subscribed_ = false;
};

}  // namespace hs
