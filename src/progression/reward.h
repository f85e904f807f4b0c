// A reward: one configured offer, what the player gets (a kind and an amount or a target)
// and what it costs (a currency and an amount). Shop items, victory items, event tiers,
// seasonal rewards and chest contents all go through rewards. Some costs are paid (gold,
// gems, boss points); others are thresholds only compared (victories, distance, tokens).
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "combat/entity_types.h"
#include "core/game_class.h"
#include "core/notification.h"
#include "data/enum_names.h"
#include "progression/item.h"

namespace hs {

class Chest;
class PlayerEntity;

enum class RewardType : int32_t {
  None = 0, Gem = 1, Skull = 2, Heart = 3, Item = 4, Skin = 5, NewCharacter = 6, Gold = 7, EventTokens = 8, Chest = 9,
};

std::span<const EnumName<RewardType>> RewardTypeNames();
std::span<const EnumName<CostsType>> CostsTypeNames();
// "Buy?", "Win", "Reach" or "Claim?" by the currency.
std::string CostConfirmText(CostsType cost);

class Reward : public Cloneable<Reward, GameClass> {
 public:
  RewardType rewardType = RewardType::None;
  CostsType costType = CostsType::None;
  int32_t costAmount = 0;
  int32_t rarityValue = 0;              // draw weight inside a chest
  Item* rewardItem = nullptr;
  int32_t rewardAmount = 0;
  ItemSide rewardItemSide = ItemSide::Either;  // Either: the army in play
  EntityID rewardPlayerEntity = EntityID::None;  // the hero of a skin or new-character reward
  Chest* rewardChest = nullptr;
  int32_t rewardAltSkinNumber = 0;
  bool itemOfTheDay = false;            // buying marks the item of the day bought

  bool CanAfford() const;
  // costAmount; a gold price is always the saved item-of-the-day price of the army in play.
  double GetCost() const;
  // Pays and gives; false (and nothing happens) when owned or not affordable.
  bool GiveReward() const;
  // Item: unlocked for the reward's side; Skin: unlocked; false for every other kind.
  bool IsUnlocked() const;
  bool IsItemSideEvil() const;
  std::string GetPurchaseConfirmText() const { return CostConfirmText(costType); }
  std::string GetRewardName() const;
  std::string GetDesc() const;
  // The flat picture of the reward; empty for kinds without one.
  std::string GetRewardIcon() const;
  // Name shown in the claim dialog and reward widgets: the amount in short form, a space
  // and the name, except for items, skins and characters (the name alone).
  std::string GetTitle() const;
  // Gold, gems and boss points ask for the not-enough dialog of that currency.
  void ShowCantAffordNotification() const;
  // The hero of a skin or new-character reward; null while that hero is not on the road.
  PlayerEntity* GetRewardPlayer() const;
};

}  // namespace hs
