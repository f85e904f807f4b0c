/*
 * Checks how text with inline size and colour tags is split into runs, each with its own text,
 * size and colour. A table of named cases drives one parameterised test, which parses each input
 * with base size 30 and a grey base colour and compares the runs one by one. The remaining tests
 * cover text taken literally, the stripping of tags, and the hex colour parser.
 */
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

namespace hs {
namespace {

constexpr Color kBase{0.2f, 0.2f, 0.2f, 1};
// The same bytes as #3BFF85FF in the cases below, each divided by 255.
const Color kGreen{0x3B / 255.0f, 1.0f, 0x85 / 255.0f, 1.0f};

struct Expected {
  std::string text;
  float size;
  Color color;
};

// `name` becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct Case {
  const char* name;
  const char* input;
  std::vector<Expected> runs;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its output; without
// it, it would dump the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class UiRichTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(UiRichTextCases, ParsesIntoRuns) {
  const Case& c = GetParam();
  const auto runs = ParseRichText(c.input, 30, kBase);
  // Must be an ASSERT, since the loop indexes both lists with the same `i`.
  ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].text, c.runs[i].text) << c.input << " run " << i;
    EXPECT_FLOAT_EQ(runs[i].size, c.runs[i].size) << c.input << " run " << i;
    EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-6) << c.input << " run " << i;
    EXPECT_NEAR(runs[i].color.g, c.runs[i].color.g, 1e-6) << c.input << " run " << i;
    EXPECT_NEAR(runs[i].color.b, c.runs[i].color.b, 1e-6) << c.input << " run " << i;
    EXPECT_NEAR(runs[i].color.a, c.runs[i].color.a, 1e-6) << c.input << " run " << i;
  }
}

const Color kRed{1, 0, 0, 1};
// 0x80 is 128, so alpha is about 0.502, not exactly one half.
const Color kHalfBlue{0, 0, 1, 0x80 / 255.0f};

// A tag that is not understood stays in the text as written. A closing tag counts only when it
// matches the innermost open one: in CrossedCloseShown, `</size>` arrives while the colour is open
// and is shown, then `</color>` ends the red, and z keeps size 20 because the size was never
// closed. SameStyleMerged sets the size to the base of 30, so nothing changes and one run remains.
INSTANTIATE_TEST_SUITE_P(
    UiTags, UiRichTextCases,
    ::testing::Values(
        Case{"Plain", "金币 100", {{"金币 100", 30, kBase}}},
        Case{"Empty", "", {}},
        Case{"DistanceUnit", "1,234 <size=20>米</size>", {{"1,234 ", 30, kBase}, {"米", 20, kBase}}},
        Case{"RankLine", "<color=#3BFF85FF>+10% DPS</color>", {{"+10% DPS", 30, kGreen}}},
        Case{"SixDigitColour", "a<color=#ff0000>b</color>c", {{"a", 30, kBase}, {"b", 30, kRed}, {"c", 30, kBase}}},
        Case{"EightDigitColour", "<color=#0000FF80>x</color>", {{"x", 30, kHalfBlue}}},
        Case{"Nested", "<size=40>A<color=#FF0000>B</color>C</size>D",
             {{"A", 40, kBase}, {"B", 40, kRed}, {"C", 40, kBase}, {"D", 30, kBase}}},
        Case{"NestedColourInSize", "<color=#FF0000><size=12.5>s</size>t</color>", {{"s", 12.5f, kRed}, {"t", 30, kRed}}},
        Case{"UnknownTagShown", "<b>bold</b>", {{"<b>bold</b>", 30, kBase}}},
        Case{"NamedColourShown", "<color=red>x</color>", {{"<color=red>x</color>", 30, kBase}}},
        Case{"ShortHexShown", "<color=#12345>x", {{"<color=#12345>x", 30, kBase}}},
        Case{"BadHexShown", "<color=#GG0000>x", {{"<color=#GG0000>x", 30, kBase}}},
        Case{"SizeNotNumberShown", "<size=abc>x", {{"<size=abc>x", 30, kBase}}},
        Case{"SizeEmptyShown", "<size=>x", {{"<size=>x", 30, kBase}}},
        Case{"SizeZeroShown", "<size=0>x", {{"<size=0>x", 30, kBase}}},
        Case{"SizeNegativeShown", "<size=-5>x", {{"<size=-5>x", 30, kBase}}},
        Case{"SpacesInTagShown", "<size = 20>x", {{"<size = 20>x", 30, kBase}}},
        Case{"UnclosedTagLastsToEnd", "a<size=20>b", {{"a", 30, kBase}, {"b", 20, kBase}}},
        Case{"StrayCloseShown", "a</size>b", {{"a</size>b", 30, kBase}}},
        Case{"CrossedCloseShown", "<size=20><color=#FF0000>x</size>y</color>z",
             {{"x</size>y", 20, kRed}, {"z", 20, kBase}}},
        Case{"NoClosingBracket", "1 < 2", {{"1 < 2", 30, kBase}}},
        Case{"BracketBeforeTag", "a<<size=20>b</size>", {{"a<", 30, kBase}, {"b", 20, kBase}}},
        Case{"SameStyleMerged", "a<size=30>b</size>c", {{"abc", 30, kBase}}}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

// The counterpart of the parser: even a valid tag stays in the text.
TEST(UiRichText, PlainTextKeepsTags) {
  const auto runs = PlainText("<size=20>x</size>", 30, kBase);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "<size=20>x</size>");
}

TEST(UiRichText, StripRemovesOnlyTags) {
  // Stripping follows the parser's idea of a tag, so the colour pair disappears while `<b>`, which
  // is no known tag, stays.
  EXPECT_EQ(StripRichText("等级 <color=#3BFF85FF>5</color> <b>x</b>"), "等级 5 <b>x</b>");
}

TEST(UiRichText, HexColourForms) {
  Color c;
  EXPECT_TRUE(ParseHexColor("#3bff85", c));
  EXPECT_NEAR(c.g, 1.0f, 1e-6);
  // Six digits carry no alpha, so it becomes 1; the eight-digit form below sets it to 0.
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  EXPECT_TRUE(ParseHexColor("#00000000", c));
  EXPECT_FLOAT_EQ(c.a, 0.0f);
  // The # is required, and only six or eight digits are accepted: five and seven fail.
  EXPECT_FALSE(ParseHexColor("3BFF85", c));
  EXPECT_FALSE(ParseHexColor("#3BFF8", c));
  EXPECT_FALSE(ParseHexColor("#3BFF85F", c));
}

}  // namespace
}  // namespace hs
