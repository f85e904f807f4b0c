// The bundle screen and the store-checkout stand-in, pressed and read as a player.
#include "adverts_fixture.h"
#include "services/bundles.h"

namespace hs::test {
namespace {

// Prefix shared by the widget paths below. It ends in a slash, so a widget's name is appended to
// it directly.
constexpr const char* kWin = "Canvas/MTXUI/Window/";

class Bundles : public AdvertsFixture {
 protected:
  void OpenBundles() {
    ASSERT_TRUE(Press("Canvas/CoreUI/Top/GemButton"));
    Frames(1);
    ASSERT_TRUE(Visible("Canvas/MTXUI"));
  }
  // Pages forward until the title matches, ten presses at most, so a missing bundle cannot loop
  // for ever. The loop ends the same way on success and on giving up; the assertion after it tells
  // the two apart.
  void ShowBundle(const std::string& title) {
    for (int i = 0; i < 10 && TextAt(std::string(kWin) + "Bundle/Title") != title; ++i) {
      Press(std::string(kWin) + "Next");
      Frames(1);
    }
    ASSERT_EQ(TextAt(std::string(kWin) + "Bundle/Title"), title);
  }
  // Goes through the whole checkout: press Buy, wait a frame for the box, confirm, wait a frame
  // for the payment. A failed ASSERT leaves only this helper, and the calling test runs on.
  void Buy() {
    ASSERT_TRUE(Press(std::string(kWin) + "Bundle/Buy"));
    Frames(1);
    ASSERT_TRUE(Visible(std::string(kWin) + "Checkout"));
    EXPECT_EQ(TextAt(std::string(kWin) + "Checkout/Box/StandIn"), "测试商店 (替身)\n这里不会真正付款");
    ASSERT_TRUE(Press(std::string(kWin) + "Checkout/Box/Confirm"));
    Frames(1);
  }
};

TEST_F(Bundles, PagesWrapAndShowEachBundlesRewards) {
  StartOnRoad([&] { save().SaveData("NewPlayerButton", 2); });
  OpenBundles();
  const size_t n = gm().bundleManager->bundles.size();
  ASSERT_GE(n, 3u);
  EXPECT_EQ(TextAt(std::string(kWin) + "Page"), "1/" + std::to_string(n));
  // Stepping back from page 1 wraps to the last page, so with three bundles the label goes from
  // 1/3 to 3/3.
  Press(std::string(kWin) + "Prev");
  Frames(1);
  EXPECT_EQ(TextAt(std::string(kWin) + "Page"), std::to_string(n) + "/" + std::to_string(n));
  ShowBundle("新手礼包");
  EXPECT_TRUE(Visible(std::string(kWin) + "Bundle/Rewards/Reward2"));
  EXPECT_FALSE(Visible(std::string(kWin) + "Bundle/Rewards/Reward3"));
  EXPECT_EQ(TextAt(std::string(kWin) + "Bundle/Rewards/Reward1/Amount"), "800 钻石");
  Press(std::string(kWin) + "Close");
  Frames(1);
  EXPECT_TRUE(ui().IsCoreUIActive());
}

TEST_F(Bundles, AConsumableBundlePaysEachTimeAnOwnedOneOnce) {
  StartOnRoad([&] { save().SaveData("NewPlayerButton", 2); });
  OpenBundles();
  ShowBundle("一袋钻石");
  const int32_t gems = gm().GetGems();
  Buy();
  Buy();
  // Both purchases of the same bundle must count: the two checkouts together add 1000 gems.
  EXPECT_EQ(gm().GetGems(), gems + 1000);
  EXPECT_EQ(TextAt(std::string(kWin) + "Gems/Amount"), GameClass::ConvertNumberToNiceNumber(gems + 1000));

  ShowBundle("黄金恶魔");
  EXPECT_FALSE(gm().IsGoldDoubled());
  Buy();
  EXPECT_TRUE(gm().IsGoldDoubled());
  EXPECT_TRUE(gm().AdvertsRemoved());
  EXPECT_EQ(TextAt(std::string(kWin) + "Bundle/Buy/Price"), "已拥有");
  EXPECT_FALSE(Pressable(std::string(kWin) + "Bundle/Buy"));
  // Three confirmed checkouts so far: the bag of gems twice and the owned bundle once.
  EXPECT_EQ(Key("IAPOrders"), 3);

  // Cancelling the checkout buys nothing.
  ShowBundle("一箱钻石");
  Press(std::string(kWin) + "Bundle/Buy");
  Frames(1);
  Press(std::string(kWin) + "Checkout/Box/Close");
  Frames(1);
  EXPECT_EQ(gm().GetGems(), gems + 1000);

  // The second game starts from what the first one saved, so ownership has to come from the save
  // and not from memory.
  CloseGame();
  StartOnRoad([&] { save().SaveData("NewPlayerButton", 2); });
  OpenBundles();
  ShowBundle("黄金恶魔");
  EXPECT_EQ(TextAt(std::string(kWin) + "Bundle/Buy/Price"), "已拥有") << "the record survives a restart";
}

TEST_F(Bundles, OlderPurchasesAreHonouredAtStart) {
  StartOnRoad([&] {
    save().SaveData("DoubleGold", 1);
    save().SaveData("NewPlayerDeal", 1);
  });
  // Read after the start-up frames, so anything paid for the two older purchases would already be
  // in this number.
  const int32_t gems = gm().GetGems();
  EXPECT_EQ(gems, 100) << "a new player's gems only: the new-player bundle is marked owned, not paid";
  EXPECT_TRUE(gm().IsGoldDoubled());
  EXPECT_TRUE(gm().bundleManager->NewPlayerDealIAP()->AlreadyUnlocked());
  CloseGame();
  // The older purchase keys are not written again here; the second start sees only what the first
  // left in the save.
  StartOnRoad();
  EXPECT_EQ(gm().GetGems(), gems) << "owned bundles pay nothing again";
}

}  // namespace
}  // namespace hs::test
