// Every character on screen: a hero of either army (PlayerEntity), an enemy, a boss, a
// tower, a quest giver, the mascot. A GameEntity is a component of an object that also carries the
// character's rig (Skeleton) and its animation state machine (Animator).
#pragma once
#include <string>
#include <vector>

#include "combat/entity_types.h"
#include "core/game_class.h"

namespace hs {

class Skeleton;
class Animator;

class GameEntity : public GameClass {
 public:
  std::string entityName;                            // display name
  CreatureGender gender = CreatureGender::None;
  CreatureRace race = CreatureRace::None;
  CreatureRole role = CreatureRole::None;
  CreatureClass creatureClass = CreatureClass::None;
  Skeleton* skeleton = nullptr;   // the rig of the same object (found when the entity wakes)
  Animator* animator = nullptr;   // the state machine of the same object
  bool evil = false;              // belongs to the Evil army
  WeaponType weaponType = WeaponType::None;

  // Links the rig and the state machine of the entity's own object (a copy's references
  // still name its original's), then OnAwake().
  void Awake() override;

  virtual void OnAwake() {}
  // The world started or stopped scrolling.
  virtual void Moving() {}
  virtual Skeleton* GetSkeleton() const { return skeleton; }
  virtual std::string GetEntityName() const { return entityName; }
  bool IsEvil() const { return evil; }

  // Draws the character's pictures `depth` orders above (below, when negative) where its
  // rig draws them: walkers stand behind the line-up, the front rows of the line-up in
  // front of the back ones, the main character in front of all. Presentation only.
  void SetDrawingDepth(int depth);
  // Drawing depths of the road (the rig's own parts use orders 0 to about 20).
  static constexpr int kWalkerDepth = -100, kRowDepth = 25, kMainDepth = 90;

 private:
  std::vector<int> baseOrders_;  // the parts' orders as the rig drew them, taken once
};

}  // namespace hs
