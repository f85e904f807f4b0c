// Items: owned per army, each feeding one bonus kind. A non-consumable (active or passive)
// is owned once, for good; a consumable (a potion) is held in a stock, and each use moves
// one unit into its power, which returns to 0 at every prestige reset. The item manager
// holds each army's list, the victory items, the four pools of the items of the day, and
// the boss-kill potions.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_class.h"
#include "data/enum_names.h"
#include "journey/bonus_id.h"

namespace hs {

class Reward;

enum class ItemID : int32_t {
  None = 0, GoldPotion = 1, DamagePotion = 2, CritPotion = 3, TapDamageCommon = 4, OfflineGoldCommon = 5,
  BossGoldRare = 6, CritDamageRare = 7, HeartTotem = 8, GirlPower = 9, ArcherTarget = 10, MidasTouchEpic = 11,
  SkullTotem = 12, GoblinBanner = 13, PoisonRare = 14, WarMask = 15, WinsFireball = 16, WinsOrcs = 17,
  WinsExtraHearts = 18, WinsSoulSplit = 19, WinsFarmers = 20, WinsDoom = 21, GoldCart = 30, Cauldron = 31,
  Pumpkin = 32, CandyCauldron = 33, HalloweenMask = 34, OddSkull = 35, DeathScissors = 36, OldRune = 37,
  PoisonJug = 38, Clover = 39, Torch = 40, WolfMask = 41, Meat = 42, XmasDrum = 43, XmasPoison = 44,
  XmasSantaHat = 45, XmasSnowBall = 46, Marshroom = 47, ValentinesPoem = 50, ValentinesChalice = 51,
  ValentinesTiara = 52,
};
enum class ItemType : int32_t { None = 0, Active = 1, Passive = 2, Consumable = 3 };
enum class ItemRarity : int32_t { None = 0, Common = 1, Rare = 2, Epic = 3 };
enum class ItemClass : int32_t { None = 0, Potion = 1, Trinket = 2 };
enum class ItemSide : int32_t { Either = 0, Evil = 1, Good = 2 };

std::span<const EnumName<ItemID>> ItemIDNames();
std::span<const EnumName<ItemType>> ItemTypeNames();
std::span<const EnumName<ItemRarity>> ItemRarityNames();
std::span<const EnumName<ItemClass>> ItemClassNames();
std::span<const EnumName<ItemSide>> ItemSideNames();
// The member name: the prefix of the item's saved keys ("GoldPotion" + "Quantity" + "Good").
std::string_view ItemName(ItemID id);

class Item : public Cloneable<Item, GameClass> {
 public:
  ItemID itemID = ItemID::None;
  ItemType itemType = ItemType::None;
  ItemRarity itemRarity = ItemRarity::None;
  ItemClass itemClass = ItemClass::None;
  bool affectsBoth = false;       // also feeds the other army's bonus table
  std::string itemName, itemDesc, itemIcon;
  BonusID bonusID = BonusID::None;
  double effectValue = 0;         // the bonus (per power level for a consumable)

  bool IsConsumable() const { return itemType == ItemType::Consumable; }
  bool IsUnlocked(bool evil) const;
  void Unlock(bool evil);
  // Consumables only; any other item reads 0 and ignores writes.
  int32_t GetItemQuantity(bool evil) const;
  void SetItemQuantity(int32_t n, bool evil);
  void AddItemQuantity(int32_t n, bool evil) { SetItemQuantity(GetItemQuantity(evil) + n, evil); }
  int32_t GetItemPower(bool evil) const;
  void SetItemPower(int32_t n, bool evil);
  void AddItemPower(int32_t n, bool evil) { SetItemPower(GetItemPower(evil) + n, evil); }
  // A consumable while it has stock, any other item while unlocked.
  bool IsOwned(bool evil) const;

  // Buys the item for side `side` (true = Evil): nothing when already unlocked; a
  // consumable gains one in stock, anything else is unlocked. An item of the day marks
  // its slot bought for the army in play.
  void Purchase(bool purchaseItemOfTheDay, bool side);
  // For the army in play: a consumable in stock moves one unit into its power.
  void UseItem();
  // What this item adds to the bonus table of army `isSideEvil`, the item belonging to
  // army `isItemEvil`.
  double GetBonusAmount(bool isSideEvil, bool isItemEvil) const;
  double GetItemPowerBonus(bool evil) const { return effectValue * GetItemPower(evil); }
  void Reset(bool evil) { SetItemPower(0, evil); }

  std::string GetRarityText() const;
  std::string GetActiveText() const;
  ItemRarity GetItemRarity() const { return itemRarity; }
  const std::string& GetDesc() const { return itemDesc; }
  double GetEffectValue() const { return effectValue; }

 private:
  std::string Key(const char* word, bool evil) const;
  void Changed();
  void MarkShown() const;
};

class ItemManager : public Cloneable<ItemManager, GameClass> {
 public:
  std::vector<Reward*> rewardItems;  // one offer per item sold or won
  std::vector<Item*> goodAllItems, evilAllItems;            // display order
  std::vector<Item*> goodPrestigeItems, evilPrestigeItems;  // victory items, in offer order
  std::vector<Item*> goodItemsOfTheDay, goodPotionsOfTheDay, evilItemsOfTheDay, evilPotionsOfTheDay;
  Item* goodBossKillItem = nullptr;
  Item* evilBossKillItem = nullptr;

  static constexpr int32_t kRefreshCost = 25;

  void Initialize() {}
  Item* FindItemById(ItemID id) const;
  // The `number`th owned item of the army in play (list order), or none.
  Item* GetItemByOrder(int32_t number) const;
  // Owned items of the army in play among its list's entries but the last.
  int32_t GetAcitveItemNumber() const;
  void CalculateBonuses(bool evil);
  // The prestige reset: every power of both armies back to 0.
  void Reset();
  // The daily refresh: new items of the day, and both shops pulse again.
  void Refresh();
  void StartRefreshItemOfTheDay();
  void ConfirmRefreshItemOfTheDay();
  void RefreshItemOfTheDay();
  // No slot holds an item although there are pools to draw from (a save made before the
  // shop existed): the items of the day are still to be drawn.
  bool ItemsOfTheDayMissing() const;

  // Slots: "GoodItem", "GoodPotion", "EvilItem", "EvilPotion".
  ItemID GetItemOfTheDay(std::string_view slot) const;
  void SaveSpecificItemOfTheDay(std::string_view slot, ItemID itemID);
  // The reward of the army in play's potion slot or item slot.
  Reward* GetRewardOfTheDay(bool potion) const;
  Reward* FindRewardById(ItemID id) const;
  bool ItemOfTheDayBought(bool potion) const;
  void ButItemOfTheDay(bool potion);
  void ResetItemOfTheDay(bool potion);
  double GetItemOfTheDayGoldCost(bool evil) const;
  void SetItemOfTheDayGoldCost(bool evil);

  Item* GetNextPrestigeItem() const;
  void PurchaseNextPrestigeItem();
  Item* GetBossKillItem() const;
  static int32_t GetRarityValue(ItemRarity rarity);
  // The weighted draw: r from [0, total weight); none from an empty pool.
  Item* FindARandomItem(const std::vector<Item*>& pool) const;
  // The same draw with a given r (tests pin the walk through the weights).
  static Item* PickByWeight(const std::vector<Item*>& pool, int32_t r);

 private:
  void DecideNewItemOfTheDay();
  std::string GetItemOfTheDayName(bool potion, bool evil) const;
  const std::vector<Item*>& AllItems(bool evil) const { return evil ? evilAllItems : goodAllItems; }
};

}  // namespace hs
