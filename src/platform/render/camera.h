// The orthographic camera of the world. Its object's world position is the centre of
// the view; `orthographicSize` is half the view height in world units; the aspect comes
// from the screen size the engine is shown at (Engine::screenWidth / screenHeight).
#pragma once
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/render/geometry.h"

namespace hs {

class Camera : public Cloneable<Camera> {
 public:
  float orthographicSize = 5;                // half the view height, world units; set by game code
  Color backgroundColor{0.18f, 0.2f, 0.26f, 1};  // the colour the frame is cleared to

  // Width / height of the screen.
  float Aspect() const;
  Vec2 ScreenSize() const;     // pixels
  float PixelsPerUnit() const;  // screen pixels per world unit
  Vec2 ViewSize() const;        // world units covered, width and height
  RectF ViewRect() const;       // world rectangle in view

  // World point -> screen pixel (origin top left, y down); z is ignored.
  Vec2 WorldToScreen(Vec3 world) const;
  // Screen pixel -> world point; z is the camera's z plus `depth`.
  Vec3 ScreenToWorld(Vec2 screen, float depth = 0) const;
  // The map from world units to screen pixels.
  Affine2 WorldToScreenMatrix() const;

  // The camera the scene is drawn with: the first active, enabled camera in creation
  // order, or null.
  static Camera* Main(const Scene& scene);
};

}  // namespace hs
