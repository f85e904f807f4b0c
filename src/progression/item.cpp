/*
 * Keeps item ownership, potion stocks and the items of the day as numbers in the save data, under
 * keys put together from names. Item objects hold just the authored description, so each question
 * about ownership or power reads the save again. Buying or using an item writes the save first and
 * then asks the bonus manager to recalculate, which needs the new values in place. The item
 * manager draws the daily offers by rarity weight, stores them per slot, and finds the matching
 * reward when asked.
 */
#include "progression/item.h"

#include <array>

#include "core/game_manager.h"
#include "core/save_manager.h"
#include "journey/bonus_manager.h"
#include "journey/level_manager.h"
#include "journey/location.h"
#include "platform/engine/random.h"
#include "progression/reward.h"

namespace hs {

namespace {

// These names are part of the saved keys, so renaming one cuts the item off from what players have
// saved. A new id needs a row here and a larger array size; surplus rows do not compile.
constexpr std::array<EnumName<ItemID>, 43> kItemIDs{{
    {ItemID::None, "None"}, {ItemID::GoldPotion, "GoldPotion"}, {ItemID::DamagePotion, "DamagePotion"},
    {ItemID::CritPotion, "CritPotion"}, {ItemID::TapDamageCommon, "TapDamageCommon"},
    {ItemID::OfflineGoldCommon, "OfflineGoldCommon"}, {ItemID::BossGoldRare, "BossGoldRare"},
    {ItemID::CritDamageRare, "CritDamageRare"}, {ItemID::HeartTotem, "HeartTotem"}, {ItemID::GirlPower, "GirlPower"},
    {ItemID::ArcherTarget, "ArcherTarget"}, {ItemID::MidasTouchEpic, "MidasTouchEpic"},
    {ItemID::SkullTotem, "SkullTotem"}, {ItemID::GoblinBanner, "GoblinBanner"}, {ItemID::PoisonRare, "PoisonRare"},
    {ItemID::WarMask, "WarMask"}, {ItemID::WinsFireball, "WinsFireball"}, {ItemID::WinsOrcs, "WinsOrcs"},
    {ItemID::WinsExtraHearts, "WinsExtraHearts"}, {ItemID::WinsSoulSplit, "WinsSoulSplit"},
    {ItemID::WinsFarmers, "WinsFarmers"}, {ItemID::WinsDoom, "WinsDoom"}, {ItemID::GoldCart, "GoldCart"},
    {ItemID::Cauldron, "Cauldron"}, {ItemID::Pumpkin, "Pumpkin"}, {ItemID::CandyCauldron, "CandyCauldron"},
    {ItemID::HalloweenMask, "HalloweenMask"}, {ItemID::OddSkull, "OddSkull"}, {ItemID::DeathScissors, "DeathScissors"},
    {ItemID::OldRune, "OldRune"}, {ItemID::PoisonJug, "PoisonJug"}, {ItemID::Clover, "Clover"},
    {ItemID::Torch, "Torch"}, {ItemID::WolfMask, "WolfMask"}, {ItemID::Meat, "Meat"}, {ItemID::XmasDrum, "XmasDrum"},
    {ItemID::XmasPoison, "XmasPoison"}, {ItemID::XmasSantaHat, "XmasSantaHat"},
    {ItemID::XmasSnowBall, "XmasSnowBall"}, {ItemID::Marshroom, "Marshroom"},
    {ItemID::ValentinesPoem, "ValentinesPoem"}, {ItemID::ValentinesChalice, "ValentinesChalice"},
    {ItemID::ValentinesTiara, "ValentinesTiara"},
}};
constexpr std::array<EnumName<ItemType>, 4> kTypes{
    {{ItemType::None, "None"}, {ItemType::Active, "Active"}, {ItemType::Passive, "Passive"}, {ItemType::Consumable, "Consumable"}}};
constexpr std::array<EnumName<ItemRarity>, 4> kRarities{
    {{ItemRarity::None, "None"}, {ItemRarity::Common, "Common"}, {ItemRarity::Rare, "Rare"}, {ItemRarity::Epic, "Epic"}}};
constexpr std::array<EnumName<ItemClass>, 3> kClasses{
    {{ItemClass::None, "None"}, {ItemClass::Potion, "Potion"}, {ItemClass::Trinket, "Trinket"}}};
constexpr std::array<EnumName<ItemSide>, 3> kSides{
    {{ItemSide::Either, "Either"}, {ItemSide::Evil, "Evil"}, {ItemSide::Good, "Good"}}};

}  // namespace

std::span<const EnumName<ItemID>> ItemIDNames() { return kItemIDs; }
std::span<const EnumName<ItemType>> ItemTypeNames() { return kTypes; }
std::span<const EnumName<ItemRarity>> ItemRarityNames() { return kRarities; }
std::span<const EnumName<ItemClass>> ItemClassNames() { return kClasses; }
std::span<const EnumName<ItemSide>> ItemSideNames() { return kSides; }
std::string_view ItemName(ItemID id) { return NameIn<ItemID>(kItemIDs, id); }

// --- Item -----------------------------------------------------------------------------------

std::string Item::Key(const char* word, bool evil) const {
  // HeartTotem unlocked for the evil army is kept under "HeartTotemUnlockedEvil". The object
  // itself is not part of the key, so two Item objects with the same id share their saved state.
  return std::string(ItemName(itemID)) + word + (evil ? "Evil" : "Good");
}

bool Item::IsUnlocked(bool evil) const { return GetSaveManager()->GetSaveData(Key("Unlocked", evil)) == 1; }
void Item::Unlock(bool evil) {
  GetSaveManager()->SaveData(Key("Unlocked", evil), 1);
  MarkShown();
}

// Marks the item display stale without touching bonuses; Changed is the one that also recalculates
// them.
void Item::MarkShown() const {
  if (GameManager* gm = GetGameManager()) gm->notices.MarkStale(Shown::Items);
}

int32_t Item::GetItemQuantity(bool evil) const {
  return IsConsumable() ? GetSaveManager()->GetSaveData(Key("Quantity", evil)) : 0;
}
// Stores n as given, with no lower bound, so a caller that takes from the stock checks it first,
// as UseItem does.
void Item::SetItemQuantity(int32_t n, bool evil) {
  if (!IsConsumable()) return;
  GetSaveManager()->SaveData(Key("Quantity", evil), n);
  MarkShown();
}
int32_t Item::GetItemPower(bool evil) const {
  return IsConsumable() ? GetSaveManager()->GetSaveData(Key("Power", evil)) : 0;
}
void Item::SetItemPower(int32_t n, bool evil) {
  if (!IsConsumable()) return;
  GetSaveManager()->SaveData(Key("Power", evil), n);
  MarkShown();
}

bool Item::IsOwned(bool evil) const { return IsConsumable() ? GetItemQuantity(evil) > 0 : IsUnlocked(evil); }

void Item::Changed() {
  GameManager* gm = GetGameManager();
  if (!gm) return;
  gm->notices.MarkStale({Shown::Items, Shown::Rewards});
  // Recalculates from the saved values, so callers write their changes before coming here.
  if (gm->bonusManager) gm->bonusManager->CalculateBonuses();
}

void Item::Purchase(bool purchaseItemOfTheDay, bool side) {
  // Stops a second purchase of a permanent item. Buying a consumable writes its quantity and not
  // this flag, so potions can be bought again and again.
  if (IsUnlocked(side)) return;
  if (IsConsumable()) AddItemQuantity(1, side);
  else Unlock(side);
  if (purchaseItemOfTheDay)
    if (ItemManager* items = GetItemManager()) items->ButItemOfTheDay(itemClass == ItemClass::Potion);
  Changed();
}

void Item::UseItem() {
  const bool evil = InVillainMode();
  // The stock check keeps the quantity from going below 0. With 3 in stock and power 1, a use
  // leaves 2 in stock and power 2.
  if (!IsConsumable() || GetItemQuantity(evil) <= 0) return;
  AddItemPower(1, evil);
  AddItemQuantity(-1, evil);
  Changed();
}

double Item::GetBonusAmount(bool isSideEvil, bool isItemEvil) const {
  // An item feeds the other army's table only when affectsBoth is set. A consumable then reads the
  // power of the army whose table is being filled, while any other item reads the unlock of the
  // army it belongs to: a good passive worth 0.5, unlocked for good, gives 0.5 to both tables.
  if (isSideEvil != isItemEvil && !affectsBoth) return 0;
  if (IsConsumable()) return effectValue * GetItemPower(isSideEvil);
  return IsUnlocked(isItemEvil) ? effectValue : 0.0;
}

std::string Item::GetRarityText() const {
  switch (itemRarity) {
    case ItemRarity::Common: return "<color=#10CDFFFF>Common</color>";
    case ItemRarity::Rare: return "<color=#FF0000FF>Rare</color>";
    case ItemRarity::Epic: return "<color=#DD00F5FF>Epic</color>";
    default: return "";
  }
}

std::string Item::GetActiveText() const {
  switch (itemType) {
    case ItemType::Active: return "Activate";
    case ItemType::Passive: return "Passive";
    case ItemType::Consumable: return "Consume";
    default: return "";
  }
}

// --- ItemManager ----------------------------------------------------------------------------

Item* ItemManager::FindItemById(ItemID id) const {
  // Searches the list of the army in play, so an id found only in the other army's list gives
  // null.
  for (Item* i : AllItems(InVillainMode()))
    if (i->itemID == id) return i;
  return nullptr;
}

Item* ItemManager::GetItemByOrder(int32_t number) const {
  const bool evil = InVillainMode();
  int32_t k = 0;
  // The && stops before k++ for items not owned, so k counts owned ones from 0. If the first and
  // third entries are owned, number 1 gives the third.
  for (Item* i : AllItems(evil))
    if (i->IsOwned(evil) && k++ == number) return i;
  return nullptr;
}

int32_t ItemManager::GetAcitveItemNumber() const {
  const bool evil = InVillainMode();
  const auto& list = AllItems(evil);
  int32_t n = 0;
  // Written as k + 1 < size because size() - 1 would wrap to a huge value on an empty list.
  for (size_t k = 0; k + 1 < list.size(); ++k)
    if (list[k]->IsOwned(evil)) ++n;
  return n;
}

void ItemManager::CalculateBonuses(bool evil) {
  GameManager* gm = GetGameManager();
  if (!gm || !gm->bonusManager) return;
  // Walks both armies' lists, since an item of the other army may count through affectsBoth.
  // Nothing is cleared here; the amounts are handed over as increases.
  for (bool itemEvil : {false, true})
    for (Item* i : AllItems(itemEvil)) {
      if (i->bonusID == BonusID::None) continue;
      const double amount = i->GetBonusAmount(evil, itemEvil);
      if (amount != 0) gm->bonusManager->IncreaseBonusAmount(i->bonusID, amount, evil);
    }
}

// Stocks and unlocks stay as they are. Bonuses are not recalculated here, so totals computed
// earlier do not yet reflect the lost powers.
void ItemManager::Reset() {
  for (Item* i : goodAllItems) i->Reset(false);
  for (Item* i : evilAllItems) i->Reset(true);
  if (GameManager* gm = GetGameManager()) gm->notices.MarkStale(Shown::Items);
}

void ItemManager::Refresh() {
  RefreshItemOfTheDay();
  if (LevelManager* level = GetLevelManager())
    for (LocationID shop : {LocationID::GoodShop, LocationID::EvilShop})
      if (Location* l = level->FindLocationById(shop)) l->UnPressLocation();
}

// Opens the notification without charging anything; the gems are taken in
// ConfirmRefreshItemOfTheDay.
void ItemManager::StartRefreshItemOfTheDay() {
  if (GameManager* gm = GetGameManager()) gm->notices.ShowNotification(NotificationType::RefreshItemShop);
}

void ItemManager::ConfirmRefreshItemOfTheDay() {
  GameManager* gm = GetGameManager();
  if (!gm) return;
  // Exactly 25 gems is enough and leaves 0; with 24 the player gets the notice and the current
  // items stay.
  if (gm->GetGems() < kRefreshCost) {
    NotificationRequest r{NotificationType::NotEnoughCurrency};
    r.cost = CostsType::Gems;
    gm->notices.ShowNotification(r);
    return;
  }
  gm->AddGems(-kRefreshCost);
  RefreshItemOfTheDay();
}

void ItemManager::RefreshItemOfTheDay() {
  DecideNewItemOfTheDay();
  SaveManager* save = GetSaveManager();
  // The bought flags belong to slots, not items, so a flag left at 1 would show the newly drawn
  // item as already bought.
  for (bool evil : {false, true})
    for (bool potion : {false, true}) save->SaveData(GetItemOfTheDayName(potion, evil), 0);
  // Prices are worked out once for each army and saved, so they hold until the next refresh.
  SetItemOfTheDayGoldCost(true);
  SetItemOfTheDayGoldCost(false);
  if (GameManager* gm = GetGameManager()) gm->notices.MarkStale({Shown::Items, Shown::Rewards});
}

bool ItemManager::ItemsOfTheDayMissing() const {
  const bool pools = !goodItemsOfTheDay.empty() || !goodPotionsOfTheDay.empty() || !evilItemsOfTheDay.empty() ||
                     !evilPotionsOfTheDay.empty();
  if (!pools) return false;
  // A single filled slot is enough to answer false, even if the other three hold None.
  for (const char* slot : {"GoodItem", "GoodPotion", "EvilItem", "EvilPotion"})
    if (GetItemOfTheDay(slot) != ItemID::None) return false;
  return true;
}

void ItemManager::DecideNewItemOfTheDay() {
  // The slot names form saved keys and must match the ones GetRewardOfTheDay puts together, such
  // as "Evil" + "Potion".
  const std::pair<const char*, const std::vector<Item*>*> slots[] = {{"GoodItem", &goodItemsOfTheDay},
                                                                      {"GoodPotion", &goodPotionsOfTheDay},
                                                                      {"EvilItem", &evilItemsOfTheDay},
                                                                      {"EvilPotion", &evilPotionsOfTheDay}};
  for (const auto& [slot, pool] : slots) {
    Item* drawn = FindARandomItem(*pool);
    // An empty pool writes None over the slot's former item, so no offer from an earlier draw
    // stays behind.
    SaveSpecificItemOfTheDay(slot, drawn ? drawn->itemID : ItemID::None);
  }
}

// Weights for the draw, not percentages: common and unset rarities count 5, rare 3 and epic 1.
int32_t ItemManager::GetRarityValue(ItemRarity rarity) {
  switch (rarity) {
    case ItemRarity::Rare: return 3;
    case ItemRarity::Epic: return 1;
    default: return 5;
  }
}

// Adds up the weights until the sum passes r. For a common, a rare and an epic item the total is
// 9: r 0 to 4 gives the common, 5 to 7 the rare and 8 the epic. An r at or above the total gives
// null.
Item* ItemManager::PickByWeight(const std::vector<Item*>& pool, int32_t r) {
  int32_t sum = 0;
  for (Item* i : pool) {
    sum += GetRarityValue(i->itemRarity);
    if (r < sum) return i;
  }
  return nullptr;
}

Item* ItemManager::FindARandomItem(const std::vector<Item*>& pool) const {
  if (pool.empty()) return nullptr;
  int32_t total = 0;
  for (Item* i : pool) total += GetRarityValue(i->itemRarity);
  // The upper bound is exclusive, so r stays below the total and the walk finds an item.
  return PickByWeight(pool, random().Range(0, total));
}

ItemID ItemManager::GetItemOfTheDay(std::string_view slot) const {
  return static_cast<ItemID>(GetSaveManager()->GetSaveData("ItemOfTheDay" + std::string(slot)));
}

void ItemManager::SaveSpecificItemOfTheDay(std::string_view slot, ItemID itemID) {
  // The id is saved as its number, so existing ItemID values must not be renumbered.
  GetSaveManager()->SaveData("ItemOfTheDay" + std::string(slot), static_cast<int32_t>(itemID));
}

Reward* ItemManager::GetRewardOfTheDay(bool potion) const {
  const std::string slot = std::string(InVillainMode() ? "Evil" : "Good") + (potion ? "Potion" : "Item");
  const ItemID id = GetItemOfTheDay(slot);
  // Null can mean an empty slot or an item with no reward built for it, so callers have to check.
  return id == ItemID::None ? nullptr : FindRewardById(id);
}

Reward* ItemManager::FindRewardById(ItemID id) const {
  for (Reward* r : rewardItems)
    if (r->rewardItem && r->rewardItem->itemID == id) return r;
  return nullptr;
}

std::string ItemManager::GetItemOfTheDayName(bool potion, bool evil) const {
  // The word "Bought" keeps these keys apart from the slot's own: "ItemOfTheDayBoughtGoodItem"
  // against "ItemOfTheDayGoodItem".
  return std::string("ItemOfTheDayBought") + (evil ? "Evil" : "Good") + (potion ? "Potion" : "Item");
}

bool ItemManager::ItemOfTheDayBought(bool potion) const {
  return GetSaveManager()->GetSaveData(GetItemOfTheDayName(potion, InVillainMode())) == 1;
}
void ItemManager::ButItemOfTheDay(bool potion) {
  GetSaveManager()->SaveData(GetItemOfTheDayName(potion, InVillainMode()), 1);
  if (GameManager* gm = GetGameManager()) gm->notices.MarkStale(Shown::Items);
}
void ItemManager::ResetItemOfTheDay(bool potion) {
  GetSaveManager()->SaveData(GetItemOfTheDayName(potion, InVillainMode()), 0);
  if (GameManager* gm = GetGameManager()) gm->notices.MarkStale(Shown::Items);
}

double ItemManager::GetItemOfTheDayGoldCost(bool evil) const {
  return GetSaveManager()->GetSaveDataDouble(std::string("ItemOfTheDayGoldCost") + (evil ? "Evil" : "Good"));
}

void ItemManager::SetItemOfTheDayGoldCost(bool evil) {
  if (GameManager* gm = GetGameManager())
    GetSaveManager()->SaveDataDouble(std::string("ItemOfTheDayGoldCost") + (evil ? "Evil" : "Good"),
                                     gm->CalculateItemOfTheDayPrice(evil));
}

Item* ItemManager::GetNextPrestigeItem() const {
  const bool evil = InVillainMode();
  // The list order decides the offer: the first item not yet owned comes next, and null means all
  // are owned.
  for (Item* i : evil ? evilPrestigeItems : goodPrestigeItems)
    if (!i->IsOwned(evil)) return i;
  return nullptr;
}

// Shows the claim notification and grants nothing itself, so the same item is offered again until
// it is owned.
void ItemManager::PurchaseNextPrestigeItem() {
  Item* next = GetNextPrestigeItem();
  GameManager* gm = GetGameManager();
  if (!next || !gm) return;
  NotificationRequest r{NotificationType::ClaimReward};
  r.reward = FindRewardById(next->itemID);
  if (r.reward) gm->notices.ShowNotification(r);
}

Item* ItemManager::GetBossKillItem() const { return InVillainMode() ? evilBossKillItem : goodBossKillItem; }

}  // namespace hs
