// hearts-skulls-cloud: serves the game's cloud (accounts, cloud copies of the save, gift
// codes) over HTTP, on SQLite or, given a connection string, on PostgreSQL.
#include <signal.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "cloud/cloud_server.h"
#include "platform/engine/log.h"

// Opens the store, then either adds one code and exits or serves until a signal arrives. Exit
// codes: 1 for a malformed code, 2 when the store fails, 3 when the address cannot be bound.
int main(int argc, char** argv) {
  CLI::App app{"hearts-skulls-cloud: the cloud of Hearts & Skulls"};
  hs::CloudServerOptions options;
  std::string sqlite = "hearts-skulls-cloud.sqlite";
  std::string portFile, addCode;
  int pool = 8;
  app.add_option("--host", options.host, "Address to listen on (default 127.0.0.1)");
  app.add_option("--port", options.port, "Port to listen on (0 = any free port)")->capture_default_str();
  app.add_option("--threads", options.threads, "Request workers")->capture_default_str();
  app.add_option("--sqlite", sqlite, "The SQLite file of the records (when no PostgreSQL connection is set)")
      ->capture_default_str();
  app.add_option("--pg-connections", pool, "Connections to PostgreSQL per process")->capture_default_str();
  app.add_option("--port-file", portFile, "Write the port listened on into this file once serving");
  app.add_option("--add-code", addCode, "Add the gift code CODE=ITEM (\"SPRING-2027=003\") and exit");
  app.footer(
      "The PostgreSQL connection string is read from the environment variable HS_CLOUD_POSTGRES\n"
      "(\"host=127.0.0.1 port=5432 dbname=cloud user=cloud password=...\"), never from the command line.");
  CLI11_PARSE(app, argc, argv);

  std::shared_ptr<hs::CloudStore> store;
  try {
    // The connection string decides: when it is set and not empty, --sqlite is ignored.
    if (const char* pg = std::getenv("HS_CLOUD_POSTGRES"); pg && *pg)
      store = hs::OpenPostgresCloudStore(pg, pool);
    else
      store = hs::OpenSqliteCloudStore(sqlite);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hearts-skulls-cloud: %s\n", e.what());
    return 2;
  }
  if (!addCode.empty()) {
    const auto eq = addCode.find('=');
    // The split is at the first '=', so "A=B=C" is code A with item "B=C". No '=', nothing before
    // it or nothing after it is refused.
    if (eq == std::string::npos || eq == 0 || eq + 1 == addCode.size()) {
      std::fprintf(stderr, "--add-code wants CODE=ITEM\n");
      return 1;
    }
    store->PutCode(addCode.substr(0, eq), addCode.substr(eq + 1));
    std::printf("gift code added\n");
    return 0;
  }

  // SIGINT and SIGTERM stop the server from a thread of their own.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Blocked before the server starts because new threads inherit the mask. Otherwise a signal
  // could land on a worker and end the process at once, without reaching sigwait.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a connection the client has closed then returns an error and does not kill the
  // process.
  signal(SIGPIPE, SIG_IGN);

  hs::CloudServer server(store, options);
  if (!server.Start()) {
    std::fprintf(stderr, "hearts-skulls-cloud: cannot listen on %s:%d\n", options.host.c_str(), options.port);
    return 3;
  }
  hs::Log().info("hearts-skulls-cloud: serving on {}", server.url());
  std::printf("serving on %s\n", server.url().c_str());
  // Output to a pipe is buffered in blocks, so a program waiting for this line would not see it
  // without the flush.
  std::fflush(stdout);
  if (!portFile.empty()) {
    const std::string tmp = portFile + ".tmp";
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the rename. Someone polling for the port file therefore finds it complete or not at all.
    std::ofstream(tmp) << server.port() << "\n";
    std::rename(tmp.c_str(), portFile.c_str());
  }
  int sig = 0;
  // The main thread sleeps here while the server's own threads answer requests.
  sigwait(&stopSignals, &sig);
  hs::Log().info("hearts-skulls-cloud: stopping after {} requests", server.requests());
  server.Stop();
  return 0;
}
