// Cosmetic cheats: bought once with gems at the hermit, then switched on and off at will.
// They change looks only (big heads, tiny heroes, sheep, light sabres, crowns, animal hats,
// cheeky clothes, an upside-down camera); the hero rigs, the line-up and the camera ask
// whether one is on (IsCheatActive). The pictures they use live with the entity manager's
// cheat looks; the cheat manager hands them out.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "combat/cheat_id.h"
#include "combat/entity_types.h"
#include "core/game_class.h"

namespace hs {

class Skeleton;

class Cheat : public Cloneable<Cheat, GameClass> {
 public:
  CheatID cheatID = CheatID::None;
  std::string itemName;
  EntityID skeleton = EntityID::None;  // the hero shown on the cheat's button; None: the army's first
  int32_t itemCost = 0;                // gems
  std::string desc;

  bool IsUnlocked() const;
  bool IsCheatActive() const { return hs::IsCheatActive(cheatID); }
  // Pays the gems and marks the cheat bought; with too few gems, the not-enough dialog.
  // Answers whether the cheat is bought now.
  bool Unlock();
  // Switches the cheat; the camera and every hero on the road take the new looks.
  void Toggle();
  const std::string& GetName() const { return itemName; }
  const std::string& GetDesc() const { return desc; }
  int32_t GetCost() const { return itemCost; }
  // The rig of the preview: the configured hero's, or the first hero of the army in play.
  const Skeleton* GetSkeleton() const;

 private:
  std::string Key(const char* suffix) const;
};

class CheatManager : public Cloneable<CheatManager, GameClass> {
 public:
  std::vector<Cheat*> cheats;  // display order

  void Initialize() {}
  Cheat* GetCheatByID(CheatID id) const;
  Cheat* GetCheatByOrder(int32_t number) const;
  int32_t GetAcitveCheatNumber() const;
  // The pictures of the looks (one source: the entity manager's cheat looks).
  std::string GetRandomLightSaber() const;
  std::string GetRandomAnimal() const;
  std::string GetCrown() const;
  // The first of each, for previews that must not draw from the game's random source.
  std::string GetFirstLightSaber() const;
  std::string GetFirstAnimal() const;
};

}  // namespace hs
