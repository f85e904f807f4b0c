// Helpers shared by the physics sources (not part of the public surface).
#pragma once
#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "platform/engine/object.h"
#include "platform/physics/layers.h"

namespace hs::physics_detail {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
// Smallest half extent of a shape; objects scaled to nothing keep a sliver of a shape.
constexpr float kMinHalfExtent = 0.005f;

// A collider's layer as the collision matrix reads it: one out of range collides as Default.
inline int KnownLayer(int layer) { return layer >= 0 && layer < kMaxLayers ? layer : layers::kDefault; }

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool Finite(float f) { return std::isfinite(f); }

// World z rotation of an object in degrees: the z angles of its chain summed.
inline float WorldAngle(const GameObject& o) {
  float a = 0;
  for (const GameObject* p = &o; p; p = p->parent()) a += p->transform.localEulerAngles.z;
  return a;
}

// The inverse of the rigid frame (position p, rotation `angleDeg`) of a body.
inline Affine2 InverseFrame(Vec2 p, float angleDeg) {
  const float r = angleDeg * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  Affine2 m{c, -s, s, c, 0, 0};
  m.tx = -(c * p.x + s * p.y);
  m.ty = -(-s * p.x + c * p.y);
  return m;
}

// Whether two shape frames differ by more than rounding.
inline bool FrameChanged(const Affine2& x, const Affine2& y) {
  const float v[6] = {x.a - y.a, x.b - y.b, x.c - y.c, x.d - y.d, x.tx - y.tx, x.ty - y.ty};
  const float m[6] = {x.a, x.b, x.c, x.d, x.tx, x.ty};
  for (int i = 0; i < 6; ++i)
    if (!(std::fabs(v[i]) <= 1e-4f * (1.0f + std::fabs(m[i])))) return true;  // NaN counts as changed
  return false;
}

}  // namespace hs::physics_detail
