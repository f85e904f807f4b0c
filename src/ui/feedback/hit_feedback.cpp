/*
 * Turns the game manager's hit notices into pictures. While HitFeedback is enabled, a
 * floating-text request becomes a HUDTextInfo with random spreads and goes to the text canvas, and
 * a critical hit builds a popup widget on the popup canvas. Each popup then looks after itself: it
 * pulses once and a routine destroys its object.
 */
#include "ui/feedback/hit_feedback.h"

#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "ui/effects.h"

namespace hs {

// --- CriticalText. ---

void CriticalText::Initalize(double /*damage*/) {
  // The pulse starts from half size, so the scale has to be set before the effect begins.
  if (expandable) {
    expandable->Target().transform.localScale = {0.5f, 0.5f, 1};
    expandable->ExpandAndShrink();
  }
  StartRoutine("RemoveRoutine", RemoveRoutine());
}

Routine CriticalText::RemoveRoutine() {
  co_await Wait(kLifetime);
  scene().Destroy(&gameObject());
}

// --- HitFeedback. ---

void HitFeedback::OnEnable() {
  GameManager* gm = GetGameManager();
  if (!gm) return;
  textSubscription_ = Subscription(gm->notices.floatingText, [this](const FloatingTextRequest& r) {
    // Where above the head a text starts costs a look at the picture; undrawn, nobody sees it.
    if (texts && DrawsFrames()) texts->Show(InfoFor(r));
  });
  criticalSubscription_ = Subscription(gm->notices.criticalHit, [this](Vec3 world) { ShowCritical(world); });
}

// Both handlers capture this object, so the subscriptions are dropped whenever it is disabled and
// taken again in OnEnable.
void HitFeedback::OnDisable() {
  textSubscription_.Reset();
  criticalSubscription_.Reset();
}

HUDTextInfo HitFeedback::InfoFor(const FloatingTextRequest& r) {
  HUDTextInfo info;
  // An entity in the request takes precedence over the point it carries.
  info.world = r.entity ? AboveHead(*r.entity) : r.world;
  info.text = std::string(r.text);
  info.damage = r.damage;
  info.color = r.color;
  // The integer range leaves out its upper end: 60 to 74 for large texts, 35 to 39 for the others.
  info.size = static_cast<float>(r.large ? random_.Range(60, 75) : random_.Range(35, 40));
  info.speed = 1000;
  info.verticalAcceleration = random_.Range(-1.5f, -1.0f);
  info.verticalPositionOffset = random_.Range(0.35f, 0.45f);
  info.verticalFactorScale = random_.Range(1.2f, 10.0f);
  info.side = random_.Coin() ? HUDTextInfo::Side::LeftDown : HUDTextInfo::Side::RightDown;
  info.fadeSpeed = 150;
  info.extraDelay = 0;
  info.extraFloatSpeed = -11;
  info.animationSpeed = 1;
  return info;
}

CriticalText* HitFeedback::ShowCritical(Vec3 world) {
  if (!popupCanvas) return nullptr;
  const Canvas* canvas = popupCanvas->GetComponent<Canvas>();
  Vec2 at;
  // The popup starts 1.5 world units above the given point. Leaving here, before any widget
  // exists, means there is nothing to clean up.
  if (!canvas || !WorldToCanvas(scene(), engine(), *canvas, world + Vec3{0, 1.5f, 0}, at)) return nullptr;
  GameObject* o = CreateWidget(scene(), "CriticalText", popupCanvas, {320, 110}, at, {0, 0});
  auto* t = o->AddComponent<UiText>();
  t->text = kCriticalWord;
  t->fontSize = 64;
  t->color = {1, 0.86f, 0.1f, 1};
  t->alignX = TextAlignX::Center;
  t->alignY = TextAlignY::Middle;
  t->wrap = false;
  t->outline = true;
  t->outlineColor = {0.45f, 0.05f, 0.02f, 1};
  t->outlineWidth = 4;
  Expandable* pulse = AddPopEffect(o, {1.25f, 1.25f, 1}, {1, 1, 1}, 0.15f, 14);
  auto* popup = o->AddComponent<CriticalText>();
  // The pulse must be assigned before Initalize, which skips the animation when it is null.
  popup->expandable = pulse;
  popup->label = t;
  popup->Initalize(0);
  return popup;
}

}  // namespace hs
