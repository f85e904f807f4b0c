/*
 * Shows or hides castle figures to match the game state. Both components subscribe to a manager's
 * event, redraw at once and unsubscribe on disable; research changes drive the figures, scene
 * rebuilds the room's parent object.
 */
#include "progression/research_characters.h"

#include "core/game_manager.h"
#include "journey/location.h"
#include "progression/research.h"

namespace hs {

// Both components are built with the scene, before the game manager wakes: they subscribe
// at the first enable or start that finds the managers.
void ResearchCharacterController::Hook() {
  ResearchManager* rm = GetResearchManager();
  // Start and OnEnable both come here, so the flag prevents a second subscription whose token
  // would overwrite the first.
  if (rm && !subscribed_) {
    token_ = rm->upgradeResearchOrSpell.Subscribe([this] { Refresh(); });
    subscribed_ = true;
  }
  Refresh();
}

void ResearchCharacterController::OnDisable() {
  if (!subscribed_) return;
  if (ResearchManager* rm = GetResearchManager()) rm->upgradeResearchOrSpell.Unsubscribe(token_);
  subscribed_ = false;
}

void ResearchCharacterController::Refresh() {
  const ResearchManager* rm = GetResearchManager();
  const Research* line = rm ? rm->FindResearchByID(researchID) : nullptr;
  const int32_t level = line ? line->GetLevel() : 0;
  const bool unlocked = line && line->IsUnlocked();
  for (size_t i = 0; i < characters.size(); ++i) {
    if (!characters[i]) continue;
    // At level 2, indices 0 and 1 show and index 2 hides; a level beyond the list shows every
    // figure.
    characters[i]->SetActive(checkForUnlockInstead ? unlocked : line && static_cast<int32_t>(i) < level);
  }
}

void ResearchRoom::Hook() {
  GameManager* gm = GetGameManager();
  if (gm && !subscribed_) {
    token_ = gm->refreshGame.Subscribe([this] { UpdateRoom(); });
    subscribed_ = true;
  }
  UpdateRoom();
}

void ResearchRoom::OnDisable() {
  if (!subscribed_) return;
  if (GameManager* gm = GetGameManager()) gm->refreshGame.Unsubscribe(token_);
  // Cleared even when the manager is gone, so the next enable can subscribe again.
  subscribed_ = false;
}

void ResearchRoom::UpdateRoom() {
  const Location* l = GetLocation();
  if (people) people->SetActive(l && l->locationID == locationID);
}

}  // namespace hs
