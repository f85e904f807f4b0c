// A trail behind a moving object: keeps its recent world positions for `time` seconds
// and is drawn as a strip narrowing from `startWidth` at the object to `endWidth` at the
// oldest point, its colour fading from `startColor` to `endColor`. Points are recorded
// in LateUpdate, after the object has moved for the frame.
#pragma once
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace hs {

class TrailRenderer : public Cloneable<TrailRenderer> {
 public:
  float time = 0.3f;                 // seconds a point stays
  float startWidth = 0.15f;          // world units at the head
  float endWidth = 0.0f;             // world units at the tail
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  bool emitting = true;              // records new points while set
  float minVertexDistance = 0.05f;   // world units between recorded points
  int sortingLayer = 0;
  int sortingOrder = 0;

  struct Point {
    Vec2 position;   // world units
    double time = 0;  // frame-clock time it was recorded
  };
  // Oldest first. The object's current position is the live head, drawn after these.
  const std::vector<Point>& points() const { return points_; }
  void Clear() { points_.clear(); }

  // Records the position at `now` and drops points older than `time` (LateUpdate does it
  // with the frame clock).
  void Record(Vec2 position, double now);

  void OnEnable() override { points_.clear(); }
  void LateUpdate() override;

 private:
  std::vector<Point> points_;
};

}  // namespace hs
