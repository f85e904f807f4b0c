/*
 * Lays out short rich-text strings and checks the resulting line breaks, positions and sizes.
 * ParseRichText turns a string into runs, LayoutText splits these into segments grouped by line,
 * and each segment refers to its run by index, so a layout can only be read together with the runs
 * it was made from. Apart from the last test, widths come from a fixed-width measurer, which lets
 * the expected numbers be worked out by hand. The last test uses the shared font library and is
 * skipped when that has no font.
 */
#include "platform/ui/text_layout.h"

#include <gtest/gtest.h>

#include "platform/ui/font.h"

namespace hs {
namespace {

// The text of each line, for comparing layouts.
std::vector<std::string> Lines(const std::vector<TextRun>& runs, const TextLayout& layout) {
  std::vector<std::string> out;
  // A line owns a consecutive range of layout.segments, and begin and end are byte offsets into
  // the run's text. Joining the pieces hides style borders: "10" and "%" come from different runs
  // but read as "10%".
  for (const TextLine& line : layout.lines) {
    std::string s;
    for (size_t i = line.firstSegment; i < line.firstSegment + line.segmentCount; ++i) {
      const TextSegment& seg = layout.segments[i];
      s += runs[seg.run].text.substr(seg.begin, seg.end - seg.begin);
    }
    out.push_back(s);
  }
  return out;
}

struct WrapCase {
  const char* name;
  const char* text;
  float maxWidth;  // size 10: Latin 5 px, CJK 10 px per character
  std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WrapCase.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class UiWrapCases : public ::testing::TestWithParam<WrapCase> {};

TEST_P(UiWrapCases, BreaksLines) {
  const WrapCase& c = GetParam();
  FixedWidthMeasurer m;
  const auto runs = ParseRichText(c.text, 10, Color::White());
  LayoutOptions opt;
  opt.maxWidth = c.maxWidth;
  const TextLayout layout = LayoutText(runs, m, opt);
  EXPECT_EQ(Lines(runs, layout), c.lines) << c.text;
}

// Worked widths: "aaa bbb" is 7 x 5 = 35, and adding " ccc" makes 55, over 40. A line exactly as
// wide as the limit still fits. In "一《二》" the first three characters take 30 of 35, but neither
// bracket may be parted from 二, so the break moves back to after 一. Spaces at a break are left out
// of the expected text.
INSTANTIATE_TEST_SUITE_P(
    UiBreaking, UiWrapCases,
    ::testing::Values(
        WrapCase{"LatinAtSpaces", "aaa bbb ccc", 40, {"aaa bbb", "ccc"}},
        WrapCase{"LatinFitsExactly", "aaa bbb", 35, {"aaa bbb"}},
        WrapCase{"TrailingSpacesDoNotForceBreak", "aaaa    b", 20, {"aaaa", "b"}},
        WrapCase{"CjkBetweenAnyTwo", "一二三四五", 25, {"一二", "三四", "五"}},
        WrapCase{"NoBreakBeforeClosingPunctuation", "一二，三", 25, {"一", "二，", "三"}},
        WrapCase{"NoBreakAfterOpeningBracket", "一《二》", 35, {"一", "《二》"}},
        WrapCase{"LatinNextToCjkMayBreak", "等级Level", 30, {"等级", "Level"}},
        WrapCase{"LongWordCutByCharacters", "abcdefghij", 20, {"abcd", "efgh", "ij"}},
        WrapCase{"HardBreaks", "a\n\nb", 100, {"a", "", "b"}},
        WrapCase{"WordAcrossStylesStaysWhole", "xx <color=#FF0000>10</color>%", 20, {"xx", "10%"}},
        WrapCase{"NumberThenMyriadUnit", "1.5 万金币", 100, {"1.5 万金币"}}),
    [](const ::testing::TestParamInfo<WrapCase>& p) { return std::string(p.param.name); });

TEST(UiTextLayout, NoWrapKeepsOneLine) {
  FixedWidthMeasurer m;
  const auto runs = ParseRichText("aaa bbb ccc", 10, Color::White());
  LayoutOptions opt;
  // Far narrower than the text's 11 x 5 = 55, so one line can only result from wrap being off.
  opt.maxWidth = 10;
  opt.wrap = false;
  const TextLayout layout = LayoutText(runs, m, opt);
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_FLOAT_EQ(layout.width, 55);
}

TEST(UiTextLayout, AlignmentShiftsShorterLines) {
  FixedWidthMeasurer m;
  const auto runs = ParseRichText("aaaa\nbb", 10, Color::White());
  // Without a maximum width, lines align within the widest one: 20 against 10 leaves 10 free, all
  // of it for Right and half for Center.
  for (auto [align, shift] : {std::pair{TextAlignX::Left, 0.0f}, {TextAlignX::Center, 5.0f}, {TextAlignX::Right, 10.0f}}) {
    LayoutOptions opt;
    opt.alignX = align;
    const TextLayout layout = LayoutText(runs, m, opt);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.width, 20);
    EXPECT_FLOAT_EQ(layout.lines[0].x, 0);
    EXPECT_FLOAT_EQ(layout.lines[1].x, shift);
  }
}

TEST(UiTextLayout, MixedSizesShareTheTallestBaseline) {
  FixedWidthMeasurer m;
  const auto runs = ParseRichText("1,234 <size=20>米</size>\nx", 40, Color::White());
  const TextLayout layout = LayoutText(runs, m, {});
  ASSERT_EQ(layout.lines.size(), 2u);
  // The 40-unit run sets the first line: ascent 32, line skip 48.
  EXPECT_FLOAT_EQ(layout.lines[0].baseline, 32);
  EXPECT_FLOAT_EQ(layout.lines[0].height, 48);
  EXPECT_FLOAT_EQ(layout.lines[1].top, 48);
  EXPECT_FLOAT_EQ(layout.height, 96);
  ASSERT_EQ(layout.lines[0].segmentCount, 2u);
  const TextSegment& small = layout.segments[1];
  // The segment's x includes the text before it on the line, and the smaller run keeps its own
  // width while sharing the baseline.
  EXPECT_FLOAT_EQ(small.x, 6 * 20.0f);  // "1,234 " at 20 px each
  EXPECT_FLOAT_EQ(small.width, 20);     // one CJK character at size 20
}

TEST(UiTextLayout, ScaleMultipliesSizesToWholePixels) {
  FixedWidthMeasurer m;
  const auto runs = ParseRichText("ab", 30, Color::White());
  LayoutOptions opt;
  opt.scale = 0.61f;  // 18.3 -> 18 px
  const TextLayout layout = LayoutText(runs, m, opt);
  EXPECT_FLOAT_EQ(layout.width, 18);
}

TEST(UiTextLayout, EmptyTextHasNoLines) {
  FixedWidthMeasurer m;
  // No runs give no lines, whereas an empty line between two hard breaks is kept.
  const TextLayout layout = LayoutText({}, m, {});
  EXPECT_TRUE(layout.lines.empty());
  EXPECT_EQ(layout.height, 0);
}

TEST(UiTextLayout, BrokenUtf8IsReplacedNotLost) {
  size_t i = 0;
  const std::string bad = "\xE4\xB8";  // a cut-off three-byte sequence
  EXPECT_EQ(NextCodePoint(bad, i), 0xFFFDu);
  // Only one byte is skipped, so the next decode starts at the byte after it and a loop over bad
  // text still ends.
  EXPECT_EQ(i, 1u);
  FixedWidthMeasurer m;
  // The literal is split because "\xFFb" would take the b as another hex digit.
  const auto runs = ParseRichText("a\xFF" "b", 10, Color::White());
  const TextLayout layout = LayoutText(runs, m, {});
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_EQ(Lines(runs, layout)[0], "a\xFF" "b");
}

TEST(UiFont, MeasuresChineseAndLatinWithTheInterfaceFont) {
  FontLibrary& fonts = FontLibrary::Shared();
  if (!fonts.Available()) GTEST_SKIP() << "no interface font installed";
  const float cjk = fonts.Width("加载中", 20);
  EXPECT_NEAR(cjk, 60, 3);  // full-width glyphs: one em each
  EXPECT_LT(fonts.Width("iii", 20), fonts.Width("WWW", 20));
  const FontMetrics fm = fonts.Metrics(20);
  EXPECT_GT(fm.ascent, 10);
  EXPECT_GE(fm.lineSkip, fm.ascent + fm.descent - 1);

  // Wrapping with real widths: four ideographs in a line a little over two wide.
  const auto runs = ParseRichText("一二三四", 20, Color::White());
  LayoutOptions opt;
  opt.maxWidth = 45;
  EXPECT_EQ(LayoutText(runs, fonts, opt).lines.size(), 2u);
}

}  // namespace
}  // namespace hs
