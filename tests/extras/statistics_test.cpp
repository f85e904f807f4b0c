// The statistics panel of the options tab, and the counters behind it across a restart and
// the prestige reset.
#include "panels/panels_fixture.h"
#include "platform/render/screenshot.h"
#include "ui/feature_panels.h"

namespace hs::test {
namespace {

// Drives the statistics panel through its buttons and reads each counter back as the text beside
// its label. One save is taken through three stages: a fresh start that earns gold and passes
// time, a restart, and a prestige reset. Every stage builds on the counters left by the one
// before, so the order of the steps matters and the expected numbers add up along the way.
class StatisticsPanel : public PanelsFixture {
 protected:
  void Open() {
    ASSERT_TRUE(Press(panel_paths::kSettings));
    Seconds(0.3);
    ASSERT_TRUE(Press("Canvas/CoreUI/Main/Tabs/Options/Statistics"));
    Seconds(0.1);
    ASSERT_TRUE(Visible("Canvas/Statistics"));
  }
  void Close() {
    ASSERT_TRUE(Press("Canvas/Statistics/Window/Close"));
    Seconds(0.1);
  }
  // The value shown beside `label`.
  std::string Value(const std::string& label) {
    // A label found in none of the 13 rows gives back a marker with its name, so the failed
    // comparison says which row was wanted.
    for (int i = 1; i <= 13; ++i) {
      const std::string row = "Canvas/Statistics/Window/Row" + std::to_string(i);
      if (TextAt(row + "/Label") == label) return TextAt(row + "/Value");
    }
    return "<no row " + label + ">";
  }
};

TEST_F(StatisticsPanel, CountersShowAndSurviveARestartAndThePrestigeReset) {
  StartAt(120);
  // With the army held still, the distance stays at the 120 it started from.
  level().movement = false;
  gm().AddGold(500, false);
  gm().AddGold(-200, false);  // spending is not earning
  // Open() waits another 0.4 s, so the first reading comes at about 3.45 s and shows 3; two
  // seconds later it shows 5.
  Seconds(3.05);
  Open();
  EXPECT_EQ(Value("善军赚取金币"), GameClass::ConvertNumberToNiceNumber(500));
  EXPECT_EQ(Value("善军最远距离"), "120米");
  EXPECT_EQ(Value("游戏时间"), "3<size=26>秒</size>");
  EXPECT_EQ(Value("上次征程"), "—");
  Seconds(2);
  EXPECT_EQ(Value("游戏时间"), "5<size=26>秒</size>") << "the open panel keeps up";
  EXPECT_TRUE(SaveScreenshot(game->engine(), std::string(HS_TEST_BINARY_DIR) + "/statistics.png"));
  Close();

  StartGame();  // a restart
  Frames(2);
  level().movement = false;
  Seconds(1.05);
  Open();
  // More than the 5 seen before the restart: a counter that began again would show 1.
  EXPECT_EQ(Value("游戏时间"), "6<size=26>秒</size>");
  EXPECT_EQ(Value("善军赚取金币"), GameClass::ConvertNumberToNiceNumber(500));
  Close();

  gm().Reset();  // the battle's prestige reset
  Seconds(0.2);
  Open();
  // One campaign has ended so far, so it is the last, the shortest and the longest at once.
  EXPECT_EQ(Value("上次征程"), "6<size=26>秒</size>");
  EXPECT_EQ(Value("最短 / 最长征程"), "6<size=26>秒</size> / 6<size=26>秒</size>");
  const std::string now = Value("本次征程");
  EXPECT_TRUE(now == "0<size=26>秒</size>" || now == "1<size=26>秒</size>") << now << ": a new campaign starts over";
  EXPECT_EQ(Value("善军最远距离"), "120米") << "the best distance outlives the reset";
  EXPECT_EQ(Value("善军赚取金币"), GameClass::ConvertNumberToNiceNumber(500));
}

}  // namespace
}  // namespace hs::test
