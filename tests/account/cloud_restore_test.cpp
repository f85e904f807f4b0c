// Reading a cloud copy into the store: what is written, what is skipped, what is refused.
#include <gtest/gtest.h>

#include "account/cloud_restore.h"
#include "platform/outside/cloud.h"

namespace hs {
namespace {

// Sixteen entries, of which Level, Neg, Tag and Empty must reach the store. The others fail on
// range, digits, name, element type, a type already held by the store, or a key that is never
// restored.
TEST(CloudRestore, WritesValidIntegersAndTextsAndSkipsTheRest) {
  // One byte over the limit, so this is the shortest name that must be dropped for its length.
  const std::string longName(kMaxRestoreNameBytes + 1, 'k');
  const std::string xml =
      "<?xml version='1.0' encoding='utf-8' standalone='yes' ?><map>"
      "<int name=\"Level\" value=\"12\" />"
      "<int name=\"Neg\" value=\"-2147483648\" />"
      "<int name=\"TooBig\" value=\"2147483648\" />"
      "<int name=\"Word\" value=\"12a\" />"
      "<int name=\"\" value=\"1\" />"
      "<int name=\"" + longName + "\" value=\"1\" />"
      "<float name=\"CurrentTime\" value=\"4.5\" />"
      "<long name=\"L\" value=\"5\" /><boolean name=\"B\" value=\"true\" />"
      "<string name=\"Tag\">&lt;size=25&gt;金币</string>"
      "<string name=\"Empty\"></string>"
      "<string name=\"UPLOAD_NEXT_TIME\">1</string><int name=\"LastTimeStamp\" value=\"3\" />"
      "<int name=\"Bad\xff\xfe\" value=\"1\" />"
      "<int name=\"CurrentTime\" value=\"9\" /><string name=\"Held\">text</string>"
      "</map>";
  // CurrentTime is held as a float here, so neither the file's float 4.5 nor its integer 9 may
  // replace 1.5.
  PreferenceStore s;
  s.SetFloat("CurrentTime", 1.5f);
  s.SetInt("Held", 4);  // the device holds it as an integer: a text in the file is damage
  const RestoreOutcome r = RestorePreferenceFile(xml, s);
  ASSERT_TRUE(r.parsed) << r.error;
  EXPECT_EQ(r.written, 4);
  EXPECT_EQ(s.GetInt("Level"), 12);
  // -2147483648 is the smallest 32-bit integer and is kept; 2147483648 is one above the largest,
  // so TooBig is dropped rather than wrapped or clamped.
  EXPECT_EQ(s.GetInt("Neg"), INT32_MIN);
  EXPECT_EQ(s.GetString("Tag"), "<size=25>金币");
  EXPECT_TRUE(s.HasKey("Empty"));
  for (const char* k : {"TooBig", "Word", "L", "B", "UPLOAD_NEXT_TIME", "LastTimeStamp"}) EXPECT_FALSE(s.HasKey(k)) << k;
  EXPECT_FALSE(s.HasKey(longName));
  EXPECT_EQ(s.GetInt("Held"), 4);
  // The empty and the badly encoded names are not looked up one by one, so this total is what
  // would show that one slipped in.
  EXPECT_EQ(s.Size(), 6u);  // the four written, the float and the integer already held
  EXPECT_FLOAT_EQ(s.GetFloat("CurrentTime"), 1.5f);
  // Only keys held back on purpose are reported, in file order; damaged entries are dropped
  // without being listed.
  EXPECT_EQ(r.skippedKeys, (std::vector<std::string>{"UPLOAD_NEXT_TIME", "LastTimeStamp"}));
}

// The held TextSize keeps its 1 against the file's 2, and options the device never set stay unset
// instead of being filled from the cloud.
TEST(CloudRestore, KeepsTheDevicesComfortOptions) {
  const std::string xml =
      "<?xml version='1.0' encoding='utf-8' standalone='yes' ?><map>"
      "<int name=\"Level\" value=\"3\" /><int name=\"TextSize\" value=\"2\" />"
      "<int name=\"ReduceMotion\" value=\"1\" /><int name=\"ScientificNumbers\" value=\"1\" />"
      "<int name=\"KeyboardOff\" value=\"1\" /></map>";
  PreferenceStore s;
  s.SetInt("TextSize", 1);
  const RestoreOutcome r = RestorePreferenceFile(xml, s);
  ASSERT_TRUE(r.parsed) << r.error;
  EXPECT_EQ(s.GetInt("Level"), 3);
  EXPECT_EQ(s.GetInt("TextSize"), 1);
  for (const char* k : {"ReduceMotion", "ScientificNumbers", "KeyboardOff"}) EXPECT_FALSE(s.HasKey(k)) << k;
  EXPECT_EQ(r.written, 1);
}

TEST(CloudRestore, RefusedFilesWriteNothing) {
  const std::string ok = "<map><int name=\"Gems\" value=\"5\" /></map>";
  // In turn: empty, cut inside the closing tag, not XML, a wrong root, a declared entity, and a
  // file 11 bytes over the limit because of its two tags.
  const std::string cases[] = {
      "",
      ok.substr(0, ok.size() - 4),
      "not xml at all",
      "<other><int name=\"Gems\" value=\"5\" /></other>",
      "<!DOCTYPE map [<!ENTITY e \"x\">]><map><string name=\"A\">&e;</string></map>",
      "<map>" + std::string(kMaxCloudFileBytes, ' ') + "</map>",
  };
  for (const std::string& xml : cases) {
    SCOPED_TRACE(xml.substr(0, 60));
    PreferenceStore s;
    // The held 9 differs from the 5 in the files, so even a partly applied file would change the
    // comparison below.
    s.SetInt("Gems", 9);
    const std::string before = s.ToXml();
    const RestoreOutcome r = RestorePreferenceFile(xml, s);
    EXPECT_FALSE(r.parsed);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(s.ToXml(), before);
  }
}

// Both ends of the range are accepted, and the first value beyond each is not.
TEST(CloudRestore, GemPlausibility) {
  for (auto [gems, plausible] : std::vector<std::pair<int32_t, bool>>{
           {0, true}, {kMaxPlausibleGems, true}, {kMaxPlausibleGems + 1, false}, {-1, false}})
    EXPECT_EQ(GemCountPlausible(gems), plausible) << gems;
}

TEST(CloudRestore, SummaryOfAFileReadsItsKeysWithZerosForTheMissing) {
  // A gold total is stored as text and shown as written, while an empty text counts as missing and
  // becomes 0.
  EXPECT_EQ(CloudSummaryText("<map><int name=\"PLAYER_LEVEL\" value=\"3\" /><int name=\"dollar\" value=\"40\" />"
                             "<string name=\"GOLD_TOTAL\">1.5e3</string><string name=\"IRON_TOTAL\"></string></map>"),
            "等级:3,轮回:0,关卡:0,果冻:40\n钻石:0\n金币:1.5e3\n铁矿:0\n红钻:0");
  // Text that does not parse gives the same layout with zeros, not an error.
  EXPECT_EQ(CloudSummaryText("garbage"), "等级:0,轮回:0,关卡:0,果冻:0\n钻石:0\n金币:0\n铁矿:0\n红钻:0");
}

}  // namespace
}  // namespace hs
