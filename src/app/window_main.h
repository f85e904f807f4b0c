// Playing in a window, and pictures of the game drawn without any display.
#pragma once
#include "app/options.h"
#include "core/game.h"

namespace hs {

// The game's options from the command line. `simulatedClock`: the calendar follows the
// frame clock from --clock-start (or now), as in headless runs.
GameOptions GameOptionsFrom(const AppOptions& options, bool simulatedClock);

// The game in a portrait window until it is closed (or --seconds of real time pass).
// Losing the focus pauses the game and writes the store; closing writes it too. With
// --screenshot, a PNG is drawn offscreen once --at seconds of game time have passed.
// Returns 0, or kNoDisplayExitCode when no display can be opened.
int RunWindowedGame(const AppOptions& options);

// Headless with --screenshot: runs --at seconds on the simulated clock, writes the PNG
// with the software renderer, runs on to --seconds (when later), closes. 0 when written.
int RunScreenshot(const AppOptions& options);

}  // namespace hs
