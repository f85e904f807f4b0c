#include "app/options.h"

#include <CLI/CLI.hpp>

namespace hs {

int ParseCommandLine(int argc, char** argv, AppOptions& o) {
  CLI::App app{"Hearts & Skulls: lead the Good and the Evil army down the road, in turn."};
  app.add_option("--save", o.savePath, "Preference file to play from (default: ~/.local/share/hearts-skulls/prefs.xml)");
  app.add_option("--data", o.dataDir, "Content folder (default: the data/ folder of this build)");
  app.add_flag("--headless", o.headless, "Run without a window on the simulated clock, as fast as possible");
  app.add_option("--seconds", o.seconds, "Stop after this many seconds of game time")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", o.seed, "Seed of the random source (same seed and inputs give the same game)");
  app.add_option("--clock-start", o.clockStart,
                 "Headless: the calendar's start, ISO-8601 (e.g. 2026-12-22T08:00:00Z); default: now");
  app.add_option("--screenshot", o.screenshot,
                 "Write a PNG of the game (drawn offscreen, no display needed) to this file, then go on");
  app.add_option("--at", o.screenshotAt, "Game seconds before the --screenshot is taken (default 0)")
      ->check(CLI::NonNegativeNumber);
  CLI::Option* networkTime =
      app.add_option("--network-time", o.networkTime,
                     "Ask the time server HOST[:PORT] (default: timeServer of data/build.json) once, print what came "
                     "back (or why not) and exit")
          ->expected(0, 1);
  app.add_option("--bot", o.bot, "Headless: the autoplayer to run (tapper: taps the road)")
      ->check(CLI::IsMember({"tapper"}));
  app.add_option("--taps-per-second", o.tapsPerSecond, "The tapper's taps per second (default 10)")
      ->check(CLI::Range(0.0, 60.0));
  try {
    app.parse(argc, argv);
    o.askNetworkTime = networkTime->count() > 0;
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  return -1;
}

}  // namespace hs
