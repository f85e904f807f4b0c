/*
 * Shows the levels of three curse lines as piles of stones with an emblem on top. Hook subscribes
 * to research upgrades and game refreshes, and each of these, like Hook itself, redraws the piles
 * from the current levels; OnDisable ends both subscriptions.
 */
#include "progression/temple.h"

#include "core/game_manager.h"
#include "journey/location.h"
#include "progression/research.h"

namespace hs {

// Subscribes once the managers exist (the temple is built before the game manager wakes).
void Temple::Hook() {
  GameManager* gm = GetGameManager();
  ResearchManager* rm = GetResearchManager();
  // Start and OnEnable both come here, so the flag keeps a single pair of subscriptions; without
  // it one upgrade would redraw the piles twice.
  if (gm && rm && !subscribed_) {
    researchToken_ = rm->upgradeResearchOrSpell.Subscribe([this] { UpdateTemple(); });
    refreshToken_ = gm->refreshGame.Subscribe([this] { UpdateTemple(); });
    subscribed_ = true;
  }
  UpdateTemple();
}

void Temple::OnDisable() {
  if (!subscribed_) return;
  if (ResearchManager* rm = GetResearchManager()) rm->upgradeResearchOrSpell.Unsubscribe(researchToken_);
  if (GameManager* gm = GetGameManager()) gm->refreshGame.Unsubscribe(refreshToken_);
  subscribed_ = false;
}

void Temple::UpdateTemple() {
  const Location* l = GetLocation();
  const bool inTemple = l && l->locationID == LocationID::EvilCurses;
  if (piles) piles->SetActive(inTemple);
  ResearchManager* rm = GetResearchManager();
  if (!rm || !inTemple) return;
  PositionStack(stack1, curse1, rm->GetLocation1ResearchByOrder(0));
  PositionStack(stack2, curse2, rm->GetLocation1ResearchByOrder(1));
  PositionStack(stack3, curse3, rm->GetLocation1ResearchByOrder(2));
}

void Temple::PositionStack(std::vector<GameObject*>& stack, GameObject* curse, const Research* line) {
  const int32_t level = line ? line->GetLevel() : 0;
  for (size_t i = 0; i < stack.size(); ++i)
    if (stack[i]) stack[i]->SetActive(static_cast<int32_t>(i) < level);
  if (!curse) return;
  // The emblem rises half a unit per level: level 3 shows stones 0 to 2 and puts it at 1.5.
  curse->transform.localPosition.y = static_cast<float>(level) * 0.5f;
  curse->SetActive(line && line->IsUnlocked());
}

}  // namespace hs
