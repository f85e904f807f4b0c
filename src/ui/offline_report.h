// The lines under the offline-gold message: how long the player was away, what the gold
// came from, and whether the two-day limit cut the time.
#pragma once
#include <string>

#include "core/game_manager.h"

namespace hs {

std::string OfflineReportLines(const GameManager::OfflineReport& report);

}  // namespace hs
