/*
 * Fills the prestige tab from the managers and passes its two buttons on to them. Update watches
 * the game manager's notices and calls UpdatePanel when items, rewards, mode or battle have moved
 * on. UpdatePanel writes distance, level, bonuses and portrait first, then either the next victory
 * item or the placeholder of ShowNoNextItem. The presses do not redraw the panel themselves.
 */
#include "ui/prestige_ui.h"

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "core/game_manager.h"
#include "journey/level_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/item.h"
#include "progression/reward.h"
#include "ui/ui_character_icon.h"
#include "ui/widget_set.h"

namespace hs {

namespace {

using widget_set::Show;
using widget_set::Write;


}  // namespace

std::string PrestigeUI::DistanceText(int32_t battleDistance) {
  return FormatNumberN(battleDistance, 0) + " <size=30>米</size>";
}

std::string PrestigeUI::LevelText(int32_t prestigeLevel) { return "<size=40>lvl</size> " + FormatNumberN(prestigeLevel, 0); }

// The gold bonus is a multiplier where 1.0 means no gain, so 100 is taken off: 1.3 gives 130 - 100
// and reads "+30%".
std::string PrestigeUI::GoldBonusText(double prestigeGoldBonus) {
  return "+" + FormatNumberN(prestigeGoldBonus * 100.0 - 100.0, 0) + "%";
}

// Unlike the gold bonus, this value is the gain alone, so nothing is subtracted: 0.45 reads
// "+45%".
std::string PrestigeUI::DamageBonusText(double prestigeDamageBonus) {
  return "+" + FormatNumberN(prestigeDamageBonus * 100.0, 0) + "%";
}

void PrestigeUI::UpdatePanel() {
  GameManager* gm = GetGameManager();
  const LevelManager* level = GetLevelManager();
  if (!gm || !level) return;
  const bool evil = InVillainMode();
  const int32_t distance = level->GetBattleDistance();
  // The first battle distance cannot be brought any lower.
  if (resetButton) resetButton->interactable = distance != 300;
  Write(battleDistanceText, DistanceText(distance));
  Write(prestigeLevelText, LevelText(gm->GetPrestigelevel()));
  Write(goldBonusText, GoldBonusText(gm->GetPrestigeGoldBonus()));
  Write(damageBonusText, DamageBonusText(gm->GetPrestigeDPSBonus()));
  if (const EntityManager* em = GetEntityManager()) {
    const auto& army = em->Players(evil);
    if (characterIcon && !army.empty()) {
      characterIcon->SetImage(army.front()->GetSkeleton());
      // The portrait faces the way the army walks.
      characterIcon->gameObject().transform.localScale = {evil ? -1.0f : 1.0f, 1, 1};
    }
  }
  const int32_t victories = gm->GetVictoryCount(evil);
  const ItemManager* items = GetItemManager();
  const Item* next = items ? items->GetNextPrestigeItem() : nullptr;
  const Reward* reward = next ? items->FindRewardById(next->itemID) : nullptr;
  // An item without a reward entry has no price to show, so it is treated as if there were no next
  // item.
  if (!next || !reward) {
    ShowNoNextItem(victories);
    return;
  }
  if (itemIcon) itemIcon->sprite = next->itemIcon;
  Write(itemName, next->itemName);
  Write(itemDesc, next->GetDesc());
  Write(itemRarity, next->GetRarityText());
  Write(itemActive, next->GetActiveText());
  Write(victoriesText, FormatNumberN(victories, 0) + "/" + FormatNumberN(reward->GetCost(), 0));
  if (itemButton) itemButton->interactable = reward->CanAfford();
}

void PrestigeUI::PressItem() {
  if (ItemManager* items = GetItemManager()) items->PurchaseNextPrestigeItem();
}

void PrestigeUI::Update() {
  const GameManager* gm = GetGameManager();
  if (gm && watch_.Changed(gm->notices, {Shown::Items, Shown::Rewards, Shown::Mode, Shown::Battle})) UpdatePanel();
}

// Overwrites the same widgets as the item branch of UpdatePanel, so no name, price or enabled
// button of an earlier item stays behind.
void PrestigeUI::ShowNoNextItem(int32_t victories) {
  if (itemIcon) itemIcon->sprite = questionMarkSprite;
  Write(itemName, "快到了...");
  Write(itemDesc, "你现在已经解锁了所有的胜利物品...");
  Write(victoriesText, FormatNumberN(victories, 0));
  Write(itemRarity, "全部解锁");
  Write(itemActive, "");
  if (itemButton) itemButton->interactable = false;
}

void PrestigeUI::PressReset() {
  LevelManager* level = GetLevelManager();
  // The distance is tested again here, so a call that does not come through the disabled button
  // still starts no reset at 300.
  if (!level || level->GetBattleDistance() == 300) return;
  level->StartResetDistance();
}

}  // namespace hs
