/*
 * Maps each place id to fixed text from which the saved keys of the places are built.
 */
#include "journey/location_id.h"

namespace hs {

// Renaming a string here would cut a place off from flags already saved under the old key. The
// views point to string literals, so they stay valid for the whole run.
std::string_view LocationName(LocationID id) {
  switch (id) {
    case LocationID::None: return "None";
    case LocationID::GoodMain: return "GoodMain";
    case LocationID::GoodBarracks: return "GoodBarracks";
    case LocationID::GoodPrison: return "GoodPrison";
    case LocationID::GoodLab: return "GoodLab";
    case LocationID::GoodHermit: return "GoodHermit";
    case LocationID::GoodBattle: return "GoodBattle";
    case LocationID::GoodHome: return "GoodHome";
    case LocationID::GoodShop: return "GoodShop";
    case LocationID::GoodEvent: return "GoodEvent";
    case LocationID::GoodSeasonal: return "GoodSeasonal";
    case LocationID::EvilMain: return "EvilMain";
    case LocationID::EvilCurses: return "EvilCurses";
    case LocationID::EvilPrison: return "EvilPrison";
    case LocationID::EvilPit: return "EvilPit";
    case LocationID::EvilHermit: return "EvilHermit";
    case LocationID::EvilBattle: return "EvilBattle";
    case LocationID::EvilHome: return "EvilHome";
    case LocationID::EvilShop: return "EvilShop";
    case LocationID::EvilEvent: return "EvilEvent";
    case LocationID::EvilSeasonal: return "EvilSeasonal";
  }
  // Reached by a number cast to LocationID that matches no member.
  return "None";
}

}  // namespace hs
