// Scientific notation beside the myriad units: the formatter, and the option on screen.
#include <cmath>
#include <limits>

#include "comfort/comfort_fixture.h"

namespace hs::test {
namespace {

constexpr const char* kGold = "Canvas/CoreUI/Top/Gold/Amount";

TEST(ScientificNotation, WritesThreeDigitsAndThePowerOfTen) {
  struct Case {
    double value;
    const char* scientific;
    const char* myriad;
  };
  // Below 1000 the number stays plain; from there the mantissa keeps three digits, so 123456 =
  // 1.23456e5 gives 1.23e5. Rounding can carry: 999.6 is 9.996e2, whose mantissa rounds to 10.0
  // and is written 1.00e3.
  const Case cases[] = {
      {1e3, "1.00e3", "1,000"},
      {1e15, "1.00e15", "1,000 兆"},
      {1e72, "1.00e72", "1.0 大数"},
      {0, "0", "0"},
      {999, "999", "999"},
      {999.6, "1.00e3", "1,000"},  // rounds up into the next power
      {123456, "1.23e5", "12 万"},
      {9.996e20, "1.00e21", ""},
      {-4.567e72, "-4.57e72", "-4.6 大数"},
      {1.7976931348623157e308, "1.80e308", ""},
      {std::numeric_limits<double>::infinity(), "∞", "∞"},
      {std::nan(""), "NaN", "NaN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(GameClass::FormatScientific(c.value), c.scientific);
    // An empty myriad text leaves that row's default notation unchecked.
    if (*c.myriad) {
      EXPECT_EQ(GameClass::ConvertNumberToNiceNumber(c.value), c.myriad) << "the default stays";
    }
  }
}

class Notation : public ComfortFixture {};

TEST_F(Notation, TheOptionWritesEveryAmountOnScreenAndIsKept) {
  // The gold stays at 1e15 throughout, so a change in the readout can only come from the option,
  // not from a new amount.
  gm().SetGold(1e15, false);
  Frames(2);
  EXPECT_EQ(TextAt(kGold), "1,000 兆");

  OpenComfort();
  EXPECT_EQ(TextAt(std::string(kNotationSwitch) + "/State"), "万进单位");
  ASSERT_TRUE(Press(kNotationSwitch));
  Frames(1);
  EXPECT_EQ(TextAt(std::string(kNotationSwitch) + "/State"), "科学记数");
  EXPECT_EQ(TextAt("Canvas/Comfort/Window/Notation/Example"), "例：1.23e7　4.50e15");
  ASSERT_TRUE(Press(kComfortClose));
  Frames(1);
  EXPECT_EQ(TextAt(kGold), "1.00e15") << "the readout is written again at once";

  // Both the option and the gold must reach the save file before the restart, since the readout
  // checked next depends on the two together.
  game->store().Flush();
  StartGame();
  Frames(2);
  EXPECT_EQ(TextAt(kGold), "1.00e15") << "after a restart";

  // Pressing the switch a second time must bring the first text back, again without the amount
  // changing.
  OpenComfort();
  ASSERT_TRUE(Press(kNotationSwitch));
  ASSERT_TRUE(Press(kComfortClose));
  Frames(1);
  EXPECT_EQ(TextAt(kGold), "1,000 兆");
}

}  // namespace
}  // namespace hs::test
