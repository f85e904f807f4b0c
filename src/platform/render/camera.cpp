/*
 * Derives the view from the object's position, `orthographicSize` and the engine's screen size,
 * with conversions both ways going through one world-to-screen matrix so that they stay inverse to
 * each other.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace hs {

Vec2 Camera::ScreenSize() const {
  const Engine& e = engine();
  // At least 1 pixel each way, so Aspect never divides by zero.
  return {static_cast<float>(std::max(1, e.screenWidth)), static_cast<float>(std::max(1, e.screenHeight))};
}

float Camera::Aspect() const {
  const Vec2 s = ScreenSize();
  return s.x / s.y;
}

float Camera::PixelsPerUnit() const {
  // The floor keeps a zero size from dividing by zero. With size 5 on a 960 pixel high screen the
  // result is 960 / 10 = 96.
  const float half = std::max(orthographicSize, 1e-4f);
  return ScreenSize().y / (2.0f * half);
}

Vec2 Camera::ViewSize() const {
  const float h = 2.0f * orthographicSize;
  return {h * Aspect(), h};
}

RectF Camera::ViewRect() const {
  const Vec2 size = ViewSize();
  const Vec3 c = gameObject().Position();
  return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

Affine2 Camera::WorldToScreenMatrix() const {
  const float ppu = PixelsPerUnit();
  const Vec2 screen = ScreenSize();
  const Vec3 c = gameObject().Position();
  Affine2 m;
  m.a = ppu;
  m.b = 0;
  m.c = 0;
  // Negative because world y goes up and screen y down. At 96 pixels per unit on 540x960 with the
  // camera at the origin, world (1, 2) lands on pixel (366, 288).
  m.d = -ppu;
  m.tx = screen.x * 0.5f - c.x * ppu;
  m.ty = screen.y * 0.5f + c.y * ppu;
  return m;
}

Vec2 Camera::WorldToScreen(Vec3 world) const { return WorldToScreenMatrix().Apply(world.xy()); }

Vec3 Camera::ScreenToWorld(Vec2 screen, float depth) const {
  const Vec2 w = WorldToScreenMatrix().Inverse().Apply(screen);
  return {w.x, w.y, gameObject().Position().z + depth};
}

// The scene keeps its list of cameras as objects come and go, so the answer is read from
// those few, whatever else changed in the scene since the last call.
Camera* Camera::Main(const Scene& scene) {
  Camera* found = nullptr;
  scene.ForEachComponent<Camera>([&found](Camera* c, uint64_t) {
    // A camera must also be the one its object's GetComponent returns, so a second one on the same
    // object is passed over.
    if (!found && c->IsActiveAndEnabled() && c->gameObject().GetComponent<Camera>() == c) found = c;
  });
  return found;
}

}  // namespace hs
