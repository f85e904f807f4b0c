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

// One record of the floating-text package: what rises over a world position and how.
struct HUDTextInfo {
  enum class Side { None, LeftDown, RightDown };
  Vec3 world;                        // the point it belongs to (an enemy's feet)
  std::string text;                  // shown as is; empty: "-" and the short number of damage
  double damage = 0;
  Color color = Color::White();
  float size = 40;                   // canvas units
  float speed = 1000;                // launch speed (a thousand gives a rise of ~150 units/s)
  float verticalAcceleration = -1;   // pull back down, in units of 400 canvas units/s^2
  float verticalPositionOffset = 0.4f;  // it starts half this many world units over the head
  float verticalFactorScale = 1.2f;  // a higher factor throws it a little higher
  Side side = Side::None;            // the way it drifts as it falls
  float fadeSpeed = 150;             // alpha (of 255) lost per second: 150 -> 1.7 s
  float extraDelay = 0;              // seconds before it starts to fade
  float extraFloatSpeed = -11;       // a steady drift, canvas units per second
  float animationSpeed = 1;          // speed of the ping-pong pop when it appears
};

// Rising, fading texts over world positions (damage numbers over enemies), drawn on a
// canvas of their own above the game's panels. Texts are pooled: a hit costs a record, and
// a number is formatted only when its text is first placed on the canvas.
class FloatingText : public Cloneable<FloatingText> {
 public:
  float riseSpeed = 1.2f;   // world units per second (Show(text, world, color))
  float lifetime = 1.0f;    // seconds until gone (Show(text, world, color))
  float fontSize = 40;

  struct Item {
    GameObject* object = nullptr;
    UiText* text = nullptr;
    Vec3 world;
    double age = 0;
    double lifetime = 1;
    Color color;
    float worldRise = 0;        // world units per second
    Vec2 velocity, offset;      // canvas units (per second)
    float gravity = 0;          // canvas units per second^2, pulling down
    float drift = 0;            // canvas units per second, sideways after the peak
    float delay = 0, popSpeed = 0, size = 40;
    std::string pending;        // the text to place when its widget is bound
    double damage = 0;
    bool format = false;        // pending is "-" + the short number of damage
  };
  // Shows `text` over `world` in `color`: a straight rise that fades over `lifetime`.
  void Show(const std::string& text, Vec3 world, Color color = Color::White());
  // Shows one record of the package (the enemy texts).
  void Show(const HUDTextInfo& info);
  std::size_t Count() const { return items_.size(); }
  const std::vector<Item>& items() const { return items_; }
  void LateUpdate() override;

 private:
  void Bind(Item& item);
  void Place(Item& item);
  std::vector<Item> items_;
  std::vector<GameObject*> spare_;  // hidden widgets of texts that are gone
};

}  // namespace hs
