// The twelve-part sprite rig of every character, the alternative looks of a hero and the
// looks of enemies. Changing a character's look never replaces the object: the part
// sprites of another rig are copied onto it.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "combat/entity_types.h"
#include "core/game_class.h"
#include "platform/render/rig.h"

namespace hs {

class PlayerEntity;
class SpriteRenderer;

// The pictures the cosmetic cheats put on a rig.
struct CheatLooks {
  std::string crown;
  std::vector<std::string> lightsabers;
  std::vector<std::string> furries;
};

class Skeleton : public Cloneable<Skeleton, GameClass> {
 public:
  // The parts in their fixed order: head, hurtFace, helm, shoulder, body, mainHand,
  // mainItem, offHand, offItem, legs, mainFoot, offFoot. Null where the rig has none.
  // Found by SetSkeleton (a copy finds its own when it wakes).
  std::array<SpriteRenderer*, kRigPartCount> parts{};
  std::string cheekyTop, cheekyBottom;   // body and legs of the cheeky look
  int32_t minDistance = 0;               // an enemy look appears from this distance on
  PlayerEntity* linkedPlayerEntity = nullptr;  // the hero this rig belongs to (set on screen)
  float t = 0;                           // death fade progress, seconds
  // The part sprites as they were when the rig was set up, same order.
  std::array<std::string, kRigPartCount> backups;

  SpriteRenderer* Part(RigPart p) const { return parts[static_cast<size_t>(p)]; }
  SpriteRenderer* head() const { return Part(RigPart::Head); }
  SpriteRenderer* hurtFace() const { return Part(RigPart::HurtFace); }

  // A copy's part references still name its original's parts: it finds its own.
  void Awake() override { SetSkeleton(); }

  // Finds the twelve parts among the object's descendants by name (the object itself
  // included, in hierarchy order); a part not found stays empty.
  void SetSkeleton();
  // Records the current part sprites as the backups (done once when a rig is authored).
  void StoreBackups();

  // Copies another rig's look part by part.
  void SwapSkeleton(const Skeleton* newSkeleton);
  // Takes the other part's sprite and shown / drawn state; no other part: stops drawing.
  static void SwapSpecificPart(SpriteRenderer* bodyPart, const SpriteRenderer* bodyPartToSwap);
  // Draws `bodyPart` with `spriteToSwap`; an empty name stops drawing it.
  static void SwapPartBySprite(SpriteRenderer* bodyPart, const std::string& spriteToSwap);
  // Back to the hero's worn look, or to the backups; the hurt face is hidden.
  void ResetSkeleton();
  // Applies the active cosmetic cheats (after a reset to the normal look).
  void ApplyCheats();
  // One frame of the death fade: the head vanishes at once, the rest fades over a second.
  void Fade();
  static void FadeSprite(SpriteRenderer* spriteToFade, float alphaColor);
  void LinkPlayerEntity(PlayerEntity* playerEntityToLink) { linkedPlayerEntity = playerEntityToLink; }
};

// An alternative look of a hero. Entry 0 of a hero's looks is its default look.
struct AltSkin {
  std::string altSkinName;
  std::string altSkinDesc;
  float bonusDamage = 0;          // percent added to the hero's damage while worn
  Skeleton* skeleton = nullptr;   // the look's rig (an authored template), or none

  float GetAltDamageBonus() const { return bonusDamage; }
  // "+" + the bonus in its shortest form + "% DPS", e.g. "+12.5% DPS".
  std::string GetAltBonusDesc() const;
  Skeleton* GetSkeleton() const { return skeleton; }
};

// A look an enemy may wear, with the creature attributes it gives the enemy.
struct EnemySkin {
  EnemyID enemyID = EnemyID::None;
  Skeleton* skeleton = nullptr;   // carries the look's minDistance
  CreatureGender gender = CreatureGender::None;
  CreatureRace race = CreatureRace::None;
  CreatureRole role = CreatureRole::None;

  Skeleton* GetSkeleton() const { return skeleton; }
};

}  // namespace hs
