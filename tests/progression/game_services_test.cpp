// The game-service stand-in: what would have been sent is kept in a small file.
#include <gtest/gtest.h>

#include <fstream>

#include "services/game_services.h"
#include "support/game_fixture.h"

namespace hs {
namespace {

using test::GameFixture;

// Each test starts a game in its own temporary folder, feeds scores or unlocks to the service, and
// looks at the boards in memory or at this record file. Persistence is tested by closing the game
// and starting another in the same folder.
std::filesystem::path RecordFile(const test::TempDir& dir) { return dir / "game_services.json"; }

TEST_F(GameFixture, ScoresAndUnlocksAreKeptAcrossStarts) {
  StartGame();
  Frames(1);
  PlayGameServices& s = *gm().playGameServices;
  EXPECT_TRUE(s.IsSignedIn());
  s.ReportGoodWinsScore(0);
  s.ReportGoodWinsScore(-3);
  // The count comes first because at() throws for a board that is absent. A board that exists with
  // a best of 0 is accepted as well.
  EXPECT_FALSE(s.Boards().count(PlayGameServices::kGoodWinsBoard) &&
               s.Boards().at(PlayGameServices::kGoodWinsBoard).best > 0)
      << "scores of 0 or less are not reported";
  s.ReportDistanceScore(80);
  // The lower score must not replace 80, which is checked after the restart.
  s.ReportDistanceScore(60);
  s.CompleteAchievement("achievement_distance_1");
  EXPECT_TRUE(std::filesystem::exists(RecordFile(dir))) << "an unlock is written at once";
  CloseGame();

  StartGame();
  Frames(1);
  const PlayGameServices& again = *gm().playGameServices;
  const auto& board = again.Boards().at(PlayGameServices::kDistanceBoard);
  EXPECT_EQ(board.best, 80);
  EXPECT_TRUE(again.UnlockedAchievements().count("achievement_distance_1"));
  // One sign-in for each of the two starts, so the counter itself has to survive in the record.
  EXPECT_EQ(again.SignIns(), 2);
  EXPECT_FALSE(std::filesystem::exists(RecordFile(dir).string() + ".tmp"));
}

// A sign-in reaches the file at the next look (15 s); a score alone, which changes with every
// metre, at every twentieth (5 minutes), so that the walk does not rewrite the file all day.
TEST_F(GameFixture, ASignInIsWrittenSoonAndAScoreWithinFiveMinutes) {
  StartGame();
  Frames(1);
  auto written = [&] {
    std::ifstream in(RecordFile(dir));
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  game->RunFor(PlayGameServices::kWriteInterval + 1);
  ASSERT_NE(written().find("\"signIns\": 1"), std::string::npos) << written();
  PlayGameServices& s = *gm().playGameServices;
  s.ReportDistanceScore(4321);
  game->RunFor(PlayGameServices::kWriteInterval * 2);
  EXPECT_EQ(written().find("4321"), std::string::npos) << "not rewritten for the score alone yet";
  game->RunFor(PlayGameServices::kWriteInterval * PlayGameServices::kScoreWriteLooks);
  EXPECT_NE(written().find("4321"), std::string::npos);
}

TEST_F(GameFixture, LeaderboardButtonOpensTheBoardsWhenSignedIn) {
  StartGame();
  Frames(1);
  gm().ShowLeaderboard();
  EXPECT_EQ(gm().playGameServices->LastScreen(), "leaderboards");
}

// Not JSON, or numbers no whole number of the record can hold (a float out of range would
// be undefined behaviour in a cast).
TEST_F(GameFixture, DamagedRecordFileIsKeptAsideAndTheGameGoesOn) {
  for (const char* damaged : {"{ not json", R"({"signIns": 1e300})", R"({"signIns": 3000000000})",
                              R"({"leaderboards": {"distance": {"best": 1e19, "last": 1}}})",
                              R"({"leaderboards": {"distance": {"best": 2.5, "last": 1}}})"}) {
    SCOPED_TRACE(damaged);
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(e.path());
    std::ofstream(RecordFile(dir)) << damaged;
    StartGame();
    Frames(1);
    EXPECT_FALSE(gm().playGameServices->Boards().count(PlayGameServices::kDistanceBoard));
    EXPECT_LE(gm().playGameServices->SignIns(), 1);
    bool keptAside = false;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind("game_services.json.damaged-", 0) == 0) keptAside = true;
    EXPECT_TRUE(keptAside);
    gm().playGameServices->CompleteAchievement("x");
    EXPECT_TRUE(std::filesystem::exists(RecordFile(dir)));
    CloseGame();
  }
}

TEST_F(GameFixture, WinsAreReportedOnTheFirstFrame) {
  StartGame();
  save().SaveData("EvilVictories", 3);
  save().SaveData("GoodVictories", 2);
  // The victories were saved while the first game was already running. A second start is needed
  // for its first frame to find and report them.
  StartGame();
  Frames(1);
  const auto& boards = gm().playGameServices->Boards();
  EXPECT_EQ(boards.at(PlayGameServices::kEvilWinsBoard).best, 3);
  EXPECT_EQ(boards.at(PlayGameServices::kGoodWinsBoard).best, 2);
}

}  // namespace
}  // namespace hs
