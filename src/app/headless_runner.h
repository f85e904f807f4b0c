// Runs the game without a window on the simulated clock, as fast as it can.
#pragma once
#include <string>

#include "app/options.h"

namespace hs {

class Game;

// The one-line summary printed at the end of a headless run.
std::string HeadlessSummary(Game& game, double simulatedSeconds, double wallMilliseconds);
int RunHeadless(const AppOptions& options);

}  // namespace hs
