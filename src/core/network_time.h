// The true time from a network time server, one instance for the whole program. Local
// date-times here are instants shifted by the UTC offset (their UTC fields read as local
// time), like WallClock::NowLocalAsUtcFields.
#pragma once
#include <mutex>
#include <string>

#include "platform/engine/clock.h"

namespace hs {

class NetworkTime {
 public:
  // The single instance, created on first use (from any thread) under `locker`.
  static NetworkTime& GetInstance();

  // "host[:port]" of the time server; the build's setting (data/build.json "timeServer").
  std::string TIME_SERVER_URL = "pool.ntp.org";
  // Replaces the server; safe while another thread asks the old one.
  void SetServer(const std::string& server) {
    std::lock_guard lock(locker);
    TIME_SERVER_URL = server;
  }
  // How long a query waits for its answer.
  std::chrono::milliseconds timeout{5000};

  SystemTime initTime{};       // network time (local) of the last query, or local time after a failed one
  SystemTime initLocalTime{};  // the device's local time at the last successful query
  static SystemTime InsteadLocalTime;  // UTC time at the last failed query
  std::string lastError;       // why the last query failed; empty after a success

  // The clock whose "now" and UTC offset the queries use (the machine's by default).
  void SetClock(const WallClock* clock) { clock_ = clock; }

  SystemTime InitTime() { return GetNetworkTime(); }
  // Asks the server; blocks for up to `timeout`. On failure the local time stands in.
  SystemTime GetNetworkTime();
  // initTime + (local now - initLocalTime).
  SystemTime GetCurrentTime() const;
  // Midnight of GetCurrentTime() plus `day` days.
  SystemTime GetDay(int day) const;

 private:
  NetworkTime() = default;
  SystemTime LocalNow() const;
  const WallClock* clock_ = nullptr;
  static NetworkTime* instance;
  static std::mutex locker;
};

}  // namespace hs
