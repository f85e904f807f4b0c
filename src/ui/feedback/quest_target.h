// The quest badge of the main screen shows the rig of the enemy kind that counts towards
// the running quest, in place of the generic quest icon.
#pragma once
#include <cstdint>

#include "core/game_class.h"

namespace hs {

class UICharacterIcon;
class UiImage;

class QuestTargetBadge : public Cloneable<QuestTargetBadge, GameClass> {
 public:
  UICharacterIcon* rig = nullptr;   // on the badge
  UiImage* genericIcon = nullptr;   // the badge's quest icon, shown when no rig is known

  void LateUpdate() override;

 private:
  int32_t shownTarget_ = -1;  // the EnemyID shown (and of which army)
  bool shownEvil_ = false;
};

}  // namespace hs
