// Small value types shared by the engine and the game: vectors and colours.
#pragma once
#include <cmath>

namespace hs {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Compares exactly, so results that differ by rounding are unequal.
  constexpr bool operator==(const Vec2&) const = default;
  // For (3, 4) this is sqrt(9 + 16) = 5.
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  // z may be left out, which places a flat point at depth 0.
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  // Drops z so that a 2D map can be applied to a position; the caller has to carry z separately.
  constexpr Vec2 xy() const { return {x, y}; }
};

// Linear colour with alpha, each channel 0..1.
struct Color {
  // A default colour is opaque white, and nothing here clamps a channel to the range.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // The colour channels are black, so mixing Clear with White channel by channel passes through
  // greys.
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace hs
