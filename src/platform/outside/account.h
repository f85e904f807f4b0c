// Our stand-ins for the store platform's outside services on the start screens: the
// settings that choose them, the store account (login, logout, profile) over the cloud,
// the runtime-permission request, and a worker thread that runs the blocking cloud calls
// and hands their answers to the main thread.
#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/engine/main_thread_queue.h"
#include "platform/outside/cloud.h"

namespace hs {

// Read from "outside.json" in the data folder, then from the environment
// (HS_CLOUD_URL, HS_ACCOUNT, HS_ACCOUNT_PASSWORD). None of them is ever logged.
struct OutsideSettings {
  std::string clientId = "hs-local-client-id";                        // 18 characters
  std::string clientToken = "hs-local-client-token-0000000000000000";  // harmless default
  std::string cloudUrl;              // the cloud server ("http://127.0.0.1:8787"); empty = embedded
  std::filesystem::path cloudDb;     // the embedded cloud's file; empty = "<data folder>/cloud.sqlite"
  std::string account = "player";    // the store account to log in with
  std::string password;              // its password (the server requires one)
  // What the anti-addiction kit answers at start-up: "500" (admitted), "1000", "1030",
  // "1095", "9002", or "fail" (its exception callback).
  std::string antiAddiction = "500";
  // The runtime permission: "granted" (already granted), or asked and answered "grant",
  // "deny" or "never" (denied, don't ask again).
  std::string permission = "granted";

  // Missing file: the defaults. A damaged file: the defaults, with one log line.
  static OutsideSettings Load(const std::filesystem::path& dataFolder);
};

// Runs blocking work one job at a time on its own thread; `done` runs on the main thread
// through the queue. Destroying the worker waits for the job in progress (cloud calls
// have bounded timeouts) and drops the ones not started.
class CloudWorker {
 public:
  explicit CloudWorker(MainThreadQueue& queue);
  ~CloudWorker();
  CloudWorker(const CloudWorker&) = delete;
  CloudWorker& operator=(const CloudWorker&) = delete;

  // `job` runs on the worker and returns the continuation to run on the main thread.
  void Run(std::function<std::function<void()>()> job);
  bool Idle() const;

 private:
  void Loop();
  MainThreadQueue& queue_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<std::function<void()>()>> jobs_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

// The services of one run, made from the settings.
struct AccountServices {
  OutsideSettings settings;
  std::shared_ptr<CloudService> cloud;  // null when the embedded file could not be opened
  std::string cloudError;               // why, when null
  std::shared_ptr<CloudWorker> worker;

  static std::shared_ptr<AccountServices> Open(const std::filesystem::path& dataFolder, MainThreadQueue& queue);
};

// The platform's runtime-permission request. Answers come through the main-thread queue
// (a frame later), as a system dialog's would.
class PermissionRequester {
 public:
  PermissionRequester(std::string mode, MainThreadQueue& queue) : mode_(std::move(mode)), queue_(queue) {}
  bool IsGranted(const std::string& permission) const;
  void Request(const std::string& permission, std::function<void(std::string)> granted,
               std::function<void(std::string)> denied, std::function<void(std::string)> deniedAndDontAskAgain);

 private:
  std::string mode_;
  MainThreadQueue& queue_;
};

}  // namespace hs
