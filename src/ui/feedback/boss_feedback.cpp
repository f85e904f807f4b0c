#include "ui/feedback/boss_feedback.h"

#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "core/game_manager.h"
#include "platform/ui/text.h"
#include "ui/effects.h"
#include "ui/feedback/boss_kill_ui.h"
#include "ui/ui_character_icon.h"

namespace hs {

void BossFeedback::OnEnable() {
  if (GameManager* gm = GetGameManager())
    killSubscription_ = Subscription(gm->notices.bossKilled, [this] {
      if (summary) summary->SetLocationText();
    });
}

void BossFeedback::OnDisable() { killSubscription_.Reset(); }

const EnemyEntity* BossFeedback::Boss() const {
  const EntityManager* em = GetEntityManager();
  if (!em) return nullptr;
  for (const EnemyEntity* e : em->activeEnemies)
    if (e && e->IsBoss() && !e->IsDead()) return e;
  return nullptr;
}

void BossFeedback::LateUpdate() {
  const GameManager* gm = GetGameManager();
  const EnemyEntity* boss = Boss();
  const bool fight = gm && gm->IsInBossFightMode();
  // The banner: from the boss's placing until its fight begins.
  const bool bannerUp = boss && gm && gm->IsInBossMode() && !fight;
  if (banner && bannerUp != banner->activeSelf()) {
    banner->SetActive(bannerUp);
    if (bannerUp && bannerPop) {
      bannerPop->Target().transform.localScale = {0.5f, 0.5f, 1};
      bannerPop->Expand();
    }
  }
  if (boss) {
    if (bannerName && bannerName->text != boss->GetEntityName()) bannerName->text = boss->GetEntityName();
    const Skeleton* rig = boss->GetSkeleton();
    if (rig != shownRig_) {
      shownRig_ = rig;
      const bool evil = InVillainMode();
      for (UICharacterIcon* icon : {bannerRig, bossBarRig})
        if (icon) {
          icon->SetImage(rig);
          // The boss faces the heroes: left on the Good road, right on the Evil one.
          icon->FaceLeft(!evil);
        }
    }
  }
  // The boss bar pops in from nothing each time it appears.
  const bool barUp = bossBar && bossBar->ActiveInHierarchy();
  if (barUp && !barShown_ && bossBarPop) {
    bossBarPop->Target().transform.localScale = {0, 0, 1};
    bossBarPop->Expand();
  }
  barShown_ = barUp;
}

}  // namespace hs
