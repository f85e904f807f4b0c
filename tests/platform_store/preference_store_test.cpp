/*
 * Checks a key-value store that holds integers, floats and texts in memory and keeps them in an
 * XML file. Values go in by name or through reusable key handles, and the tests read them back
 * after edits, copies, clears and restored documents to show that no remembered lookup goes stale.
 * The file tests follow one path: set values, flush, then load the file into a fresh store and
 * compare. Others cover the dirty flag, the version that guards sums kept from integers, the
 * backup, the lock between stores, and the repair of bytes that XML cannot hold.
 */
#include "platform/store/preference_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <memory>
#include <vector>

#include <expat.h>

#include "platform/engine/log.h"
#include "platform/store/save_codec.h"
#include "platform_store/temp_folder.h"

namespace hs {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// The fixture gives each test a new folder and a file path in it that does not exist yet. The path
// is built from the folder, so the folder must stay declared first: members are initialised in
// declaration order.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  // Logging is switched off because many tests feed in bad input on purpose; TearDown sets the
  // level to info for whatever runs next in the process.
  void SetUp() override { SetLogLevel(spdlog::level::off); }
  void TearDown() override { SetLogLevel(spdlog::level::info); }
  TempFolder dir;
  fs::path file = dir / "prefs.xml";
};

TEST_F(PreferenceStoreTest, KeysHoldOneKindAndMissingKeysReadAsDefaults) {
  PreferenceStore s;
  EXPECT_EQ(s.GetInt("Gems"), 0);
  EXPECT_EQ(s.GetInt("Gems", 7), 7);
  EXPECT_EQ(s.GetFloat("Speed"), 0.0f);
  EXPECT_EQ(s.GetFloat("Speed", 1.5f), 1.5f);
  EXPECT_EQ(s.GetString("Name"), "");
  EXPECT_EQ(s.GetString("Name", "none"), "none");
  EXPECT_TRUE(s.GetStringView("Name").empty());
  EXPECT_FALSE(s.HasKey("Gems"));

  s.SetInt("Gems", 100);
  s.SetInt("gems", 5);  // keys are case-sensitive
  EXPECT_EQ(s.GetInt("Gems"), 100);
  EXPECT_EQ(s.GetInt("gems"), 5);
  EXPECT_EQ(s.GetInt("GEMS"), 0);

  // Writing another kind replaces the key; reading the wrong kind gives the fallback.
  s.SetString("Gems", "many");
  // The kind comes back through the second argument and the return value tells whether the key
  // exists, which is why the call is asserted before the kind is compared.
  PrefKind kind{};
  ASSERT_TRUE(s.KindOf("Gems", kind));
  EXPECT_EQ(kind, PrefKind::Text);
  EXPECT_EQ(s.GetInt("Gems", -1), -1);
  EXPECT_EQ(s.GetFloat("Gems", -1.0f), -1.0f);
  EXPECT_EQ(s.GetStringView("Gems"), "many");
  s.SetFloat("Gems", 2.5f);
  ASSERT_TRUE(s.KindOf("Gems", kind));
  EXPECT_EQ(kind, PrefKind::Float);
  EXPECT_EQ(s.GetString("Gems", "fb"), "fb");
  EXPECT_EQ(s.GetFloat("Gems"), 2.5f);
  // Two keys remain, "Gems" and "gems": changing the kind of a key three times over never left a
  // second entry behind.
  EXPECT_EQ(s.Size(), 2u);

  s.Clear();
  EXPECT_EQ(s.Size(), 0u);
  EXPECT_FALSE(s.KindOf("Gems", kind));
}

// Reads are answered from remembered lookups: they must follow keys coming and going,
// a document replacing the content, and stay with their own store when it is copied.
TEST_F(PreferenceStoreTest, RememberedLookupsFollowEveryChangeOfTheKeys) {
  PreferenceStore s;
  EXPECT_EQ(s.GetInt("VillainMode", -1), -1);  // remembered as missing
  s.SetInt("VillainMode", 1);
  EXPECT_EQ(s.GetInt("VillainMode", -1), 1);
  s.SetInt("VillainMode", 0);
  EXPECT_EQ(s.GetInt("VillainMode", -1), 0);
  // Many keys at once, short and over the remembered length, each read twice.
  for (int i = 0; i < 600; ++i) s.SetInt("Key" + std::to_string(i), i);
  // Sixty characters is past the length that lookups are remembered for, so this key has to be
  // found correctly without that help.
  const std::string longKey(60, 'k');
  s.SetInt(longKey, 42);
  // The first round looks each key up and the second repeats the same reads, so a remembered
  // answer that belongs to another key would show as a wrong number.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 600; ++i) ASSERT_EQ(s.GetInt("Key" + std::to_string(i), -1), i) << i;
    EXPECT_EQ(s.GetInt(longKey), 42);
  }
  // The copy is taken after the lookups were made, so anything it carried over that still pointed
  // into the first store would return 700 for Key7 instead of 7.
  PreferenceStore copy = s;
  s.SetInt("Key7", 700);
  EXPECT_EQ(copy.GetInt("Key7"), 7) << "a copy reads its own values";
  EXPECT_EQ(s.GetInt("Key7"), 700);
  // The new document holds Key7 alone. Key8 and VillainMode were both read before, and must now
  // read as missing, not as their old values.
  ASSERT_TRUE(s.FromXml("<map><int name=\"Key7\" value=\"9\" /></map>"));
  EXPECT_EQ(s.GetInt("Key7"), 9);
  EXPECT_EQ(s.GetInt("Key8", -1), -1);
  EXPECT_EQ(s.GetInt("VillainMode", -1), -1);
  s.Clear();
  EXPECT_EQ(s.GetInt("Key7", -1), -1);
  // Assignment is tested apart from copy construction: this copy has already answered 7 for Key7
  // and must forget it when it takes the cleared content.
  copy = s;
  EXPECT_EQ(copy.GetInt("Key7", -1), -1);
}

// A handle reads the current value on every call, whatever changed in between.
TEST_F(PreferenceStoreTest, HandlesReadTheCurrentValueThroughEveryChange) {
  PreferenceStore s;
  // The handles are made before their keys exist, so making one neither needs an entry nor creates
  // one.
  const PrefKey mode("VillainMode"), name("Name"), scale("Scale");
  EXPECT_EQ(s.GetInt(mode, -1), -1) << "missing";
  s.SetInt("VillainMode", 1);
  EXPECT_EQ(s.GetInt(mode, -1), 1) << "added after the handle looked";
  s.SetInt("VillainMode", 0);
  EXPECT_EQ(s.GetInt(mode, -1), 0) << "written in place";
  s.SetFloat("Scale", 1.5f);
  s.SetString("Name", "剑士");
  for (int i = 0; i < 600; ++i) s.SetInt("Key" + std::to_string(i), i);  // the map grows and rehashes
  EXPECT_EQ(s.GetInt(mode, -1), 0);
  EXPECT_EQ(s.GetFloat(scale), 1.5f);
  EXPECT_EQ(s.GetStringView(name), "剑士");
  s.SetString("VillainMode", "1");
  EXPECT_EQ(s.GetInt(mode, -1), -1) << "now a text: an integer read falls back";
  PreferenceStore other;
  // The handle last read a text in the first store. Reading 7 here and then the fallback there
  // again shows that what it found in one store is not used for another.
  other.SetInt("VillainMode", 7);
  EXPECT_EQ(other.GetInt(mode), 7) << "one handle, another store";
  EXPECT_EQ(s.GetInt(mode, -1), -1);
  ASSERT_TRUE(s.FromXml("<map><int name=\"VillainMode\" value=\"1\" /></map>"));
  EXPECT_EQ(s.GetInt(mode), 1) << "a restored document";
  EXPECT_EQ(s.GetStringView(name), "");
  s.Clear();
  EXPECT_EQ(s.GetInt(mode, -1), -1);
  {
    // The inner block ends the store while the handle has just read 3 from it. A handle that knew
    // its store by address alone could return that 3 from the next store, or read freed memory.
    PreferenceStore gone;
    gone.SetInt("VillainMode", 3);
    EXPECT_EQ(gone.GetInt(mode), 3);
  }
  PreferenceStore next;  // may take the address of the one gone
  EXPECT_EQ(next.GetInt(mode, -1), -1);
}

// Writes through a handle land where writes by name do: a new key, a value in place, a
// kind that changes, another store, and the flags a flush and the kept sums read.
TEST_F(PreferenceStoreTest, HandleWritesAreWritesByName) {
  PreferenceStore s;
  const PrefKey level("Level"), x("GoodEnemy1");
  s.SetInt(level, 3);
  EXPECT_EQ(s.GetInt("Level"), 3) << "added through the handle";
  EXPECT_TRUE(s.dirty());
  // The version is only compared for equal or different, here and below; its number has no meaning
  // to the tests.
  uint64_t ints = s.IntsVersion();
  s.SetInt(level, 3);
  EXPECT_EQ(s.IntsVersion(), ints) << "the same value changes nothing";
  s.SetInt(level, 4);
  EXPECT_EQ(s.GetInt(level), 4);
  EXPECT_NE(s.IntsVersion(), ints) << "an integer that changed moves the version on";
  s.SetFloat(x, -2.5f);
  // The version is taken again because adding the float key may itself have moved it. Only the
  // change from -2.5 to 7.25, made in place, is under test.
  ints = s.IntsVersion();
  s.SetFloat(x, 7.25f);
  EXPECT_EQ(s.GetFloat("GoodEnemy1"), 7.25f);
  EXPECT_EQ(s.IntsVersion(), ints) << "floats are not integers";
  s.SetFloat(level, 1.0f);
  EXPECT_EQ(s.GetInt("Level", -1), -1) << "the key now holds a float";
  EXPECT_NE(s.IntsVersion(), ints) << "a value stopped being an integer";
  PreferenceStore other;
  other.SetInt(level, 9);
  EXPECT_EQ(other.GetInt("Level"), 9) << "one handle, another store";
  EXPECT_EQ(s.GetFloat("Level"), 1.0f);
  s.Clear();
  // The handle wrote this key before the clear, so it must notice that its entry is gone and add a
  // new one instead of writing to the old place.
  s.SetFloat(x, 1.5f);
  EXPECT_EQ(s.GetFloat("GoodEnemy1"), 1.5f) << "written again after the store forgot it";
}

// What is computed from integers can be kept while IntsVersion stays: it moves with every
// change an integer read could see, and only then.
TEST_F(PreferenceStoreTest, IntsVersionMovesWithWhatAnIntegerReadSees) {
  PreferenceStore s;
  s.SetInt("Level", 1);
  s.SetString("Gold", "10");
  s.SetFloat("Scale", 1);
  struct Case {
    const char* what;
    std::function<void(PreferenceStore&)> change;
    bool moves;
  };
  // The cases share one store and run in order, each starting from what the last one left. The
  // second writes Level as 2 and counts as no change only because the first has set it to 2, so
  // reordering or removing a case can change the expected result of those after it. A new key
  // moves the version even when it holds a text.
  const Case cases[] = {
      {"an integer changes", [](PreferenceStore& p) { p.SetInt("Level", 2); }, true},
      {"an integer written again as it is", [](PreferenceStore& p) { p.SetInt("Level", 2); }, false},
      {"a text changes", [](PreferenceStore& p) { p.SetString("Gold", "11"); }, false},
      {"a float changes", [](PreferenceStore& p) { p.SetFloat("Scale", 2); }, false},
      {"a new key", [](PreferenceStore& p) { p.SetString("Name", "x"); }, true},
      {"an integer becomes a text", [](PreferenceStore& p) { p.SetString("Level", "2"); }, true},
      {"a text becomes an integer", [](PreferenceStore& p) { p.SetInt("Gold", 11); }, true},
      {"a restored document", [](PreferenceStore& p) { ASSERT_TRUE(p.FromXml("<map><int name=\"Level\" value=\"2\" /></map>")); }, true},
      {"cleared", [](PreferenceStore& p) { p.Clear(); }, true},
  };
  for (const Case& c : cases) {
    const uint64_t before = s.IntsVersion();
    c.change(s);
    EXPECT_EQ(s.IntsVersion() != before, c.moves) << c.what;
  }
  PreferenceStore other;
  // Both stores are empty at this point, so equal content is not enough for equal versions: a sum
  // kept for one store can never be taken as current for another.
  EXPECT_NE(other.IntsVersion(), s.IntsVersion()) << "no two stores share a version";
}

TEST_F(PreferenceStoreTest, DirtyTracksRealChangesAndClearsOnFlush) {
  // Naming a file does not read it; the store starts empty and has nothing to save until a value
  // is set.
  PreferenceStore s(file);
  EXPECT_FALSE(s.dirty());
  s.SetInt("A", 1);
  EXPECT_TRUE(s.dirty());
  ASSERT_TRUE(s.Flush());
  EXPECT_FALSE(s.dirty());
  s.SetInt("A", 1);  // same value: nothing to save
  s.SetString("B", "");
  EXPECT_TRUE(s.dirty());  // a new key, even with an empty text
  ASSERT_TRUE(s.Flush());
  // This write changes nothing, so it is the new key C that gives the next flush something to
  // save.
  s.SetString("B", "");
  s.SetFloat("C", 0.0f);
  ASSERT_TRUE(s.Flush());
  s.SetFloat("C", 0.0f);
  EXPECT_FALSE(s.dirty());
  // 0.0f == -0.0f is true, so a plain comparison would drop this write and lose the sign; the
  // store has to tell floats apart by more than ==.
  s.SetFloat("C", -0.0f);  // a different float, though it compares equal
  EXPECT_TRUE(s.dirty());
}

TEST_F(PreferenceStoreTest, EveryValueRoundTripsThroughTheFile) {
  // The limits of the 32-bit range are included, together with 0, which is also the default and so
  // could hide a missing key.
  const std::vector<std::pair<std::string, int32_t>> ints = {
      {"Min", INT32_MIN}, {"Max", INT32_MAX}, {"Zero", 0}, {"Minus", -1}, {"GoodArcherLevel", 42}};
  // These are values that careless printing or parsing would change: both zeros, numbers below the
  // normal range, the largest float, fractions with no exact binary form and an infinity.
  const std::vector<std::pair<std::string, float>> floats = {
      {"F0", 0.0f},
      {"FNeg0", -0.0f},
      {"FDenorm", std::numeric_limits<float>::denorm_min()},
      {"FDenorm2", 3.3e-39f},
      {"FMax", std::numeric_limits<float>::max()},
      {"FThird", 1.0f / 3.0f},
      {"FTenth", 0.1f},
      {"FInf", -std::numeric_limits<float>::infinity()},
  };
  // The texts aim at what XML would alter. A parser turns a bare carriage return into a line feed,
  // so the one in "Lines" only survives if it is written as a character reference; blanks at the
  // edges must not be trimmed, and one key carries markup characters into an attribute.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"Markup", "<size=20>Big</size> and <color=#3BFF85FF>green</color>"},
      {"Chinese", "心与骷髅：弓箭手升级"},
      {"Quotes", "He said \"hi\" and 'bye'"},
      {"Amp", "A & B &amp; &#x41; ]]> --> <!-- <![CDATA[x]]>"},
      {"Lines", "line1\nline2\r\nline3\rend\t"},
      {"Spaces", "   "},
      {"Edges", "  lead and trail  "},
      {"Empty", ""},
      {"Emoji", "\xF0\x9F\x92\x80 skull"},
      {"Key with <odd> & \"chars\"", "v"},
      {"Double", FormatDouble(1e308)},
      {"When", FormatDateTime(std::chrono::system_clock::time_point(std::chrono::seconds(1767225600)))},
  };
  {
    PreferenceStore s(file);
    // No file yet is an outcome of its own and not an error, and the store can be filled and
    // flushed afterwards.
    EXPECT_EQ(s.Load().outcome, LoadOutcome::Missing);
    for (const auto& [k, v] : ints) s.SetInt(k, v);
    for (const auto& [k, v] : floats) s.SetFloat(k, v);
    for (const auto& [k, v] : texts) s.SetString(k, v);
    ASSERT_TRUE(s.Flush());
  }
  PreferenceStore s(file);
  const LoadResult r = s.Load();
  ASSERT_EQ(r.outcome, LoadOutcome::Loaded) << r.message;
  EXPECT_FALSE(s.dirty());
  EXPECT_EQ(s.Size(), ints.size() + floats.size() + texts.size());
  // The fallback 12345 is none of the saved values, so a lost key cannot pass, not even the one
  // whose value is 0.
  for (const auto& [k, v] : ints) EXPECT_EQ(s.GetInt(k, 12345), v) << k;
  for (const auto& [k, v] : floats) {
    // Comparing the bits separates -0.0f from 0.0f, which == would not.
    EXPECT_EQ(std::bit_cast<uint32_t>(s.GetFloat(k, 12345.0f)), std::bit_cast<uint32_t>(v)) << k;
  }
  for (const auto& [k, v] : texts) {
    // An empty text is still a key, which a read alone would not prove if the fallback were empty
    // too.
    EXPECT_TRUE(s.HasKey(k)) << k;
    EXPECT_EQ(s.GetString(k, "missing"), v) << k;
  }
  // 1e308 is far beyond the largest float, so doubles are stored as texts and parsed by the
  // reader. The date goes the same way and is checked to the second.
  EXPECT_EQ(ParseDouble(s.GetStringView("Double")), 1e308);
  std::chrono::system_clock::time_point when;
  ASSERT_TRUE(ParseDateTime(s.GetStringView("When"), when));
  EXPECT_EQ(when, std::chrono::system_clock::time_point(std::chrono::seconds(1767225600)));
  EXPECT_EQ(s.GetInt("NotThere"), 0);
  EXPECT_EQ(s.GetString("NotThere"), "");
}

TEST_F(PreferenceStoreTest, WritesTheDocumentInKeyOrder) {
  PreferenceStore a, b;
  a.SetString("GoodGold", "1234.5");
  a.SetInt("Gems", 100);
  a.SetFloat("CurrentTime", 12.5f);
  a.SetString("Title", "<b>Tom & \"Jerry\"</b>");
  a.SetString("Blank", "");
  // The same content written in another order gives the same bytes.
  b.SetString("Blank", "");
  b.SetString("Title", "<b>Tom & \"Jerry\"</b>");
  b.SetFloat("CurrentTime", 12.5f);
  b.SetInt("Gems", 100);
  b.SetString("GoodGold", "1234.5");
  // Entries are sorted by key whatever their kind, an empty text becomes a self-closing element,
  // and in element text &, < and > are escaped while double quotes stay as they are.
  const std::string want =
      "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n"
      "<map>\n"
      "    <string name=\"Blank\" />\n"
      "    <float name=\"CurrentTime\" value=\"12.5\" />\n"
      "    <int name=\"Gems\" value=\"100\" />\n"
      "    <string name=\"GoodGold\">1234.5</string>\n"
      "    <string name=\"Title\">&lt;b&gt;Tom &amp; \"Jerry\"&lt;/b&gt;</string>\n"
      "</map>\n";
  EXPECT_EQ(a.ToXml(), want);
  EXPECT_EQ(b.ToXml(), want);

  PreferenceStore disk(file);
  // Restoring a document marks the store as changed, so the flush below really writes, and reading
  // and writing the same document gives the same bytes.
  disk.FromXml(want);
  ASSERT_TRUE(disk.Flush());
  EXPECT_EQ(ReadFile(file), want);
}

TEST_F(PreferenceStoreTest, ReadsForeignDocumentsSkippingWhatItCannotHold) {
  // The raw string starts right at the XML declaration because a parser accepts a declaration only
  // at the very start of a document. Among the entries, 2147483648 is one more than an int32 can
  // hold.
  const std::string xml = R"(<?xml version='1.0' encoding='utf-8' standalone='yes' ?>
<map>
    <int name="Gems" value="1" />
    <long name="InstallTime" value="1700000000000" />
    <boolean name="Sound" value="true" />
    <set name="Tags"><string>a</string></set>
    <int name="TooBig" value="2147483648" />
    <int name="NotInt" value="12.5" />
    <int name="NoValue" />
    <int value="3" />
    <float name="BadFloat" value="fast" />
    <float name="Old" value="1.0E-5" />
    <int name="Plus" value="+5" />
    <int name="Gems" value="2" />
    <string name="Dup">first</string>
    <string name="Dup">second</string>
    <string name="Cdata"><![CDATA[<size=20>raw</size>]]></string>
    <string name="Entity">&#x4E2D;&#25991;</string>
    <string name="Ws">  </string>
</map>
)";
  PreferenceStore s;
  s.SetInt("Old content", 1);
  std::string error;
  ASSERT_TRUE(s.FromXml(xml, &error)) << error;
  EXPECT_EQ(s.GetInt("Gems"), 2);  // the last of duplicates wins
  EXPECT_EQ(s.GetString("Dup"), "second");
  EXPECT_EQ(s.GetFloat("Old"), 1e-5f);
  EXPECT_EQ(s.GetInt("Plus"), 5);
  EXPECT_EQ(s.GetString("Cdata"), "<size=20>raw</size>");
  EXPECT_EQ(s.GetString("Entity"), "中文");
  EXPECT_EQ(s.GetString("Ws"), "  ");
  // The empty name stands for the integer written without a name attribute: it must be dropped,
  // not stored under an empty key.
  for (const char* skipped : {"InstallTime", "Sound", "Tags", "TooBig", "NotInt", "NoValue", "BadFloat", ""}) {
    EXPECT_FALSE(s.HasKey(skipped)) << skipped;
  }
  EXPECT_FALSE(s.HasKey("Old content"));  // replaced, not merged
  // The seven are Gems, Dup, Old, Plus, Cdata, Entity and Ws; repeated names count once, and the
  // text inside the skipped set adds nothing.
  EXPECT_EQ(s.Size(), 7u);
  EXPECT_TRUE(s.dirty());
}

TEST_F(PreferenceStoreTest, RejectsDocumentsThatAreNotStores) {
  PreferenceStore s;
  s.SetInt("Keep", 9);
  // Some of these fail only late: in "<map/><map/>" the first element is a complete store by
  // itself. The content may therefore be replaced only once the whole document has been accepted.
  const char* bad[] = {"", "hello", "<map><int name=\"a\" value=\"1\" />", "<settings />", "<map/><map/>",
                       "<map><int name=\"a\" value=\"1\"></map>", "\xff\xfe\x00garbage"};
  for (const char* xml : bad) {
    std::string error;
    EXPECT_FALSE(s.FromXml(xml, &error)) << xml;
    EXPECT_FALSE(error.empty()) << xml;
    EXPECT_EQ(s.GetInt("Keep"), 9) << "content unchanged after " << xml;
    EXPECT_EQ(s.Size(), 1u);
  }
}

TEST_F(PreferenceStoreTest, ForEachListsEntriesInKeyOrderWithTheirText) {
  PreferenceStore s;
  s.SetString("b", "text");
  s.SetFloat("a", 0.1f);
  s.SetInt("C", -4);
  s.SetString("a2", "");
  std::vector<std::tuple<std::string, PrefKind, std::string>> seen;
  s.ForEach([&](const std::string& k, PrefKind kind, const std::string& t) { seen.emplace_back(k, kind, t); });
  // Order is by byte value, so capital C (0x43) comes before a (0x61), and "a" before the longer
  // "a2". The float is listed in its short form, 0.1, not as the longer decimal value it really
  // has.
  const std::vector<std::tuple<std::string, PrefKind, std::string>> want = {
      {"C", PrefKind::Int, "-4"}, {"a", PrefKind::Float, "0.1"}, {"a2", PrefKind::Text, ""}, {"b", PrefKind::Text, "text"}};
  EXPECT_EQ(seen, want);
}

TEST_F(PreferenceStoreTest, FlushKeepsThePreviousDocumentAsBackup) {
  PreferenceStore s(file);
  s.Load();
  s.SetInt("Gen", 1);
  ASSERT_TRUE(s.Flush());
  EXPECT_FALSE(fs::exists(s.backupFile()));  // nothing before the first document
  // The bytes of generation 1 are kept to compare with the backup, which must be the earlier
  // document unchanged.
  const std::string first = ReadFile(file);
  s.SetInt("Gen", 2);
  ASSERT_TRUE(s.Flush());
  EXPECT_EQ(ReadFile(s.backupFile()), first);
  // A flush with nothing new writes nothing, so the backup still holds generation 1.
  ASSERT_TRUE(s.Flush());
  EXPECT_EQ(ReadFile(s.backupFile()), first);
  // A flush works through a temporary file beside the document, and none may remain once it is
  // done.
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path() << " left behind";

  PreferenceStore again(file);
  ASSERT_EQ(again.Load().outcome, LoadOutcome::Loaded);
  EXPECT_EQ(again.GetInt("Gen"), 2);
}

TEST_F(PreferenceStoreTest, CreatesTheFolderAndLeavesMemoryOnlyStoresOffDisk) {
  // Neither folder exists, so the flush has to create both levels before it can write.
  const fs::path deep = dir / "a" / "b" / "prefs.xml";
  PreferenceStore s(deep);
  s.SetInt("X", 1);
  ASSERT_TRUE(s.Flush());
  PreferenceStore back(deep);
  ASSERT_EQ(back.Load().outcome, LoadOutcome::Loaded);
  EXPECT_EQ(back.GetInt("X"), 1);

  PreferenceStore memory;
  memory.SetInt("X", 1);
  // Without a file a flush has nothing to write but still succeeds and clears the dirty flag, so
  // callers need no special case for such stores.
  EXPECT_TRUE(memory.Flush());
  EXPECT_FALSE(memory.dirty());
  EXPECT_EQ(memory.Load().outcome, LoadOutcome::Missing);
  EXPECT_EQ(memory.GetInt("X"), 1);  // nothing to read: the content stays
}

// One game per save: the lock is exclusive between stores (and so between processes, the
// flock belongs to each open of the lock file), and goes with the store that held it.
TEST_F(PreferenceStoreTest, OneStoreAtATimeHoldsTheLock) {
  std::string why;
  // Held by pointer so that the store can be destroyed in the middle of the test, which is what
  // releases the lock.
  auto first = std::make_unique<PreferenceStore>(file);
  ASSERT_EQ(first->Lock(&why), LockOutcome::Locked) << why;
  first->Load();
  first->SetInt("Gen", 1);
  ASSERT_TRUE(first->Flush());

  PreferenceStore second(file);
  EXPECT_EQ(second.Lock(&why), LockOutcome::InUse);
  EXPECT_NE(why.find("in use by another copy of the game"), std::string::npos) << why;
  EXPECT_NE(second.tempFile(), first->tempFile()) << "each store writes its own temporary file";

  // Played without saving, the second store reads the file and never touches it, nor the
  // temporary file the first is writing.
  WriteFile(first->tempFile(), "half a document of the first");
  // From here a flush of the second store reports success but writes nothing. The value 99 lives
  // in its memory only, and the file keeps its bytes.
  second.SetUnsaved(true);
  ASSERT_EQ(second.Load().outcome, LoadOutcome::Loaded);
  EXPECT_EQ(second.GetInt("Gen"), 1);
  const std::string before = ReadFile(file);
  second.SetInt("Gen", 99);
  EXPECT_TRUE(second.Flush());
  EXPECT_EQ(ReadFile(file), before);
  // The second store must not tidy this file away while its writer still holds the lock.
  EXPECT_TRUE(fs::exists(first->tempFile()));

  first.reset();  // the first copy ends: its lock goes with it
  // The half-written file is now stale, as its writer is gone. By the time the third store has
  // locked and loaded, the folder must hold no temporary file.
  PreferenceStore third(file);
  EXPECT_EQ(third.Lock(&why), LockOutcome::Locked) << why;
  ASSERT_EQ(third.Load().outcome, LoadOutcome::Loaded);
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "stale " << e.path();

  PreferenceStore nowhere(dir / "a-file" / "prefs.xml");
  WriteFile(dir / "a-file", "x");
  // A plain file stands where the folder should be, so the lock file cannot be opened. That is
  // told apart from a lock held by someone else, and the message says so.
  EXPECT_EQ(nowhere.Lock(&why), LockOutcome::Unavailable);
  EXPECT_NE(why.find("cannot open"), std::string::npos) << why;
}

// Every document the store writes is well-formed UTF-8 XML to a strict parser, whatever
// bytes came in: texts and keys with bytes that are not UTF-8, control characters, a NUL.
TEST_F(PreferenceStoreTest, WritesWellFormedUtf8WhateverItWasGiven) {
  // Returns an empty string for a well-formed document, else the parser's message. The final 1
  // tells expat that this is the whole input, so an unclosed element counts as an error, and the
  // error code has to be read before the parser is freed.
  auto wellFormed = [](const std::string& xml) {
    XML_Parser p = XML_ParserCreate(nullptr);
    const bool ok = XML_Parse(p, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
    const std::string error = ok ? "" : XML_ErrorString(XML_GetErrorCode(p));
    XML_ParserFree(p);
    return error;
  };
  struct Case {
    std::string value, reads;
  };
  const std::string fffd = "\xEF\xBF\xBD";
  // Each pair is what goes in and what must come back. A character cut short gives one U+FFFD, but
  // the bytes C0 AF give two and ED A0 80 three, one for each byte. The bell literal is split
  // because "\x07e" would read the e as another hex digit, and the length 9 keeps the text after
  // the NUL in the string passed in.
  const Case cases[] = {
      {"ok 心", "ok 心"},
      {"bad \xFF byte", "bad " + fffd + " byte"},
      {"cut \xE5\xBF", "cut " + fffd},                           // a character cut short
      {"overlong \xC0\xAF", "overlong " + fffd + fffd},          // never valid lead bytes
      {"surrogate \xED\xA0\x80", "surrogate " + fffd + fffd + fffd},
      {std::string("bell\x07" "esc\x1b"), "bell" + fffd + "esc" + fffd},  // XML holds no control characters
      {std::string("nul\0after", 9), "nul"},                       // a text ends at its NUL
  };
  {
    PreferenceStore s(file);
    for (size_t i = 0; i < std::size(cases); ++i) s.SetString("T" + std::to_string(i), cases[i].value);
    // Keys are repaired like texts: FF and 01 each become one U+FFFD, so the key is read back
    // below under its repaired name.
    s.SetInt("key \xFF\x01", 7);
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(wellFormed(ReadFile(file)), "");
  }
  PreferenceStore back(file);
  ASSERT_EQ(back.Load().outcome, LoadOutcome::Loaded);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(back.GetString("T" + std::to_string(i)), cases[i].reads) << i;
  EXPECT_EQ(back.GetInt("key " + fffd + fffd), 7);

  // A file written by someone else with bad bytes reads with U+FFFD and is written back
  // well-formed.
  WriteFile(file, "<map><string name=\"N\xFF\">a\xC3</string><int name=\"Ok\" value=\"1\" /></map>");
  // Bad bytes in a file are no reason to reject it: the load succeeds, and both the key and the
  // text come back repaired.
  PreferenceStore foreign(file);
  ASSERT_EQ(foreign.Load().outcome, LoadOutcome::Loaded);
  EXPECT_EQ(foreign.GetString("N" + fffd), "a" + fffd);
  EXPECT_EQ(wellFormed(foreign.ToXml()), "");
}

}  // namespace
}  // namespace hs
