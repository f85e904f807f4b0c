// A headless game whose advert screens are pressed and read as a player does.
#pragma once
#include <string>

#include "account/offline_reward.h"
#include "services/advert_manager.h"
#include "services/anythink_ads_manager.h"
#include "support/screen_fixture.h"

namespace hs::test {

class AdvertsFixture : public ScreenFixture {
 protected:
  AdvertManager& adverts() { return *gm().advertManager; }
  AnyThinkAdsManager& ads() { return *AnyThinkAdsManager::instance; }
  int32_t Key(const char* k) { return save().GetSaveData(k); }
  // A started game standing on its main road with the HUD shown and the boost buttons open.
  // `before` sets saved state that the first frame reads.
  template <class Before>
  void StartOnRoad(Before before) {
    StartGame();
    before();
    save().SaveData("DPSBoostButton", 2);
    save().SaveData("GoldBoostButton", 2);
    Frames(3);
    CloseDialogs();
  }
  void StartOnRoad() {
    StartOnRoad([] {});
  }
  // Closes whatever start-up dialog is open, as a player would.
  void CloseDialogs() {
    for (int i = 0; i < 5 && ui().activeUI == ui().confirmUI; ++i) {
      Press("Canvas/ConfirmUI/Window/Yes");
      Frames(2);
    }
  }
  bool VideoPlaying() { return Visible("Canvas/AdvertVideo"); }
  // Lets the video run to its end and the reward arrive.
  void WatchToTheEnd() { ASSERT_TRUE(RunUntil([&] { return !VideoPlaying(); }, 30)); Frames(3); }
  void GrantVip() {
    save().SaveData("VIP30DAYS", 1);
    save().SaveDataString("VIP30DAYS_TIME", std::to_string(OffLineReward::GetTimeStamp(game->engine().wall().NowUtc()) + 86400));
  }
};

}  // namespace hs::test
