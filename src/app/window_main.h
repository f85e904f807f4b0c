// Playing in a window, and pictures of the game drawn without any display.
#pragma once
#include "app/options.h"
#include <string>

#include "core/game.h"

namespace hs {

// The game's options from the command line. `simulatedClock`: the calendar follows the
// frame clock from --clock-start (or now), as in headless runs. False with a message when
// --clock-start is not a time the clock can hold.
bool GameOptionsFrom(const AppOptions& options, bool simulatedClock, GameOptions& out, std::string& error);
// Opens the log file beside the save (making its folder): called once the game knows it
// can run.
void OpenLogBeside(const std::filesystem::path& savePath);

// The game in a portrait window until it is closed (or --seconds of real time pass).
// Losing the focus pauses the game and writes the store; closing writes it too. With
// --screenshot, a PNG is drawn offscreen once --at seconds of game time have passed.
// Returns 0, or kNoDisplayExitCode when no display can be opened.
int RunWindowedGame(const AppOptions& options);

}  // namespace hs
