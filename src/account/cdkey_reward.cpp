/*
 * Redeems gift codes and points for in-game rewards and keeps the state its panels show. A typed
 * code enters through BtnClick, which compares it with the configured hashes and passes longer
 * unmatched ones to the cloud, whose answer comes back through GrantCloudItem. CheckTabCode is a
 * separate entrance with its own list of codes, each claimable once per save. Gem rewards from
 * BtnClick, the cloud and RedeemPoints meet in HandleReward, which opens the reward panel, while
 * tab codes pay GameManager directly. Changes to what is shown end in Stale, so the screen knows
 * to refresh.
 */
#include "account/cdkey_reward.h"

#include <cmath>

#include "account/offline_reward.h"
#include "account/taptap_manager.h"
#include "core/game_manager.h"
#include "core/sole_instance.h"
#include "core/save_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "services/anythink_ads_manager.h"

namespace hs {

CdkeyReward* CdkeyReward::instance = nullptr;

namespace {

// Length in 16-bit text units, as the cloud counts it.
size_t Utf16Length(const std::string& s) {
  // Steps from lead byte to lead byte: a four-byte sequence counts as two units, anything else as
  // one. "金币A" is 7 bytes but 3 units. A stray continuation byte advances by one, so the loop ends
  // on malformed text too.
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    n += len == 4 ? 2 : 1;
    i += len;
  }
  return n;
}

}  // namespace

CdkeyReward::CdkeyReward(const PublisherSettings& s)
    : gmHash_(s.gmCodeHash), newcomerHash_(s.newcomerCodeHash), vipCancelHash_(s.vipCancelCodeHash) {
  for (const TabCodeSetting& t : s.tabCodes) codes.push_back({t.id, t.hash, t.rewardType, t.rewardAmount, ""});
}

void CdkeyReward::Awake() { ClaimSoleInstance(instance, *this, SoleScope::Scene); }

void CdkeyReward::OnDestroy() { ReleaseSoleInstance(instance, *this); }

void CdkeyReward::Stale() {
  if (GameManager* gm = GetGameManager()) gm->notices.MarkStale(Shown::Codes);
}

void CdkeyReward::BtnClick(const std::string& input) {
  if (input.empty()) {
    message = "CDK不能为空!";
    Stale();
    return;
  }
  const double now = clock().Time();
  // A negative gap means no press has been counted yet. Empty input returned earlier, so it does
  // not start the waiting time.
  if (gap >= 0 && now - gap < kPressGap) return;
  gap = now;
  GameManager* gm = GetGameManager();
  SaveManager* save = GetSaveManager();
  if (!gm || !save) return;
  // Removes the text of an earlier press; below, only an already claimed newcomer code sets a new
  // one.
  message.clear();
  if (CodeMatches(input, gmHash_)) {
    gm->AddGold(1e11);
    HandleReward(200);
  } else if (CodeMatches(input, newcomerHash_)) {
    if (save->GetSaveData(kNewcomerKey) != 0) {
      message = "礼包已经领取";
    } else {
      HandleReward(60);
      save->SaveData(kNewcomerKey, 1);
      // Flushed at once so that the claimed mark does not wait for a later save.
      save->Flush();
    }
  } else if (CodeMatches(input, vipCancelHash_)) {
    if (OffLineReward* r = OffLineReward::instance) r->CancelVipCard();
  } else if (Utf16Length(input) > kCloudCodeLength) {
    // The cloud keeps each of these once and deletes it on use.
    if (taptap_manager* cloud = taptap_manager::instance)
      cloud->handle_cloud_storage_cdkey(input, [](const std::string& itemId) {
        // The instance is looked up again when the answer arrives, not captured at the press, so
        // the callback holds no pointer to a component that may be gone by then.
        if (CdkeyReward* self = CdkeyReward::instance) self->GrantCloudItem(itemId);
      });
    else
      Log().info("gift code: no cloud account in this run; a long code cannot be looked up");
  }
  Stale();
}

void CdkeyReward::GrantCloudItem(const std::string& itemId) {
  if (itemId == "001") {
    if (OffLineReward* r = OffLineReward::instance) r->GrantVipCard();
  } else if (itemId == "002") {
    HandleReward(200);
  } else if (itemId == "003") {
    HandleReward(500);
  } else if (itemId == "004") {
    HandleReward(1200);
  } else if (itemId == "005") {
    HandleReward(2500);
  } else {
    Log().warn("gift code: the cloud named an unknown reward {}", itemId);
  }
}

void CdkeyReward::HandleReward(int32_t gem) {
  reward_panel = true;
  reward_gem = gem;
  if (GameManager* gm = GetGameManager()) gm->AddGems(gem);
  Stale();
}

void CdkeyReward::CloseRewardPanel() {
  reward_panel = false;
  no_points_panel = false;
  Stale();
}

void CdkeyReward::RedeemPoints(int32_t num) {
  SaveManager* save = GetSaveManager();
  if (!save) return;
  int32_t dollar = save->GetSaveData("dollar");
  // Guards both tier tables: a number outside 0 to 3 buys nothing and only refreshes the shown
  // balance.
  if (num >= 0 && num < 4) {
    const auto i = static_cast<size_t>(num);
    if (dollar <= kTierPrice[i]) {
      no_points_panel = true;
      Stale();
      return;
    }
    dollar -= kTierPrice[i];
    save->SaveData("dollar", dollar);
    HandleReward(kTierGems[i]);
  }
  if (OffLineReward* r = OffLineReward::instance) r->RefreshUI(dollar);
}

void CdkeyReward::ShowADNormal() {
  // Without an active card an ad is requested and nothing is granted here. With one, the ad is
  // skipped and the gem reward is given directly, if TakeGemReward allows it.
  if (!OffLineReward::VipActive()) {
    if (AnyThinkAdsManager* ads = AnyThinkAdsManager::instance) ads->ShowRewardAd(AdType::Normal);
    return;
  }
  OffLineReward* limits = OffLineReward::instance;
  if (limits && limits->TakeGemReward())
    if (AdvertManager* adverts = GetAdvertManager()) adverts->GiveGemNormalReward();
  AnyThinkAdsManager::AddDollar();
}

void CdkeyReward::ShowGemUI() {
  if (GameManager* gm = GetGameManager()) gm->notices.RequestScreen(ScreenRequest::BundleScreen);
}

double CdkeyReward::TabCodeValue(const TabCode& code) const {
  GameManager* gm = GetGameManager();
  // For gold the configured amount is a multiplier of the current base gold per enemy: 50 at a
  // base of 200 gives 10,000. Other types use the amount as it stands.
  if (code.rewardType == "Gold" && gm) return code.rewardAmount * gm->CalculateBaseGoldPerEnemy();
  return code.rewardAmount;
}

CdkeyReward::TabResult CdkeyReward::CheckTabCode(const std::string& text) {
  GameManager* gm = GetGameManager();
  SaveManager* save = GetSaveManager();
  if (!gm || !save) return TabResult::NoMatch;
  TabResult result = TabResult::NoMatch;
  // The loop does not stop at a match, so entries sharing a code are all handled and the result is
  // that of the last one matched.
  for (TabCode& code : codes) {
    if (!CodeMatches(text, code.hash)) continue;
    const std::string key = "Code" + code.id;
    if (save->GetSaveData(key) != 0) {
      result = TabResult::Duplicate;
      continue;
    }
    save->SaveData(key, 1);
    code.cheatCode = text;
    // Points into codes, so that list must not grow or be reordered while this is in use.
    lastClaimed = &code;
    const double amount = TabCodeValue(code);
    // Counted rewards drop any fraction (2.9 gives 2); gold stays a double.
    if (code.rewardType == "Gem") gm->AddGems(static_cast<int32_t>(amount));
    else if (code.rewardType == "Skull") gm->AddEvilEarnedBossPoints(static_cast<int32_t>(amount));
    else if (code.rewardType == "Heart") gm->AddGoodEarnedBossPoints(static_cast<int32_t>(amount));
    else if (code.rewardType == "Gold") gm->AddGold(amount);
    result = TabResult::Claimed;
  }
  Stale();
  return result;
}

}  // namespace hs
