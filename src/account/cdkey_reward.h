// Gift codes and the point exchange. The gift panel takes free text: the configured
// game-master, newcomer and VIP-cancel codes (kept only as salted hashes), and longer codes
// for the cloud. The code tab's wheels assemble a text that is checked against the listed
// codes, each paying once per device. Advert points buy gems in four tiers. One instance
// per game scene (a later duplicate destroys itself).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_class.h"
#include "platform/outside/adverts_settings.h"

namespace hs {

// One listed code of the code tab (the code itself is known only as its hash).
struct TabCode {
  std::string id;          // its save key is "Code" + id
  std::string hash;
  std::string rewardType;  // "Gem", "Gold", "Heart" or "Skull"; anything else pays nothing
  double rewardAmount = 0;
  std::string cheatCode;   // the text that matched (set when it is claimed; never saved or logged)
};

class CdkeyReward : public Cloneable<CdkeyReward, GameClass> {
 public:
  CdkeyReward() = default;
  explicit CdkeyReward(const PublisherSettings& s);

  static CdkeyReward* instance;
  static constexpr double kPressGap = 0.35;      // seconds between accepted redeem presses
  static constexpr size_t kCloudCodeLength = 20;  // longer codes are the cloud's
  static constexpr int32_t kTierPrice[4] = {10, 20, 50, 100};
  static constexpr int32_t kTierGems[4] = {100, 250, 600, 1300};

  // What the gift panel shows (the screen reads these).
  bool reward_panel = false;    // the gems just granted
  int32_t reward_gem = 0;
  bool no_points_panel = false;
  std::string message;          // the panel's last line ("CDK不能为空!", "礼包已经领取")
  double gap = -1;              // game time of the last accepted press

  std::vector<TabCode> codes;   // the code tab's list
  const TabCode* lastClaimed = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // The redeem button with the panel's text.
  void BtnClick(const std::string& input);
  // Shows the reward panel and adds `gem` gems (also the cloud codes' grant).
  void HandleReward(int32_t gem);
  // The exchange buttons (0 to 3); any other number only rewrites the counters.
  void RedeemPoints(int32_t num);
  // What a cloud gift code's "itemId" pays: "001" the VIP card, "002" to "005" gems.
  void GrantCloudItem(const std::string& itemId);
  // The gem-advert button.
  void ShowADNormal();
  // The bundle button.
  void ShowGemUI();
  void Timer() {}
  void CloseRewardPanel();

  enum class TabResult { NoMatch, Duplicate, Claimed };
  // The code tab's check of an assembled text; pays a first claim.
  TabResult CheckTabCode(const std::string& text);
  // What a claimed tab code pays at the current distance (gold counts in enemies' worth).
  double TabCodeValue(const TabCode& code) const;

  // The save key that marks the newcomer code used (not named after the code: the save
  // file must not hold a secret).
  static constexpr const char* kNewcomerKey = "NewcomerCodeClaimed";

 private:
  void Stale();
  std::string gmHash_, newcomerHash_, vipCancelHash_;
};

}  // namespace hs
