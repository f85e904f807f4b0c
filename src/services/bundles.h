// Bundles: named sets of rewards a player could buy. The catalogue is data/bundles.json.
// A purchase goes through the store-checkout stand-in; its record (the order count per
// bundle, and the owned mark of a non-consumable one) is kept in the save. One entry stands
// for the running weekly event's own bundle; one is the seasonal bundle.
#pragma once
#include <cstdint>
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

class Reward;
class Scene;
class ItemManager;
class Chest;
struct BundleContent;

class IAPItem {
 public:
  std::string id, title, desc, promotionalText, inAppid, price;
  bool consumable = true;   // can be had any number of times
  bool weeklyEvent = false; // stands for the active weekly event's bundle
  bool seasonal = false;
  std::vector<Reward*> rewards;  // free rewards, given in order
  std::string saveString;

  // Gives the rewards in order: a hero or a look every time (the line-up is then built
  // again to show it), anything else only while the bundle is not owned yet; then marks
  // a non-consumable bundle owned.
  void ClaimReward() const;
  // A consumable bundle is never owned; otherwise "IAP" + saveString + "Unlocked" is 1.
  bool AlreadyUnlocked() const;
  void SetSaveString() const;
  void ResetSaveString() const;
  // The bundle shown and sold for this entry: itself, or for the weekly-event entry the
  // running weekly event's bundle (none while no event runs or it has none).
  const IAPItem* GetIAPItem() const;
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

  // Makes the catalogue's bundles, their rewards as scene objects under "Bundles" (chests
  // given are seasonal chests).
  void Build(Scene& scene, const BundleContent& content, const ItemManager& items, Chest* seasonalChest);
  const IAPItem* Find(const std::string& id) const;
  const IAPItem* GoldenDevilIAP() const { return Find("doubleGold"); }
  const IAPItem* NewPlayerDealIAP() const { return Find("newPlayer"); }
  const IAPItem* WeeklyEventIAP() const;
  const IAPItem* SeasonalIAP() const;
  // The entries the bundle screen offers now: the seasonal bundle only while the build has
  // a seasonal event, the weekly-event entry only while it stands for a bundle, and the
  // events' own bundles only through that entry.
  std::vector<const IAPItem*> OnOffer() const;

  // The checkout stand-in's confirm for an entry: records the order of the bundle it stands
  // for and claims that bundle (the weekly one through the weekly event's package, the
  // seasonal one through the game's seasonal package). False (and nothing given) when there
  // is no such bundle, it is owned already or the checkout failed.
  bool Purchase(const IAPItem& entry);
  int32_t Orders(const IAPItem& item) const;
  // Start-up compatibility: an older double-gold purchase claims the gold-doubling bundle;
  // an older new-player purchase marks its bundle owned.
  void ApplyLegacyFlags();
};

}  // namespace hs
