/*
 * Redraws the badge only when the kill target or the army differs from the last one shown, so an
 * unchanged quest costs two comparisons a frame.
 */
#include "ui/feedback/quest_target.h"

#include "platform/ui/image.h"
#include "progression/quest_manager.h"
#include "ui/ui_character_icon.h"

namespace hs {

void QuestTargetBadge::LateUpdate() {
  const QuestManager* quests = GetQuestManager();
  if (!quests || !rig) return;
  // No quest gives 0, which differs from the initial -1, so the first pass still sets the badge.
  const int32_t target = quests->IsQuestActive() ? quests->GetQuestKillTarget() : 0;
  const bool evil = InVillainMode();
  if (target == shownTarget_ && evil == shownEvil_) return;
  shownTarget_ = target;
  shownEvil_ = evil;
  const Skeleton* look = target != 0 ? quests->GetQuestSkeleton() : nullptr;
  rig->gameObject().SetActive(look != nullptr);
  if (look) {
    rig->SetImage(look);
    rig->FaceLeft(!evil);
  }
  if (genericIcon) genericIcon->gameObject().SetActive(look == nullptr);
}

}  // namespace hs
