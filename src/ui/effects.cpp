/*
 * Motion and sizing helpers for the interface: scale pulses, sliding panels, bar widths, canvas
 * scaling and texts floating over the world. Pulses and panels share one easing step, so they are
 * moved by setting a target that Update then approaches. A floating text starts as a queued item,
 * gets a pooled widget in Bind, is aged, moved and faded in LateUpdate, and gives the widget back
 * when its lifetime ends.
 */
#include "ui/effects.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "core/game_class.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"

namespace hs {

// Covers a share of the remaining gap, so motion slows near the target: dt 0.02 at speed 5 moves
// from 0 towards 10 to 1, then to 1.9. The clamp makes a long frame land on the target instead of
// passing it.
Vec3 EaseTowards(Vec3 current, Vec3 target, float dt, float speed) {
  const float k = std::clamp(dt * speed, 0.0f, 1.0f);
  return current + (target - current) * k;
}

// --- Expandable. ---

void Expandable::Awake() {
  // The rest scale is read once, here; a scale set on the target later is not taken up as the new
  // rest size.
  originalScale = Target().transform.localScale;
  targetScale = originalScale;
  constantlyExpandingPrivate = constantlyExpanding;
}

void Expandable::OnEnable() {
  if (neverConstantlyExpands) return;
  // Also ends a Pulse still waiting, so it cannot change the target after the restart.
  StopAllRoutines();
  StartRoutine("ConstantExpand", ConstantExpand());
}

void Expandable::OnDisable() { StopRoutine("ConstantExpand"); }

void Expandable::Update() {
  Transform& t = Target().transform;
  if (engine().reduceMotion) {  // less motion: no pulse and no pop, the panel stands at rest
    t.localScale = originalScale;
    return;
  }
  t.localScale = EaseTowards(t.localScale, targetScale, static_cast<float>(DeltaTime()), speed);
}

void Expandable::ExpandAndShrink() {
  if (!Target().ActiveInHierarchy()) return;
  // Only the target jumps; Update does the easing, and Pulse sets the second target after
  // timeDelay.
  targetScale = expandSize;
  if (IsActiveAndEnabled()) StartRoutine("Pulse", Pulse(shrinkSize));
}

void Expandable::ShrinkAndExpand() {
  targetScale = shrinkSize;
  if (IsActiveAndEnabled()) StartRoutine("Pulse", Pulse(expandSize));
}

Routine Expandable::Pulse(Vec3 then) {
  co_await Wait(timeDelay);
  targetScale = then;
}

Routine Expandable::ConstantExpand() {
  bool shrink = true;
  for (;;) {
    co_await Wait(timeDelay);
    if (constantlyExpandingPrivate) {
      targetScale = shrink ? shrinkSize : expandSize;
      shrink = !shrink;
    } else {
      // This also brings a single pop back to rest, as Pulse itself ends on the shrink or expand
      // size.
      targetScale = originalScale;
    }
  }
}

// --- ProgressBar. ---

float ProgressBar::GetProgressPercentage(double currentProgress, double maxProgress) const {
  if (maxProgress == 0) return 0;
  const double ratio = currentProgress / maxProgress;
  // A ratio of 1 or more fills the bar without going past its length.
  if (ratio >= 1) return barlength;
  // Two decimals, a half going to the even neighbour (the default rounding mode).
  const int saved = std::fegetround();
  // The rounding mode is shared by the whole thread, so it is saved and put back. Ratio 0.125
  // becomes 0.12 and 0.375 becomes 0.38; from 0.996 the bar already looks full.
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(ratio * 100.0) / 100.0;
  std::fesetround(saved);
  return static_cast<float>(barlength * rounded);
}

void ProgressBar::UpdateProgressBar(double currentProgress, double maxProgress) {
  if (progressBar) progressBar->sizeDelta.x = GetProgressPercentage(currentProgress, maxProgress);
}

// --- MoveablePanel. ---

void MoveablePanel::Awake() {
  if (!rect) rect = gameObject().GetComponent<Widget>();
  // Starting with the current position as the target keeps the panel still until someone sets
  // another.
  if (rect) targetDestination = {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
}

void MoveablePanel::Update() {
  if (!rect) return;
  const Vec3 at{rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
  const Vec3 next = EaseTowards(at, targetDestination, static_cast<float>(DeltaTime()), speed);
  rect->anchoredPosition = {next.x, next.y};
}

// --- UICanvasScaler. ---

int UICanvasScaler::GetAspectRatio(const Camera* camera) const {
  const float aspect = camera ? camera->Aspect()
                              : static_cast<float>(engine().screenWidth) / static_cast<float>(std::max(1, engine().screenHeight));
  return Canvas::AspectClass(aspect);
}

void UICanvasScaler::Awake() {
  const Camera* cam = newCamera ? newCamera : Camera::Main(scene());
  // Without a camera the screen size is used, with the height held to at least 1 to avoid dividing
  // by zero.
  const float aspect = cam ? cam->Aspect()
                           : static_cast<float>(engine().screenWidth) / static_cast<float>(std::max(1, engine().screenHeight));
  Apply(aspect);
}

void UICanvasScaler::Apply(float aspect) {
  const int cls = Canvas::AspectClass(aspect);
  // An adjuster only moves its rect, in aspect class 3, and never touches the canvas resolution.
  if (adjuster) {
    if (cls == 3 && rectTransform)
      rectTransform->anchoredPosition = {static_cast<float>(coords[0]), static_cast<float>(coords[1])};
    return;
  }
  Canvas* c = canvas ? canvas : gameObject().GetComponent<Canvas>();
  if (c) c->referenceResolution = Canvas::ReferenceResolutionFor(cls);
}

// --- FloatingText. ---

void FloatingText::Show(const std::string& text, Vec3 world, Color color) {
  if (!DrawsFrames()) return;  // a text nobody would see is never made
  Item item;
  item.world = world;
  item.lifetime = lifetime;
  item.color = color;
  item.worldRise = riseSpeed;
  item.size = fontSize;
  item.pending = text;
  items_.push_back(std::move(item));
  // Bound at once, unlike the HUDTextInfo form, which gets its widget in the next LateUpdate.
  Bind(items_.back());
}

void FloatingText::Show(const HUDTextInfo& info) {
  if (!DrawsFrames()) return;  // a text nobody would see is never made
  Item item;
  item.world = info.world + Vec3{0, info.verticalPositionOffset * 0.5f, 0};
  item.delay = std::max(0.0f, info.extraDelay);
  // The delay holds back the fade, not the motion: delay 0.5 and fade speed 510 give a lifetime of
  // 1 second. The floor of 1 avoids a division by zero.
  item.lifetime = item.delay + 255.0 / std::max(1.0f, info.fadeSpeed);
  item.color = info.color;
  item.size = info.size;
  item.velocity = {0, info.speed * 0.15f + 6.0f * info.verticalFactorScale};
  // LateUpdate subtracts gravity, so the sign is turned: an acceleration of -1 becomes a downward
  // pull of 400.
  item.gravity = -info.verticalAcceleration * 400.0f;
  item.drift = info.side == HUDTextInfo::Side::LeftDown ? -70.0f : info.side == HUDTextInfo::Side::RightDown ? 70.0f : 0.0f;
  item.velocity.y += info.extraFloatSpeed;
  item.popSpeed = info.animationSpeed;
  if (info.text.empty()) {
    item.damage = info.damage;
    item.format = true;
  } else {
    item.pending = info.text;
  }
  items_.push_back(std::move(item));
}

void FloatingText::Bind(Item& item) {
  if (item.object) return;
  // A reused widget still carries its last text, colour and scale, so everything is set again
  // below.
  if (!spare_.empty()) {
    item.object = spare_.back();
    spare_.pop_back();
    item.object->SetActive(true);
  } else {
    item.object = CreateWidget(scene(), "FloatingText", &gameObject(), {600, 120}, {}, {0, 0});
    item.object->AddComponent<UiText>();
  }
  UiText* t = item.text = item.object->GetComponent<UiText>();
  t->text = item.format ? "-" + GameClass::ConvertNumberToNiceNumber(item.damage) : std::move(item.pending);
  item.pending.clear();
  t->fontSize = item.size;
  t->color = item.color;
  t->alignX = TextAlignX::Center;
  t->alignY = TextAlignY::Middle;
  t->wrap = false;
  t->outline = true;
  t->outlineWidth = item.size > 50 ? 4.0f : 3.0f;
  item.object->transform.localScale = {1, 1, 1};
  Place(item);
}

void FloatingText::Place(Item& item) {
  const Camera* cam = Camera::Main(scene());
  const Canvas* canvas = gameObject().GetComponent<Canvas>();
  auto* w = item.object->GetComponent<Widget>();
  if (!cam || !canvas || !w) return;
  // Projected anew on each call, so the text follows its world point when the camera moves; the
  // offset is added in canvas units.
  const Vec3 at = item.world + Vec3{0, item.worldRise * static_cast<float>(item.age), 0};
  w->anchoredPosition =
      canvas->ScreenToCanvas(cam->WorldToScreen(at), engine().screenWidth, engine().screenHeight) + item.offset;
}

void FloatingText::LateUpdate() {
  const double dt = DeltaTime();
  for (Item& item : items_) {
    if (!item.object) {
      Bind(item);  // placed this frame: it starts where it was asked for
    } else {
      item.age += dt;
      const auto step = static_cast<float>(dt);
      item.offset = item.offset + item.velocity * step;
      item.velocity.y -= item.gravity * step;
      // Past its peak it falls away to its side.
      if (item.velocity.y < 0) item.offset.x += item.drift * step;
    }
    // With delay 0.5 and lifetime 1.5, age 1 gives 0.5, half the alpha.
    const double fading = std::max(0.0, item.age - item.delay) / std::max(1e-6, item.lifetime - item.delay);
    const float left = std::clamp(1.0f - static_cast<float>(fading), 0.0f, 1.0f);
    item.text->color = item.color;
    // Computed from the item's own colour, so the fade does not compound from frame to frame.
    item.text->color.a = item.color.a * left;
    if (item.popSpeed > 0) {
      // A ping-pong pop: from small past full size and back in about a fifth of a second.
      const float p = std::clamp(static_cast<float>(item.age) * item.popSpeed / 0.2f, 0.0f, 1.0f);
      // The scale runs from 0.6 to 1.2 at the halfway point and settles at 1.
      const float s = p < 0.5f ? 0.6f + 1.2f * p : 1.2f - 0.4f * (p - 0.5f);
      item.object->transform.localScale = {s, s, 1};
    }
    Place(item);
  }
  std::erase_if(items_, [this](Item& item) {
    if (item.age < item.lifetime) return false;
    item.object->SetActive(false);
    // The widget returns to the pool before its item is erased, or the pointer for reuse would be
    // lost.
    spare_.push_back(item.object);
    return true;
  });
}

}  // namespace hs
