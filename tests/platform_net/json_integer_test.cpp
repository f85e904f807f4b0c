// Whole numbers in replies and records from outside: in range they read, anything else is refused.
#include <gtest/gtest.h>

#include "platform/outside/json_integer.h"

namespace hs {
namespace {

using nlohmann::json;

// Floating-point input passes if it is whole and in range, as 12.0 does; a fraction, text, null or
// a boolean throws.
TEST(JsonInteger, ReadsWholeNumbersInRangeAndRefusesTheRest) {
  EXPECT_EQ(JsonInteger<int32_t>(json(2147483647), "n"), INT32_MAX);
  EXPECT_EQ(JsonInteger<int32_t>(json(-2147483648LL), "n"), INT32_MIN);
  EXPECT_EQ(JsonInteger<int32_t>(json(12.0), "n"), 12);
  EXPECT_EQ(JsonInteger<int64_t>(json(INT64_MAX), "n"), INT64_MAX);
  EXPECT_EQ(JsonInteger<int64_t>(json(-9.2e18), "n"), static_cast<int64_t>(-9.2e18));
  EXPECT_EQ(JsonInteger<int64_t>(json::parse(R"({"a": 5})"), "a", 0), 5);
  EXPECT_EQ(JsonInteger<int64_t>(json::parse(R"({"b": 5})"), "a", 7), 7) << "missing: the fallback";
  // The first two lie one past either end of int32_t, where a narrowing cast would wrap instead of
  // failing.
  for (const json& bad : {json(2147483648LL), json(-2147483649LL), json(1e300), json(-1e300), json(2.5),
                          json(std::numeric_limits<double>::quiet_NaN()), json(18446744073709551615ULL), json("12"),
                          json(nullptr), json(true)})
    EXPECT_THROW(JsonInteger<int32_t>(bad, "n"), std::exception) << bad.dump();
  // 9223372036854775808.0 is 2^63, one above INT64_MAX. Converting INT64_MAX to double rounds up
  // to this same value, so a plain "not greater" comparison would accept it.
  for (const json& bad : {json(9.3e18), json(9223372036854775808.0), json(18446744073709551615ULL)})
    EXPECT_THROW(JsonInteger<int64_t>(bad, "n"), std::exception) << bad.dump();
}

}  // namespace
}  // namespace hs
