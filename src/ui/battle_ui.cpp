/*
 * Draws both armies' columns by one rule and offers the fight. UpdatePanel asks once whether Evil
 * won and runs the same lambda for each side, so exactly one column reads as the winner. The fight
 * button depends on the level manager's state, which PressFight reads again.
 */
#include "ui/battle_ui.h"

#include <fmt/format.h>

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "core/game_manager.h"
#include "journey/level_manager.h"
#include "journey/location.h"
#include "platform/ui/text.h"
#include "ui/ui_character_icon.h"

namespace hs {

void BattleUI::UpdatePanel() {
  GameManager* gm = GetGameManager();
  const EntityManager* em = GetEntityManager();
  if (!gm || !em) return;
  const bool evilWon = em->EvilVictory();
  auto side = [&](bool evil, UiText* bonus, UiText* outcome, UiText* points, UICharacterIcon* icon, GameObject* crown) {
    const bool won = evil == evilWon;
    if (bonus) bonus->text = won ? "+" + fmt::format("{}", gm->GetVictoryBonus(evil)) + "% win bonus" : "";
    if (outcome) {
      outcome->text = won ? "胜利" : "失败";
      outcome->color = won ? Color{1, 0.84f, 0.3f, 1} : Color{0.72f, 0.7f, 0.74f, 1};
    }
    if (crown) crown->SetActive(won);
    const int32_t unearned = evil ? gm->GetUnearnedEvilBossPoints() : gm->GetUnearnedGoodBossPoints();
    if (points) points->text = "+" + ConvertNumberToNiceNumber(unearned);
    // An army without members leaves the icon as it was, because front() needs at least one
    // element.
    const auto& army = em->Players(evil);
    if (icon && !army.empty()) icon->SetImage(army.front()->GetSkeleton());
  };
  side(false, goodBonus, goodOutcome, goodBossPoints, goodIcon, goodCrown);
  side(true, evilBonus, evilOutcome, evilBossPoints, evilIcon, evilCrown);
  if (fightButton) {
    const LevelManager* level = GetLevelManager();
    fightButton->SetActive(level && level->activeLocation && level->activeLocation->IsBattlefield() &&
                           !level->IsInBattleMode());
  }
}

void BattleUI::PressFight() {
  LevelManager* level = GetLevelManager();
  // The button shows the state of the last redraw, so a press tests the conditions afresh before
  // asking for confirmation.
  if (!level || !level->activeLocation || !level->activeLocation->IsBattlefield() || level->IsInBattleMode()) return;
  level->ShowBattleConfirm();
}

}  // namespace hs
