// The screen transition: a cover over the whole frame (drawn as the topmost canvas) that
// goes "out" (the cover closes over the picture) and "in" (it opens again), by a fade of
// its alpha or a wipe across the screen shaped by a mask. A picture may stand in the middle
// of the cover while it is closed.
//
// Wipe masks are named: "wipe/left" (closes from the left edge), "wipe/right", "wipe/up"
// (from the bottom), "wipe/down" (from the top), "wipe/centre" (from the middle outwards).
#pragma once
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace hs {

class Widget;
class UiImage;

class ScreenTransition : public Cloneable<ScreenTransition> {
 public:
  enum class Effect { Fade, Wipe };
  enum class Phase { Idle, Out, Covered, In };

  Effect effect = Effect::Fade;
  std::string mask = "wipe/left";  // the wipe's shape
  Color color = Color::White();    // the cover's colour
  std::string texture;             // picture in the middle of the cover; empty = none
  float outTime = 0.6f;            // seconds to close
  float inTime = 0.6f;             // seconds to open

  // Builds the cover under `canvasObject` (a Canvas object drawn above everything else).
  void Build(GameObject& canvasObject);
  void Out();
  // Opens the cover; while it is still closing, it opens once it has closed.
  void In();
  Phase phase() const { return phase_; }
  // 0 = open, 1 = closed.
  float Coverage() const { return coverage_; }
  void Update() override;

 private:
  void Apply();
  Phase phase_ = Phase::Idle;
  bool openWhenClosed_ = false;
  bool idleShown_ = false;  // the open state has been applied since the last transition
  bool fade_ = true;  // this closing fades (the effect, or a wipe stilled by reduceMotion)
  float coverage_ = 0;
  Widget* coverWidget_ = nullptr;
  UiImage* cover_ = nullptr;
  UiImage* picture_ = nullptr;
};

// Makes a canvas object drawn on top of every other one with a ScreenTransition on it.
ScreenTransition* CreateScreenTransition(Scene& scene, const std::string& name = "ScreenTransition");

}  // namespace hs
