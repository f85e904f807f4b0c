// Bundles: named sets of rewards a player could buy. The catalogue is data/bundles.json.
// A purchase goes through the store-checkout stand-in; its record (the order count per
// bundle, and the owned mark of a non-consumable one) is kept in the save.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_class.h"
#include "platform/outside/store_checkout.h"

namespace hs {

// The kinds of bundle (not used by the rules).
enum class MTXBundles : int32_t {
  None = 0, doubleGoldID = 1, smallGemsID = 2, mediumGemsID = 3, largeGemsID = 4, hugeGemsID = 5,
  newPlayerID = 6, seasonalID = 7, eventID = 8,
};

// One reward of a bundle. Gems and the gold doubler are paid here; heroes, skins and items
// join with the game's rewards.
struct BundleReward {
  std::string kind;  // "Gems", "GoldDoubler"
  double amount = 0;
};

class IAPItem {
 public:
  std::string id, title, desc, promotionalText, inAppid, price;
  bool consumable = true;   // can be had any number of times
  bool weeklyEvent = false; // stands for the active weekly event's bundle
  bool seasonal = false;
  std::vector<BundleReward> rewards;
  std::string saveString;

  // Gives the rewards (each non-repeatable one only while the bundle is not owned yet),
  // then marks a non-consumable bundle owned.
  void ClaimReward() const;
  // A consumable bundle is never owned; otherwise "IAP" + saveString + "Unlocked" is 1.
  bool AlreadyUnlocked() const;
  void SetSaveString() const;
  void ResetSaveString() const;
  // The bundle shown for this entry (the active weekly event's for a weekly-event entry).
  const IAPItem* GetIAPItem() const { return this; }
  void SetAmazonPrice(std::string text) { amazonPrice_ = std::move(text); }
  const std::string& GetAmazonPrice() const { return amazonPrice_; }
  std::string UnlockKey() const { return "IAP" + saveString + "Unlocked"; }

 private:
  std::string amazonPrice_;
};

class BundleManager : public Cloneable<BundleManager, GameClass> {
 public:
  std::vector<IAPItem> bundles;
  StoreCheckout checkout;

  // Reads the catalogue; a damaged file is logged and leaves it empty.
  bool Load(const std::filesystem::path& file);
  const IAPItem* Find(const std::string& id) const;
  const IAPItem* GoldenDevilIAP() const { return Find("doubleGold"); }
  const IAPItem* NewPlayerDealIAP() const { return Find("newPlayer"); }

  // The checkout stand-in's confirm: records the order and claims the bundle. False (and
  // nothing given) when the bundle is owned already or the checkout failed.
  bool Purchase(const IAPItem& item);
  int32_t Orders(const IAPItem& item) const;
  // Start-up compatibility: an older double-gold purchase claims the gold-doubling bundle;
  // an older new-player purchase marks its bundle owned.
  void ApplyLegacyFlags();
};

}  // namespace hs
