// Small behaviours of the interface: the scale effect that pops panels in and makes
// buttons pulse, the horizontal progress bar, a panel that glides to a target, the
// adjustment of the interface to tall screens, and the rising, fading texts over enemies.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace hs {

class Widget;
class Canvas;
class Camera;
class UiText;

// Scales `mainRect` (its own object when null) towards targetScale each frame.
class Expandable : public Cloneable<Expandable> {
 public:
  GameObject* mainRect = nullptr;
  Vec3 shrinkSize{0.95f, 0.95f, 0.95f};
  Vec3 expandSize{1, 1, 1};
  float timeDelay = 0.05f;
  float speed = 10;
  bool constantlyExpanding = false;      // pulse from the start
  bool constantlyExpandingPrivate = false;
  Vec3 targetScale{1, 1, 1};
  Vec3 originalScale{1, 1, 1};
  bool neverConstantlyExpands = false;   // no pulse routine at all

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Expand() { targetScale = expandSize; }
  void Shrink() { targetScale = shrinkSize; }
  // A one-off pulse, only while shown: out to expandSize, back to shrinkSize after timeDelay.
  void ExpandAndShrink();
  void ShrinkAndExpand();
  void StartConstantExpand() { constantlyExpandingPrivate = true; }
  void StopConstantExpand() { constantlyExpandingPrivate = false; }
  GameObject& Target() const { return mainRect ? *mainRect : gameObject(); }

 private:
  Routine Pulse(Vec3 then);
  Routine ConstantExpand();
};

// One easing step: `current` moved towards `target` by clamp(dt * speed, 0, 1) of the way.
Vec3 EaseTowards(Vec3 current, Vec3 target, float dt, float speed);

// A button that shrinks and grows like Expandable.
class ShrinkableButton : public Cloneable<ShrinkableButton, Expandable> {};

class ProgressBar : public Cloneable<ProgressBar> {
 public:
  Widget* progressBar = nullptr;  // the bar whose width is set
  float barlength = 100;          // the full width, canvas units

  // 0 for max 0, barlength at or beyond max, else barlength x (current / max rounded to
  // 2 decimals, halves to even).
  float GetProgressPercentage(double currentProgress, double maxProgress) const;
  void UpdateProgressBar(double currentProgress, double maxProgress);
};

// Glides its widget (`rect`, its own when null) to targetDestination.
class MoveablePanel : public Cloneable<MoveablePanel> {
 public:
  Vec3 targetDestination{0, 0, 0};
  float speed = 5;
  Widget* rect = nullptr;

  void Awake() override;
  void Update() override;
  void MovePanel(float x, float y, float z) { targetDestination = {x, y, z}; }
};

// Sets its canvas's reference resolution for the screen's aspect when created; with
// `adjuster`, a very tall screen moves `rectTransform` to `coords` instead.
class UICanvasScaler : public Cloneable<UICanvasScaler> {
 public:
  Camera* newCamera = nullptr;      // the camera whose aspect counts; the main one when null
  bool adjuster = false;
  Widget* rectTransform = nullptr;
  int coords[2] = {0, 0};
  Canvas* canvas = nullptr;         // the canvas to fit; its own object's when null

  void Awake() override;
  // 3 up to an aspect of 0.465, 2 up to 0.5, else 1.
  int GetAspectRatio(const Camera* camera) const;
  void Apply(float aspect);
};

// Rising, fading texts over world positions (damage numbers over enemies), drawn on a
// canvas of their own above the game's panels.
class FloatingText : public Cloneable<FloatingText> {
 public:
  float riseSpeed = 1.2f;   // world units per second
  float lifetime = 1.0f;    // seconds until gone
  float fontSize = 40;

  struct Item {
    GameObject* object = nullptr;
    UiText* text = nullptr;
    Vec3 world;
    double age = 0;
    Color color;
  };
  // Shows `text` over `world` in `color`; nothing while no frames are drawn.
  void Show(const std::string& text, Vec3 world, Color color = Color::White());
  std::size_t Count() const { return items_.size(); }
  const std::vector<Item>& items() const { return items_; }
  void LateUpdate() override;

 private:
  void Place(Item& item);
  std::vector<Item> items_;
};

}  // namespace hs
