// The shared number display and its helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "core/game_class.h"

namespace hs {
namespace {

// One input and the exact text expected for it.
struct NiceCase {
  double value;
  const char* text;
};

// A new unit starts at each factor of 10,000, and the integer part left after the division picks
// the decimals: 12345 gives 1.2345 and shows one, 100000 gives 10 and shows none. The sign does
// not affect the choice, so -12345 takes the same unit as 12345.
TEST(ConvertNumberToNiceNumber, MyriadUnitsAndRounding) {
  const NiceCase cases[] = {
      {0, "0"},
      {9999, "9,999"},
      {1234.5, "1,235"},          // an exact half rounds away from zero
      {2.5, "3"},
      {0.4, "0"},
      {10000, "1.0 万"},
      {12345, "1.2 万"},
      {15000, "1.5 万"},
      {100000, "10 万"},
      {99999, "10.0 万"},         // 9.9999 has integer part 9: one decimal, carried to 10.0
      {999999, "100 万"},
      {123456789, "1.2 亿"},
      {1e12, "1.0 兆"},
      {5.56e16, "5.6 京"},
      {1e72, "1.0 大数"},
      {1e80, "100,000,000 大数"},  // the top unit has no upper bound
      {-12345, "-1.2 万"},
      {-500, "-500"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameClass::ConvertNumberToNiceNumber(c.value), c.text) << c.value;
}

TEST(ConvertNumberToNiceNumber, EveryUnitAppearsAtItsThreshold) {
  // The leading space belongs to each unit. Order matters: entry i stands for 10^(4(i+1)), from
  // 10^4 at i = 0 to 10^72 at i = 17.
  const char* units[] = {" 万", " 亿", " 兆", " 京", " 垓", " 秭", " 穰", " 沟", " 涧", " 正",
                         " 载", " 极", " 恒河沙", " 阿僧祇", " 那由他", " 不可思议", " 无量", " 大数"};
  for (int i = 0; i < 18; ++i) {
    const double threshold = std::pow(10.0, 4 * (i + 1));
    // Three times the threshold stays clear of it, so a small error in std::pow cannot tip the
    // value into the smaller unit.
    EXPECT_EQ(GameClass::ConvertNumberToNiceNumber(threshold * 3), std::string("3.0") + units[i]) << i;
    // Just below the threshold the smaller unit (or none) is used.
    const std::string below = GameClass::ConvertNumberToNiceNumber(threshold * 0.5);
    EXPECT_EQ(below.find(units[i]), std::string::npos) << below;
  }
}

// 1.7e308 is close to the largest finite double, so the test asks only for some text there, while
// infinity and NaN have fixed texts.
TEST(ConvertNumberToNiceNumber, HugeAndNonFiniteValuesDoNotBreak) {
  EXPECT_FALSE(GameClass::ConvertNumberToNiceNumber(1.7e308).empty());
  EXPECT_EQ(GameClass::ConvertNumberToNiceNumber(INFINITY), "∞");
  EXPECT_EQ(GameClass::ConvertNumberToNiceNumber(NAN), "NaN");
}

TEST(FormatNumberN, GroupsThousandsAndRoundsTheExactValue) {
  EXPECT_EQ(FormatNumberN(1234567.891, 1), "1,234,567.9");
  EXPECT_EQ(FormatNumberN(0.15, 1), "0.1");  // 0.15 is stored just below the half
  EXPECT_EQ(FormatNumberN(0.25, 1), "0.3");
  EXPECT_EQ(FormatNumberN(-0.25, 1), "-0.3");
  EXPECT_EQ(FormatNumberN(100, 0), "100");
}

TEST(GameClassHelpers, GetModifierIsPowerOfTheWidenedFloat) {
  EXPECT_EQ(GameClass::GetModifier(0, 1.23f), 1.0);
  EXPECT_EQ(GameClass::GetModifier(1, 1.23f), 1.0);
  EXPECT_EQ(GameClass::GetModifier(-5, 1.23f), 1.0);
  const double m = static_cast<double>(1.23f);
  // An argument of 1 is the base at 1.0, so 3 multiplies twice.
  EXPECT_EQ(GameClass::GetModifier(3, 1.23f), m * m);
  EXPECT_NEAR(GameClass::GetModifier(3, 1.23f), 1.51290005, 1e-8);
  EXPECT_NE(GameClass::GetModifier(3, 1.23f), 1.23 * 1.23) << "the float is widened, not the decimal";
  double expected = 1.0;
  // Exact equality needs the same rounding as 99 successive multiplications; a single std::pow
  // call could differ in the last bits.
  for (int i = 0; i < 99; ++i) expected *= m;
  EXPECT_EQ(GameClass::GetModifier(100, 1.23f), expected);
}

TEST(GameClassHelpers, AddOrdinal) {
  // 11 to 13 and 111 to 113 take th despite their last digit, so the last two digits decide first.
  // Zero and negative numbers get no suffix.
  const std::pair<int, const char*> cases[] = {{1, "1st"},    {2, "2nd"},     {3, "3rd"},     {4, "4th"},
                                               {11, "11th"},  {12, "12th"},   {13, "13th"},   {21, "21st"},
                                               {22, "22nd"},  {23, "23rd"},   {111, "111th"}, {112, "112th"},
                                               {113, "113th"}, {101, "101st"}, {0, "0"},       {-3, "-3"}};
  for (auto [n, text] : cases) EXPECT_EQ(GameClass::AddOrdinal(n), text) << n;
}

TEST(GameClassHelpers, DecimalPointsAndSteps) {
  EXPECT_STREQ(GameClass::GetDecimalPoints(9), "N1");
  EXPECT_STREQ(GameClass::GetDecimalPoints(-1), "N1");
  EXPECT_STREQ(GameClass::GetDecimalPoints(10), "N0");
  EXPECT_EQ(GameClass::GetStepsText(0), "米");
  EXPECT_EQ(GameClass::GetStepsText(12345), "米");
}

}  // namespace
}  // namespace hs
