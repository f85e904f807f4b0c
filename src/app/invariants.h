// Checks of the endurance runs: the numbers a long game must keep sane, and the save file.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace hs {

class Game;

// Every currency (gold of both armies, gems, the four boss-point counters, the seasonal
// currency) and both distances: a fault for each that is negative, NaN or infinite.
std::vector<std::string> CheckInvariants(Game& game);

// Whether the save file reads as a preference document (without touching it); the reason
// when it does not. A missing file is a fault too.
bool SaveFileParses(const std::filesystem::path& file, std::string& error);

}  // namespace hs
