// Numbers: the gold formatter takes any double; the double, float and date-time texts of
// the save read back to the value written; any text reads without a fault.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/game_class.h"
#include "platform/engine/clock.h"
#include "platform/store/save_codec.h"

namespace {
[[noreturn]] void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "numbers fuzz: %s: '%s'\n", what, text.c_str());
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Any text: no fault, and a number read is never NaN.
  bool ok = false;
  const double parsed = hs::ParseDouble(text, &ok);
  if (std::isnan(parsed) || (!ok && parsed != 0)) Fail("ParseDouble", std::string(text));
  float f = 0;
  (void)hs::ParseFloat(text, f);
  hs::SystemTime t;
  (void)hs::ParseDateTime(text, t);

  if (size < 8) return 0;
  double d;
  std::memcpy(&d, data, 8);
  const std::string nice = hs::GameClass::ConvertNumberToNiceNumber(d);
  if (nice.empty()) Fail("ConvertNumberToNiceNumber gave nothing", std::to_string(d));
  if (std::isfinite(d) && std::fabs(d) < 1e15) (void)hs::FormatNumberN(d, data[0] % 3);

  const std::string dt = hs::FormatDouble(d);
  bool back = false;
  const double again = hs::ParseDouble(dt, &back);
  if (!std::isnan(d) && (!back || std::memcmp(&again, &d, 8) != 0)) Fail("double round trip", dt);

  float fv;
  std::memcpy(&fv, data, 4);
  float fback = 0;
  const std::string ft = hs::FormatFloat(fv);
  if (!hs::ParseFloat(ft, fback) || (!std::isnan(fv) && std::memcmp(&fback, &fv, 4) != 0)) Fail("float round trip", ft);

  int64_t seconds;
  std::memcpy(&seconds, data, 8);
  seconds %= int64_t{200} * 365 * 86400;  // 1770 to 2170: what the clock holds
  const hs::SystemTime when{std::chrono::seconds(seconds)};
  const std::string wt = hs::FormatDateTime(when);
  hs::SystemTime read;
  if (!hs::ParseDateTime(wt, read) || std::chrono::floor<std::chrono::microseconds>(read) !=
                                          std::chrono::floor<std::chrono::microseconds>(when))
    Fail("date-time round trip", wt);
  return 0;
}
