#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/run_command.h"
#include "platform/store/preference_store.h"
#include "services/restore_points.h"
#include "support/temp_dir.h"

namespace hs {
namespace {

std::pair<std::string, int> RunGame(const std::string& args) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string env = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS='" +
                          std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0' ";
  return test::RunCommand(env + "'" + HS_GAME_EXE + "' " + args);
}

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A played save exported with --export and brought into another folder with --import is
// the same save; a damaged code is refused there and leaves that save as it was.
TEST(SaveTransferCommandLine, ExportThenImportCarriesAPlayedSave) {
  test::TempDir dir;
  const auto played = dir / "a" / "prefs.xml", other = dir / "b" / "prefs.xml", code = dir / "code.txt";
  auto [out, rc] = RunGame("--headless --bot tapper --seconds 40 --seed 5 --save '" + played.string() + "'");
  ASSERT_EQ(rc, 0) << out;
  std::tie(out, rc) = RunGame("--headless --seconds 2 --seed 6 --save '" + other.string() + "'");
  ASSERT_EQ(rc, 0) << out;
  std::tie(out, rc) = RunGame("--save '" + played.string() + "' --export '" + code.string() + "'");
  ASSERT_EQ(rc, 0) << out;

  std::string text = ReadAll(code);
  text[text.size() / 2] = text[text.size() / 2] == 'A' ? 'B' : 'A';
  { std::ofstream(dir / "bad.txt", std::ios::binary) << text; }
  const std::string before = ReadAll(other);
  std::tie(out, rc) = RunGame("--save '" + other.string() + "' --import '" + (dir / "bad.txt").string() + "'");
  EXPECT_EQ(rc, 1);
  EXPECT_NE(out.find("nothing changed"), std::string::npos) << out;
  EXPECT_EQ(ReadAll(other), before);
  {
    // A game playing on that save holds its lock: the import waits its turn.
    PreferenceStore playing(other);
    ASSERT_EQ(playing.Lock(), LockOutcome::Locked);
    std::tie(out, rc) = RunGame("--save '" + other.string() + "' --import '" + code.string() + "'");
    EXPECT_EQ(rc, 6) << out;
    EXPECT_NE(out.find("nothing changed"), std::string::npos) << out;
    EXPECT_EQ(ReadAll(other), before);
  }

  std::tie(out, rc) = RunGame("--save '" + other.string() + "' --import '" + code.string() + "'");
  ASSERT_EQ(rc, 0) << out;
  PreferenceStore a(played), b(other);
  a.Load();
  b.Load();
  EXPECT_GT(a.GetInt("EnemiesKilled"), 0) << "the played save has progress";
  EXPECT_EQ(b.ToXml(), a.ToXml());
  // The save that was replaced is kept as a restore point.
  const auto points = ListRestorePoints(b);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].kind, RestoreKind::Import);
  EXPECT_EQ(ReadAll(points[0].file), before);
}

}  // namespace
}  // namespace hs
