// The command line of hearts-skulls.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/until.h"
#include "platform/render/backend.h"

namespace hs {

struct AppOptions {
  std::string savePath;     // preference file; empty = the default in the data folder
  std::string dataDir;      // content folder; empty = the build's data/
  bool headless = false;    // run on the simulated clock without a window
  double seconds = 0;       // stop after this much game time (0 = a window runs until closed)
  uint64_t seed = 0;        // 0 = a seed from the clock
  std::string clockStart;   // ISO-8601 start of the calendar in headless runs
  bool askNetworkTime = false;  // ask the time server once, print, and exit
  std::string networkTime;      // HOST[:PORT] to ask; empty = the build's setting
  std::string screenshot;   // PNG written by the software renderer at screenshotAt seconds
  double screenshotAt = 0;  // game seconds before the screenshot is taken
  std::string startScene;   // the scene to open on; empty = "First" in a window, "Main" headless
  std::string bot;          // headless autoplayer (tapper, idle, greedy); empty = none
  double tapsPerSecond = 10;  // the bot's taps per second
  StopCondition until;      // --until: the run ends at the first condition met
  std::string report;       // JSON report of the run (time series and milestones); empty = none
  std::string journal;      // crash-run journal: progress and every flush of the save file
  bool checkInvariants = false;  // every simulated minute: no bad number, the save file parses
  std::string exportFile;   // write the save as a save code to this file, and exit
  std::string importFile;   // check a save code from this file, keep a restore point, import it, and exit
  bool unsavedIfInUse = false;   // --if-save-in-use unsaved: play without saving when another copy holds the save
  RendererChoice renderer = RendererChoice::Auto;  // --renderer: the window's SDL renderer
  bool drawOffscreen = false;          // headless: draw every frame offscreen (at the screen size)
  int screenWidth = 540, screenHeight = 960;  // headless: the screen the game is played on
};

// Exit codes of hearts-skulls besides 0 (4 and 5 are the headless runner's).
inline constexpr int kExitUsage = 2;         // a bad option or a bad content file
inline constexpr int kExitSaveInUse = 6;     // another copy of the game holds the save
inline constexpr int kExitSaveFailed = 7;    // the save could not be written (headless)

// Parses argv; returns -1 to go on, else the exit code (after --help, or a bad option).
int ParseCommandLine(int argc, char** argv, AppOptions& out);

}  // namespace hs
