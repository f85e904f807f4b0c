// hearts-skulls: the game's executable.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/headless_runner.h"
#include "app/network_time_query.h"
#include "app/options.h"
#include "app/save_transfer_cli.h"
#include "app/window_main.h"
#include "core/game.h"
#include "data/content.h"
#include "data/json_reader.h"
#include "platform/engine/log.h"

// Parses the command line, then runs one mode, chosen in a fixed order: time query, save transfer,
// headless game, windowed game. The first that applies wins, so --network-time given with --export
// exports nothing. The mode's return value is the exit code, while a ContentError or SaveInUse
// thrown on the way becomes a message on stderr and a code of its own.
int main(int argc, char** argv) {
  hs::AppOptions options;
  if (int code = hs::ParseCommandLine(argc, argv, options); code >= 0) return code;
  // Zero stands for no seed given. Setting the lowest bit keeps a clock seed from being 0 itself:
  // a count of 1000 gives 1001.
  if (options.seed == 0)
    options.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) | 1;
  try {
    if (options.askNetworkTime) {
      std::string server = options.networkTime;
      if (server.empty()) {
        const auto dataDir = options.dataDir.empty() ? std::filesystem::path(HS_DATA_DIR) : std::filesystem::path(options.dataDir);
        hs::JsonDocument doc(dataDir / "build.json", "data/build.json");
        server = hs::LoadBuildSettings(doc.root()).timeServer;
      }
      return hs::RunNetworkTimeQuery(server);
    }
    if (!options.exportFile.empty() || !options.importFile.empty()) return hs::RunSaveTransfer(options);
    if (options.headless) return hs::RunHeadless(options);
    return hs::RunWindowedGame(options);
  } catch (const hs::ContentError& e) {
    std::fprintf(stderr, "content error: %s\n", e.what());
    return hs::kExitUsage;
  } catch (const hs::SaveInUse& e) {
    hs::Log().error("{}", e.what());
    std::fprintf(stderr,
                 "%s: close the other copy first, or pass --if-save-in-use unsaved to play without saving.\n",
                 e.what());
    return hs::kExitSaveInUse;
  }
}
