/*
 * Describes one reward with its price, decides whether it can be claimed, and hands it over.
 * GiveReward is the centre: it asks IsUnlocked and CanAfford, takes the price, gives the reward
 * and marks the affected displays stale. The remaining methods produce the texts and icon and
 * change nothing in the game, apart from the notice for a missing currency. Managers and heroes
 * are looked up on each call and may be null, so each use is guarded.
 */
#include "progression/reward.h"

#include <array>
#include <cmath>

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "combat/skeleton.h"
#include "core/game_manager.h"
#include "progression/chest.h"
#include "progression/weekly_event.h"

namespace hs {

namespace {

constexpr std::array<EnumName<RewardType>, 10> kRewardTypes{{
    {RewardType::None, "None"}, {RewardType::Gem, "Gem"}, {RewardType::Skull, "Skull"}, {RewardType::Heart, "Heart"},
    {RewardType::Item, "Item"}, {RewardType::Skin, "Skin"}, {RewardType::NewCharacter, "NewCharacter"},
    {RewardType::Gold, "Gold"}, {RewardType::EventTokens, "EventTokens"}, {RewardType::Chest, "Chest"},
}};
constexpr std::array<EnumName<CostsType>, 10> kCosts{{
    {CostsType::None, "None"}, {CostsType::Gold, "Gold"}, {CostsType::Gems, "Gems"},
    {CostsType::BossPoints, "BossPoints"}, {CostsType::Wins, "Wins"}, {CostsType::Steps, "Steps"},
    {CostsType::EventTokens, "EventTokens"}, {CostsType::SeasonalCurrency, "SeasonalCurrency"},
    {CostsType::Chests, "Chests"}, {CostsType::ChestCount, "ChestCount"},
}};

}  // namespace

std::span<const EnumName<RewardType>> RewardTypeNames() { return kRewardTypes; }
std::span<const EnumName<CostsType>> CostsTypeNames() { return kCosts; }

// Wins and steps are goals to reach, so they get a verb, while tokens and chest counts are
// claimed. Everything else, a price of None included, reads "Buy?".
std::string CostConfirmText(CostsType cost) {
  switch (cost) {
    case CostsType::Wins: return "Win";
    case CostsType::Steps: return "Reach";
    case CostsType::EventTokens:
    case CostsType::ChestCount: return "Claim?";
    default: return "Buy?";
  }
}

// Null when no hero is set or there is no entity manager. Callers must test the result, as they do
// throughout.
PlayerEntity* Reward::GetRewardPlayer() const {
  if (rewardPlayerEntity == EntityID::None) return nullptr;
  const EntityManager* em = GetEntityManager();
  return em ? em->FindPlayerByEntity(rewardPlayerEntity) : nullptr;
}

// An item tied to one side keeps that side whatever army is in play; any other setting follows the
// current army, so the answer can change with the mode.
bool Reward::IsItemSideEvil() const {
  switch (rewardItemSide) {
    case ItemSide::Evil: return true;
    case ItemSide::Good: return false;
    default: return InVillainMode();
  }
}

// A gold price is the item of the day's price for the army in play, and costAmount is ignored. It
// counts for gold only while there is no item manager; for other currencies it is the price
// itself.
double Reward::GetCost() const {
  if (costType == CostsType::Gold)
    if (const ItemManager* items = GetItemManager()) return items->GetItemOfTheDayGoldCost(InVillainMode());
  return costAmount;
}

// Holding exactly the price is enough. Wins, steps and event tokens are compared as totals
// reached, whereas a chest count is left to the chest and does not use costAmount. Without a game
// manager nothing is affordable, not even a free reward.
bool Reward::CanAfford() const {
  const GameManager* gm = GetGameManager();
  if (!gm) return false;
  const bool evil = InVillainMode();
  const double cost = GetCost();
  switch (costType) {
    case CostsType::None: return true;
    case CostsType::Gold: return gm->GetGold() >= cost;
    case CostsType::Gems: return gm->GetGems() >= cost;
    case CostsType::BossPoints: return gm->GetEarnedBossPoints() >= cost;
    case CostsType::Wins: return gm->GetVictoryCount(evil) >= cost;
    case CostsType::Steps: return gm->GetDistance() >= cost;
    case CostsType::EventTokens: {
      const WeeklyEventManager* events = GetWeeklyEventManager();
      return events && events->GetWeeklyEventAmount() >= cost;
    }
    case CostsType::ChestCount: {
      if (rewardChest) return rewardChest->ChestCounterExceeded();
      return false;
    }
    default: return false;  // seasonal currency and chests are prices of chests, never of rewards
  }
}

// Only items and skins can be reported as already owned. The other kinds give false, so ownership
// does not stop GiveReward from giving them again.
bool Reward::IsUnlocked() const {
  switch (rewardType) {
    case RewardType::Item: return rewardItem && rewardItem->IsUnlocked(IsItemSideEvil());
    case RewardType::Skin: {
      const PlayerEntity* hero = GetRewardPlayer();
      return hero && hero->IsAltSkinUnlocked(rewardAltSkinNumber);
    }
    default: return false;
  }
}

// Returns false before anything has been changed, so a refused claim costs nothing.
bool Reward::GiveReward() const {
  GameManager* gm = GetGameManager();
  if (!gm) return false;
  // An owned item or skin is refused, except at a token price: there the claim must go through, or
  // the event's reward index below would stay stuck on a reward the player already has.
  if ((IsUnlocked() && costType != CostsType::EventTokens) || !CanAfford()) return false;
  // Read once before paying, so the amount taken does not depend on what the payment changes.
  const double cost = GetCost();
  // Only gems, gold and boss points are deducted. Wins, steps and tokens are thresholds and stay
  // as they are. Gems and boss points lose their fraction, so a price of 12.9 takes 12, while gold
  // is taken in full.
  switch (costType) {
    case CostsType::Gems: gm->AddGems(-static_cast<int32_t>(std::trunc(cost))); break;
    case CostsType::Gold: gm->AddGold(-cost); break;
    case CostsType::BossPoints: gm->AddEarnedBossPoints(-static_cast<int32_t>(std::trunc(cost))); break;
    default: break;
  }
  // Skulls go to the Evil boss points and hearts to the Good ones, whichever army is in play.
  switch (rewardType) {
    case RewardType::Gem: gm->AddGems(rewardAmount); break;
    case RewardType::Skull: gm->AddEvilEarnedBossPoints(rewardAmount); break;
    case RewardType::Heart: gm->AddGoodEarnedBossPoints(rewardAmount); break;
    case RewardType::Item:
      if (rewardItem) rewardItem->Purchase(itemOfTheDay, IsItemSideEvil());
      break;
    case RewardType::Skin:
      if (PlayerEntity* hero = GetRewardPlayer()) hero->UnlockAltSkin(rewardAltSkinNumber);
      break;
    case RewardType::NewCharacter:
      if (PlayerEntity* hero = GetRewardPlayer()) {
        hero->PurchasePlayer();
        hero->UnlockPostChecks();
      }
      break;
    case RewardType::Chest:
      if (rewardChest) rewardChest->AddChestAmount(rewardAmount);
      break;
    case RewardType::EventTokens:
      if (WeeklyEventManager* events = GetWeeklyEventManager()) events->IncreaseWeeklyEventNoCheck(rewardAmount);
      break;
    default: break;  // a gold reward gives nothing
  }
  // Tokens are not spent, so progress is kept as an index instead: each successful claim moves it
  // up by one, for example from 4 to 5. Without this step the same reward could be claimed again.
  if (costType == CostsType::EventTokens)
    if (WeeklyEventManager* events = GetWeeklyEventManager())
      events->SaveWeeklyEventReward(events->GetWeeklyEventReward() + 1);
  gm->notices.MarkStale({Shown::Rewards, Shown::Items, Shown::Currency});
  return true;
}

std::string Reward::GetRewardName() const {
  switch (rewardType) {
    case RewardType::Gem: return "Gems";
    case RewardType::Skull: return "Skulls";
    case RewardType::Heart: return "Hearts";
    case RewardType::Item: return rewardItem ? rewardItem->itemName : "";
    case RewardType::Skin: {
      const PlayerEntity* hero = GetRewardPlayer();
      // The skin number comes from the reward's data and is checked against the hero's list before
      // indexing; a missing hero or a number outside the list gives an empty text.
      if (!hero || rewardAltSkinNumber < 0 || rewardAltSkinNumber >= static_cast<int32_t>(hero->altSkins.size())) return "";
      return hero->altSkins[static_cast<size_t>(rewardAltSkinNumber)].altSkinName + " Skin";
    }
    case RewardType::NewCharacter: {
      const PlayerEntity* hero = GetRewardPlayer();
      return hero ? hero->GetEntityName() : "";
    }
    case RewardType::EventTokens: return "Tokens";
    case RewardType::Chest: return rewardChest ? rewardChest->chestName + " Chests" : "";
    default: return "";
  }
}

std::string Reward::GetDesc() const {
  switch (rewardType) {
    case RewardType::Gem: return "Spend Gems on all sorts of useful benefits!";
    case RewardType::Skull: return "Spend Skulls in the Evil Castle.";
    case RewardType::Heart: return "Spend Hearts in the Good Castle.";
    case RewardType::Item: return rewardItem ? rewardItem->itemDesc : "";
    case RewardType::Skin: {
      const PlayerEntity* hero = GetRewardPlayer();
      if (!hero || rewardAltSkinNumber < 0 || rewardAltSkinNumber >= static_cast<int32_t>(hero->altSkins.size())) return "";
      return hero->altSkins[static_cast<size_t>(rewardAltSkinNumber)].altSkinDesc;
    }
    case RewardType::NewCharacter: {
      const PlayerEntity* hero = GetRewardPlayer();
      return hero ? hero->desc : "";
    }
    case RewardType::EventTokens: return "Tokens unlock event rewards.";
    case RewardType::Chest: return rewardChest ? rewardChest->chestDesc : "";
    default: return "";
  }
}

// Skins and new heroes have no icon path here and give an empty string.
std::string Reward::GetRewardIcon() const {
  switch (rewardType) {
    case RewardType::Gem: return "ui/icon/gems";
    case RewardType::Skull: return "ui/icon/skulls";
    case RewardType::Heart: return "ui/icon/hearts";
    case RewardType::Item: return rewardItem ? rewardItem->itemIcon : "";
    case RewardType::Gold: return "ui/icon/gold";
    case RewardType::EventTokens: {
      const WeeklyEventManager* events = GetWeeklyEventManager();
      // The running event may bring its own token picture; the general one stands in when there is
      // no event manager or its icon is empty.
      const std::string icon = events ? events->GetWeeklyEventCurrencyIcon() : std::string();
      return icon.empty() ? "ui/icon/event_token" : icon;
    }
    case RewardType::Chest: return rewardChest ? rewardChest->chestIcon : "";
    default: return "";
  }
}

// Items, skins and heroes come singly and show just their name. The rest put the formatted amount
// in front, so 50 gems show the formatted 50 followed by "Gems".
std::string Reward::GetTitle() const {
  switch (rewardType) {
    case RewardType::Item:
    case RewardType::Skin:
    case RewardType::NewCharacter: return GetRewardName();
    default: return ConvertNumberToNiceNumber(rewardAmount) + " " + GetRewardName();
  }
}

// Does not check the balance itself, so it belongs after a failed CanAfford. Goals such as wins or
// steps, and token prices, show no notice.
void Reward::ShowCantAffordNotification() const {
  GameManager* gm = GetGameManager();
  if (!gm) return;
  if (costType != CostsType::Gold && costType != CostsType::Gems && costType != CostsType::BossPoints) return;
  NotificationRequest r{NotificationType::NotEnoughCurrency};
  r.cost = costType;
  gm->notices.ShowNotification(r);
}

}  // namespace hs
