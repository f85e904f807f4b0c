// The offline-gold message keeps its text and tells, below it, how long the player was away
// and what the gold came from.
#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "hud/hud_fixture.h"
#include "platform/render/screenshot.h"

namespace hs::test {
namespace {

using namespace std::chrono;

constexpr const char* kDesc = "Canvas/ConfirmUI/Window/Core/Desc";

class OfflineReportScreen : public HudFixture {
 protected:
  void Hire() {
    gm().goodDistance = 50;
    gm().SetGold(1e6, false);
    gm().entityManager->goodPlayers[1]->Unlock(false);
    gm().entityManager->goodPlayers[1]->SetLevel(40);
    gm().RaiseRefreshGame();
    Seconds(0.2);
  }
  // The player leaves the game for `away` seconds and comes back.
  void Away(double away) {
    game->Pause(true);
    dynamic_cast<SimulatedWallClock&>(game->engine().wall()).Shift(duration_cast<microseconds>(duration<double>(away)));
    game->Pause(false);
    Seconds(0.5);
  }
};

TEST_F(OfflineReportScreen, TheLinesBelowSayHowLongAndWhetherTheCapCut) {
  Hire();
  struct Case {
    double away;
    const char* time;
    bool cut;
  } cases[] = {{2 * 3600 + 5 * 60, "2<size=22>小时 </size>5<size=22>分钟 </size>", false},
               {3 * 86400 + 3600, "3<size=22>天 </size>1<size=22>小时 </size>", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.away);
    Away(c.away);
    ASSERT_TRUE(DialogShows(NotificationType::OfflineGold));
    const std::string text = TextAt(kDesc);
    EXPECT_TRUE(text.starts_with("您在离线时获得了这些\n")) << text;
    EXPECT_NE(text.find(std::string("离开了 ") + c.time), std::string::npos) << text;
    EXPECT_EQ(text.find("最多计算两天") != std::string::npos, c.cut) << text;
    if (c.cut) EXPECT_NE(text.find("超出的 1<size=22>天 </size>1<size=22>小时 </size>未计入"), std::string::npos) << text;
    if (c.cut) EXPECT_TRUE(SaveScreenshot(game->engine(), std::string(HS_TEST_BINARY_DIR) + "/offline_report.png"));
    ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/Yes"));
    Seconds(0.2);
  }
}

}  // namespace
}  // namespace hs::test
