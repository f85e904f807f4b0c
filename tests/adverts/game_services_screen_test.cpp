// The leaderboard button and the game services' screens of our stand-in.
#include "adverts_fixture.h"
#include "services/game_services.h"

namespace hs::test {
namespace {

using GameServicesScreens = AdvertsFixture;

TEST_F(GameServicesScreens, TheLeaderboardButtonShowsTheRecordedScoresAndUnlocks) {
  StartOnRoad();
  // The army may walk on during the wait that follows, so the best score is only required to reach
  // 123, the whole metres of 123.6. The expected text is then built from the board's own numbers.
  gm().SetDistance(123.6);
  Seconds(1.1);  // the distance goes to its board once a second
  gm().playGameServices->CompleteAchievement("achievement_first_steps");
  Press("Canvas/CoreUI/Top/Settings");
  Frames(1);
  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Tabs/Options/Leaderboard"));
  Frames(1);
  ASSERT_TRUE(Visible("Canvas/GameServices"));
  EXPECT_EQ(gm().playGameServices->LastScreen(), "leaderboards");
  const auto& board = gm().playGameServices->Boards().at(PlayGameServices::kDistanceBoard);
  EXPECT_GE(board.best, 123);
  EXPECT_EQ(TextAt("Canvas/GameServices/Window/BoardsPage/Distance/Score"),
            "最佳 " + std::to_string(board.best) + " 米   最近 " + std::to_string(board.last) + " 米");
  // Nothing has been reported to this board, so it shows the text for no score and not a zero.
  EXPECT_EQ(TextAt("Canvas/GameServices/Window/BoardsPage/EvilWins/Score"), "尚无成绩");
  ASSERT_TRUE(Press("Canvas/GameServices/Window/Achievements"));
  Frames(1);
  EXPECT_FALSE(Visible("Canvas/GameServices/Window/BoardsPage"));
  // The count comes from the service because the start of the game may have unlocked achievements
  // too.
  const size_t unlocked = gm().playGameServices->UnlockedAchievements().size();
  EXPECT_EQ(TextAt("Canvas/GameServices/Window/AchievementsPage/Count"), "已解锁 " + std::to_string(unlocked) + " 个成就");
  // The line break belongs to the search, so a longer name that merely begins with this one does
  // not match.
  EXPECT_NE(TextAt("Canvas/GameServices/Window/AchievementsPage/List").find("achievement_first_steps\n"), std::string::npos);
  ASSERT_TRUE(Press("Canvas/GameServices/Window/Close"));
  Frames(1);
  EXPECT_FALSE(Visible("Canvas/GameServices"));
  EXPECT_TRUE(ui().IsCoreUIActive());
}

}  // namespace
}  // namespace hs::test
