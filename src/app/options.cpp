/*
 * Turns argv into an AppOptions with CLI11. Simple options are bound straight to its fields, while
 * those that need converting are parsed into local strings and worked out once the parse has
 * succeeded. Errors from either stage are thrown as CLI::ParseError kinds and end in the one
 * handler at the bottom, which yields the exit code.
 */
#include "app/options.h"

#include <cstdio>

#include <CLI/CLI.hpp>

#include <filesystem>

namespace hs {

// The fields of o may be partly filled when a code of 0 or more comes back, so the caller must use
// them only after -1.
int ParseCommandLine(int argc, char** argv, AppOptions& o) {
  CLI::App app{"Hearts & Skulls: lead the Good and the Evil army down the road, in turn."};
  app.add_option("--save", o.savePath,
                 "Preference file to play from (default: ~/.local/share/hearts-skulls/prefs.xml; a headless run with "
                 "a --bot and no --save plays in a fresh save of its own under the temporary folder); a folder means "
                 "its prefs.xml");
  app.add_option("--data", o.dataDir, "Content folder (default: the data/ folder of this build)");
  app.add_flag("--headless", o.headless, "Run without a window on the simulated clock, as fast as possible");
  app.add_option("--seconds", o.seconds, "Stop after this many seconds of game time")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", o.seed, "Seed of the random source (same seed and inputs give the same game)");
  app.add_option("--clock-start", o.clockStart,
                 "Headless: the calendar's start, ISO-8601 (e.g. 2026-12-22T08:00:00Z); default: now");
  app.add_option("--screenshot", o.screenshot,
                 "Write a PNG of the game (drawn offscreen, no display needed) to this file, then go on");
  app.add_option("--start-scene", o.startScene,
                 "Open on this scene: First (privacy), load (start screen) or Main (default: First in a window, "
                 "Main headless)");
  app.add_option("--at", o.screenshotAt, "Game seconds before the --screenshot is taken (default 0)")
      ->check(CLI::NonNegativeNumber);
  // The value is optional, so an empty networkTime cannot tell a bare --network-time from none at
  // all; the option object is kept to ask for its count later.
  CLI::Option* networkTime =
      app.add_option("--network-time", o.networkTime,
                     "Ask the time server HOST[:PORT] (default: timeServer of data/build.json) once, print what came "
                     "back (or why not) and exit")
          ->expected(0, 1);
  app.add_option("--bot", o.bot,
                 "Headless: the autoplayer (tapper: taps the road; idle: never taps, buys what it can; greedy: "
                 "taps, buys the best damage per gold and plays the whole campaign)")
      ->check(CLI::IsMember({"tapper", "idle", "greedy"}));
  app.add_option("--taps-per-second", o.tapsPerSecond, "The bot's taps per second (default 10)")
      ->check(CLI::Range(0.0, 60.0));
  // Collects the raw conditions; being bound by reference, this and the other local strings must
  // outlive the parse call.
  std::vector<std::string> until;
  app.add_option("--until", until,
                 "Headless: stop at the first of seconds=N, distance=N (metres of the army in play), prestige=N; "
                 "repeat the option or give a comma list");
  app.add_option("--report", o.report, "Headless: write the run's report (JSON: every simulated minute, milestones)");
  app.add_option("--journal", o.journal,
                 "Headless: append the run's progress and every flush of the save file to this file (crash runs)");
  app.add_flag("--check-invariants", o.checkInvariants,
               "Headless: every simulated minute check that no currency or distance is negative, NaN or infinite "
               "and that the save file parses; exit 4 at the first fault");
  app.add_option("--export", o.exportFile, "Write the save as a save code (one line of text) to this file, and exit");
  app.add_option("--import", o.importFile,
                 "Check the save code in this file; when it is sound keep the current save as a restore point, "
                 "replace the save with it and exit (a refused code changes nothing and says why)");
  // Holds the default when the option is absent, since CLI11 leaves the variable alone then.
  std::string ifInUse = "fail";
  app.add_option("--if-save-in-use", ifInUse,
                 "When another copy of the game is playing from the same save: fail (exit 6, the default) or unsaved "
                 "(play from the file without saving)")
      ->check(CLI::IsMember({"fail", "unsaved"}));
  app.add_flag("--draw-offscreen", o.drawOffscreen,
               "Headless: draw every frame offscreen (slow; the game plays the same either way)");
  std::string rendererText = "auto";
  app.add_option("--renderer", rendererText,
                 "The window's renderer: auto (accelerated where the machine has a hardware OpenGL, else software), "
                 "software or accelerated (default auto)");
  std::string screen;
  app.add_option("--screen", screen, "Headless: the size of the screen played on, WIDTHxHEIGHT (default 540x960)");
  try {
    // Throws for --help too, not just for bad input, so nothing below runs in either case.
    app.parse(argc, argv);
    o.unsavedIfInUse = ifInUse == "unsaved";
    // A folder means the save in it: the folder itself is never taken for a save file
    // (a damaged save is moved aside, and a folder must never be).
    if (!o.savePath.empty()) {
      // With an error_code a path that cannot be looked up counts as no directory instead of
      // throwing. The trailing slash is tested first, so "saves/" becomes "saves/prefs.xml" even
      // when that folder does not exist yet.
      std::error_code ec;
      if (o.savePath.back() == '/' || std::filesystem::is_directory(o.savePath, ec))
        o.savePath = (std::filesystem::path(o.savePath) / "prefs.xml").string();
    }
    // Thrown inside the try, so a bad value found here is reported in the same way as one CLI11
    // finds itself.
    if (!ParseRendererChoice(rendererText, o.renderer))
      throw CLI::ValidationError("--renderer", "auto, software or accelerated, not " + rendererText);
    if (!screen.empty()) {
      char x = 0;
      char rest = 0;
      // Exactly three conversions must succeed: "540x960" gives 3, "540" gives 1, and "540x960p"
      // gives 4 because the last %c catches trailing text. Each side must then lie in 1 to 8192.
      if (std::sscanf(screen.c_str(), "%d%c%d%c", &o.screenWidth, &x, &o.screenHeight, &rest) != 3 || x != 'x' ||
          o.screenWidth < 1 || o.screenHeight < 1 || o.screenWidth > 8192 || o.screenHeight > 8192)
        throw CLI::ValidationError("--screen", "not a size WIDTHxHEIGHT: " + screen);
    }
    // True for a bare --network-time as well; main then takes the server from the build settings.
    o.askNetworkTime = networkTime->count() > 0;
    std::string error;
    if (!ParseStopCondition(until, o.until, error)) throw CLI::ValidationError("--until", error);
  } catch (const CLI::ParseError& e) {
    // Prints the help or the error message and gives the matching code, which is 0 for --help.
    return app.exit(e);
  }
  // Negative, so it cannot be mistaken for an exit code: main leaves only on 0 or more.
  return -1;
}

}  // namespace hs
