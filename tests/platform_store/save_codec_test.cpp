/*
 * Checks the conversions between numbers or points in time and the text kept in a save. Most tests
 * format a value, parse the text and compare the result with the start, by bits for floating
 * point; fixed strings then pin the exact form, since a round trip alone would accept any format
 * that agrees with itself. The parsers report failure differently: ParseDouble returns zero and
 * clears an optional flag, ParseFloat and ParseDateTime return false. Dates are counts of
 * 100-nanosecond ticks with a kind in the top two bits, printed as a signed number.
 */
#include "platform/store/save_codec.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace hs {
namespace {

using std::chrono::system_clock;

// Same bits, so -0.0 and 0.0 differ and NaN equals itself.
void ExpectSameBits(double want, double got, const std::string& what) {
  EXPECT_EQ(std::bit_cast<uint64_t>(want), std::bit_cast<uint64_t>(got)) << what << ": want " << want << " got " << got;
}

TEST(DoubleText, WritesShortestFormThatReadsBackExactly) {
  // The literal 9007199254740993 is 2^53 + 1, which a double cannot hold; it is already rounded to
  // 9007199254740992 here, and that is the value that must come back.
  const double values[] = {0.0,
                           -0.0,
                           1234.5,
                           -3,
                           0.1,
                           1.0 / 3.0,
                           1e308,
                           1e72,
                           4.9e-324,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::lowest(),
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::denorm_min(),
                           123456789012345678.0,
                           9007199254740993.0,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  for (const double v : values) {
    const std::string text = FormatDouble(v);
    // The flag starts as the opposite of what is expected, so a parser that never sets it fails
    // the test. The failure cases further down start from true for the same reason.
    bool ok = false;
    ExpectSameBits(v, ParseDouble(text, &ok), text);
    EXPECT_TRUE(ok) << text;
  }
  EXPECT_EQ(FormatDouble(1234.5), "1234.5");
  EXPECT_EQ(FormatDouble(0.1), "0.1");
  EXPECT_EQ(FormatDouble(-0.0), "-0");
  EXPECT_EQ(FormatDouble(1e308), "1e+308");
  EXPECT_EQ(FormatDouble(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(ParseDouble(FormatDouble(std::nan(""))), 0.0) << "a NaN never comes back";
}

TEST(DoubleText, ReadsTheOlderGeneralForm) {
  struct Case {
    const char* text;
    double want;
  } cases[] = {
      {"1.5E+20", 1.5e20},     {"1234.5", 1234.5},          {"-3", -3.0},
      {"1e308", 1e308},        {"4.9E-324", 4.9e-324},      {"1.23456789012346E+15", 1.23456789012346e15},
      {"0", 0.0},              {"-0", -0.0},                {"1E-05", 1e-5},
      {"  42  ", 42.0},        {"+7", 7.0},                 {"Infinity", std::numeric_limits<double>::infinity()},
      {"-Infinity", -std::numeric_limits<double>::infinity()},
      // Beyond the range: rounded as IEEE reading does (to infinity or zero).
      {"1e400", std::numeric_limits<double>::infinity()},
      {"-1e400", -std::numeric_limits<double>::infinity()},
      {"1e-400", 0.0},         {"-1e-400", -0.0},
  };
  for (const auto& c : cases) {
    bool ok = false;
    // Going out of range still counts as a successful read: "1e400" gives infinity and "-1e-400"
    // gives -0.0, both with the flag true. Only the comparison by bits sees that last sign.
    ExpectSameBits(c.want, ParseDouble(c.text, &ok), c.text);
    EXPECT_TRUE(ok) << c.text;
  }
  bool ok = true;
  // "Infinity" is read as a number but "NaN" is refused.
  EXPECT_EQ(ParseDouble("NaN", &ok), 0.0);
  EXPECT_FALSE(ok);
}

TEST(DoubleText, NonNumbersReadAsZeroAndReportFailure) {
  // The whole text has to be a number: "12abc" does not give 12, nor "1e" a 1. One leading plus is
  // accepted elsewhere, but "+-1" is not.
  for (const char* text : {"", "   ", "abc", "12abc", "1.2.3", "0x10", "1e", "--1", "+-1", "1,5", "Gold"}) {
    bool ok = true;
    ExpectSameBits(0.0, ParseDouble(text, &ok), text);
    EXPECT_FALSE(ok) << text;
  }
  // The flag is optional, and an empty view is enough to get zero.
  EXPECT_EQ(ParseDouble({}), 0.0);  // a missing key
}

TEST(FloatText, RoundTripsEveryKindOfFloat) {
  const float values[] = {0.0f,   -0.0f, 12.5f, 0.1f, 3.4028235e38f, 1.17549435e-38f, 1.4e-45f /* denormal */,
                          1e-40f, -7.25f, std::numeric_limits<float>::infinity()};
  for (const float v : values) {
    // 99 is not among the values, so a parser that returns true without storing a result is
    // caught.
    float back = 99;
    ASSERT_TRUE(ParseFloat(FormatFloat(v), back)) << FormatFloat(v);
    EXPECT_EQ(std::bit_cast<uint32_t>(v), std::bit_cast<uint32_t>(back)) << FormatFloat(v);
  }
  // The digits are the shortest for a float. Widened to double, 0.1f is about 0.10000000149, so
  // formatting it as a double would give a longer text.
  EXPECT_EQ(FormatFloat(0.1f), "0.1");
  float f = 0;
  EXPECT_TRUE(ParseFloat("1.0E-5", f));  // older writers
  EXPECT_EQ(f, 1e-5f);
  EXPECT_FALSE(ParseFloat("x1", f));
  EXPECT_FALSE(ParseFloat("", f));
}

// 1970-01-01 to 2026-01-01 is 56 years with 14 leap days (1972..2024): 20454 days,
// 1767225600 s. Ticks = 621355968000000000 + 1767225600 * 10^7 = 639028224000000000.
// With the local kind (bit 63) as a signed 64-bit number: 639028224000000000 - 2^63.
constexpr int64_t kTicks2026 = 639028224000000000LL;
constexpr const char* kText2026 = "-8584343812854775808";

system_clock::time_point FromUnixSeconds(int64_t s) { return system_clock::time_point(std::chrono::seconds(s)); }

TEST(DateTimeText, KnownInstantsFormatAsLocalKindWithUtcTicks) {
  EXPECT_EQ(ToDateTimeTicks(FromUnixSeconds(0)), kTicksAtUnixEpoch);
  EXPECT_EQ(ToDateTimeTicks(FromUnixSeconds(1767225600)), kTicks2026);
  EXPECT_EQ(FormatDateTime(FromUnixSeconds(1767225600)), kText2026);
  // 2 shifted left by 62 sets bit 63, the sign bit, which is why the text is negative. Both sides
  // are compared as unsigned to look at the same 64 bits.
  EXPECT_EQ(static_cast<uint64_t>(kTicks2026) | (uint64_t{2} << 62),
            static_cast<uint64_t>(std::stoll(kText2026)));
  // 2025-01-01: 55 years, 14 leap days, 20089 days.
  EXPECT_EQ(FormatDateTime(FromUnixSeconds(20089LL * 86400)), "-8584659172854775808");
  // Sub-second parts are kept to the tick; a finer part is dropped (rounded down).
  const auto t = FromUnixSeconds(1767225600) + std::chrono::microseconds(1234567) + std::chrono::nanoseconds(89);
  // 1.234567089 s is 12345670.89 ticks, and the fraction is dropped.
  EXPECT_EQ(ToDateTimeTicks(t), kTicks2026 + 12345670);  // 1.234567089 s
}

TEST(DateTimeText, ParsesWhatItWritesAndEveryKind) {
  // The odd part is 1.2345678 s, exactly 12345678 ticks. A part finer than 100 ns would be lost in
  // the text and the equality below would fail.
  const auto t = FromUnixSeconds(1767225600) + std::chrono::microseconds(1234567) + std::chrono::nanoseconds(800);
  system_clock::time_point back;
  ASSERT_TRUE(ParseDateTime(FormatDateTime(t), back));
  EXPECT_EQ(back, t);

  const auto expected = FromUnixSeconds(1767225600);
  for (uint64_t kind : {0, 1, 2}) {
    // The kind goes into bits 62 and 63 above the same ticks. Kinds 0 and 1 give positive numbers
    // and kind 2 a negative one, yet all three must read as the same instant.
    const auto raw = static_cast<int64_t>(static_cast<uint64_t>(kTicks2026) | (kind << 62));
    system_clock::time_point got;
    ASSERT_TRUE(ParseDateTime(std::to_string(raw), got)) << kind;
    EXPECT_EQ(got, expected) << kind;
  }
  // Before 1970 (but within the clock's range).
  const auto old = FromUnixSeconds(-86400LL * 365 * 100);
  // 36500 days before 1970 is 31536000000000000 ticks below the epoch, leaving 589819968000000000:
  // a negative Unix time is still a positive tick count.
  ASSERT_TRUE(ParseDateTime(FormatDateTime(old), back));
  EXPECT_EQ(back, old);
}

TEST(DateTimeText, RejectsGarbageAndOutOfRangeValues) {
  const uint64_t maxTicks = static_cast<uint64_t>(kMaxDateTimeTicks);
  const std::string cases[] = {
      "",
      "abc",
      "12.5",
      "1e18",
      "638712864000000000x",
      "99999999999999999999",                                                  // beyond int64
      std::to_string(static_cast<int64_t>(kTicks2026 | (int64_t{3} << 62))),   // kind 3
      std::to_string(static_cast<int64_t>((maxTicks + 1) | (uint64_t{2} << 62))),  // past 9999
      std::to_string(static_cast<int64_t>(maxTicks)),  // 9999: valid ticks, beyond the system clock
      "0",  // 0001-01-01: valid ticks, before what the system clock holds
  };
  for (const auto& text : cases) {
    // A recognisable instant, five seconds after the epoch, shows whether a failed parse wrote to
    // its output.
    system_clock::time_point got = FromUnixSeconds(5);
    EXPECT_FALSE(ParseDateTime(text, got)) << text;
    EXPECT_EQ(got, FromUnixSeconds(5)) << "untouched on failure: " << text;
  }
}

}  // namespace
}  // namespace hs
