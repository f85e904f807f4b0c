// hearts-skulls-cloud: the cloud's operations over HTTP, on a store in SQLite or
// PostgreSQL. Requests carry a session token (Authorization: Bearer ...), checked against
// its hash; bodies are bounded; logs name routes and statuses, never tokens, ids or codes.
//
//   POST   /v1/login                {account, password} -> {objectId, token}
//   POST   /v1/logout
//   GET    /v1/profile              -> {name, avatar, openid}
//   POST   /v1/saves                {name, summary, modifiedAt, playedTime, progressValue, gameFile} -> {id}
//   GET    /v1/saves                -> {saves: [...]} (oldest first, without files)
//   GET    /v1/saves/<id>/file      -> the preference file
//   DELETE /v1/saves/<id>
//   GET    /v1/classes/cdkay/<code> -> {itemId}      (404 when there is none)
//   DELETE /v1/classes/cdkay/<code>                  (404 when it was taken already)
#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/outside/cloud.h"

namespace httplib {
class Server;
}

namespace hs {

struct CloudServerOptions {
  std::string host = "127.0.0.1";
  int port = 0;      // 0 = any free port (see CloudServer::port)
  int threads = 64;  // request workers
};

class CloudServer {
 public:
  CloudServer(std::shared_ptr<CloudStore> store, CloudServerOptions options);
  ~CloudServer();
  CloudServer(const CloudServer&) = delete;
  CloudServer& operator=(const CloudServer&) = delete;

  // Binds and serves on a thread of its own; false when the address cannot be bound.
  bool Start();
  // Serves on the calling thread until Stop().
  bool Run();
  void Stop();
  int port() const { return port_; }
  std::string url() const;
  CloudCore& core() { return core_; }
  uint64_t requests() const { return requests_; }

 private:
  void Routes();
  CloudCore core_;
  CloudServerOptions options_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<uint64_t> requests_{0};
};

// The PostgreSQL store: a pool of connections with prepared statements; migrations are
// applied under an advisory lock, so several servers can start on one database at once.
// Throws std::runtime_error when the database cannot be reached.
std::unique_ptr<CloudStore> OpenPostgresCloudStore(const std::string& connection, int connections = 8);

}  // namespace hs
