// The comfort options are the player's settings, not the game's state: bringing a save in
// (an import from the command line or the save panel, a restore point) leaves them as they
// were on this device.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "app/run_command.h"
#include "comfort/comfort_fixture.h"
#include "platform/store/preference_store.h"
#include "platform/ui/input_field.h"
#include "services/restore_points.h"
#include "services/save_transfer.h"
#include "support/temp_dir.h"

namespace hs::test {
namespace {

constexpr std::array<const char*, 4> kOptionKeys = {ComfortOptions::kKeyboardOffKey, ComfortOptions::kReduceMotionKey,
                                                    ComfortOptions::kTextSizeKey, ComfortOptions::kScientificKey};

// A small played save: some progress and, when given, comfort options of its own.
void FillSave(PreferenceStore& s, int prestige, const ComfortOptions* options) {
  s.SetInt("Prestige", prestige);
  s.SetInt("Gems", 40 + prestige);
  s.SetString("GoodGold", std::to_string(1000 * prestige));
  s.SetString("EvilGold", "12.5");
  s.SetString("GoodDistance", std::to_string(100 + prestige));
  s.SetString("EvilDistance", "20");
  if (options) options->Write(s);
}

// The comfort keys of a store as written ("-" for a key it does not hold).
std::string OptionKeys(const PreferenceStore& s) {
  std::string out;
  for (const char* key : kOptionKeys) out += std::string(key) + "=" + (s.HasKey(key) ? s.GetString(key) : "-") + " ";
  return out;
}

ComfortOptions Options(bool keyboard, bool motion, int size, bool scientific) {
  ComfortOptions o;
  o.keyboard = keyboard;
  o.reduceMotion = motion;
  o.textSize = size;
  o.scientific = scientific;
  return o;
}

TEST(KeepOptions, ImportsAndRestorePointsBringTheStateButNotTheOptions) {
  const ComfortOptions mine = Options(true, true, 1, false), theirs = Options(false, false, 2, true);
  struct Case {
    const char* name;
    const ComfortOptions* here;      // the options of the save being replaced
    const ComfortOptions* incoming;  // those of the save brought in
  };
  const Case cases[] = {
      {"both hold options", &mine, &theirs},
      {"only this save holds them", &mine, nullptr},
      {"only the incoming save holds them: none are taken", nullptr, &theirs},
  };
  for (const bool fromRestorePoint : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (fromRestorePoint ? ", from a restore point" : ", from a code"));
      TempDir dir;
      PreferenceStore store(dir / "prefs.xml");
      SaveImport incoming;
      RestorePoint point;
      const auto t0 = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
      if (fromRestorePoint) {
        // The earlier state, with the incoming options, kept as a point; then the player
        // plays on and sets the options as `here` says.
        FillSave(store, 7, c.incoming);
        ASSERT_TRUE(KeepRestorePoint(store, RestoreKind::Battle, t0));
        store.Clear();
        point = ListRestorePoints(store).front();
      } else {
        PreferenceStore other;
        FillSave(other, 7, c.incoming);
        incoming = DecodeSaveCode(ExportSaveCode(other));
        ASSERT_TRUE(incoming.ok) << incoming.error;
      }
      FillSave(store, 2, c.here);
      ASSERT_TRUE(store.Flush());
      const std::string before = OptionKeys(store);

      std::string error;
      ASSERT_TRUE(fromRestorePoint ? RestoreFromPoint(store, point, t0 + std::chrono::seconds(5), error)
                                   : ApplySaveImport(incoming, store, error))
          << error;
      EXPECT_EQ(store.GetInt("Prestige"), 7) << "the state came in";
      EXPECT_EQ(OptionKeys(store), before) << "the options stayed";
      PreferenceStore disk(dir / "prefs.xml");
      disk.Load();
      EXPECT_EQ(disk.ToXml(), store.ToXml()) << "as written to disk";
    }
  }
}

std::pair<std::string, int> RunGameCli(const std::string& args) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string env = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS='" +
                          std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0' ";
  return test::RunCommand(env + "'" + HS_GAME_EXE + "' " + args);
}

// --export, the options changed in the game, then --import: the save comes back as
// exported and the options stay as the player set them.
TEST(KeepOptions, CommandLineImportKeepsTheOptions) {
  TempDir dir;
  const auto save = dir / "prefs.xml", code = dir / "code.txt";
  const ComfortOptions atExport = Options(true, false, 0, true), changed = Options(false, true, 2, false);
  {
    PreferenceStore s(save);
    FillSave(s, 5, &atExport);
    ASSERT_TRUE(s.Flush());
  }
  auto [out, rc] = RunGameCli("--save '" + save.string() + "' --export '" + code.string() + "'");
  ASSERT_EQ(rc, 0) << out;
  {
    PreferenceStore s(save);
    s.Load();
    s.SetInt("Prestige", 6);
    changed.Write(s);
    ASSERT_TRUE(s.Flush());
  }
  std::tie(out, rc) = RunGameCli("--save '" + save.string() + "' --import '" + code.string() + "'");
  ASSERT_EQ(rc, 0) << out;
  PreferenceStore s(save);
  s.Load();
  EXPECT_EQ(s.GetInt("Prestige"), 5) << "the exported state";
  const ComfortOptions now = ComfortOptions::Read(s);
  EXPECT_EQ(now.keyboard, changed.keyboard);
  EXPECT_EQ(now.reduceMotion, changed.reduceMotion);
  EXPECT_EQ(now.textSize, changed.textSize);
  EXPECT_EQ(now.scientific, changed.scientific);
}

// The save panel: an option changed after the export is still in effect in the game that
// comes back from the import.
class KeepOptionsInThePanel : public ComfortFixture {};

TEST_F(KeepOptionsInThePanel, AnOptionSetAfterTheExportStaysInEffect) {
  gm().SetGold(5000, false);
  Frames(2);
  ASSERT_TRUE(Press(panel_paths::kSettings));
  Frames(1);
  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Tabs/Options/SaveTransfer"));
  ASSERT_TRUE(Press("Canvas/SaveTransfer/Window/Export"));
  Frames(1);
  GameObject* field = At("Canvas/SaveTransfer/Window/Code");
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(field->GetComponent<UiInputField>()->text.starts_with("HSSAVE"));
  ASSERT_TRUE(Press("Canvas/SaveTransfer/Window/Close"));

  gm().SetGold(777, false);
  OpenComfort();
  ASSERT_TRUE(Press(SizeButton(2)));
  ASSERT_TRUE(Press(kMotionSwitch));
  ASSERT_TRUE(Press(kComfortClose));
  Frames(1);
  ASSERT_FLOAT_EQ(game->engine().textScale, ComfortOptions::kTextScales[2]);

  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Tabs/Options/SaveTransfer"));
  ASSERT_TRUE(Press("Canvas/SaveTransfer/Window/Import"));
  Frames(1);
  ASSERT_TRUE(Press("Canvas/SaveTransfer/Confirm/Box/Yes"));
  Seconds(1);
  ASSERT_TRUE(game->gameManager());
  EXPECT_DOUBLE_EQ(gm().GetGold(), 5000) << "the exported game";
  EXPECT_EQ(Saved().textSize, 2);
  EXPECT_TRUE(Saved().reduceMotion);
  EXPECT_FLOAT_EQ(game->engine().textScale, ComfortOptions::kTextScales[2]) << "still in effect";
  EXPECT_TRUE(game->engine().reduceMotion);
}

}  // namespace
}  // namespace hs::test
