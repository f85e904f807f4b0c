// The cosmetic cheats. Each is bought once and switched on and off; its state is saved
// under the member name ("CheatTiny" + "Active" = 1 while on), shared by both armies.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace hs {

enum class CheatID : int32_t {
  None = 0, CheatBigHead = 1, CheatCheekyMode = 2, CheatStarwars = 3, CheatTiny = 4,
  CheatSheep = 5, CheatUpsideDown = 6, CheatCrown = 7, CheatFurries = 8,
};

std::string_view CheatName(CheatID id);
// True while the cheat is switched on: the saved key <member name>"Active" reads 1.
bool IsCheatActive(CheatID id);

}  // namespace hs
