// The cage that shows the next hero to free (or the premium hero). When that hero is hired
// (bought, for the premium cage) the cage moves on to the next one, or stands open.
#pragma once
#include "core/game_class.h"

namespace hs {

class PlayerEntity;
class Skeleton;

class Cage : public Cloneable<Cage, GameClass> {
 public:
  Skeleton* prisoner = nullptr;              // rig shown inside the cage (authored)
  bool purchasableCage = false;              // the premium hero's cage (authored)
  bool purchased = false;                    // open: the prisoner is gone
  PlayerEntity* currentPlayerEntity = nullptr;  // the hero shown

  void Start() override;
  bool IsCageUnlocked() const;
  void CheckForUnlock();

 private:
  void ShowPrisoner(PlayerEntity* hero);
  void Open();
  Routine CheckCageRoutine();
};

}  // namespace hs
