#include "ui/effects.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"

namespace hs {

Vec3 EaseTowards(Vec3 current, Vec3 target, float dt, float speed) {
  const float k = std::clamp(dt * speed, 0.0f, 1.0f);
  return current + (target - current) * k;
}

// --- Expandable. ---

void Expandable::Awake() {
  originalScale = Target().transform.localScale;
  targetScale = originalScale;
  constantlyExpandingPrivate = constantlyExpanding;
}

void Expandable::OnEnable() {
  if (neverConstantlyExpands) return;
  StopAllRoutines();
  StartRoutine("ConstantExpand", ConstantExpand());
}

void Expandable::OnDisable() { StopRoutine("ConstantExpand"); }

void Expandable::Update() {
  Transform& t = Target().transform;
  t.localScale = EaseTowards(t.localScale, targetScale, static_cast<float>(DeltaTime()), speed);
}

void Expandable::ExpandAndShrink() {
  if (!Target().ActiveInHierarchy()) return;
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
      targetScale = originalScale;
    }
  }
}

// --- ProgressBar. ---

float ProgressBar::GetProgressPercentage(double currentProgress, double maxProgress) const {
  if (maxProgress == 0) return 0;
  const double ratio = currentProgress / maxProgress;
  if (ratio >= 1) return barlength;
  // Two decimals, a half going to the even neighbour (the default rounding mode).
  const int saved = std::fegetround();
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
  const float aspect = cam ? cam->Aspect()
                           : static_cast<float>(engine().screenWidth) / static_cast<float>(std::max(1, engine().screenHeight));
  Apply(aspect);
}

void UICanvasScaler::Apply(float aspect) {
  const int cls = Canvas::AspectClass(aspect);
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
  GameObject* o = CreateWidget(scene(), "FloatingText", &gameObject(), {400, 80}, {}, {0, 0});
  auto* t = o->AddComponent<UiText>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignX = TextAlignX::Center;
  t->alignY = TextAlignY::Middle;
  t->wrap = false;
  t->outline = true;
  items_.push_back({o, t, world, 0, color});
  Place(items_.back());
}

void FloatingText::Place(Item& item) {
  const Camera* cam = Camera::Main(scene());
  const Canvas* canvas = gameObject().GetComponent<Canvas>();
  auto* w = item.object->GetComponent<Widget>();
  if (!cam || !canvas || !w) return;
  const Vec3 at = item.world + Vec3{0, riseSpeed * static_cast<float>(item.age), 0};
  w->anchoredPosition = canvas->ScreenToCanvas(cam->WorldToScreen(at), engine().screenWidth, engine().screenHeight);
}

void FloatingText::LateUpdate() {
  const double dt = DeltaTime();
  for (Item& item : items_) {
    item.age += dt;
    const float left = std::clamp(1.0f - static_cast<float>(item.age / lifetime), 0.0f, 1.0f);
    item.text->color = item.color;
    item.text->color.a = item.color.a * left;
    Place(item);
  }
  std::erase_if(items_, [this](const Item& item) {
    if (item.age < lifetime) return false;
    scene().Destroy(item.object);
    return true;
  });
}

}  // namespace hs
