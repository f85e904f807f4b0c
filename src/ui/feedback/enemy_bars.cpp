/*
 * Keeps a pool of health bars on the canvas and matches them to the ordinary enemies in the entity
 * manager's active list. Each drawn frame first frees the bars whose enemy is gone, then gives
 * every eligible enemy a bar, reusing a freed one before building another. The same pass places
 * the bar over the head, fills it and updates the poison badge. A bar with a null enemy is free,
 * and its widgets stay built but inactive.
 */
#include "ui/feedback/enemy_bars.h"

#include <algorithm>

#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/widget.h"
#include "ui/effects.h"
#include "ui/feedback/overlay.h"

namespace hs {

namespace {

bool HasBar(const EnemyEntity* e) {
  return e && !e->IsDead() && !e->IsBoss() && !e->IsGameEvent() && e->gameObject().ActiveInHierarchy();
}

}  // namespace

// The caller must set the enemy on the returned bar, or the next call hands out the same one.
EnemyBars::Bar& EnemyBars::Take() {
  for (Bar& b : bars_)
    if (!b.enemy) return b;
  Bar b;
  b.root = CreateWidget(scene(), "HealthBar", &gameObject(), {kBarWidth, kBarHeight}, {}, {0, 0});
  auto* frame = b.root->AddComponent<UiImage>();
  frame->look = UiImage::Look::Rounded;
  frame->cornerRadius = kBarHeight / 2;
  frame->color = {0.08f, 0.05f, 0.05f, 0.85f};
  GameObject* fill = CreateWidget(scene(), "Fill", b.root, {kBarWidth - 6, kBarHeight - 6}, {3, 0}, {0, 0.5f});
  // Pivot and anchor sit on the left edge, so a change of width moves only the right end.
  fill->GetComponent<Widget>()->pivot = {0, 0.5f};
  auto* fillImage = fill->AddComponent<UiImage>();
  fillImage->look = UiImage::Look::Rounded;
  fillImage->cornerRadius = (kBarHeight - 6) / 2;
  fillImage->color = {0.86f, 0.12f, 0.1f, 1};
  b.health = b.root->AddComponent<ProgressBar>();
  b.health->progressBar = fill->GetComponent<Widget>();
  b.health->barlength = kBarWidth - 6;
  b.poison = CreateWidget(scene(), "Poison", b.root, {34, 34}, {-4, 0}, {0, 0.5f});
  b.poison->GetComponent<Widget>()->pivot = {1, 0.5f};
  auto* badge = b.poison->AddComponent<UiImage>();
  badge->sprite = "fx/poison";
  badge->preserveAspect = true;
  b.poisonPulse = AddPopEffect(b.poison, {1.35f, 1.35f, 1}, {1, 1, 1}, 0.12f);
  b.poison->SetActive(false);
  bars_.push_back(b);
  return bars_.back();
}

void EnemyBars::LateUpdate() {
  // The bars are for the eye: a run that draws nothing puts them away once and then leaves
  // them, and the first drawn frame takes them out again over the enemies then on the road.
  if (!DrawsFrames()) {
    if (!putAway_)
      for (Bar& b : bars_) {
        b.enemy = nullptr;
        b.root->SetActive(false);
      }
    putAway_ = true;
    return;
  }
  putAway_ = false;
  const EntityManager* em = GetEntityManager();
  const Canvas* canvas = gameObject().GetComponent<Canvas>();
  // Bars whose enemy left the group (died, was dismissed, was rebuilt away) go back.
  for (Bar& b : bars_) {
    // The pointer is looked up in the active list before HasBar reads through it, so an enemy that
    // has left the list is only compared, never dereferenced.
    const bool live = b.enemy && em &&
                      std::find(em->activeEnemies.begin(), em->activeEnemies.end(), b.enemy) != em->activeEnemies.end() &&
                      HasBar(b.enemy);
    if (!live && b.enemy) {
      b.enemy = nullptr;
      b.root->SetActive(false);
    }
  }
  // Comes after the sweep, so bars are still put away when there is no entity manager.
  if (!em || !canvas) return;
  for (const EnemyEntity* e : em->activeEnemies) {
    if (!HasBar(e)) continue;
    Bar* bar = nullptr;
    for (Bar& b : bars_)
      if (b.enemy == e) bar = &b;
    if (!bar) {
      bar = &Take();
      bar->enemy = e;
      bar->poisonCount = 0;
      // Forces a measurement this frame; otherwise a reused bar would keep the last enemy's head
      // height.
      bar->sinceMeasured = 1e9;
      bar->root->SetActive(true);
    }
    const Vec3 feet = e->gameObject().Position();
    bar->sinceMeasured += DeltaTime();
    if (bar->sinceMeasured >= kMeasureEvery) {
      // Stored relative to the feet, so the bar follows a moving enemy between measurements.
      bar->headHeight = AboveHead(*e).y - feet.y;
      bar->sinceMeasured = 0;
    }
    Vec2 at;
    if (WorldToCanvas(scene(), engine(), *canvas, feet + Vec3{0, bar->headHeight + kAboveHead, 0}, at))
      bar->root->GetComponent<Widget>()->anchoredPosition = at;
    bar->health->UpdateProgressBar(std::max(0.0, e->GetTempHealth()), e->GetMaxHealth());
    // The badge while ticks are left; it pulses on each tick.
    const bool poisoned = e->poisonCount > 0;
    if (poisoned != bar->poison->activeSelf()) {
      bar->poison->SetActive(poisoned);
      if (poisoned) bar->poison->transform.localScale = {1, 1, 1};
    }
    // A falling count means a tick: 3 to 2 pulses, while 1 to 0 just hides the badge.
    if (poisoned && e->poisonCount < bar->poisonCount) bar->poisonPulse->ExpandAndShrink();
    bar->poisonCount = e->poisonCount;
  }
}

// Null when the enemy has no bar; a null argument never matches a free bar.
const EnemyBars::Bar* EnemyBars::BarOf(const EnemyEntity* enemy) const {
  for (const Bar& b : bars_)
    if (b.enemy && b.enemy == enemy) return &b;
  return nullptr;
}

}  // namespace hs
