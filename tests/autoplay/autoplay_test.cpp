// The autoplayer's runs: when they stop, what their report holds, that the same inputs give
// the same run, and the endurance checks.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/bots.h"
#include "app/headless_runner.h"
#include "app/invariants.h"
#include "app/options.h"
#include "app/run_report.h"
#include "app/until.h"
#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "journey/level_manager.h"
#include "journey/location.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"
#include "ui/ui_manager.h"

namespace hs::test {
namespace {

// Reads in binary so that files compare byte for byte. A file that cannot be opened gives an empty
// string, which is why the tests below check for empty text before comparing two files.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// --- --until ----------------------------------------------------------------------------------

TEST(StopConditionParse, AcceptsListsAndRepeatsKeepingTheEarliestStop) {
  // Each entry stands for one --until on the command line and may itself be a comma-separated
  // list. An expected 0 means that this condition was not set.
  struct Case {
    std::vector<std::string> entries;
    double seconds, distance;
    int32_t prestige;
  } cases[] = {
      {{"seconds=600"}, 600, 0, 0},
      {{"distance=250.5"}, 0, 250.5, 0},
      {{"prestige=2"}, 0, 0, 2},
      {{"seconds=600,distance=100"}, 600, 100, 0},
      {{"seconds=600", "prestige=1", " distance = 40 "}, 600, 40, 1},
      {{"seconds=600", "seconds=300"}, 300, 0, 0},
      {{"prestige=3,prestige=2"}, 0, 0, 2},
  };
  // Blanks around names and values are ignored, and when a condition is repeated the smaller value
  // wins, in whatever order they come: 600 then 300 gives 300, and 3 then 2 gives 2.
  for (const Case& c : cases) {
    StopCondition s;
    std::string error;
    ASSERT_TRUE(ParseStopCondition(c.entries, s, error)) << c.entries.front() << ": " << error;
    EXPECT_EQ(s.seconds, c.seconds) << c.entries.front();
    EXPECT_EQ(s.distance, c.distance) << c.entries.front();
    EXPECT_EQ(s.prestige, c.prestige) << c.entries.front();
  }
}

TEST(StopConditionParse, RejectsWhatItCannotRead) {
  // A value has to be a finite number above zero, and a whole one for prestige. A comma at the end
  // counts as an empty entry and is refused as well.
  for (const char* bad : {"seconds", "seconds=", "seconds=-5", "seconds=0", "hours=3", "distance=ten", "prestige=1.5",
                          "seconds=60,", "seconds=inf", "=5"}) {
    StopCondition s;
    std::string error;
    EXPECT_FALSE(ParseStopCondition({bad}, s, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(StopConditionParse, WhicheverComesFirst) {
  StopCondition s;
  std::string error;
  ASSERT_TRUE(ParseStopCondition({"seconds=100,distance=50,prestige=1"}, s, error));
  // Met takes the seconds, the distance and the prestige in this order and names the condition
  // that was reached, or gives an empty string to play on. Reaching a limit is enough: 100 s meets
  // seconds=100.
  EXPECT_EQ(s.Met(10, 10, 0), "");
  EXPECT_EQ(s.Met(100, 10, 0), "seconds");
  EXPECT_EQ(s.Met(10, 50, 0), "distance");
  EXPECT_EQ(s.Met(10, 10, 1), "prestige");
}

TEST(CommandLine, UntilAndReportOptions) {
  AppOptions o;
  const char* argv[] = {"hearts-skulls", "--headless", "--bot",     "greedy",       "--until", "seconds=90,distance=30",
                        "--until",       "prestige=1", "--report", "/tmp/r.json"};
  // -1 means that the options were read and the program may go on; other values report a stop. The
  // count passed in has to match the array, here 10 words.
  ASSERT_EQ(ParseCommandLine(10, const_cast<char**>(argv), o), -1);
  EXPECT_EQ(o.bot, "greedy");
  EXPECT_EQ(o.until.seconds, 90);
  EXPECT_EQ(o.until.distance, 30);
  EXPECT_EQ(o.until.prestige, 1);
  EXPECT_EQ(o.report, "/tmp/r.json");
  // The --until time takes the place of the one-minute default that the plain options get below.
  EXPECT_EQ(EffectiveStop(o).seconds, 90);
  AppOptions bad;
  const char* argv2[] = {"hearts-skulls", "--until", "minutes=3"};
  EXPECT_NE(ParseCommandLine(3, const_cast<char**>(argv2), bad), -1);
  AppOptions plain;
  EXPECT_EQ(EffectiveStop(plain).seconds, 60) << "neither --until nor --seconds: a minute";
}

// --- Whole runs ---------------------------------------------------------------------------------

class AutoplayRun : public ::testing::Test {
 protected:
  TempDir dir;
  // Builds the inputs of one run. Save and report are named after the run, so that several runs in
  // one test do not read or overwrite each other's files, and the start of the clock is fixed
  // because the outcome may depend on it.
  AppOptions Options(const std::string& name, const std::string& bot, uint64_t seed, const std::string& until) {
    AppOptions o;
    o.headless = true;
    o.savePath = (dir / (name + ".xml")).string();
    o.report = (dir / (name + ".json")).string();
    o.seed = seed;
    o.clockStart = "2026-12-22T08:00:00Z";
    o.bot = bot;
    o.tapsPerSecond = 8;
    std::string error;
    EXPECT_TRUE(ParseStopCondition({until}, o.until, error)) << error;
    return o;
  }
  // Parsing throws on an empty or broken report, so a run that wrote none fails its test here.
  nlohmann::json Report(const AppOptions& o) { return nlohmann::json::parse(ReadAll(o.report)); }
};

TEST_F(AutoplayRun, SameSeedBotConditionAndClockGiveTheSameReportAndSaveFile) {
  // The first two runs differ in nothing but their file names; the third has another seed.
  const AppOptions a = Options("a", "greedy", 11, "seconds=200");
  const AppOptions b = Options("b", "greedy", 11, "seconds=200");
  const AppOptions c = Options("c", "greedy", 12, "seconds=200");
  ASSERT_EQ(RunHeadless(a), 0);
  ASSERT_EQ(RunHeadless(b), 0);
  ASSERT_EQ(RunHeadless(c), 0);
  const std::string reportA = ReadAll(a.report), saveA = ReadAll(a.savePath);
  ASSERT_FALSE(reportA.empty());
  ASSERT_FALSE(saveA.empty());
  EXPECT_EQ(reportA, ReadAll(b.report));
  EXPECT_EQ(saveA, ReadAll(b.savePath));
  // The check can fail: another seed plays another game.
  EXPECT_NE(saveA, ReadAll(c.savePath));
}

// What only the eye sees (animation, posing, particles, pulses, tap effects, damage texts)
// runs only on drawn frames; the game itself must not notice.
TEST_F(AutoplayRun, DrawingEveryFrameChangesNeitherTheReportNorTheSaveFile) {
  AppOptions undrawn = Options("undrawn", "greedy", 11, "seconds=40");
  undrawn.screenWidth = 135;  // a small screen keeps the drawn run quick
  undrawn.screenHeight = 240;
  // The copy is made after the screen size is set, so drawing and the file names are all that
  // differ between the two runs.
  AppOptions drawn = undrawn;
  drawn.savePath = (dir / "drawn.xml").string();
  drawn.report = (dir / "drawn.json").string();
  drawn.drawOffscreen = true;
  ASSERT_EQ(RunHeadless(undrawn), 0);
  testing::internal::CaptureStderr();  // the log line that says how many frames were drawn
  // The exit code is kept aside until the capture has ended, because an ASSERT_ that fails in
  // between would leave the test with stderr still captured.
  const int drawnExit = RunHeadless(drawn);
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_EQ(drawnExit, 0);
  const size_t at = log.find(" frames drawn offscreen at 135x240 (drawn)");
  ASSERT_NE(at, std::string::npos) << log;
  // `at` is the blank after the number, so the search for the blank before it starts on the last
  // digit. In "x 2400 frames drawn" it finds the blank after x, and the text between is 2400. With
  // no blank before it, npos + 1 wraps to 0, the start of the log.
  const size_t number = log.rfind(' ', at - 1) + 1;
  // 40 s at 60 frames a second make 2400 frames.
  EXPECT_GE(std::stoi(log.substr(number, at - number)), 2400) << "every frame of the 40 s was drawn";
  const std::string save = ReadAll(undrawn.savePath), report = ReadAll(undrawn.report);
  ASSERT_FALSE(save.empty());
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(save, ReadAll(drawn.savePath));
  EXPECT_EQ(report, ReadAll(drawn.report));
}

TEST_F(AutoplayRun, ReportSamplesEveryMinuteAndStopsAtTheFirstCondition) {
  // The hour is a fallback: the army is expected to reach 12 metres long before it, and the report
  // has to name the condition that really ended the run.
  const AppOptions o = Options("r", "greedy", 3, "seconds=3600,distance=12");
  ASSERT_EQ(RunHeadless(o), 0);
  const nlohmann::json j = Report(o);
  EXPECT_EQ(j["run"]["bot"], "greedy");
  EXPECT_EQ(j["run"]["stoppedBy"], "distance");
  const double end = j["run"]["simulatedSeconds"];
  EXPECT_LT(end, 3600);
  const auto& columns = j["columns"];
  // A sample is a plain row of values, and `columns` holds their names in the same order, so a
  // value is found by the position of its name. An unknown name fails the test but returns 0, so
  // the remaining checks still run.
  const auto col = [&](const char* name) {
    for (size_t i = 0; i < columns.size(); ++i)
      if (columns[i] == name) return i;
    ADD_FAILURE() << "no column " << name;
    return size_t{0};
  };
  const auto& samples = j["samples"];
  ASSERT_GE(samples.size(), 2u);
  // The first once the game has started (its first frame), then every whole minute.
  EXPECT_NEAR(samples[0][col("t")].get<double>(), 0.0, 0.05);
  // The last row is left out, as it is taken when the run stops and not on a whole minute. Row 1
  // belongs to 60 s, row 2 to 120 s.
  for (size_t i = 1; i + 1 < samples.size(); ++i)
    EXPECT_NEAR(samples[i][col("t")].get<double>(), 60.0 * static_cast<double>(i), 1e-6);
  const auto& last = samples.back();
  EXPECT_NEAR(last[col("t")].get<double>(), end, 1e-9);
  EXPECT_GE(last[col("goodDistance")].get<double>(), 12.0);
  EXPECT_GT(last[col("kills")].get<int>(), 0);
  EXPECT_GT(last[col("tapDamage")].get<double>(), 0);
  // The time before ordinary enemies and their kills only grow, and stay within the run.
  for (size_t i = 1; i < samples.size(); ++i) {
    EXPECT_GE(samples[i][col("fightSeconds")].get<double>(), samples[i - 1][col("fightSeconds")].get<double>());
    EXPECT_GE(samples[i][col("fightKills")].get<int>(), samples[i - 1][col("fightKills")].get<int>());
  }
  EXPECT_GT(last[col("fightSeconds")].get<double>(), 0);
  EXPECT_LT(last[col("fightSeconds")].get<double>(), end);
  EXPECT_GT(last[col("fightKills")].get<int>(), 0);
  // Kills of ordinary enemies are a part of all kills, so they can equal the total but not pass
  // it.
  EXPECT_LE(last[col("fightKills")].get<int>(), last[col("kills")].get<int>());
}

TEST_F(AutoplayRun, TheGreedyBotBeatsABossAndTheReportSaysWhen) {
  const AppOptions o = Options("boss", "greedy", 5, "seconds=900");
  ASSERT_EQ(RunHeadless(o), 0);
  const nlohmann::json j = Report(o);
  const nlohmann::json* boss = nullptr;
  // The search stops at the first boss in the list. The pointer leads into `j`, which has to
  // outlive it.
  for (const auto& m : j["milestones"])
    if (m["kind"] == "boss_beaten") {
      boss = &m;
      break;
    }
  ASSERT_NE(boss, nullptr) << j["milestones"].dump();
  EXPECT_EQ((*boss)["army"], "good");
  EXPECT_EQ((*boss)["value"], 100) << "the first boss stands at 100 m";
  EXPECT_GT((*boss)["t"].get<double>(), 0);
  EXPECT_LT((*boss)["t"].get<double>(), 900);
}

// --- The bots through the interface --------------------------------------------------------------

class BotOnTheScreen : public GameFixture {};

TEST_F(BotOnTheScreen, GreedyBuysThroughTheHeroTabAndEveryPurchaseShows) {
  StartGame(4);
  auto bot = MakeBot("greedy", 8);
  ASSERT_NE(bot, nullptr);
  // The counts of taps and purchases belong to PlayerBot, so the bot that MakeBot returns is cast
  // to it; a bot of another kind would give null.
  auto* player = dynamic_cast<PlayerBot*>(bot.get());
  ASSERT_NE(player, nullptr);
  // 10800 frames at 60 a second are three minutes of play. The bot acts before each frame, so that
  // frame already handles its presses.
  for (int i = 0; i < 60 * 180; ++i) {
    bot->BeforeFrame(*game, game->engine().clock().Time());
    game->Frame();
  }
  const EntityManager& em = *gm().entityManager;
  int32_t bought = 0;  // levels, hires and ranks both armies show (the bot swaps armies)
  for (const auto* army : {&em.goodPlayers, &em.evilPlayers})
    for (const PlayerEntity* h : *army)
      bought += h->GetLevel() + h->GetRankNumber() + (h->IsUnlocked() && !h->IsMain() ? 1 : 0);
  EXPECT_GT(player->purchases(), 3);
  EXPECT_EQ(bought, player->purchases()) << "each press the bot counted bought something, and nothing else did";
  // 180 s at 8 taps a second allow 1440 taps; asking for more than 800 leaves room for time spent
  // on other things.
  EXPECT_GT(player->taps(), 8 * 100);
  EXPECT_TRUE(gm().uiManager->IsCoreUIActive()) << "no panel left open";
}

TEST_F(BotOnTheScreen, IdleNeverTapsButHiresOnTheDialogAndLevels) {
  StartGame(4);
  // Without taps nothing earns gold on a new road: some gold to start with, as a tapping
  // session before would have left.
  Frames(2);
  gm().SetGold(200, false);
  auto bot = MakeBot("idle", 8);
  auto* player = dynamic_cast<PlayerBot*>(bot.get());
  ASSERT_NE(player, nullptr);
  for (int i = 0; i < 60 * 120; ++i) {
    bot->BeforeFrame(*game, game->engine().clock().Time());
    game->Frame();
  }
  EXPECT_EQ(player->taps(), 0);
  const EntityManager& em = *gm().entityManager;
  EXPECT_EQ(em.goodPlayers[0]->GetLevel(), 0) << "a main hero nobody taps with is not worth gold";
  EXPECT_TRUE(em.goodPlayers[1]->IsUnlocked()) << "hired: the row's button, then yes on the dialog";
  // The hire alone would make one purchase, so at least one more has to follow it.
  EXPECT_GT(player->purchases(), 1);
}

TEST_F(BotOnTheScreen, GreedyHiresWithGemsAtThePrisonWhenGoldIsFarOff) {
  // An army past its prison with gems and no gold (set in the store to go faster).
  StartGame(6);
  Frames(1);
  gm().goodDistance = 210;
  gm().SetGems(120);
  // The beaten bosses are written straight to the save, and the second start below makes the game
  // take them up together with the distance and the gems.
  save().SaveData("GoodLastBoss", 200);  // its bosses up to 200 m beaten
  StartGame(6);
  Frames(2);
  ASSERT_TRUE(gm().levelManager->FindLocationById(LocationID::GoodPrison)->IsLocationUnlocked());
  // Looked up after the second start, since the heroes of the first game are not the ones now in
  // play.
  const PlayerEntity* next = gm().entityManager->goodPlayers[1];
  ASSERT_FALSE(next->IsUnlocked());
  ASSERT_GT(next->gemCost, 0);
  auto bot = MakeBot("greedy", 0);  // no taps: no gold comes in
  bool visited = false;
  for (int i = 0; i < 60 * 30; ++i) {
    bot->BeforeFrame(*game, game->engine().clock().Time());
    game->Frame();
    // Checked on every frame because the visit is short: by the end of the loop the bot has to be
    // back on the road.
    visited = visited || gm().levelManager->activeLocation->locationID == LocationID::GoodPrison;
  }
  EXPECT_TRUE(visited);
  EXPECT_TRUE(gm().entityManager->goodPlayers[1]->IsUnlocked());
  // Exactly one price is gone, so the gems went to this hire and to nothing else.
  EXPECT_EQ(gm().GetGems(), 120 - next->gemCost);
  EXPECT_TRUE(gm().IsMainLocation()) << "back on the road";
}

TEST(BotNames, KnownAndUnknown) {
  EXPECT_NE(MakeBot("tapper", 5), nullptr);
  EXPECT_NE(MakeBot("idle", 5), nullptr);
  EXPECT_NE(MakeBot("greedy", 5), nullptr);
  // An unknown name gives null and not some default bot, so a caller has to check the result.
  EXPECT_EQ(MakeBot("clever", 5), nullptr);
}

// --- Endurance checks -----------------------------------------------------------------------------

class Invariants : public GameFixture {};

TEST_F(Invariants, BadNumbersAreFaultsAndASaneGameHasNone) {
  StartGame();
  Frames(2);
  EXPECT_TRUE(CheckInvariants(*game).empty());
  // Three separate faults are planted: gold that is not a number, a negative distance and negative
  // gems. The gold has to be reported first.
  save().SaveDataDouble("GoodGold", std::nan(""));
  gm().evilDistance = -3;
  save().SaveData("Gems", -1);  // straight into the store: the game's own reads would repair it
  const std::vector<std::string> faults = CheckInvariants(*game);
  ASSERT_EQ(faults.size(), 3u) << ::testing::PrintToString(faults);
  EXPECT_NE(faults[0].find("GoodGold"), std::string::npos);
  // Infinity takes the place of the NaN while the other two faults stay, so a count of 3 shows
  // that infinite gold is a fault too.
  save().SaveDataDouble("GoodGold", std::numeric_limits<double>::infinity());
  EXPECT_EQ(CheckInvariants(*game).size(), 3u);
}

TEST_F(Invariants, SaveFileParsesOrSaysWhyNot) {
  StartGame();
  Frames(2);
  game->Pause(true);  // writes the file
  std::string error;
  EXPECT_TRUE(SaveFileParses(SavePath(), error)) << error;
  const std::string text = ReadAll(SavePath());
  const auto damaged = dir / "damaged.xml";
  // Cutting the file in half leaves its elements unclosed, as a write broken off midway would.
  std::ofstream(damaged, std::ios::binary) << text.substr(0, text.size() / 2);
  EXPECT_FALSE(SaveFileParses(damaged, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadAll(damaged), text.substr(0, text.size() / 2)) << "the check leaves the file alone";
  EXPECT_FALSE(SaveFileParses(dir / "missing.xml", error));
}

TEST_F(AutoplayRun, JournalRecordsTheStartEveryFlushAndTheProgress) {
  AppOptions o = Options("j", "tapper", 2, "seconds=50");
  // With no report path the run writes the journal alone.
  o.report.clear();
  o.journal = (dir / "j.journal").string();
  ASSERT_EQ(RunHeadless(o), 0);
  std::ifstream in(o.journal);
  std::string line;
  std::vector<double> flushes;
  double lastProgress = -1;
  int starts = 0;
  // The journal holds one JSON object to a line, so each line is parsed by itself; "e" tells the
  // kind of entry and "t" its time in seconds.
  while (std::getline(in, line)) {
    const auto j = nlohmann::json::parse(line);
    if (j["e"] == "start") {
      ++starts;
      EXPECT_TRUE(j["state"].contains("Gems"));
      EXPECT_TRUE(j["state"].contains("GoodDistance"));
    }
    if (j["e"] == "flush") flushes.push_back(j["t"]);
    // Each progress entry replaces the one before, which leaves the last. It has to lie at 50 s,
    // so the journal reaches the very end of the run.
    if (j["e"] == "progress") lastProgress = j["t"];
  }
  EXPECT_EQ(starts, 1);
  // Three whole spans of 15 s fit into 50 s, at about 15, 30 and 45 s.
  ASSERT_GE(flushes.size(), 3u) << "a flush every 15 s";
  for (size_t i = 1; i < flushes.size(); ++i) EXPECT_NEAR(flushes[i] - flushes[i - 1], 15.0, 0.1);
  EXPECT_NEAR(lastProgress, 50.0, 0.05);
}

}  // namespace
}  // namespace hs::test
