// Small geometry helpers of the drawing layer: an axis-aligned rectangle and colour
// conversion. Rectangles are y-up (x, y is the lower left corner) in world and canvas
// units; screen pixels are y-down with the origin at the top left.
#pragma once
#include <algorithm>
#include <cstdint>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace hs {

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr float xMax() const { return x + w; }
  constexpr float yMax() const { return y + h; }
  constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr bool operator==(const RectF&) const = default;
};

// A colour channel 0..1 as a byte.
inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

inline Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
inline Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Translation, rotation (degrees, counter-clockwise) and scale as one map.
inline Affine2 MakeAffine(Vec2 translate, float rotationDeg = 0, Vec2 scale = {1, 1}) {
  Transform t;
  t.localPosition = {translate.x, translate.y, 0};
  t.localEulerAngles = {0, 0, rotationDeg};
  t.localScale = {scale.x, scale.y, 1};
  return Affine2::FromTransform(t);
}

}  // namespace hs
