// The seasonal places: the chest tab (buy at the rising price, open, the opening scene and
// the counter reward) and the seasonal rewards tab, pressed through their widget paths.
#include "journey/location.h"
#include "panels/panels_fixture.h"
#include "progression/chest.h"
#include "progression/reward.h"
#include "ui/chest_ui.h"

namespace hs::test {
namespace {

using namespace chest_paths;
// Plays the seasonal place from its chest tab to its distance rewards by pressing widgets and
// reading their texts, with balances set directly on the managers. The path is strict: the event
// is chosen before travelling, a chest must be held before it opens, and the opening scene must
// end before the reward dialog can be answered. Chest and currency live in the game's managers, so
// a value set there needs a frame before the tab's text is read. The last test skips the screen
// and checks the season change itself.
constexpr const char* kYes = "Canvas/ConfirmUI/Window/Yes";
constexpr const char* kNo = "Canvas/ConfirmUI/Window/No";

class ChestTabs : public PanelsFixture {
 protected:
  Chest& chest() { return *gm().chestManager->seasonalChest; }
  void AtTheSeasonalPlace(bool evil) {
    StartAt(5, evil);
    level().movement = false;
    // The event is chosen after StartAt and before the journey, so the place is reached with its
    // season already set.
    gm().currentSeasonalEvent = SeasonalEvent::Xmas2016;
    TravelTo(evil ? LocationID::EvilSeasonal : LocationID::GoodSeasonal);
  }
};

TEST_F(ChestTabs, AChestIsBoughtAtItsRisingPriceOpenedAndItsRewardShown) {
  for (bool evil : {false, true}) {
    SCOPED_TRACE(evil);
    AtTheSeasonalPlace(evil);
    ASSERT_EQ(hud().activeTab, hud().chestUI);
    EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Title"), chest().chestName);
    EXPECT_EQ(TextAt(kChestAmount), "1") << "a new season starts with one chest held";
    // The chest held at the start would let the opening succeed, so it is taken away to reach the
    // refusal.
    chest().SetChestAmount(0);
    Frames(1);
    EXPECT_EQ(TextAt(kChestAmount), "0");

    // None held: opening asks for more chests.
    ASSERT_TRUE(Press(kChestOpen));
    EXPECT_TRUE(DialogShows(NotificationType::NotEnoughCurrency));
    ASSERT_TRUE(Press(kNo));
    Frames(1);

    // Twenty covers the first price of 5 and leaves 15; the next step is 10, which gives the cost
    // text 15/10.
    gm().SetSeasonalCurrency(20);
    Frames(1);
    ASSERT_TRUE(Press(kChestBuy));
    Frames(1);
    EXPECT_EQ(gm().GetSeasonalCurrency(), 15);
    EXPECT_EQ(TextAt(kChestAmount), "1");
    EXPECT_EQ(TextAt(kChestCost), "15/10") << "the second chest costs the next step";

    ASSERT_TRUE(Press(kChestOpen));
    Frames(1);
    EXPECT_TRUE(Visible(kOpener)) << "the opening scene plays";
    EXPECT_EQ(chest().GetChestAmount(), 0);
    EXPECT_EQ(chest().GetChestCounter(), 1);
    // The wait has to outlast the opening scene, since the reward dialog is expected after the
    // opener has gone.
    Seconds(3.2);
    EXPECT_FALSE(Visible(kOpener));
    ASSERT_TRUE(DialogShows(NotificationType::ViewReward));
    EXPECT_FALSE(Visible(kNo)) << "a reward only viewed has nothing to decline";
    ASSERT_TRUE(Press(kYes));
    Frames(1);
    EXPECT_TRUE(ui().IsCoreUIActive());

    // The counter reward: viewed with its progress until enough chests were opened.
    ASSERT_TRUE(Press(kChestCounter));
    ASSERT_TRUE(DialogShows(NotificationType::ViewReward));
    // The threshold is read from the reward, while the 1 before the slash is the single opening
    // made above.
    const std::string price = std::to_string(chest().chestCounterReward->costAmount);
    EXPECT_EQ(TextAt("Canvas/ConfirmUI/Window/Core/Desc"),
              "通过打开 " + price + " 个宝箱解锁天使艾梅。 1/" + price + ".");
    ASSERT_TRUE(Press(kYes));
  }
}

TEST_F(ChestTabs, SeasonalRewardsAreClaimedForDistanceOnce) {
  AtTheSeasonalPlace(false);
  ASSERT_TRUE(Press(kChestRewards));
  Frames(1);
  ASSERT_EQ(hud().activeTab, hud().seasonalUI);
  const Reward* first = gm().chestManager->seasonalRewards.at(0);
  ASSERT_EQ(first->costType, CostsType::Steps);
  const std::string entry = kSeasonalEntry[0];
  EXPECT_EQ(TextAt(entry + "/Name"), first->GetTitle());
  // The expected text goes through the game's own number and steps helpers, so it follows the
  // content's threshold.
  EXPECT_EQ(TextAt(entry + "/Claim/Cost/Amount"),
            GameClass::ConvertNumberToNiceNumber(first->costAmount) + " <size=20>" +
                GameClass::GetStepsText(first->costAmount) + "</size>");
  EXPECT_FALSE(Pressable(entry + "/Claim")) << "5 m is not far enough";
  // One past the threshold makes the claim pressable, and the same figure must still stand after
  // the claim.
  gm().SetGoodDistance(first->costAmount + 1);
  Frames(1);
  ASSERT_TRUE(Pressable(entry + "/Claim"));
  ASSERT_TRUE(Press(entry + "/Claim"));
  ASSERT_TRUE(DialogShows(NotificationType::ClaimReward));
  EXPECT_EQ(TextAt("Canvas/ConfirmUI/Window/Confirm"), "Reach");
  ASSERT_TRUE(Press(kYes));
  Frames(1);
  EXPECT_TRUE(first->IsUnlocked());
  EXPECT_TRUE(Visible(entry + "/Claim/Claimed"));
  EXPECT_FALSE(Pressable(entry + "/Claim"));
  EXPECT_EQ(gm().GetGoodDistance(), first->costAmount + 1) << "distance is a threshold, never paid";
}

TEST_F(ChestTabs, ANewSeasonalEventStartsWithOneChestAndNoCurrency) {
  StartAt(5);
  // The leftovers 9, 4 and 3 all differ from a fresh season's 0 currency, 1 chest and first price,
  // so a value that was not reset shows.
  gm().SetSeasonalCurrency(9);
  chest().SetChestAmount(4);
  chest().SetChestIncreasedCostAmount(3);
  gm().currentSeasonalEvent = SeasonalEvent::Valentines2016;
  gm().CheckSeasonalEvent();
  EXPECT_EQ(gm().GetSeasonalCurrency(), 0);
  EXPECT_EQ(chest().GetChestAmount(), 1);
  EXPECT_EQ(chest().GetCost(), chest().costAmountIncreased.front());
  // The same event at the next start changes nothing.
  chest().SetChestAmount(3);
  // Three chests are held before this second call; a repeated reset would bring the count back to
  // 1.
  gm().CheckSeasonalEvent();
  EXPECT_EQ(chest().GetChestAmount(), 3);
}

}  // namespace
}  // namespace hs::test
