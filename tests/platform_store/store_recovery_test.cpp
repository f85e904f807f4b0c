// Start-up with whatever an earlier run or a crash left on disk, and saves that fail.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "platform/engine/log.h"
#include "platform/store/preference_store.h"
#include "platform_store/temp_folder.h"

namespace hs {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// GoogleTest builds a new fixture object for each test, so each one starts with its own empty
// folder and an empty `good`.
class StoreRecoveryTest : public ::testing::Test {
 protected:
  // The level is global to the process, so TearDown puts it back to info, whatever it was before
  // the test.
  void SetUp() override { SetLogLevel(spdlog::level::off); }
  void TearDown() override { SetLogLevel(spdlog::level::info); }

  // Two generations flushed: the main file holds Gen=2, the backup Gen=1.
  void WriteTwoGenerations() {
    // The second flush turns the first file into the backup, which is why the backup is one
    // generation behind. The name holds both markup and multi-byte characters, so a save that
    // fails to escape `<` or breaks UTF-8 shows up in the recovery checks too.
    PreferenceStore s(file);
    s.SetInt("Gen", 1);
    s.SetString("Name", "<size=20>弓箭手</size>");
    // A failed ASSERT leaves only this helper, not the calling test; `good` would then stay as it
    // was.
    ASSERT_TRUE(s.Flush());
    s.SetInt("Gen", 2);
    ASSERT_TRUE(s.Flush());
    good = ReadFile(file);
  }
  std::vector<fs::path> DamagedCopies() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir.path())) {
      // rfind with position 0 is a starts-with test. Copies of the backup begin with
      // prefs.xml.bak.damaged- and so are not counted here.
      if (e.path().filename().string().rfind("prefs.xml.damaged-", 0) == 0) out.push_back(e.path());
    }
    return out;
  }

  // Must stay above `file`, whose initialiser uses it; members are initialised in declaration
  // order.
  TempFolder dir;
  fs::path file = dir / "prefs.xml";
  std::string good;  // the bytes of the last good main file
};

// One way to spoil the main file. `apply` gets the path and the good bytes; the lambdas that flip
// a bit take the bytes by value so that they change a copy, and `good` stays usable for the next
// case.
struct Damage {
  const char* name;
  std::function<void(const fs::path& file, const std::string& good)> apply;
};

// The cases run from a cut file to a path that is no file at all. The binary case passes an
// explicit length of 5 because its first byte is zero, which would otherwise end the string at
// once.
const Damage kDamages[] = {
    {"truncated", [](const fs::path& f, const std::string& g) { WriteFile(f, g.substr(0, g.size() / 2)); }},
    {"cut before the end tag", [](const fs::path& f, const std::string& g) { WriteFile(f, g.substr(0, g.size() - 4)); }},
    {"zero bytes", [](const fs::path& f, const std::string&) { WriteFile(f, ""); }},
    {"flipped end tag",
     [](const fs::path& f, std::string g) {
       // Offset 3 from the `<` is the letter a: 0x61 ^ 0x04 = 0x65, an e. The length stays the
       // same, so only the mismatch of start and end tag gives the damage away.
       g[g.rfind("</map>") + 3] ^= 0x04;  // </map> -> </mep>
       WriteFile(f, g);
     }},
    {"flipped quote",
     [](const fs::path& f, std::string g) {
       // Offset 5 is the quote after `name=`: 0x22 ^ 0x01 = 0x23, a #, so the attribute has no
       // opening quote.
       g[g.find("name=\"") + 5] ^= 0x01;  // the opening quote of an attribute
       WriteFile(f, g);
     }},
    {"not XML", [](const fs::path& f, const std::string&) { WriteFile(f, "Gen=2\nName=x\n"); }},
    {"binary noise", [](const fs::path& f, const std::string&) { WriteFile(f, std::string("\x00\x01\xff\xfe\x80", 5)); }},
    {"wrong root", [](const fs::path& f, const std::string&) { WriteFile(f, "<settings><int name=\"Gen\" value=\"9\" /></settings>"); }},
    {"a folder",
     [](const fs::path& f, const std::string&) {
       // The regular file has to go first, since a folder cannot be created over it. The file
       // inside later proves that the folder was moved with its content.
       fs::remove(f);
       fs::create_directory(f);
       WriteFile(f / "inside.txt", "keep me");
     }},
};

TEST_F(StoreRecoveryTest, DamagedFileIsKeptAsideAndTheBackupLoaded) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    // The folder is emptied for each case, or the copies kept from earlier cases would break the
    // check for exactly one.
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    WriteTwoGenerations();
    d.apply(file, good);
    // Both facts are taken before Load, which moves the damaged item away from this path.
    const bool wasFolder = fs::is_directory(file);
    const std::string damagedBytes = wasFolder ? "" : ReadFile(file);

    PreferenceStore s(file);
    const LoadResult r = s.Load();
    EXPECT_EQ(r.outcome, LoadOutcome::RecoveredBackup);
    // 1 and not 2, because the values come from the backup, one generation older.
    EXPECT_EQ(s.GetInt("Gen"), 1);
    EXPECT_EQ(s.GetString("Name"), "<size=20>弓箭手</size>");
    EXPECT_FALSE(r.message.empty());
    EXPECT_TRUE(s.dirty()) << "the recovered content must reach the main file at the next flush";
    // Never deleted: moved aside with its bytes as they were.
    ASSERT_FALSE(r.keptAside.empty());
    // Comparing whole vectors checks two things: there is exactly one copy, and it is the one that
    // the result names.
    EXPECT_EQ(DamagedCopies(), std::vector<fs::path>{r.keptAside});
    if (wasFolder) {
      EXPECT_EQ(ReadFile(r.keptAside / "inside.txt"), "keep me");
    } else {
      EXPECT_EQ(ReadFile(r.keptAside), damagedBytes);
    }
    // Load itself writes no new main file; the path stays empty until the flush below.
    EXPECT_FALSE(fs::exists(file));

    // Saving works again and the next start loads cleanly.
    ASSERT_TRUE(s.Flush());
    PreferenceStore next(file);
    EXPECT_EQ(next.Load().outcome, LoadOutcome::Loaded);
    EXPECT_EQ(next.GetInt("Gen"), 1);
  }
}

TEST_F(StoreRecoveryTest, DamagedFileWithoutBackupStartsEmpty) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    WriteTwoGenerations();
    // With the backup gone there is nothing to fall back to, so the same damages must now end in
    // an empty store.
    fs::remove(file.string() + ".bak");
    d.apply(file, good);

    PreferenceStore s(file);
    // Set before loading so that the size of 0 below shows that Load drops values already in
    // memory, even when it finds nothing to read.
    s.SetInt("Before", 3);
    const LoadResult r = s.Load();
    EXPECT_EQ(r.outcome, LoadOutcome::DamagedEmpty);
    EXPECT_EQ(s.Size(), 0u);
    EXPECT_FALSE(r.message.empty());
    EXPECT_TRUE(fs::exists(r.keptAside));
    EXPECT_FALSE(fs::exists(file));
  }
}

TEST_F(StoreRecoveryTest, DamagedBackupIsKeptAsideToo) {
  WriteTwoGenerations();
  // An empty file counts as damaged, not as missing, so it is kept aside as well.
  WriteFile(file, "");
  WriteFile(file.string() + ".bak", "<map><int name=");
  PreferenceStore s(file);
  const LoadResult r = s.Load();
  EXPECT_EQ(r.outcome, LoadOutcome::DamagedEmpty);
  EXPECT_EQ(DamagedCopies().size(), 1u);
  EXPECT_FALSE(fs::exists(file.string() + ".bak"));
  bool bakKept = false;
  // The backup's copy has its own prefix, which DamagedCopies skips, so the folder is searched
  // again here.
  for (const auto& e : fs::directory_iterator(dir.path())) {
    if (e.path().filename().string().rfind("prefs.xml.bak.damaged-", 0) == 0) {
      bakKept = ReadFile(e.path()) == "<map><int name=";
    }
  }
  EXPECT_TRUE(bakKept);
}

TEST_F(StoreRecoveryTest, MissingMainFileFallsBackToTheBackup) {
  // A main file lost by other means (a user, a cleaner) while the backup is there.
  WriteTwoGenerations();
  fs::remove(file);
  PreferenceStore s(file);
  const LoadResult r = s.Load();
  EXPECT_EQ(r.outcome, LoadOutcome::RecoveredBackup);
  // Nothing was damaged, so there is nothing to move; only the outcome tells the caller that older
  // values were loaded.
  EXPECT_TRUE(r.keptAside.empty());
  EXPECT_EQ(s.GetInt("Gen"), 1);
}

TEST_F(StoreRecoveryTest, LeftoversOfAnInterruptedFlushAreRemoved) {
  WriteTwoGenerations();
  // One leftover is cut short and the other is a complete document. Both must go, and neither may
  // be taken for the real file: Gen=2 has to come from the main file.
  WriteFile(file.string() + ".tmp", "<map><int name=\"Gen\" val");
  WriteFile(file.string() + ".bak.tmp", good);
  PreferenceStore s(file);
  const LoadResult r = s.Load();
  EXPECT_EQ(r.outcome, LoadOutcome::Loaded) << r.message;
  EXPECT_EQ(s.GetInt("Gen"), 2);
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
  EXPECT_FALSE(fs::exists(file.string() + ".bak.tmp"));
  EXPECT_TRUE(DamagedCopies().empty());
}

// No flush ever runs here, so there is no backup and each round ends empty. The three copies are
// made in quick succession and still need different names, or a later one would replace an earlier
// one.
TEST_F(StoreRecoveryTest, RepeatedDamageKeepsEveryCopy) {
  for (int i = 0; i < 3; ++i) {
    WriteFile(file, "broken " + std::to_string(i));
    PreferenceStore s(file);
    EXPECT_EQ(s.Load().outcome, LoadOutcome::DamagedEmpty);
  }
  std::vector<std::string> kept;
  for (const auto& p : DamagedCopies()) kept.push_back(ReadFile(p));
  // A directory iterator gives no fixed order, so the contents are sorted before they are
  // compared.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"broken 0", "broken 1", "broken 2"}));
}

TEST_F(StoreRecoveryTest, RandomCorruptionNeverCrashesNorLosesTheFile) {
  WriteTwoGenerations();
  // The fixed seed makes each run try the same 200 corruptions, so a failing trial number can be
  // reproduced.
  std::mt19937 rng(1234);
  for (int trial = 0; trial < 200; ++trial) {
    std::string bytes = good;
    const int flips = 1 + static_cast<int>(rng() % 4);
    // The mask is 1 to 255, never 0, so a single flip always changes its byte. Two flips may still
    // hit the same place and cancel out.
    for (int i = 0; i < flips; ++i) bytes[rng() % bytes.size()] ^= static_cast<char>(1 + rng() % 255);
    // About one trial in three is also cut, to a length from 0 to one less than the full size.
    if (rng() % 3 == 0) bytes.resize(rng() % bytes.size());
    WriteFile(file, bytes);
    PreferenceStore s(file);
    const LoadResult r = s.Load();
    // Some flips leave a document that still parses, for example a changed letter inside a value.
    // Load must then leave the file exactly as it is.
    if (r.outcome == LoadOutcome::Loaded) {
      EXPECT_EQ(ReadFile(file), bytes);
    } else if (r.outcome == LoadOutcome::RecoveredEntries) {
      // Parsed with entries lost: kept aside whole, the backup's values taken.
      EXPECT_FALSE(r.skipped.empty()) << trial;
      EXPECT_EQ(ReadFile(r.keptAside), bytes);
      for (const std::string& k : r.restored) EXPECT_TRUE(s.HasKey(k)) << k;
      // The copy is removed once checked, so that 200 trials do not fill the folder.
      fs::remove(r.keptAside);
    } else {
      // The backup is never corrupted here, so an empty store or a missing file would be a
      // failure.
      ASSERT_EQ(r.outcome, LoadOutcome::RecoveredBackup) << trial;
      EXPECT_EQ(s.GetInt("Gen"), 1);
      EXPECT_EQ(ReadFile(r.keptAside), bytes);
      fs::remove(r.keptAside);
    }
  }
}

// A byte flipped inside one entry: the file counts as damaged, the entry's value comes
// back from the backup, and two flushes later it is still in the file and the backup.
TEST_F(StoreRecoveryTest, AnEntryLostToAFlippedByteComesBackFromTheBackup) {
  {
    // The inner scope ends this store before the file is edited by hand.
    PreferenceStore s(file);
    s.SetInt("GoodKnightUnlocked", 1);
    s.SetInt("Gen", 1);
    ASSERT_TRUE(s.Flush());
    s.SetInt("Gen", 2);
    ASSERT_TRUE(s.Flush());
  }
  std::string bytes = ReadFile(file);
  const size_t at = bytes.find("name=\"GoodKnightUnlocked\" value=\"1\"");
  // Needed before the edit: with npos the search below would also give npos, and adding 1 wraps to
  // 0, overwriting the first byte of the file.
  ASSERT_NE(at, std::string::npos);
  bytes[bytes.find("\"1\"", at) + 1] = 'q';  // the value "1" becomes "q"
  WriteFile(file, bytes);

  PreferenceStore s(file);
  const LoadResult r = s.Load();
  ASSERT_EQ(r.outcome, LoadOutcome::RecoveredEntries) << r.message;
  EXPECT_EQ(r.skipped, std::vector<std::string>{"GoodKnightUnlocked"});
  EXPECT_EQ(r.restored, std::vector<std::string>{"GoodKnightUnlocked"});
  EXPECT_NE(r.message.find("took 1 from the backup: GoodKnightUnlocked"), std::string::npos) << r.message;
  EXPECT_EQ(ReadFile(r.keptAside), bytes) << "the damaged file is kept aside";
  EXPECT_EQ(s.GetInt("GoodKnightUnlocked"), 1);
  // The result mixes two generations: Gen=2 from the damaged main file and the unlocked flag from
  // the backup.
  EXPECT_EQ(s.GetInt("Gen"), 2) << "the readable entries of the newer file are kept";
  // Two flushes are needed: the first writes the restored value to the main file, and the second
  // makes that file the backup.
  for (int gen = 3; gen <= 4; ++gen) {
    s.SetInt("Gen", gen);
    ASSERT_TRUE(s.Flush());
  }
  for (const fs::path& p : {file, s.backupFile()}) {
    PreferenceStore back(p);
    ASSERT_EQ(back.Load().outcome, LoadOutcome::Loaded) << p;
    EXPECT_EQ(back.GetInt("GoodKnightUnlocked"), 1) << p;
  }
}

// ---------------------------------------------------------------------------- failed saves

class FailedSaveTest : public StoreRecoveryTest {
 protected:
  // Call only after WriteTwoGenerations, which sets `good` and Gen=2. The temporary path is tested
  // for a regular file, not for existence, because one test leaves a folder there.
  void ExpectOldFileIntact(const PreferenceStore& s) {
    EXPECT_TRUE(s.dirty());
    EXPECT_EQ(ReadFile(file), good);
    EXPECT_FALSE(fs::is_regular_file(s.tempFile()));
    PreferenceStore back(file);
    EXPECT_EQ(back.Load().outcome, LoadOutcome::Loaded);
    EXPECT_EQ(back.GetInt("Gen"), 2);
  }
};

TEST_F(FailedSaveTest, BlockedTemporaryFileLeavesTheOldFileIntact) {
  WriteTwoGenerations();
  // Read before the failing flush, to show that a failed save does not replace the backup either.
  const std::string bak = ReadFile(file.string() + ".bak");
  PreferenceStore s(file);
  ASSERT_EQ(s.Load().outcome, LoadOutcome::Loaded);
  // A folder where the temporary file must go: creating it fails, as on a full disk.
  fs::create_directory(s.tempFile());
  // A file inside makes the folder non-empty, so a plain remove cannot delete it, and its content
  // shows afterwards that nothing touched it.
  WriteFile(s.tempFile() / "x", "x");
  s.SetInt("Gen", 3);
  EXPECT_FALSE(s.Flush());
  ExpectOldFileIntact(s);
  EXPECT_EQ(ReadFile(file.string() + ".bak"), bak);
  EXPECT_EQ(ReadFile(s.tempFile() / "x"), "x") << "a folder that is in the way is not ours to delete";

  fs::remove_all(s.tempFile());
  ASSERT_TRUE(s.Flush());  // still dirty, so the next flush saves it
  EXPECT_FALSE(s.dirty());
  PreferenceStore back(file);
  back.Load();
  EXPECT_EQ(back.GetInt("Gen"), 3);
}

TEST_F(FailedSaveTest, FolderThatCannotBeCreatedFails) {
  // A regular file in place of the parent folder stops root too, so this test needs no skip.
  WriteFile(dir / "blocker", "a file, not a folder");
  PreferenceStore s(dir / "blocker" / "prefs.xml");
  s.SetInt("Gen", 1);
  EXPECT_FALSE(s.Flush());
  EXPECT_TRUE(s.dirty());
  EXPECT_EQ(ReadFile(dir / "blocker"), "a file, not a folder");
  EXPECT_EQ(s.Load().outcome, LoadOutcome::Missing);  // and loading there is harmless
}

TEST_F(FailedSaveTest, ReadOnlyFolderLeavesTheOldFileIntact) {
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: permissions do not stop writes";
  WriteTwoGenerations();
  PreferenceStore s(file);
  ASSERT_EQ(s.Load().outcome, LoadOutcome::Loaded);
  // Read and enter stay allowed while creating and renaming entries fail. This comes after Load,
  // so only the flush meets the locked folder.
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  s.SetInt("Gen", 3);
  EXPECT_FALSE(s.Flush());
  fs::permissions(dir.path(), fs::perms::owner_all);
  ExpectOldFileIntact(s);
}

TEST_F(FailedSaveTest, DamagedFileThatCannotBeMovedIsNeverOverwritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: permissions do not stop renames";
  WriteFile(file, "<map><int name=");
  // Locked before Load this time: a rename needs write permission on the folder, whatever the
  // file's own permissions are.
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  PreferenceStore s(file);
  const LoadResult r = s.Load();
  EXPECT_EQ(r.outcome, LoadOutcome::DamagedEmpty);
  // An empty path reports that the damaged file is still in its place. The flush below must
  // therefore refuse, since saving would destroy the only copy.
  EXPECT_TRUE(r.keptAside.empty());
  s.SetInt("Gen", 1);
  EXPECT_FALSE(s.Flush());
  EXPECT_EQ(ReadFile(file), "<map><int name=");
  // Once the folder is writable the damaged file is moved aside before the first save.
  fs::permissions(dir.path(), fs::perms::owner_all);
  // The same store object tries again, so it has to remember that the file in its place is
  // damaged.
  ASSERT_TRUE(s.Flush());
  ASSERT_EQ(DamagedCopies().size(), 1u);
  EXPECT_EQ(ReadFile(DamagedCopies()[0]), "<map><int name=");
  PreferenceStore back(file);
  EXPECT_EQ(back.Load().outcome, LoadOutcome::Loaded);
  EXPECT_EQ(back.GetInt("Gen"), 1);
}

}  // namespace
}  // namespace hs
