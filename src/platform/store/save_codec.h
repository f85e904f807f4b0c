// Text forms of the values the game keeps as strings in the preference store.
//
// Doubles: the shortest decimal text that reads back to the same double ("1234.5",
// "1e+308", "5e-324"). Reading also takes the older 15-digit general form ("1.5E+20",
// "4.9E-324") and the words "Infinity", "-Infinity"; "NaN" reads as not a number.
//
// Date-times: the binary date-time form, a signed 64-bit integer in decimal. Its low 62
// bits count 100-nanosecond ticks since 0001-01-01 00:00:00 UTC and its top two bits hold
// the kind (0 unspecified, 1 UTC, 2 local). We always write the local kind with the UTC
// instant in the ticks, so written values print as negative numbers (bit 63 set).
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace hs {

// Ticks (100 ns) from 0001-01-01 to 1970-01-01, and the largest valid tick count
// (9999-12-31 23:59:59.9999999).
inline constexpr int64_t kTicksAtUnixEpoch = 621355968000000000LL;
inline constexpr int64_t kMaxDateTimeTicks = 3155378975999999999LL;

std::string FormatDouble(double value);
// Empty text, "NaN" and text that is not a number read as 0; `ok` (if given) tells which.
// Leading and trailing spaces are allowed; a value beyond the double range reads as
// infinity and one below the smallest denormal as zero (both count as numbers).
double ParseDouble(std::string_view text, bool* ok = nullptr);

// Shortest round-trip text of a float, as the store writes it.
std::string FormatFloat(float value);
// Reads a float written by FormatFloat or by older builds ("1.0E-5", "NaN", "Infinity");
// false when the text is not a number.
bool ParseFloat(std::string_view text, float& out);

// Ticks since 0001-01-01 UTC of an instant (rounded down to a whole tick).
int64_t ToDateTimeTicks(std::chrono::system_clock::time_point utc);
std::string FormatDateTime(std::chrono::system_clock::time_point utc);
// Accepts kinds 0, 1 and 2 (the ticks are the UTC instant in each case). False when the
// text is not a decimal integer, has kind 3, or its ticks are outside 0001..9999 or
// outside what the system clock can represent.
bool ParseDateTime(std::string_view text, std::chrono::system_clock::time_point& out);

}  // namespace hs
