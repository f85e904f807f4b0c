// The command line handles the player's files with care: a folder given as the save, a
// bot run without a save, an unwritable save, a calendar the clock cannot hold, a start
// without a display, a picture taken during a bot's run, the log at a kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>

#include <chrono>
#include <regex>
#include <thread>

#include "app/options.h"
#include "app/run_command.h"
#include "support/temp_dir.h"

// POSIX leaves it to the program to declare this variable. The last test hands it to posix_spawn
// so that the game inherits the environment.
extern char** environ;

namespace hs {
namespace {

namespace fs = std::filesystem;
using test::Quote;
using test::ReadText;
using test::RunGame;

// The folder already holds a foreign file. The run must leave that file and the folder alone, put
// prefs.xml inside, and print the full path of that file as its save.
TEST(CommandLine, ASaveFolderMeansThePrefsFileInItAndIsNeverMoved) {
  test::TempDir dir;
  fs::create_directories(dir / "saves");
  std::ofstream(dir / "saves" / "notes.txt") << "mine";
  const auto [out, rc] = RunGame("--headless --seconds 20 --seed 1 --save " + Quote(dir / "saves"));
  ASSERT_EQ(rc, 0) << out;
  EXPECT_TRUE(fs::is_directory(dir / "saves"));
  EXPECT_EQ(ReadText(dir / "saves" / "notes.txt"), "mine");
  EXPECT_TRUE(fs::is_regular_file(dir / "saves" / "prefs.xml"));
  EXPECT_NE(out.find("save: " + (dir / "saves" / "prefs.xml").string()), std::string::npos) << out;
}

TEST(CommandLine, ABotWithoutASavePlaysInAFreshSaveNotThePlayers) {
  test::TempDir dir;
  // Under the temporary folder this is the path the game picks by default once XDG_DATA_HOME and
  // HOME point there, as they do for the bot's run below.
  const auto playerSave = dir / "hearts-skulls" / "prefs.xml";
  // The player's own game, in the default place.
  ASSERT_EQ(RunGame("--headless --seconds 20 --seed 1 --save " + Quote(playerSave)).second, 0);
  const std::string before = ReadText(playerSave);
  // No --save is given, so a bot that fell back on the default place would write into the player's
  // file and the comparison below would show it.
  const auto [out, rc] = test::RunCommand("env -u DISPLAY XDG_DATA_HOME=" + Quote(dir.path()) + " HOME=" +
                                          Quote(dir.path()) + " '" + HS_GAME_EXE +
                                          "' --headless --bot greedy --seconds 60 --seed 2");
  ASSERT_EQ(rc, 0) << out;
  EXPECT_EQ(ReadText(playerSave), before) << "the bot played in the player's save";
  std::smatch m;
  // The path of the bot's save is known only from the output. It must be found before m[1] is
  // used, hence an ASSERT.
  ASSERT_TRUE(std::regex_search(out, m, std::regex("save: (\\S*hearts-skulls-bot-\\S+/prefs\\.xml)"))) << out;
  EXPECT_TRUE(fs::is_regular_file(m[1].str()));
  // The bot's folder need not lie inside the temporary one, so the test removes it itself.
  fs::remove_all(fs::path(m[1].str()).parent_path());
}

TEST(CommandLine, ASaveThatCannotBeWrittenIsReportedWithItsOwnExitCode) {
  test::TempDir dir;
  // A regular file stands where a folder is needed, so the save's path cannot be created under any
  // user. Taking away write permission would not stop root.
  std::ofstream(dir / "blocker") << "a file where the save's folder should be";
  const auto [out, rc] = RunGame("--headless --seconds 40 --seed 1 --save " + Quote(dir / "blocker" / "prefs.xml"));
  EXPECT_EQ(rc, kExitSaveFailed) << out;
  EXPECT_NE(out.find("SAVE FAILED: "), std::string::npos) << out;
  EXPECT_NE(out.find("does not hold this game"), std::string::npos) << out;
}

TEST(CommandLine, TheCalendarStartsOnlyWhereTheClockCanHoldIt) {
  struct Case {
    const char* start;
    int rc;
  };
  // The accepted and refused years fit a signed 64-bit count of nanoseconds around 1970, which
  // reaches from September 1677 to April 2262. Offsets are bounded too: +14:00 passes, +15:00 and
  // -99:99 do not, and an hour of -1 is refused. The late accepted case is 09:00 UTC on the last
  // day of 2261.
  const Case cases[] = {
      {"9999-12-31T00:00:00Z", kExitUsage}, {"1600-01-01T00:00:00Z", kExitUsage},
      {"2262-06-01T00:00:00Z", kExitUsage}, {"2026-01-01T00:00:00-99:99", kExitUsage},
      {"2026-01-01T00:00:00+15:00", kExitUsage}, {"2026-01-01T-1:00:00Z", kExitUsage},
      {"2261-12-31T23:00:00+14:00", 0},     {"1678-01-01T00:00:00Z", 0},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const auto [out, rc] =
        RunGame(std::string("--headless --seconds 2 --clock-start ") + c.start + " --save " + Quote(dir / "prefs.xml"));
    EXPECT_EQ(rc, c.rc) << c.start << ": " << out;
    if (c.rc != 0) {
      EXPECT_NE(out.find("is not a time the clock can hold"), std::string::npos) << out;
      EXPECT_FALSE(fs::exists(dir / "prefs.xml")) << "nothing is written before the game can run";
    }
  }
}

TEST(CommandLine, AStartWithoutADisplayWritesNothing) {
  test::TempDir dir;
  const auto save = dir / "new" / "prefs.xml";
  // Naming the x11 driver while DISPLAY is unset makes the window fail to open on every machine.
  // Left to choose, SDL might find another driver that works.
  const auto [out, rc] = test::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 '" +
                                          std::string(HS_GAME_EXE) + "' --seconds 1 --save " + Quote(save));
  EXPECT_EQ(rc, 3) << out;
  EXPECT_NE(out.find("--headless"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(dir / "new")) << "no folder, log or save for a game that could not start";
}

TEST(CommandLine, APictureIsTakenDuringABotsRunWithItsReport) {
  test::TempDir dir;
  // The picture is due at 10 seconds and the run ends at 30, so taking it must neither stop the
  // run nor cost the report. The last check below confirms that the full 30 seconds were played.
  const auto [out, rc] = RunGame("--headless --bot greedy --seed 3 --until seconds=30 --at 10 --screenshot " +
                                 Quote(dir / "road.png") + " --report " + Quote(dir / "run.json") + " --save " +
                                 Quote(dir / "prefs.xml"));
  ASSERT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("screenshot written to"), std::string::npos) << out;
  EXPECT_GT(fs::file_size(dir / "road.png"), 1000u);
  EXPECT_NE(ReadText(dir / "run.json").find("\"bot\""), std::string::npos);
  EXPECT_NE(out.find("headless: 30.0 simulated s"), std::string::npos) << out;
}

// A warning logged by a game that is then killed is in its log file.
TEST(CommandLine, TheLogKeepsAWarningThroughAKill) {
  test::TempDir dir;
  // A saved amount of inf is not usable, so loading it makes the game log the warning this test
  // looks for.
  std::ofstream(dir / "prefs.xml") << R"(<map><string name="GoodGold">inf</string></map>)";
  const std::string exe = HS_GAME_EXE, save = (dir / "prefs.xml").string();
  // The entries point into the strings exe and save, which must outlive the spawn call, and the
  // list has to end in a null pointer. The 100000 seconds keep the game running until it is
  // killed.
  const char* argv[] = {exe.c_str(), "--headless", "--bot", "greedy", "--seconds", "100000", "--save", save.c_str(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  const auto log = dir / "hearts-skulls.log";
  bool seen = false;
  // Waits up to 5 seconds (500 times 10 ms) for the warning to reach the file while the game is
  // still running.
  for (int i = 0; i < 500 && !seen; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    seen = ReadText(log).find("'GoodGold' held inf") != std::string::npos;
  }
  ::kill(pid, SIGKILL);
  // SIGKILL cannot be caught, so the game gets no chance to flush its log on the way out. Waiting
  // for the child reaps it and makes sure it is gone before the log is read again.
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the game ended before the kill";
  EXPECT_TRUE(seen) << ReadText(log);
  EXPECT_NE(ReadText(log).find("'GoodGold' held inf"), std::string::npos);
}

}  // namespace
}  // namespace hs
