/*
 * Reads the bundle catalogue from JSON, sells its entries through the checkout and pays their
 * rewards. A purchase obtains a receipt, raises the order counters, claims the rewards and then
 * flushes the save. A non-consumable bundle leaves an unlock flag in the save, and that flag
 * blocks both a second purchase and a second payment.
 */
#include "services/bundles.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/engine/log.h"

namespace hs {

namespace {
// Null without a game manager or save manager; the callers then treat a bundle as not unlocked and
// skip writing flags.
SaveManager* Save() {
  GameManager* gm = GameManager::gameManager;
  return gm ? gm->saveManager : nullptr;
}
}  // namespace

void IAPItem::ClaimReward() const {
  GameManager* gm = GameManager::gameManager;
  if (!gm) return;
  // Consumables are never owned, so they pay on every claim. For an unlocked non-consumable the
  // rewards are skipped, which makes a repeated claim harmless to the balance.
  const bool owned = AlreadyUnlocked();
  for (const BundleReward& r : rewards) {
    if (owned) continue;  // heroes and skins, given again each time, join with the rewards
    if (r.kind == "Gems") {
      // The conversion drops any fraction: 99.9 pays 99 gems.
      gm->AddGems(static_cast<int32_t>(r.amount));
    } else if (r.kind == "GoldDoubler") {
      if (!gm->goldenDevilItem.empty()) gm->saveManager->SaveData(gm->goldenDevilItem + "UnlockedGood", 1);
      gm->notices.MarkStale({Shown::Currency, Shown::Items});
    } else {
      Log().warn("bundle {}: the reward kind {} is not paid in this build", id, r.kind);
    }
  }
  if (!consumable) SetSaveString();
  gm->notices.MarkStale(Shown::Bundles);
}

bool IAPItem::AlreadyUnlocked() const {
  if (consumable) return false;
  const SaveManager* save = Save();
  return save && save->GetSaveData(UnlockKey()) == 1;
}

void IAPItem::SetSaveString() const {
  if (SaveManager* save = Save()) save->SaveData(UnlockKey(), 1);
}

void IAPItem::ResetSaveString() const {
  if (SaveManager* save = Save()) save->SaveData(UnlockKey(), 0);
}

// All or nothing: one bad entry empties the whole list and returns false. Reloading also
// invalidates pointers obtained earlier from Find.
bool BundleManager::Load(const std::filesystem::path& file) {
  bundles.clear();
  try {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot be opened");
    const nlohmann::json j = nlohmann::json::parse(in);
    for (const auto& e : j.at("bundles")) {
      IAPItem item;
      // The id and saveString are required and throw when absent; the optional fields fall back to
      // defaults. An entry that does not mention consumable can be bought repeatedly.
      item.id = e.at("id").get<std::string>();
      item.title = e.value("title", "");
      item.desc = e.value("desc", "");
      item.promotionalText = e.value("promotionalText", "");
      item.inAppid = e.value("inAppId", "");
      item.price = e.value("price", "");
      item.consumable = e.value("consumable", true);
      item.weeklyEvent = e.value("weeklyEvent", false);
      item.seasonal = e.value("seasonal", false);
      item.saveString = e.at("saveString").get<std::string>();
      for (const auto& r : e.value("rewards", nlohmann::json::array()))
        item.rewards.push_back({r.at("kind").get<std::string>(), r.value("amount", 0.0)});
      bundles.push_back(std::move(item));
    }
    return true;
  } catch (const std::exception& e) {
    Log().error("{}: the bundle catalogue is unreadable ({}); no bundle is on offer", file.string(), e.what());
    bundles.clear();
    return false;
  }
}

// Gives the first match in catalogue order, or null when the id is unknown.
const IAPItem* BundleManager::Find(const std::string& id) const {
  for (const IAPItem& b : bundles)
    if (b.id == id) return &b;
  return nullptr;
}

int32_t BundleManager::Orders(const IAPItem& item) const {
  const SaveManager* save = GetSaveManager();
  return save ? save->GetSaveData("IAP" + item.saveString + "Orders") : 0;
}

bool BundleManager::Purchase(const IAPItem& item) {
  SaveManager* save = GetSaveManager();
  if (!save || item.AlreadyUnlocked()) return false;
  const int32_t all = save->GetSaveData("IAPOrders");
  // The next order number is offered to the checkout but stored only after a receipt. With 4
  // orders saved it passes 5; if the checkout gives no receipt, 4 remains and the next attempt
  // uses 5 again.
  const auto receipt = checkout.Complete(item.inAppid, all + 1);
  if (!receipt) return false;
  save->SaveData("IAPOrders", all + 1);
  save->SaveData("IAP" + item.saveString + "Orders", Orders(item) + 1);
  save->SaveDataString("IAPLastOrder", receipt->orderId + " " + receipt->productId);
  item.ClaimReward();
  // Flushed last, so the counters, receipt and rewards are all in the save data by then.
  save->Flush();
  Log().info("store checkout (stand-in): order {} for {}", receipt->orderId, receipt->productId);
  return true;
}

// The two old flags are treated differently: DoubleGold claims its bundle with the rewards, while
// NewPlayerDeal only marks its bundle as unlocked and pays nothing. The old flags are not cleared
// here.
void BundleManager::ApplyLegacyFlags() {
  SaveManager* save = GetSaveManager();
  if (!save) return;
  if (save->GetSaveData("DoubleGold") == 1)
    if (const IAPItem* b = GoldenDevilIAP()) b->ClaimReward();
  if (save->GetSaveData("NewPlayerDeal") == 1)
    if (const IAPItem* b = NewPlayerDealIAP()) b->SetSaveString();
}

}  // namespace hs
