/*
 * Checks the save code and the restore points directly on preference stores, without starting a
 * game. A store is exported to text, the text is decoded into a checked import, and only that
 * import is applied to a target store and its file. Refused codes must leave both memory and disk
 * as they were. Restore points are kept with explicit times, so their order is fixed and does not
 * depend on how fast the test runs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <zlib.h>

#include "platform/store/preference_store.h"
#include "services/restore_points.h"
#include "services/save_transfer.h"
#include "support/temp_dir.h"

namespace hs {
namespace {

using test::TempDir;

// Builds the same ten entries on each call, so separate calls can be compared. Nothing is written
// here: a caller that needs the file on disk flushes the store. The Note value holds angle
// brackets, an ampersand and quotes, which the XML must escape and bring back intact.
PreferenceStore SampleStore(std::filesystem::path file = {}) {
  PreferenceStore s(std::move(file));
  s.SetInt("Gems", 250);
  s.SetInt("Prestige", 3);
  s.SetInt("VillainMode", 1);
  s.SetString("GoodGold", "1.5e+20");
  s.SetString("EvilGold", "1234.5");
  s.SetString("GoodDistance", "812");
  s.SetString("EvilDistance", "97.25");
  s.SetFloat("CurrentTime", 12.5f);
  s.SetString("LAST_LOGIN", "20261224");
  s.SetString("Note", "<size=25>勇者</size> & \"quotes\"");
  return s;
}

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A code whose document is `doc`, packed the way the game packs it.
std::string CodeOf(const std::string& doc, int version = kSaveCodeVersion) {
  // compressBound gives the worst case; compress2 then puts the real length into size, and the
  // resize drops the unused tail, which would otherwise be encoded too.
  uLongf size = compressBound(static_cast<uLong>(doc.size()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(doc.data()),
            static_cast<uLong>(doc.size()), 9);
  packed.resize(size);
  char crc[9];
  // The checksum covers the document before packing. It is padded to eight hex digits, so the
  // packed part starts at a fixed position; the ninth byte is the terminator.
  std::snprintf(crc, sizeof crc, "%08lx",
                crc32(0, reinterpret_cast<const Bytef*>(doc.data()), static_cast<uInt>(doc.size())));
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string b64;
  for (size_t i = 0; i < packed.size(); i += 3) {
    // Three bytes form 24 bits and give four characters of six bits each. Missing bytes count as
    // zero and their characters become padding: a single last byte 0x4D gives the indexes 19 and
    // 16, so TQ==.
    uint32_t v = static_cast<unsigned char>(packed[i]) << 16;
    if (i + 1 < packed.size()) v |= static_cast<unsigned char>(packed[i + 1]) << 8;
    if (i + 2 < packed.size()) v |= static_cast<unsigned char>(packed[i + 2]);
    b64 += alphabet[(v >> 18) & 63];
    b64 += alphabet[(v >> 12) & 63];
    b64 += i + 1 < packed.size() ? alphabet[(v >> 6) & 63] : '=';
    b64 += i + 2 < packed.size() ? alphabet[v & 63] : '=';
  }
  return "HSSAVE" + std::to_string(version) + "." + crc + "." + b64;
}

TEST(SaveCode, ExportThenImportIntoAFreshSaveGivesTheSameState) {
  TempDir dir;
  const PreferenceStore original = SampleStore();
  std::string code = ExportSaveCode(original);
  EXPECT_TRUE(code.starts_with("HSSAVE1."));
  EXPECT_EQ(code.find_first_of(" \n\r\t"), std::string::npos) << "one line";
  // A pasted code wrapped over lines reads the same.
  code.insert(40, "\n  ");
  // Position 40 is beyond the 17 characters of version, checksum and dots, so the line break falls
  // inside the packed part.
  const SaveImport checked = DecodeSaveCode(code);
  ASSERT_TRUE(checked.ok) << checked.error;
  PreferenceStore fresh(dir / "prefs.xml");
  std::string error;
  ASSERT_TRUE(ApplySaveImport(checked, fresh, error)) << error;
  EXPECT_EQ(fresh.ToXml(), original.ToXml());
  PreferenceStore reread(dir / "prefs.xml");
  reread.Load();
  EXPECT_EQ(reread.ToXml(), original.ToXml()) << "the import reached the disk";
}

TEST(SaveCode, EveryChangedCharacterIsRefused) {
  const std::string code = ExportSaveCode(SampleStore());
  const std::string header = "HSSAVE1.";
  int checked = 0;
  for (size_t i = header.size(); i < code.size(); ++i) {
    std::string bad = code;
    // Each branch picks a character other than the present one. The loop starts after the version,
    // so checksum, dot, packed data and padding are all covered, one change at a time.
    bad[i] = bad[i] == 'A' ? 'B' : (bad[i] == '0' ? '1' : 'A');
    if (bad[i] == code[i]) continue;
    const SaveImport r = DecodeSaveCode(bad);
    EXPECT_FALSE(r.ok) << "position " << i;
    EXPECT_FALSE(r.error.empty());
    ++checked;
  }
  EXPECT_GT(checked, 50);
}

TEST(SaveCode, RefusedCodesSayWhyAndChangeNothing) {
  const std::string good = ExportSaveCode(SampleStore());
  PreferenceStore s;
  s.SetString("GoodGold", "-5");
  const std::string negativeGold = s.ToXml();
  // Each fault is put right before the next is set, so every document has a single reason to be
  // refused.
  s.SetString("GoodGold", "5");
  s.SetInt("Gems", 2'000'000);
  const std::string tooManyGems = s.ToXml();
  s.SetInt("Gems", 5);
  s.SetInt("VillainMode", 7);
  const std::string noArmy = s.ToXml();
  // The cuts follow the layout of a code: characters 0 to 7 are the version with its dot, 8 to 15
  // the checksum, 16 the second dot. So substr(0, 17) leaves no packed data, and substr(7) starts
  // at the first dot, which lets another version be put in front. The CodeOf cases have a correct
  // checksum and must fail on their content.
  const struct {
    std::string name, code, why;
  } cases[] = {
      {"truncated", good.substr(0, good.size() - 9), "damaged or incomplete"},
      {"cut after the checksum", good.substr(0, 17), "damaged or incomplete"},
      {"newer version", "HSSAVE2" + good.substr(7), "newer version"},
      {"no version", "HSSAVE" + good.substr(7), "version"},
      {"not a code", "hello there", "not a save code"},
      {"empty", " \n ", "no code"},
      {"checksum of another save", good.substr(0, 8) + "00000000" + good.substr(16), "checksum"},
      {"not a store", CodeOf("<root/>"), "not readable"},
      {"document type", CodeOf("<!DOCTYPE map [<!ENTITY a 'b'>]><map><int name=\"Gems\" value=\"1\"/></map>"),
       "document type"},
      {"no entries", CodeOf("<map/>"), "empty"},
      {"negative gold", CodeOf(negativeGold), "GoodGold is negative"},
      {"too many gems", CodeOf(tooManyGems), "Gems is implausibly high"},
      {"no such army", CodeOf(noArmy), "VillainMode"},
      {"packed bomb", CodeOf("<map>" + std::string(40u << 20, ' ') + "</map>"), "too large"},
  };
  TempDir dir;
  PreferenceStore target = SampleStore(dir / "prefs.xml");
  ASSERT_TRUE(target.Flush());
  const std::string before = target.ToXml();
  const std::string onDisk = ReadAll(dir / "prefs.xml");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SaveImport r = DecodeSaveCode(c.code);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
    std::string error;
    // A refused import is applied on purpose: it must pass on its own error and leave the target
    // alone.
    EXPECT_FALSE(ApplySaveImport(r, target, error));
    EXPECT_EQ(error, r.error);
    EXPECT_EQ(target.ToXml(), before);
  }
  EXPECT_EQ(ReadAll(dir / "prefs.xml"), onDisk);
}

TEST(SaveCode, FilesAreBoundedBeforeTheyAreRead) {
  TempDir dir;
  // A 100 MB file (sparse: nothing is really written) is refused from its size.
  const auto huge = dir / "huge.txt";
  { std::ofstream(huge) << "HSSAVE1."; }
  ASSERT_EQ(::truncate(huge.c_str(), 100 << 20), 0);
  SaveImport r = ReadSaveCodeFile(huge);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("too large"), std::string::npos) << r.error;
  EXPECT_FALSE(ReadSaveCodeFile(dir / "missing.txt").ok);
  // A written code file reads back.
  std::string error;
  ASSERT_TRUE(WriteSaveCodeFile(dir / "code.txt", ExportSaveCode(SampleStore()), error)) << error;
  r = ReadSaveCodeFile(dir / "code.txt");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.entries, SampleStore().Size());
}

TEST(RestorePoints, EachKindIsKeptListedAndRestoresExactly) {
  TempDir dir;
  PreferenceStore store = SampleStore(dir / "prefs.xml");
  ASSERT_TRUE(store.Flush());
  const auto t0 = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
  const RestoreKind kinds[] = {RestoreKind::Prestige, RestoreKind::Battle, RestoreKind::Swap, RestoreKind::Import,
                               RestoreKind::CloudRestore};
  std::vector<std::string> states;
  for (size_t i = 0; i < std::size(kinds); ++i) {
    // The number marks each state, so a listed point can be matched to its state through its
    // summary.
    store.SetInt("Prestige", static_cast<int32_t>(10 + i));
    states.push_back(store.ToXml());
    ASSERT_TRUE(KeepRestorePoint(store, kinds[i], t0 + std::chrono::seconds(i)));
  }
  store.SetInt("Prestige", 99);
  const std::string now = store.ToXml();
  std::vector<RestorePoint> points = ListRestorePoints(store);
  ASSERT_EQ(points.size(), std::size(kinds));
  for (size_t i = 0; i < points.size(); ++i) {
    // With five kinds, i = 0 maps to k = 4. Index 3 is therefore k = 1, the battle point, whose
    // state is states[1].
    const size_t k = std::size(kinds) - 1 - i;  // newest first
    EXPECT_EQ(points[i].kind, kinds[k]);
    EXPECT_NE(points[i].summary.find("声望 " + std::to_string(10 + k)), std::string::npos) << points[i].summary;
    EXPECT_NE(points[i].summary.find("812米"), std::string::npos) << points[i].summary;
  }
  // Restore the battle point: exactly that state, and the state before it is a new point.
  const RestorePoint battle = points[3];
  std::string error;
  // The later time puts the point kept by this restore at the front of the list.
  ASSERT_TRUE(RestoreFromPoint(store, battle, t0 + std::chrono::seconds(60), error)) << error;
  EXPECT_EQ(store.ToXml(), states[1]);
  PreferenceStore disk(dir / "prefs.xml");
  disk.Load();
  EXPECT_EQ(disk.ToXml(), states[1]);
  points = ListRestorePoints(store);
  ASSERT_EQ(points.front().kind, RestoreKind::Restore);
  ASSERT_TRUE(RestoreFromPoint(store, points.front(), t0 + std::chrono::seconds(61), error)) << error;
  EXPECT_EQ(store.ToXml(), now) << "the restore itself can be undone";
}

TEST(RestorePoints, OnlyTheLastFewOfAKindStayAndADamagedOneChangesNothing) {
  TempDir dir;
  PreferenceStore store = SampleStore(dir / "prefs.xml");
  const auto t0 = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
  for (int i = 0; i < 5; ++i) {
    store.SetInt("Prestige", i);
    ASSERT_TRUE(KeepRestorePoint(store, RestoreKind::Swap, t0 + std::chrono::seconds(i)));
  }
  // The limit counts per kind, so this point stays although five swaps were kept. Its time is
  // older than those of the remaining swaps, so it comes last and the swaps hold the first places.
  ASSERT_TRUE(KeepRestorePoint(store, RestoreKind::Battle, t0));
  auto points = ListRestorePoints(store);
  ASSERT_EQ(points.size(), kRestorePointsPerKind + 1);
  EXPECT_NE(points[0].summary.find("声望 4"), std::string::npos);
  EXPECT_NE(points[2].summary.find("声望 2"), std::string::npos) << "the two oldest swaps are gone";
  // A point damaged on disk is refused before anything is kept or written.
  { std::ofstream(points[0].file, std::ios::trunc) << "<map><int name="; }
  const std::string before = store.ToXml();
  std::string error;
  EXPECT_FALSE(RestoreFromPoint(store, points[0], t0 + std::chrono::seconds(9), error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(store.ToXml(), before);
  // An unchanged count shows that the refused restore did not keep the current state as a new
  // point.
  EXPECT_EQ(ListRestorePoints(store).size(), kRestorePointsPerKind + 1);
}

}  // namespace
}  // namespace hs
