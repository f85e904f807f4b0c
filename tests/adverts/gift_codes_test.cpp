// Gift codes, the point exchange and the code tab's wheels, pressed and read as a player.
#include <fstream>
#include <nlohmann/json.hpp>

#include "account/cdkey_reward.h"
#include "adverts_fixture.h"
#include "platform/outside/adverts_settings.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_input.h"

namespace hs::test {
namespace {

constexpr const char* kGift = "Canvas/CoreUI/Main/Tabs/Codes/Gift/";
constexpr const char* kWheels = "Canvas/CoreUI/Main/Tabs/Codes/Wheels/";

// Each test starts on the road with a settings file of known codes, then works the code tab
// through presses and reads the texts and dialogs it shows.
class GiftCodes : public AdvertsFixture {
 protected:
  // The settings a publisher would keep beside the save: the codes only as hashes.
  void WriteSettings() {
    nlohmann::json j;
    j["codes"]["gameMaster"] = HashCodeFast("GMCODE123456789");
    j["codes"]["newcomer"] = HashCodeFast("HELLO12345");
    j["codes"]["vipCancel"] = HashCodeFast("VIPCANCEL11");
    // The tab codes have six characters, one for each wheel. The two gold codes carry the same
    // amount of 10, so that a test can compare what they pay at different distances.
    j["codes"]["tab"] = nlohmann::json::array({
        {{"id", "gems"}, {"hash", HashCodeFast("00000Z")}, {"rewardType", "Gem"}, {"rewardAmount", 25}},
        {{"id", "gold"}, {"hash", HashCodeFast("000001")}, {"rewardType", "Gold"}, {"rewardAmount", 10}},
        {{"id", "gold2"}, {"hash", HashCodeFast("000002")}, {"rewardType", "Gold"}, {"rewardAmount", 10}},
    });
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // game reads it.
    std::ofstream(dir / "publisher.json") << j.dump();
  }
  // Page 0 holds the wheels and page 1 the gift code field with the exchange; the tab opens on
  // page 0 and one press of NextPage leads to page 1.
  void OpenCodes(int page) {
    Press("Canvas/CoreUI/Top/Settings");
    Frames(1);
    ASSERT_TRUE(Press("Canvas/CoreUI/Main/Tabs/Options/Codes"));
    Frames(1);
    if (page == 1) Press("Canvas/CoreUI/Main/Header/NextPage");
    Frames(1);
  }
  void Enter(const std::string& code) {
    Press(std::string(kGift) + "Input");
    // Text left from an earlier code is deleted first, or the new code would be added to its end.
    auto* field = At(std::string(kGift) + "Input")->GetComponent<UiInputField>();
    while (!field->text.empty()) field->Backspace();
    TypeText(scene(), code);
    // Waits longer than the third of a second in which a repeated Redeem press is ignored, so that
    // calls of Enter in a row each count.
    Seconds(0.4);
    Press(std::string(kGift) + "Redeem");
    Frames(1);
  }
  void SetUp() override {
    // The settings must be on disk before the game starts, as the codes are looked up from them.
    WriteSettings();
    StartOnRoad();
  }
};

// The price has to be exceeded, not just met: 10 points buy nothing at Tier1, while 11 buy 100
// gems and leave 1.
TEST_F(GiftCodes, TheExchangeNeedsMoreThanTheTiersPrice) {
  OpenCodes(1);
  save().SaveData("dollar", 10);
  const int32_t gems = gm().GetGems();
  Press(std::string(kGift) + "Tier1");
  Frames(1);
  EXPECT_TRUE(Visible(std::string(kGift) + "NoPoints"));
  EXPECT_EQ(Key("dollar"), 10);
  EXPECT_EQ(gm().GetGems(), gems);
  Press(std::string(kGift) + "NoPoints/Ok");
  Frames(1);

  save().SaveData("dollar", 11);
  Press(std::string(kGift) + "Tier1");
  Frames(1);
  EXPECT_EQ(gm().GetGems(), gems + 100);
  EXPECT_EQ(Key("dollar"), 1);
  EXPECT_EQ(TextAt(std::string(kGift) + "Reward/Text"), "+100 钻石");
  EXPECT_EQ(TextAt(std::string(kGift) + "Points"), "积分: 1");
  Press(std::string(kGift) + "Reward/Ok");

  // Tier4 costs 100, so 101 points leave 1. The total of 1400 gems is the 100 from Tier1 plus 1300
  // from this tier.
  save().SaveData("dollar", 101);
  Seconds(0.1);
  Press(std::string(kGift) + "Tier4");
  Frames(1);
  EXPECT_EQ(gm().GetGems(), gems + 1400);
  EXPECT_EQ(Key("dollar"), 1);
}

TEST_F(GiftCodes, TheNewcomerCodeWorksOncePerDevice) {
  OpenCodes(1);
  const int32_t gems = gm().GetGems();
  Enter("HELLO12345");
  EXPECT_EQ(gm().GetGems(), gems + 60);
  EXPECT_TRUE(Visible(std::string(kGift) + "Reward"));
  Press(std::string(kGift) + "Reward/Ok");
  Enter("HELLO12345");
  EXPECT_EQ(gm().GetGems(), gems + 60);
  EXPECT_EQ(TextAt(std::string(kGift) + "Message"), "礼包已经领取");

  // The second game opens the same save, which shows that the claim is remembered there and not
  // just in memory.
  CloseGame();
  StartOnRoad();
  OpenCodes(1);
  Enter("HELLO12345");
  EXPECT_EQ(gm().GetGems(), gems + 60);
  EXPECT_EQ(TextAt(std::string(kGift) + "Message"), "礼包已经领取");
  // Nothing in the save names the code.
  std::ifstream in(SavePath());
  const std::string file((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(file.find("HELLO12345"), std::string::npos);
}

TEST_F(GiftCodes, UnknownEmptyAndCaseChangedCodesGiveNothing) {
  OpenCodes(1);
  const int32_t gems = gm().GetGems();
  // The match is exact: neither letter case nor a trailing space is forgiven. An unknown code
  // leaves the message blank, while an empty field gets a message of its own.
  for (const char* code : {"ABCDEFGHIJKLMNOPQRSTU", "hello12345", "HELLO12345 "}) {
    SCOPED_TRACE(code);
    Enter(code);
    EXPECT_EQ(gm().GetGems(), gems);
    EXPECT_FALSE(Visible(std::string(kGift) + "Reward"));
    EXPECT_EQ(TextAt(std::string(kGift) + "Message"), "");
  }
  Enter("");
  EXPECT_EQ(TextAt(std::string(kGift) + "Message"), "CDK不能为空!");
}

TEST_F(GiftCodes, TwoPressesWithinAThirdOfASecondRedeemOnce) {
  OpenCodes(1);
  const int32_t gems = gm().GetGems();
  const double gold = gm().GetGold();
  Enter("GMCODE123456789");
  // Enter has already pressed Redeem once, so the press 0.2 s later falls in the ignored span. The
  // press at 0.35 s counts, although it comes just 0.15 s after the ignored one, so an ignored
  // press does not start the span again. Two accepted presses give 2 x 200 gems.
  Seconds(0.2);
  Press(std::string(kGift) + "Redeem");
  Frames(1);
  EXPECT_EQ(gm().GetGems(), gems + 200);
  EXPECT_DOUBLE_EQ(gm().GetGold(), gold + 1e11);
  Seconds(0.15);  // 0.35 s and a frame or two after the accepted press
  Press(std::string(kGift) + "Redeem");
  Frames(1);
  EXPECT_EQ(gm().GetGems(), gems + 400) << "the game-master code works any number of times";
}

TEST_F(GiftCodes, TheCancelCodeEndsTheVipCard) {
  OffLineReward::instance->GrantVipCard();
  Frames(1);
  // The card's window is closed first, since it covers the screen that OpenCodes has to press.
  ASSERT_TRUE(Press("Canvas/VipCard/Window/Ok"));
  ASSERT_TRUE(OffLineReward::VipActive());
  OpenCodes(1);
  Enter("VIPCANCEL11");
  EXPECT_FALSE(OffLineReward::VipActive());
  EXPECT_EQ(Key("VIP30DAYS"), 0);
}

TEST_F(GiftCodes, WheelsWrapAndTheTabCodesPayOnce) {
  OpenCodes(0);
  const std::string w6 = std::string(kWheels) + "Wheel6/";
  EXPECT_EQ(TextAt(w6 + "Face/Char"), "0");
  // Up from 0 wraps round to Z. With the other five wheels still at 0 this spells 00000Z, the gems
  // code.
  Press(w6 + "Up");
  Frames(1);
  EXPECT_EQ(TextAt(w6 + "Face/Char"), "Z");
  const int32_t gems = gm().GetGems();
  Press(std::string(kWheels) + "Check");
  Frames(1);
  ASSERT_TRUE(DialogShows(NotificationType::ClaimCode));
  EXPECT_EQ(TextAt("Canvas/ConfirmUI/Window/Core/Desc"), "00000Z is a correct code!");
  EXPECT_EQ(TextAt("Canvas/ConfirmUI/Window/Core/Name"), "25");
  // The gems arrive with the Check press, before the dialog is answered; Yes merely closes it.
  EXPECT_EQ(gm().GetGems(), gems + 25);
  Press("Canvas/ConfirmUI/Window/Yes");
  Frames(1);
  Press(std::string(kWheels) + "Check");
  Frames(1);
  EXPECT_TRUE(DialogShows(NotificationType::DuplicateCode));
  EXPECT_EQ(gm().GetGems(), gems + 25);
  Press("Canvas/ConfirmUI/Window/Yes");
  Frames(1);
  // Down from Z wraps back to 0 and then goes on to 1.
  Press(w6 + "Down");
  Press(w6 + "Down");
  Frames(1);
  EXPECT_EQ(TextAt(w6 + "Face/Char"), "1");
  // The wheels now read 000001, which is a valid gold code, so the first wheel is turned too:
  // 100001 is in no table.
  Press(std::string(kWheels) + "Wheel1/Down");
  Press(std::string(kWheels) + "Check");
  Frames(1);
  EXPECT_TRUE(DialogShows(NotificationType::NoCodes));
}

TEST_F(GiftCodes, CloudItemsPayGemsOrTheVipCard) {
  OpenCodes(1);
  const int32_t gems = gm().GetGems();
  for (const char* item : {"002", "003", "004", "005", "999"}) CdkeyReward::instance->GrantCloudItem(item);
  // The sum of 4400 gems leaves nothing over for item 999, so an unknown item pays nothing.
  EXPECT_EQ(gm().GetGems(), gems + 200 + 500 + 1200 + 2500);
  EXPECT_FALSE(OffLineReward::VipActive());
  CdkeyReward::instance->GrantCloudItem("001");
  EXPECT_TRUE(OffLineReward::VipActive());
  Frames(1);
  EXPECT_TRUE(Visible("Canvas/VipCard"));
}

TEST_F(GiftCodes, AGoldCodePaysMoreFurtherOn) {
  OpenCodes(0);
  // Turns the last wheel to the wanted character, redeems, and returns the gold gained. The checks
  // inside are EXPECT_ because ASSERT_ cannot be used in a function that returns a value.
  auto claim = [&](const char* last) {
    const std::string w6 = std::string(kWheels) + "Wheel6/";
    while (TextAt(w6 + "Face/Char") != last) Press(w6 + "Down");
    const double before = gm().GetGold();
    Press(std::string(kWheels) + "Check");
    Frames(1);
    EXPECT_TRUE(DialogShows(NotificationType::ClaimCode));
    Press("Canvas/ConfirmUI/Window/Yes");
    Frames(1);
    return gm().GetGold() - before;
  };
  const double near = claim("1");
  // Both codes carry the same amount, so the distance of 400 accounts for the larger payout.
  gm().SetDistance(400);
  const double far = claim("2");
  EXPECT_GT(near, 0);
  EXPECT_GT(far, near * 10);
}

}  // namespace
}  // namespace hs::test
