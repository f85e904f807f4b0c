// Starting from whatever a crash or a broken disk left behind.
#include <gtest/gtest.h>

#include <fstream>

#include "support/game_fixture.h"

namespace hs {
namespace {

using test::GameFixture;

size_t FilesStartingWith(const std::filesystem::path& dir, const std::string& prefix) {
  size_t n = 0;
  for (auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().rfind(prefix, 0) == 0) ++n;
  return n;
}

TEST_F(GameFixture, DamagedSaveFileNeverStopsTheGameAndIsKeptAside) {
  const char* damaged[] = {"", "<map><int name=\"Gems\" value=\"5\" />", "\x01\x02garbage", "<notmap/>"};
  for (const char* bytes : damaged) {
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    std::ofstream(SavePath(), std::ios::binary) << bytes;
    StartGame();
    Frames(2);
    EXPECT_TRUE(GameClass::IsGameStarted());
    EXPECT_EQ(gm().GetGems(), 100) << "starts as a new player when no good copy exists";
    EXPECT_EQ(FilesStartingWith(dir.path(), "prefs.xml.damaged"), 1u) << "the damaged file is kept: " << bytes;
    CloseGame();
  }
}

TEST_F(GameFixture, DamagedSaveFileFallsBackToTheLastGoodCopy) {
  StartGame();
  gm().SetGems(321);
  game->Close();  // first flush: prefs.xml
  gm().SetGems(322);
  game->store().Flush();  // second flush: the first becomes the good copy
  CloseGame();
  {
    std::fstream f(SavePath(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(10);
    f << "\xff\xfe<<<<";
  }
  StartGame();
  EXPECT_GE(gm().GetGems(), 321);
  EXPECT_NE(gm().GetGems(), 100);
}

TEST_F(GameFixture, DistancesSurviveClosingBeforeAndAfterTheFirstFrame) {
  StartGame();
  Frames(1);
  gm().goodDistance = 77.5;
  StartGame();  // closing saved the distance walked since the last second
  EXPECT_EQ(save().GetSaveDataDouble("GoodDistance"), 77.5);
  StartGame();  // closed before its first frame: the saved distance stays as it was
  EXPECT_EQ(save().GetSaveDataDouble("GoodDistance"), 77.5);
  Frames(1);
  EXPECT_NEAR(gm().goodDistance, 77.5, 0.01);
}

}  // namespace
}  // namespace hs
