/*
 * Maps each cheat to its fixed name and reads its on/off state from the save under that name.
 */
#include "combat/cheat_id.h"

#include "core/game_manager.h"
#include "core/save_manager.h"

namespace hs {

// These strings are part of the save keys, so changing one would cut the cheat off from its saved
// state.
std::string_view CheatName(CheatID id) {
  switch (id) {
    case CheatID::None: return "None";
    case CheatID::CheatBigHead: return "CheatBigHead";
    case CheatID::CheatCheekyMode: return "CheatCheekyMode";
    case CheatID::CheatStarwars: return "CheatStarwars";
    case CheatID::CheatTiny: return "CheatTiny";
    case CheatID::CheatSheep: return "CheatSheep";
    case CheatID::CheatUpsideDown: return "CheatUpsideDown";
    case CheatID::CheatCrown: return "CheatCrown";
    case CheatID::CheatFurries: return "CheatFurries";
  }
  return "None";
}

bool IsCheatActive(CheatID id) {
  GameManager* gm = GameClass::GetGameManager();
  // None has a name too, so it is refused before a key like "NoneActive" is read.
  if (!gm || !gm->saveManager || id == CheatID::None) return false;
  return gm->saveManager->GetSaveData(std::string(CheatName(id)) + "Active") == 1;
}

}  // namespace hs
