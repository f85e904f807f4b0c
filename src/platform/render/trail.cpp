/*
 * Expires old points before adding a new one, and does so even while emission is off, so a trail
 * fades out by itself; not drawing frames empties it at once.
 */
#include "platform/render/trail.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace hs {

void TrailRenderer::Record(Vec2 position, double now) {
  size_t old = 0;
  while (old < points_.size() && now - points_[old].time > time) ++old;
  if (old > 0) points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(old));
  if (!emitting) return;
  if (points_.empty() || (position - points_.back().position).Length() >= minVertexDistance)
    points_.push_back({position, now});
}

void TrailRenderer::LateUpdate() {
  if (DrawsFrames()) Record(gameObject().Position().xy(), clock().Time());
  else points_.clear();
}

}  // namespace hs
