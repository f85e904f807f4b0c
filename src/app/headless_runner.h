// Runs the game without a window on the simulated clock, as fast as it can.
#pragma once
#include <string>

#include "app/options.h"

namespace hs {

class Game;

// The one-line summary printed at the end of a headless run.
std::string HeadlessSummary(Game& game, double simulatedSeconds, double wallMilliseconds);
// --until with --seconds as one more condition; a run with neither stops after 60 s.
StopCondition EffectiveStop(const AppOptions& options);
// Runs to the first stop condition: the bot before each frame, the report after it, the
// journal and the invariant checks when asked. 0; 4 when an invariant broke; 5 when the
// report could not be written; 7 (kExitSaveFailed) when the save file could not be written
// at the end.
int RunHeadless(const AppOptions& options);

}  // namespace hs
