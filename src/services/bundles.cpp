/*
 * Builds the bundle catalogue, decides what is on offer, and turns a completed checkout into
 * rewards. Build fills a vector whose elements are then handed out as pointers, also to the weekly
 * events. The weekly entry is only a placeholder: GetIAPItem swaps it for the running event's own
 * bundle, and both OnOffer and Purchase depend on that. Ownership of bundles that are not
 * consumable is a flag in the save, set by ClaimReward and read by AlreadyUnlocked.
 */
#include "services/bundles.h"

#include "core/game_manager.h"
#include "core/save_manager.h"
#include "data/bundle_content.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "progression/chest.h"
#include "progression/item_setup.h"
#include "progression/reward.h"
#include "progression/weekly_event.h"
#include "combat/entity_manager.h"
#include "journey/level_manager.h"

namespace hs {

namespace {
// Null before the game or its save exists; the callers then read a bundle as not unlocked and skip
// their writes.
SaveManager* Save() {
  GameManager* gm = GameManager::gameManager;
  return gm ? gm->saveManager : nullptr;
}
}  // namespace

void IAPItem::ClaimReward() const {
  GameManager* gm = GameManager::gameManager;
  if (!gm) return;
  // Read before anything is given, because the end of this method sets the same flag. A repeated
  // claim of an owned bundle therefore gives only its heroes and looks, while a consumable one is
  // never owned and pays in full each time.
  const bool owned = AlreadyUnlocked();
  bool lineUp = false;
  for (const Reward* r : rewards) {
    if (!r) continue;
    if (r->rewardType == RewardType::Skin || r->rewardType == RewardType::NewCharacter) {
      // A hero or a look is given again each time; the line-up then shows it.
      r->GiveReward();
      lineUp = true;
      continue;
    }
    if (!owned) r->GiveReward();
  }
  // Done once after the loop, so several new heroes cause one rebuild; during a battle the line-up
  // is left alone.
  if (lineUp && gm->entityManager && !(gm->levelManager && gm->levelManager->IsInBattleMode()))
    gm->entityManager->ResetPlayers();
  if (!consumable) SetSaveString();
  gm->notices.MarkStale({Shown::Bundles, Shown::Currency, Shown::Items, Shown::Rewards});
}

const IAPItem* IAPItem::GetIAPItem() const {
  if (!weeklyEvent) return this;
  const GameManager* gm = GameManager::gameManager;
  const WeeklyEventManager* events = gm ? gm->weeklyEventManager : nullptr;
  const WeeklyEvent* e = events ? events->GetActiveWeeklyEvent() : nullptr;
  const IAPItem* own = e ? e->iapItem : nullptr;
  // Refuses a bundle that is itself a weekly placeholder, so the result is either null or a real
  // bundle and needs no second lookup.
  return own && !own->weeklyEvent ? own : nullptr;
}

bool IAPItem::AlreadyUnlocked() const {
  if (consumable) return false;
  const SaveManager* save = Save();
  return save && save->GetSaveData(UnlockKey()) == 1;
}

void IAPItem::SetSaveString() const {
  if (SaveManager* save = Save()) save->SaveData(UnlockKey(), 1);
}

// AlreadyUnlocked accepts only 1, so after this the bundle can be bought again and pays all its
// rewards.
void IAPItem::ResetSaveString() const {
  if (SaveManager* save = Save()) save->SaveData(UnlockKey(), 0);
}

void BundleManager::Build(Scene& scene, const BundleContent& content, const ItemManager& items, Chest* seasonalChest) {
  // Ends the life of all items handed out before, so pointers from an earlier Build must be looked
  // up again.
  bundles.clear();
  bundles.reserve(content.bundles.size());  // the weekly events keep pointers into it
  GameObject* parent = scene.CreateObject("Bundles");
  for (const BundleRecord& rec : content.bundles) {
    IAPItem item;
    item.id = rec.id;
    item.title = rec.title;
    item.desc = rec.desc;
    item.promotionalText = rec.promotionalText;
    item.inAppid = rec.inAppId;
    item.price = rec.price;
    item.consumable = rec.consumable;
    item.weeklyEvent = rec.weeklyEvent;
    item.seasonal = rec.seasonal;
    item.saveString = rec.saveString;
    GameObject* o = scene.CreateObject(rec.id, parent);
    for (size_t i = 0; i < rec.rewards.size(); ++i) {
      // Object names count from 1: the reward at index 0 becomes "Reward1".
      Reward* r = BuildReward(scene, o, "Reward" + std::to_string(i + 1), rec.rewards[i], items);
      // Chest rewards do not get a chest of their own; they all point to the one passed in, which
      // must outlive the catalogue.
      if (r->rewardType == RewardType::Chest) r->rewardChest = seasonalChest;
      item.rewards.push_back(r);
    }
    bundles.push_back(std::move(item));
  }
}

const IAPItem* BundleManager::WeeklyEventIAP() const {
  for (const IAPItem& b : bundles)
    if (b.weeklyEvent) return &b;
  return nullptr;
}

const IAPItem* BundleManager::SeasonalIAP() const {
  for (const IAPItem& b : bundles)
    if (b.seasonal) return &b;
  return nullptr;
}

// Owned bundles stay in the list, as refusing them is left to Purchase. The pointers hold until
// the next Build.
std::vector<const IAPItem*> BundleManager::OnOffer() const {
  const GameManager* gm = GetGameManager();
  const WeeklyEventManager* events = gm ? gm->weeklyEventManager : nullptr;
  // Compares addresses, not ids, so it works only while the events point into this same vector.
  auto eventsOwn = [events](const IAPItem& b) {
    if (events)
      for (const WeeklyEvent* e : events->weeklyEvents)
        if (e->iapItem == &b) return true;
    return false;
  };
  std::vector<const IAPItem*> out;
  for (const IAPItem& b : bundles) {
    if (b.seasonal && !(gm && gm->IsSeasonalEventActive())) continue;
    // The weekly entry disappears when no event runs or the running one has no bundle of its own.
    if (b.weeklyEvent && !b.GetIAPItem()) continue;
    if (eventsOwn(b)) continue;  // an event's own bundle is on offer through the weekly entry
    out.push_back(&b);
  }
  return out;
}

const IAPItem* BundleManager::Find(const std::string& id) const {
  for (const IAPItem& b : bundles)
    if (b.id == id) return &b;
  return nullptr;
}

int32_t BundleManager::Orders(const IAPItem& item) const {
  const SaveManager* save = GetSaveManager();
  // The bundle's text sits in the middle of the key: a saveString of "X" gives "IAPXOrders".
  return save ? save->GetSaveData("IAP" + item.saveString + "Orders") : 0;
}

bool BundleManager::Purchase(const IAPItem& entry) {
  SaveManager* save = GetSaveManager();
  GameManager* gm = GetGameManager();
  // Everything from here on uses the resolved bundle, so checks, product id and order count belong
  // to what the player really gets.
  const IAPItem* item = entry.GetIAPItem();
  if (!save || !gm || !item || item->AlreadyUnlocked()) return false;
  const int32_t all = save->GetSaveData("IAPOrders");
  // The order number is one above the saved total, which is raised only once a receipt exists.
  // With 7 saved, a failed checkout leaves 7 and the next try is again order 8.
  const auto receipt = checkout.Complete(item->inAppid, all + 1);
  if (!receipt) return false;
  save->SaveData("IAPOrders", all + 1);
  save->SaveData("IAP" + item->saveString + "Orders", Orders(*item) + 1);
  save->SaveDataString("IAPLastOrder", receipt->orderId + " " + receipt->productId);
  // Asks the entry, not the resolved item, because a resolved item never carries the weekly flag.
  if (entry.weeklyEvent) {
    if (WeeklyEventManager* events = GetWeeklyEventManager()) events->BuyWeeklyEventPackage();
  } else if (item->seasonal) {
    gm->BuySeasonalPackage();
  } else {
    item->ClaimReward();
  }
  // Comes last, so order counts and rewards are written out together.
  save->Flush();
  Log().info("store checkout (stand-in): order {} for {}", receipt->orderId, receipt->productId);
  return true;
}

// Carries old save flags over to bundles. The first is not cleared, so each call claims again, and
// the ownership flag keeps that from repeating anything but heroes and looks. The second only
// marks its bundle as owned and gives no rewards.
void BundleManager::ApplyLegacyFlags() {
  SaveManager* save = GetSaveManager();
  if (!save) return;
  if (save->GetSaveData("DoubleGold") == 1)
    if (const IAPItem* b = GoldenDevilIAP()) b->ClaimReward();
  if (save->GetSaveData("NewPlayerDeal") == 1)
    if (const IAPItem* b = NewPlayerDealIAP()) b->SetSaveString();
}

}  // namespace hs
