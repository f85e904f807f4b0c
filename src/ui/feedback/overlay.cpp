/*
 * Helpers shared by the road's feedback: WorldToCanvas places a world point on a canvas, AboveHead
 * finds the point a bar or number should stand over, AddPopEffect sets up a scale pulse, and
 * EyeRandom supplies cosmetic random numbers. A typical caller passes a point from AboveHead
 * through WorldToCanvas and uses the result as an anchored position.
 */
#include "ui/feedback/overlay.h"

#include <algorithm>
#include <cmath>

#include "combat/game_entity.h"
#include "combat/skeleton.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/ui/widget.h"
#include "ui/effects.h"
#include "ui/feedback/picture_bounds.h"

namespace hs {

// On false, out is left as it was. True means only that a camera was found; whether the point lies
// on screen is not tested.
bool WorldToCanvas(const Scene& scene, const Engine& engine, const Canvas& canvas, Vec3 world, Vec2& out) {
  const Camera* cam = Camera::Main(scene);
  if (!cam) return false;
  out = canvas.ScreenToCanvas(cam->WorldToScreen(world), engine.screenWidth, engine.screenHeight);
  return true;
}

Vec3 AboveHead(const GameEntity& entity, float fallbackHeight) {
  const Vec3 feet = entity.gameObject().Position();
  const Skeleton* rig = entity.GetSkeleton();
  // The top of the drawn parts (held items left out: a raised sword is not the head).
  float top = 0;
  bool any = false;
  if (rig)
    for (size_t i = 0; i < rig->parts.size(); ++i) {
      const auto part = static_cast<RigPart>(i);
      const SpriteRenderer* sr = rig->parts[i];
      if (!sr || part == RigPart::MainItem || part == RigPart::OffItem || !sr->IsDrawn()) continue;
      const GameObject& o = sr->gameObject();
      const float scale = std::abs(o.WorldScaleX());
      // The pivot is a fraction of the height from the bottom. At y = 1, pivot 0.5, size 0.8 and
      // scale 1 the box ends at 1.4; a top margin of 0.25 takes off 0.2, giving 1.2. The scale is
      // made positive because a mirrored part has a negative x scale.
      const float boxTop = o.Position().y + (1.0f - sr->pivot.y) * sr->size.y * scale;
      const float y = boxTop - PictureTopMargin(sr->sprite) * sr->size.y * scale;
      // The first part is taken as it is, since starting from 0 would be wrong for a character
      // standing below y = 0.
      top = any ? std::max(top, y) : y;
      any = true;
    }
  if (!any) return {feet.x, feet.y + fallbackHeight, feet.z};
  return {feet.x, top, feet.z};
}

Expandable* AddPopEffect(GameObject* o, Vec3 expandSize, Vec3 shrinkSize, float timeDelay, float speed,
                         bool canPulse) {
  auto* e = o->AddComponent<Expandable>();
  if (!canPulse) {
    e->neverConstantlyExpands = true;
    e->StopRoutine("ConstantExpand");  // started when it was enabled, before the setting
  }
  e->expandSize = expandSize;
  e->shrinkSize = shrinkSize;
  e->timeDelay = timeDelay;
  e->speed = speed;
  return e;
}

// Each step works on the result of the one before. A state of 0 would stay 0 for good, which is
// why the constructor replaces a zero seed with 1.
uint32_t EyeRandom::Next() {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

int32_t EyeRandom::Range(int32_t a, int32_t b) {
  // An empty range returns a without drawing a number, and this also prevents a modulo by zero.
  if (b <= a) return a;
  return a + static_cast<int32_t>(Next() % static_cast<uint32_t>(b - a));
}

float EyeRandom::Range(float a, float b) {
  // 24 bits fit a float exactly, so u can reach both 0 and 1 and both ends of the range are
  // possible.
  const float u = static_cast<float>(Next() & 0xffffffu) / static_cast<float>(0xffffffu);
  return a + (b - a) * u;
}

}  // namespace hs
