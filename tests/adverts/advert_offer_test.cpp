// The rewarded adverts as the player meets them: the periodic offer, the boost buttons, the
// video overlay, the daily limits and the VIP card.
#include "adverts_fixture.h"

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "ui/hero_ui.h"

namespace hs::test {
namespace {

using Adverts = AdvertsFixture;

// An open dialog holds the periodic offer back without losing it: the timer stays just short of
// its due point, and the offer follows soon after the dialog closes.
TEST_F(Adverts, OfferWaitsWhileADialogIsOpenAndComesOnTheHud) {
  StartOnRoad();
  ASSERT_TRUE(ui().IsCoreUIActive());
  // Close to the due point: from this value, with no dialog open, the rating test sees the panel
  // within two seconds.
  save().SaveDataFloat("CurrentTime", 299);
  Press("Canvas/CoreUI/Boosts/DPSBoost");
  Frames(1);
  ASSERT_TRUE(DialogShows(NotificationType::DPSBoost));
  // A little over a second, so that a whole one-second step of the timer fits in.
  Seconds(1.05);
  // The timer is not merely paused but ends a second lower, 299 to 298, which leaves a short gap
  // after the dialog closes.
  EXPECT_FLOAT_EQ(save().GetSaveDataFloat("CurrentTime"), 298);
  EXPECT_FALSE(Visible("Canvas/VideoUI"));

  Press("Canvas/ConfirmUI/Window/No");
  Frames(1);
  ASSERT_TRUE(RunUntil([&] { return Visible("Canvas/VideoUI"); }, 3));
  EXPECT_TRUE(Visible("Canvas/VideoUI/Window/Buttons/Watch"));
  EXPECT_FALSE(Visible("Canvas/VideoUI/Window/Rating"));
  const std::string amount = TextAt("Canvas/VideoUI/Window/Reward/Amount");
  // The offer may show gems or coins, so either is accepted; the payment checked below does not
  // depend on which one came up.
  EXPECT_TRUE(amount == "10" || Visible("Canvas/VideoUI/Window/Reward/Coin")) << amount;

  // Watching pays the offer: 10 gems, whatever the offer showed.
  const int32_t gems = gm().GetGems();
  Press("Canvas/VideoUI/Window/Buttons/Watch");
  Frames(1);
  ASSERT_TRUE(VideoPlaying());
  WatchToTheEnd();
  EXPECT_EQ(gm().GetGems(), gems + 10);
  EXPECT_EQ(Key("dollar"), 1);
  // The panel stays up after the video with its claim button, and only pressing that leads back to
  // the HUD.
  EXPECT_TRUE(Visible("Canvas/VideoUI/Window/Claim"));
  Press("Canvas/VideoUI/Window/Claim");
  Frames(1);
  EXPECT_TRUE(ui().IsCoreUIActive());
  // The claim restarts the wait from zero.
  EXPECT_FLOAT_EQ(save().GetSaveDataFloat("CurrentTime"), 0);
}

// RateStep counts the offers already shown, so 8 makes the next one the ninth and 9 makes it the
// tenth.
TEST_F(Adverts, TheTenthOfferAsksForARatingOncePerVersion) {
  // The ninth offer is an offer; the tenth asks for the rating.
  for (const int32_t shown : {8, 9}) {
    StartOnRoad();
    save().SaveData("RateStep", shown);
    save().SaveDataFloat("CurrentTime", 299);
    ASSERT_TRUE(RunUntil([&] { return Visible("Canvas/VideoUI"); }, 2));
    EXPECT_EQ(Visible("Canvas/VideoUI/Window/Rating"), shown == 9) << shown;
  }
  // The game of the last round, with the rating request on screen, is still open here.
  EXPECT_FALSE(Visible("Canvas/VideoUI/Window/Reward/Amount"));
  Press("Canvas/VideoUI/Window/Buttons/Watch");  // the rating button of the request
  Frames(1);
  // Pressing the button stores the current version, which is what stops a second request.
  EXPECT_EQ(save().GetSaveDataString("VersionNumberRate"), gm().versionNumber);
  EXPECT_TRUE(ui().IsCoreUIActive());

  // The count is the same as when the request came, so only the stored version can turn this one
  // into an ordinary offer.
  save().SaveData("RateStep", 9);
  save().SaveDataFloat("CurrentTime", 299);
  ASSERT_TRUE(RunUntil([&] { return Visible("Canvas/VideoUI"); }, 2));
  EXPECT_FALSE(Visible("Canvas/VideoUI/Window/Rating"));
  EXPECT_TRUE(Visible("Canvas/VideoUI/Window/Buttons/Watch"));
}

TEST_F(Adverts, ABoostVideoResetsTheBoostAndTheHudCountsItDown) {
  // The boost is saved before the first frames, so the HUD already finds it running when it first
  // draws the button.
  StartOnRoad([&] { save().SaveData("DPSTime", 600); });
  EXPECT_FALSE(Pressable("Canvas/CoreUI/Boosts/DPSBoost"));
  // The expected text is built from the seconds saved at this moment, so the check holds however
  // many have passed.
  EXPECT_EQ(TextAt("Canvas/CoreUI/Boosts/DPSBoost/Time"), GameManager::ConvertIntToTime(Key("DPSTime"), 20, false));
  // The HUD button is closed while the boost runs, so the dialog has to be opened by a direct
  // call.
  adverts().WatchVidForDPSBoost();
  Frames(1);
  ASSERT_TRUE(DialogShows(NotificationType::DPSBoost));
  Press("Canvas/ConfirmUI/Window/Yes");
  Frames(1);
  ASSERT_TRUE(VideoPlaying());
  WatchToTheEnd();
  // The boost is set to four hours, not extended: 600 seconds left plus 14400 would give about
  // 15000. The range leaves room for one second of countdown.
  EXPECT_GE(Key("DPSTime"), 14399);
  EXPECT_LE(Key("DPSTime"), 14400);
  // Over a minute, so even a text that changes only with the minutes has to be redrawn.
  Seconds(61);
  EXPECT_EQ(TextAt("Canvas/CoreUI/Boosts/DPSBoost/Time"), GameManager::ConvertIntToTime(Key("DPSTime"), 20, false));
  EXPECT_NE(TextAt("Canvas/CoreUI/Boosts/DPSBoost/Time"), "");
  EXPECT_FALSE(Pressable("Canvas/CoreUI/Boosts/DPSBoost"));
  EXPECT_EQ(Key("dollar"), 1);
}

TEST_F(Adverts, TheBoostButtonOpensAgainWhenTheBoostRunsOut) {
  StartOnRoad([&] { save().SaveData("GoldTime", 2); });
  EXPECT_FALSE(Pressable("Canvas/CoreUI/Boosts/GoldBoost"));
  Seconds(2.1);
  EXPECT_TRUE(Pressable("Canvas/CoreUI/Boosts/GoldBoost"));
  // A boost that is over leaves the text empty instead of showing a zero time.
  EXPECT_EQ(TextAt("Canvas/CoreUI/Boosts/GoldBoost/Time"), "");
}

// The hero rows must be redrawn when the boost ends, although nothing else about the hero changes
// at that moment.
TEST_F(Adverts, TheHeroRowsShowTheBoostedDamageUntilTheBoostRunsOut) {
  StartOnRoad([&] { save().SaveData("DPSTime", 3); });
  gm().SetGold(1e6, false);
  PlayerEntity* hero = em().GetPlayerEntityByOrder(1);
  ASSERT_NE(hero, nullptr);
  hero->Unlock(false);
  Frames(1);
  const std::string row = std::string(HeroPaths::kRow[1]) + HeroPaths::kRowDPS;
  // Computes the row's text from the hero's damage at each call, whereas `boosted` below keeps the
  // text from the time the boost was running.
  auto shown = [&] { return "<size=25>秒伤 </size>" + GameClass::ConvertNumberToNiceNumber(hero->GetDPS()); };
  const std::string boosted = TextAt(row);
  EXPECT_EQ(boosted, shown());
  Seconds(1.1);
  EXPECT_EQ(TextAt(row), boosted) << "a tick of the boost changes no damage";
  // Together with the 1.1 seconds above this makes 3.2, just past the 3 seconds saved at the
  // start.
  Seconds(2.1);
  ASSERT_EQ(Key("DPSTime"), 0);
  EXPECT_NE(TextAt(row), boosted) << "the boost is over";
  EXPECT_EQ(TextAt(row), shown());
  EXPECT_TRUE(Pressable("Canvas/CoreUI/Boosts/DPSBoost"));
}

TEST_F(Adverts, AVideoClosedEarlyPaysNothing) {
  StartOnRoad();
  Press("Canvas/CoreUI/Boosts/GoldBoost");
  Frames(1);
  Press("Canvas/ConfirmUI/Window/Yes");
  Frames(1);
  ASSERT_TRUE(VideoPlaying());
  Seconds(5);
  Press("Canvas/AdvertVideo/Close");
  Frames(3);
  EXPECT_FALSE(VideoPlaying());
  // Long enough for a reward that wrongly outlived the closed video to turn up.
  Seconds(20);
  // Not compared with exactly zero, since a boost's time can go below it, as the next test shows.
  EXPECT_LE(Key("GoldTime"), 0);
  EXPECT_EQ(Key("dollar"), 0);
  EXPECT_EQ(ads().RewardsGranted(), 0);
}

// Time away is subtracted in full, without stopping at zero: 3 hours are 10800 seconds, and 10800
// - 28800 = -18000.
TEST_F(Adverts, EightHoursAwayRunTheBoostsDown) {
  StartOnRoad();
  save().SaveData("GoldTime", 3 * 3600);
  save().SaveData("DPSTime", 5);
  CloseGame();
  GameOptions o = Options();
  o.clockStart = *o.clockStart + std::chrono::hours(8);
  game = std::make_unique<Game>(o);
  // Away exactly eight hours.
  save().SaveDataDateTime("OfflineTime", *o.clockStart - std::chrono::hours(8));
  // The first frames apply the time away, so OfflineTime has to be in place before they run.
  Frames(2);
  EXPECT_EQ(Key("GoldTime"), -18000);
  EXPECT_EQ(Key("DPSTime"), 5 - 8 * 3600);
  // A negative time counts as no boost.
  EXPECT_FALSE(adverts().GainVideoGoldBoost());
}

// The points start one below their limit and the gems at theirs, so the first video uses up the
// last point and the second finds none left.
TEST_F(Adverts, PointsStopAt35ADayAndGemsAt40ButTheVideoStillPays) {
  StartOnRoad([&] {
    save().SaveDataString("LAST_LOGIN", "20261222");
    save().SaveData("AD_LIMIT", 34);
    save().SaveData("GEM_LIMIT", 40);
  });
  // Confirms that the start kept the saved count; had the day's counters been reset, the checks
  // below would prove nothing.
  ASSERT_EQ(OffLineReward::ad_limit_int, 34);
  // Goes through the direct call because the first video starts the boost, which closes the HUD
  // button for the second.
  auto watchGoldBoost = [&] {
    adverts().WatchVidForGoldBoost();
    Frames(1);
    Press("Canvas/ConfirmUI/Window/Yes");
    Frames(1);
    ASSERT_TRUE(VideoPlaying());
    WatchToTheEnd();
  };
  watchGoldBoost();
  EXPECT_EQ(Key("dollar"), 1);
  EXPECT_EQ(Key("AD_LIMIT"), 35);
  watchGoldBoost();
  EXPECT_EQ(Key("dollar"), 1);
  EXPECT_EQ(OffLineReward::instance->ad_limit_text, "35/35");

  // A plain-gem video beyond 40 a day pays nothing; the day's points are used up too.
  const int32_t gems = gm().GetGems();
  ads().ShowRewardAd(AdType::Normal);
  Frames(1);
  WatchToTheEnd();
  EXPECT_EQ(gm().GetGems(), gems);
  EXPECT_EQ(OffLineReward::instance->gem_limit_text, "40/40");
}

// With the card active, Yes pays at once. The boost is exactly 14400 because no video time passes,
// and the day's point is still counted.
TEST_F(Adverts, TheVipCardGrantsWithoutAVideo) {
  StartOnRoad([&] { GrantVip(); });
  ASSERT_TRUE(OffLineReward::VipActive());
  Press("Canvas/CoreUI/Boosts/DPSBoost");
  Frames(1);
  Press("Canvas/ConfirmUI/Window/Yes");
  Frames(1);
  EXPECT_FALSE(VideoPlaying());
  EXPECT_EQ(Key("DPSTime"), 14400);
  EXPECT_EQ(Key("dollar"), 1);
  EXPECT_TRUE(ui().IsCoreUIActive());
}

TEST_F(Adverts, ProviderBehaviourSettingDecidesWhetherVideosPlay) {
  struct Case {
    const char* behaviour;
    bool plays;
  };
  for (const Case c : {Case{"never", false}, Case{"failing", false}, Case{"ready", true}}) {
    SCOPED_TRACE(c.behaviour);
    // The setting is read while the game starts, so it is needed only around StartOnRoad; clearing
    // it keeps it from reaching later games.
    setenv("HS_ADVERTS", c.behaviour, 1);
    StartOnRoad();
    unsetenv("HS_ADVERTS");
    Press("Canvas/CoreUI/Boosts/GoldBoost");
    Frames(1);
    Press("Canvas/ConfirmUI/Window/Yes");
    Frames(2);
    EXPECT_EQ(VideoPlaying(), c.plays);
    // Time for a playing video to finish, and for a wrongly granted reward to appear in the other
    // two cases.
    Seconds(20);
    EXPECT_EQ(Key("GoldTime") > 0, c.plays);
    EXPECT_TRUE(ui().IsCoreUIActive());
  }
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

TEST_F(Adverts, TheEventAdvertPaysOneTokenAndSaysSo) {
  StartOnRoad();
  // The reward is judged as a rise over this count, so tokens already held do not matter.
  const int32_t tokens = Key("WeeklyEventCurrent");
  hud().PressEventTab();
  Frames(1);
  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Tabs/Event/Advert"));
  Frames(1);
  ASSERT_TRUE(VideoPlaying());
  WatchToTheEnd();
  EXPECT_EQ(Key("WeeklyEventCurrent"), tokens + 1);
  EXPECT_TRUE(DialogShows(NotificationType::EventTokenAd));
  Press("Canvas/ConfirmUI/Window/Yes");
  Frames(1);
  EXPECT_TRUE(ui().IsCoreUIActive());
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

// The engine advert service's path: any caller's video plays in the overlay; a finished
// one pays by its kind, one closed early or one that cannot play pays nothing.
TEST_F(Adverts, TheServicePathPaysAFinishedVideoByItsKindAndNothingElse) {
  struct Case {
    AdvertID id;
    const char* key;  // the saved value the reward moves
    int32_t paid;     // its rise when the video is watched to the end
  };
  const Case cases[] = {{AdvertID::DPSBoost, "DPSTime", 14400},
                        {AdvertID::GoldBoost, "GoldTime", 14400},
                        {AdvertID::EventToken, "WeeklyEventCurrent", 1}};
  // Nine games, one for each pairing of placement and ending, so no ending can lean on what an
  // earlier one left behind.
  for (const Case& c : cases) {
    for (const char* ending : {"watched", "closed", "failing"}) {
      SCOPED_TRACE(std::string(c.key) + " " + ending);
      const bool failing = std::string(ending) == "failing";
      if (failing) setenv("HS_ADVERTS", "failing", 1);
      StartOnRoad();
      unsetenv("HS_ADVERTS");
      save().SaveData(c.key, 0);  // the game before ran a boost that would count down
      const int32_t before = Key(c.key);
      // True for the failing provider as well: it reports a video ready and fails only when asked
      // to show it.
      ASSERT_TRUE(adverts().IsAdReady());
      adverts().ShowAdPlacement(c.id);
      Frames(1);
      if (failing) {
        EXPECT_FALSE(VideoPlaying());
      } else {
        ASSERT_TRUE(VideoPlaying());
        if (std::string(ending) == "watched") {
          WatchToTheEnd();
        } else {
          Seconds(3);
          ASSERT_TRUE(Press("Canvas/AdvertVideo/Close"));
          Frames(2);
          EXPECT_FALSE(VideoPlaying());
        }
      }
      Frames(2);
      const bool paid = std::string(ending) == "watched";
      // Boosts count down by the second, so waiting longer before this check would break the exact
      // 14400.
      EXPECT_EQ(Key(c.key) - before, paid ? c.paid : 0);
      // Cleared after every ending, so that no placement stays pending when the next video is
      // shown.
      EXPECT_EQ(adverts().currentAdvertID, AdvertID::None);
      CloseDialogs();
      // A video is ready again for the next show.
      EXPECT_TRUE(adverts().IsAdReady());
    }
  }
  // The older damage-boost call goes the same way; a placement that never loads shows nothing.
  setenv("HS_ADVERTS", "never", 1);
  StartOnRoad();
  unsetenv("HS_ADVERTS");
  // Unlike the failing provider, one that never loads is not ready in the first place.
  EXPECT_FALSE(adverts().IsAdReady());
  adverts().ShowVidForDPSBoost();
  Frames(1);
  EXPECT_FALSE(VideoPlaying());
  StartOnRoad();
  adverts().ShowVidForDPSBoost();
  Frames(1);
  ASSERT_TRUE(VideoPlaying());
  WatchToTheEnd();
  EXPECT_EQ(Key("DPSTime"), 14400);
}

}  // namespace
}  // namespace hs::test
