#include "platform/store/save_codec.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace hs {
namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
constexpr uint64_t kKindLocal = uint64_t{2} << 62;

std::string_view Trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// from_chars does not take a leading '+', which older writers may have produced.
std::string_view DropPlus(std::string_view s) {
  if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  return s;
}

// A number that from_chars found too large or too small for T: the IEEE result of
// rounding it (infinity or zero with its sign). Decided through long double when that
// can hold it, otherwise by the sign of the exponent.
template <typename T>
T OutOfRange(std::string_view s) {
  long double wide = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), wide);
  if (ec == std::errc() && p == s.data() + s.size()) return static_cast<T>(wide);
  const bool negative = !s.empty() && s.front() == '-';
  const size_t e = s.find_first_of("eE");
  const bool tiny = e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-';
  const T magnitude = tiny ? T(0) : std::numeric_limits<T>::infinity();
  return negative ? -magnitude : magnitude;
}

template <typename T>
bool ParseReal(std::string_view text, T& out) {
  const std::string_view s = DropPlus(Trim(text));
  if (s.empty()) return false;
  T v{};
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (p != s.data() + s.size()) return false;
  if (ec == std::errc::result_out_of_range) {
    out = OutOfRange<T>(s);
    return true;
  }
  if (ec != std::errc()) return false;
  out = v;
  return true;
}

template <typename T>
std::string FormatReal(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return "0";  // cannot happen: 64 bytes hold any shortest form
  return std::string(buf, p);
}

}  // namespace

std::string FormatDouble(double value) { return FormatReal(value); }

double ParseDouble(std::string_view text, bool* ok) {
  double v = 0;
  // "NaN" is literally not a number: a wallet or a distance never reads back as one.
  const bool good = ParseReal(text, v) && !std::isnan(v);
  if (ok) *ok = good;
  return good ? v : 0.0;
}

std::string FormatFloat(float value) { return FormatReal(value); }

bool ParseFloat(std::string_view text, float& out) { return ParseReal(text, out); }

int64_t ToDateTimeTicks(std::chrono::system_clock::time_point utc) {
  return std::chrono::floor<Ticks>(utc.time_since_epoch()).count() + kTicksAtUnixEpoch;
}

std::string FormatDateTime(std::chrono::system_clock::time_point utc) {
  const uint64_t bits = static_cast<uint64_t>(ToDateTimeTicks(utc)) | kKindLocal;
  char buf[32];
  const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(bits));
  (void)ec;  // 32 bytes hold any int64
  return std::string(buf, p);
}

bool ParseDateTime(std::string_view text, std::chrono::system_clock::time_point& out) {
  const std::string_view s = Trim(text);
  int64_t raw = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), raw);
  if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return false;
  const uint64_t bits = static_cast<uint64_t>(raw);
  if ((bits >> 62) == 3) return false;
  const auto ticks = static_cast<int64_t>(bits & kTicksMask);
  if (ticks > kMaxDateTimeTicks) return false;
  using Clock = std::chrono::system_clock;
  // Ticks since 1970 must fit the clock's own duration.
  const int64_t sinceEpoch = ticks - kTicksAtUnixEpoch;
  using ClockTicks = std::chrono::duration<int64_t, Clock::duration::period>;
  const auto limit = std::chrono::duration_cast<Ticks>(ClockTicks::max()).count();
  if (sinceEpoch > limit || sinceEpoch < -limit) return false;
  out = Clock::time_point(std::chrono::duration_cast<Clock::duration>(Ticks(sinceEpoch)));
  return true;
}

}  // namespace hs
