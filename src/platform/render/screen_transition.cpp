/*
 * Drives a full-screen cover with one coverage value between 0 and 1. Out and In set the phase,
 * Update moves the coverage by the frame time, and Apply turns it into the cover's anchors or
 * alpha and the picture's alpha. Build must come first, since Apply does nothing until the widgets
 * exist. Once closed, the cover holds until In is called.
 */
#include "platform/render/screen_transition.h"

#include <algorithm>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/widget.h"

namespace hs {

void ScreenTransition::Build(GameObject& canvasObject) {
  Scene& s = *canvasObject.scene();
  GameObject* cover = CreateWidget(s, "Cover", &canvasObject);
  coverWidget_ = cover->GetComponent<Widget>();
  cover_ = cover->AddComponent<UiImage>();
  GameObject* pic = CreateWidget(s, "Picture", &canvasObject, {360, 360});
  picture_ = pic->AddComponent<UiImage>();
  picture_->preserveAspect = true;
  Apply();
}

// Coverage is not reset, so calling this during an opening closes the cover from where it stands.
void ScreenTransition::Out() {
  if (effect == Effect::Wipe && mask != "wipe/left" && mask != "wipe/right" && mask != "wipe/up" &&
      mask != "wipe/down" && mask != "wipe/centre") {
    Log().warn("screen transition: unknown wipe mask '{}', fading instead", mask);
    // The change is lasting, so later calls fade too, without another warning.
    effect = Effect::Fade;
  }
  // Less motion: the cover fades in place instead of sweeping across.
  fade_ = effect == Effect::Fade || (gameObject().scene() && engine().reduceMotion);
  phase_ = Phase::Out;
  // Drops an In still waiting from an earlier closing.
  openWhenClosed_ = false;
}

void ScreenTransition::In() {
  if (phase_ == Phase::Out) openWhenClosed_ = true;
  else phase_ = Phase::In;
}

void ScreenTransition::Update() {
  if (phase_ == Phase::Idle && idleShown_) return;  // open and drawn so: nothing changes
  const float dt = static_cast<float>(DeltaTime());
  if (phase_ == Phase::Out) {
    // A time of zero or less closes at once and avoids the division; with 0.6 s, a 0.15 s frame
    // adds 0.25.
    coverage_ = outTime > 0 ? std::min(1.0f, coverage_ + dt / outTime) : 1.0f;
    if (coverage_ >= 1) {
      phase_ = Phase::Covered;
      // Apply below still shows full coverage in this update; the opening starts moving in the
      // next one.
      if (std::exchange(openWhenClosed_, false)) phase_ = Phase::In;
    }
  } else if (phase_ == Phase::In) {
    coverage_ = inTime > 0 ? std::max(0.0f, coverage_ - dt / inTime) : 0.0f;
    if (coverage_ <= 0) phase_ = Phase::Idle;
  }
  Apply();
  idleShown_ = phase_ == Phase::Idle;
}

void ScreenTransition::Apply() {
  if (!coverWidget_ || !cover_ || !picture_) return;
  const float c = coverage_;
  Widget& w = *coverWidget_;
  // With no offset or extra size, the anchors alone set the cover's rectangle.
  w.anchoredPosition = {};
  w.sizeDelta = {};
  w.pivot = {0.5f, 0.5f};
  cover_->color = color;
  if (fade_) {
    // Full anchors are set again because an earlier wipe may have left them partial.
    w.anchorMin = {0, 0};
    w.anchorMax = {1, 1};
    cover_->color.a = color.a * c;
  } else if (mask == "wipe/left") {
    w.anchorMin = {0, 0};
    w.anchorMax = {c, 1};
  } else if (mask == "wipe/right") {
    w.anchorMin = {1 - c, 0};
    w.anchorMax = {1, 1};
  } else if (mask == "wipe/up") {
    w.anchorMin = {0, 0};
    w.anchorMax = {1, c};
  } else if (mask == "wipe/down") {
    w.anchorMin = {0, 1 - c};
    w.anchorMax = {1, 1};
  } else {  // centre
    // Half coverage spans 0.25 to 0.75 on both axes.
    w.anchorMin = {0.5f - 0.5f * c, 0.5f - 0.5f * c};
    w.anchorMax = {0.5f + 0.5f * c, 0.5f + 0.5f * c};
  }
  if (c <= 0) cover_->color.a = 0;
  picture_->sprite = texture;
  // The picture shows once the cover is mostly closed.
  picture_->color = Color::White();
  // Coverage 0.6 gives alpha 0, 0.8 gives 0.5 and 1 gives 1, so on opening the picture fades out
  // first.
  picture_->color.a = texture.empty() ? 0.0f : std::clamp((c - 0.6f) / 0.4f, 0.0f, 1.0f);
}

ScreenTransition* CreateScreenTransition(Scene& scene, const std::string& name) {
  GameObject* root = CreateCanvas(scene, name);
  if (auto* canvas = root->GetComponent<Canvas>()) canvas->sortOrder = 10000;
  auto* t = root->AddComponent<ScreenTransition>();
  // Without this call the transition would have no widgets to show.
  t->Build(*root);
  return t;
}

}  // namespace hs
