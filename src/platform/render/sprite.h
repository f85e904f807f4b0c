// Drawing state of a scene object, set by game code and read by the renderer.
#pragma once
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace hs {

// Draws one picture at its object's transform. `sprite` names a picture under data/art
// ("rig/knight/helm", no extension); an empty name draws nothing.
class SpriteRenderer : public Cloneable<SpriteRenderer> {
 public:
  std::string sprite;          // picture to draw; set by game code
  Color color;                 // tint and alpha multiplied into the picture
  int sortingOrder = 0;        // higher draws later (on top) within a layer
  int sortingLayer = 0;        // layers draw in increasing order
  Vec2 size{1, 1};             // world units the picture covers at scale 1
  Vec2 pivot{0.5f, 0.5f};      // the point of the picture placed at the transform
  bool flipX = false;

  // Drawn when the component is enabled on an active object and has a sprite.
  bool IsDrawn() const { return IsActiveAndEnabled() && !sprite.empty() && color.a > 0; }
};

}  // namespace hs
