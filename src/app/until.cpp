/*
 * Reads the stop conditions of a run and tests them against its progress. Zero in a field means
 * that the condition is off, so the parser accepts positive numbers only. Parsing merges into a
 * copy and hands it over once all entries have passed.
 */
#include "app/until.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace hs {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// from_chars skips no spaces, so callers trim first. The p == end test refuses a tail as in "10s",
// and isfinite refuses "inf" and "nan", which from_chars reads.
bool ParseNumber(std::string_view text, double& out) {
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out) && out > 0;
}

// An unset slot holds 0, which a plain min would keep: 30 into 0 gives 30, then 20 gives 20.
void KeepEarliest(double& slot, double value) { slot = slot > 0 ? std::min(slot, value) : value; }

}  // namespace

std::string StopCondition::Met(double now, double walked, int32_t level) const {
  // The small tolerance lets a sum of frame times that rounds just under the limit still count.
  // When several conditions hold at once, the first in this order is named.
  if (seconds > 0 && now + 1e-9 >= seconds) return "seconds";
  if (distance > 0 && walked >= distance) return "distance";
  if (prestige > 0 && level >= prestige) return "prestige";
  return {};
}

bool ParseStopCondition(const std::vector<std::string>& entries, StopCondition& out, std::string& error) {
  StopCondition c = out;
  for (const std::string& entry : entries) {
    std::string_view rest = entry;
    while (true) {
      const size_t comma = rest.find(',');
      const std::string_view part = Trim(rest.substr(0, comma));
      const size_t eq = part.find('=');
      if (part.empty() || eq == std::string_view::npos) {
        error = "expected NAME=NUMBER (seconds, distance or prestige), got '" + std::string(part) + "'";
        return false;
      }
      const std::string_view name = Trim(part.substr(0, eq)), value = Trim(part.substr(eq + 1));
      double v = 0;
      if (!ParseNumber(value, v)) {
        error = "'" + std::string(part) + "': the number must be positive";
        return false;
      }
      if (name == "seconds") {
        KeepEarliest(c.seconds, v);
      } else if (name == "distance") {
        KeepEarliest(c.distance, v);
      } else if (name == "prestige") {
        // The upper bound keeps the cast to int32_t in range.
        if (v != std::floor(v) || v > 1e9) {
          error = "'" + std::string(part) + "': the prestige level is a whole number";
          return false;
        }
        const auto level = static_cast<int32_t>(v);
        c.prestige = c.prestige > 0 ? std::min(c.prestige, level) : level;
      } else {
        error = "unknown condition '" + std::string(name) + "' (seconds, distance or prestige)";
        return false;
      }
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  out = c;
  return true;
}

}  // namespace hs
