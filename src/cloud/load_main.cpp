// hearts-skulls-cloud-load: the cloud server's load test, on loopback. Starts a server of
// its own (SQLite in a temporary folder, or PostgreSQL from HS_CLOUD_POSTGRES), or loads
// one already running on a loopback address (--url), and prints the report as JSON.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "cloud/cloud_load.h"
#include "cloud/cloud_server.h"
#include "platform/engine/log.h"

// Exit codes: 0 for a run with nothing lost or mixed, 1 for a refused run, 2 when the store fails
// to open, 3 when the server cannot listen and 4 for lost or mixed results.
int main(int argc, char** argv) {
  CLI::App app{"hearts-skulls-cloud-load: load test of the cloud server (loopback only)"};
  hs::CloudLoadOptions o;
  int threads = 256;
  app.add_option("--url", o.url, "A running server on a loopback address (default: start one here)");
  app.add_option("--clients", o.clients, "Concurrent clients (1 to 1000)")->capture_default_str();
  app.add_option("--seconds", o.seconds, "Length of the run (up to 600)")->capture_default_str();
  app.add_option("--threads", threads, "Request workers of the server started here")->capture_default_str();
  CLI11_PARSE(app, argc, argv);
  hs::SetLogLevel(spdlog::level::warn);
  // Process id and clock together keep runs on one machine apart; the folder below takes its name
  // from them.
  o.run = std::to_string(::getpid()) + "-" +
          std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000);

  std::unique_ptr<hs::CloudServer> server;
  const auto folder = std::filesystem::temp_directory_path() / ("hs-cloud-load-" + o.run);
  if (o.url.empty()) {
    std::shared_ptr<hs::CloudStore> store;
    try {
      // A variable that is set but empty counts as unset and leads to SQLite.
      if (const char* pg = std::getenv("HS_CLOUD_POSTGRES"); pg && *pg) {
        store = hs::OpenPostgresCloudStore(pg, 16);
      } else {
        std::filesystem::create_directories(folder);
        store = hs::OpenSqliteCloudStore(folder / "cloud.sqlite");
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return 2;
    }
    // Host and port keep their defaults, loopback and any free port, so the address is known only
    // after Start, from url().
    hs::CloudServerOptions so;
    so.threads = threads;
    server = std::make_unique<hs::CloudServer>(store, so);
    if (!server->Start()) {
      std::fprintf(stderr, "the server could not listen on loopback\n");
      return 3;
    }
    o.url = server->url();
  }
  const hs::CloudLoadReport r = hs::RunCloudLoad(o);
  // The server stops before the folder goes, so no request is still using the database file.
  if (server) server->Stop();
  std::error_code ec;
  // With the error code this does not throw, and a folder that was never created, as with --url,
  // is no error.
  std::filesystem::remove_all(folder, ec);
  if (r.refused) {
    std::fprintf(stderr, "%s\n", r.error.c_str());
    return 1;
  }
  std::printf("%s\n", r.Json().c_str());
  return r.lost == 0 && r.mixed == 0 ? 0 : 4;
}
