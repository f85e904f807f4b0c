// The places of each army. Good ids are 1 to 10, Evil ids 20 to 29.
#pragma once
#include <cstdint>
#include <string_view>

namespace hs {

enum class LocationID : int32_t {
  None = 0,
  GoodMain = 1, GoodBarracks = 2, GoodPrison = 3, GoodLab = 4, GoodHermit = 5,
  GoodBattle = 6, GoodHome = 7, GoodShop = 8, GoodEvent = 9, GoodSeasonal = 10,
  EvilMain = 20, EvilCurses = 21, EvilPrison = 22, EvilPit = 23, EvilHermit = 24,
  EvilBattle = 25, EvilHome = 26, EvilShop = 27, EvilEvent = 28, EvilSeasonal = 29,
};

// The member name, the prefix of the place's saved keys ("GoodMain" + "Unlocked").
std::string_view LocationName(LocationID id);

}  // namespace hs
