// A whole number read from JSON that came from outside (a server's reply, a record file):
// floats and integers outside the target type's range are refused with an exception
// instead of being converted (a float out of range is undefined behaviour in a cast).
#pragma once
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace hs {

template <typename T>
T JsonInteger(const nlohmann::json& j, const char* what) {
  static_assert(std::numeric_limits<T>::is_integer && std::numeric_limits<T>::is_signed);
  constexpr auto lo = std::numeric_limits<T>::min();
  constexpr auto hi = std::numeric_limits<T>::max();
  if (j.is_number_integer() && !j.is_number_unsigned()) {
    const auto v = j.get<int64_t>();
    if (v >= lo && v <= hi) return static_cast<T>(v);
  } else if (j.is_number_unsigned()) {
    const auto v = j.get<uint64_t>();
    if (v <= static_cast<uint64_t>(hi)) return static_cast<T>(v);
  } else if (j.is_number_float()) {
    const double v = j.get<double>();
    // Whole floats in [min, 2^(bits-1)): -min is exactly representable, max may not be.
    if (std::isfinite(v) && v == std::floor(v) && v >= static_cast<double>(lo) && v < -static_cast<double>(lo))
      return static_cast<T>(v);
  }
  throw std::out_of_range(std::string(what) + " is not a whole number in range");
}

// The same for an optional member, with a default when it is missing.
template <typename T>
T JsonInteger(const nlohmann::json& object, const char* key, T fallback) {
  const auto it = object.find(key);
  return it == object.end() ? fallback : JsonInteger<T>(*it, key);
}

}  // namespace hs
