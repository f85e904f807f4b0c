/*
 * Fills the confirm dialog's layout for item and reward notices and carries out its Yes press.
 * LayOutItemDialog reads the item or reward stored on the dialog and writes just the fields that
 * kind needs, so the others keep what the caller passed in. PressItemDialogYes later acts on the
 * same stored pointer. Both switch on the notification kind; an unhandled kind is told by a false
 * return in the first and by `handled` in the second.
 */
#include "ui/item_dialogs.h"

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "combat/skeleton.h"
#include "core/game_manager.h"
#include "progression/chest.h"
#include "progression/item.h"
#include "progression/reward.h"
#include "ui/confirm_ui.h"

namespace hs {

namespace {

bool ShowsReadout(CostsType c) {
  switch (c) {
    case CostsType::Gold: case CostsType::Gems: case CostsType::BossPoints: case CostsType::EventTokens:
    case CostsType::SeasonalCurrency: case CostsType::Chests: return true;
    default: return false;
  }
}

// Only chest-count rewards get the progress line. A counter that is already exceeded falls back to
// the plain description, and a reward without a chest counts as 0 opened.
std::string RewardBody(const Reward& r) {
  if (r.costType != CostsType::ChestCount) return r.GetDesc();
  if (r.IsUnlocked()) return "天使艾梅皮肤已解锁。";
  const Chest* chest = r.rewardChest;
  if (chest && chest->ChestCounterExceeded()) return r.GetDesc();
  const std::string price = std::to_string(r.costAmount);
  return "通过打开 " + price + " 个宝箱解锁天使艾梅。 " + std::to_string(chest ? chest->GetChestCounter() : 0) + "/" + price +
         ".";
}

}  // namespace

const Skeleton* RewardSkeleton(const Reward& reward) {
  if (reward.rewardType != RewardType::Skin && reward.rewardType != RewardType::NewCharacter) return nullptr;
  const PlayerEntity* hero = reward.GetRewardPlayer();
  const int32_t n = reward.rewardAltSkinNumber;
  // Skin numbers above 0 index altSkins directly: with three entries, 1 and 2 are valid and 3
  // gives null. The default look is not used in place of a missing alternative skin.
  if (reward.rewardType == RewardType::Skin && n > 0)
    return hero && n < static_cast<int32_t>(hero->altSkins.size()) ? hero->altSkins[static_cast<size_t>(n)].GetSkeleton()
                                                                   : nullptr;
  // The authored hero stands at rest; the one on the road may be mid-stride.
  const EntityManager* em = reward.GetEntityManager();
  const PlayerEntity* tmpl = em ? em->FindPlayerByEntity(reward.rewardPlayerEntity) : nullptr;
  return tmpl ? tmpl->GetSkeleton() : hero ? hero->GetSkeleton() : nullptr;
}

bool RewardFacesLeft(const Reward& reward) {
  const PlayerEntity* hero = reward.GetRewardPlayer();
  return hero && hero->evil;
}

bool LayOutItemDialog(const ConfirmUI& dialog, NotificationType kind, ItemDialogLayout& k) {
  switch (kind) {
    case NotificationType::ItemInformation:
      // Without a stored item the kind still counts as handled, but `core` is left unset, which is
      // how the caller can tell that there is nothing to show.
      if (const Item* item = dialog.storedItem) {
        k.core = true, k.title = item->itemName, k.body = item->itemDesc, k.icon = item->itemIcon;
        k.caption = "消耗?", k.noButton = true;
        // Only a potion in stock can be drunk.
        k.yesPressable = item->IsConsumable() && item->GetItemQuantity(dialog.InVillainMode()) > 0;
      }
      return true;
    case NotificationType::ClaimReward:
    case NotificationType::ViewReward:
      if (const Reward* r = dialog.storedReward) {
        k.core = true, k.title = r->GetTitle(), k.body = RewardBody(*r), k.icon = r->GetRewardIcon();
        k.rig = r->rewardType == RewardType::Skin || r->rewardType == RewardType::NewCharacter;
        if (k.rig) k.rigLook = RewardSkeleton(*r), k.rigFacesLeft = RewardFacesLeft(*r);
        // Both kinds share the text and the rig. A viewed reward gets no caption, cost or No
        // button, and yesPressable keeps the caller's value.
        if (kind == NotificationType::ClaimReward) {
          k.caption = r->GetPurchaseConfirmText(), k.noButton = true;
          k.cost = r->costType, k.costAmount = r->GetCost();
          if (ShowsReadout(r->costType)) k.readout = r->costType;
          k.yesPressable = r->CanAfford();
        }
      }
      return true;
    default:
      return false;
  }
}

bool PressItemDialogYes(ConfirmUI& dialog, NotificationType kind, bool& handled) {
  handled = true;
  GameManager* gm = dialog.GetGameManager();
  switch (kind) {
    case NotificationType::ItemInformation:
      if (dialog.storedItem) dialog.storedItem->UseItem();
      return false;
    case NotificationType::RefreshItemShop: {
      // The balance is read before the refresh, since a paid refresh may lower it and the
      // comparison below would then wrongly report a shortage. Holding exactly kRefreshCost is
      // enough, so the dialog closes.
      const int32_t gems = gm ? gm->GetGems() : 0;
      if (ItemManager* items = dialog.GetItemManager()) items->ConfirmRefreshItemOfTheDay();
      return gems < ItemManager::kRefreshCost;  // the not-enough dialog raised by the refresh stays
    }
    case NotificationType::ClaimReward: {
      const Reward* r = dialog.storedReward;
      if (!r) return false;
      if (r->GiveReward()) return false;
      r->ShowCantAffordNotification();
      // A currency shortage replaced this dialog; any other failure leaves it as it was.
      return true;
    }
    default:
      handled = false;
      return false;
  }
}

}  // namespace hs
