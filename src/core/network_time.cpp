/*
 * Asks a time server for the time and stores the answer beside the device's local time at that
 * moment. Later readings add the device time elapsed since then, so they need no new query. A
 * successful GetNetworkTime therefore comes before GetCurrentTime and GetDay.
 */
#include "core/network_time.h"

#include <atomic>

#include "platform/engine/log.h"
#include "platform/net/sntp.h"

namespace hs {

NetworkTime* NetworkTime::instance = nullptr;
std::mutex NetworkTime::locker;
SystemTime NetworkTime::InsteadLocalTime{};

NetworkTime& NetworkTime::GetInstance() {
  static std::atomic<NetworkTime*> ready{nullptr};
  if (NetworkTime* p = ready.load(std::memory_order_acquire)) return *p;
  std::lock_guard lock(locker);
  // Tested again under the lock, since another thread may have created the instance while this one
  // waited.
  if (!instance) instance = new NetworkTime();  // lives as long as the program
  ready.store(instance, std::memory_order_release);
  return *instance;
}

SystemTime NetworkTime::LocalNow() const {
  static const SystemWallClock system;
  const WallClock& c = clock_ ? *clock_ : system;
  return c.NowLocalAsUtcFields();
}

SystemTime NetworkTime::GetNetworkTime() {
  static const SystemWallClock system;
  const WallClock& c = clock_ ? *clock_ : system;
  std::string host;
  uint16_t port = 123;
  SntpAnswer answer;
  std::string server;
  {
    // Copies the address and releases the lock before the query, so SetServer never waits out a
    // slow server.
    std::lock_guard lock(locker);
    server = TIME_SERVER_URL;
  }
  if (!ParseServerName(server, host, port)) {
    answer.error = "the time server setting is not a host name: '" + server + "'";
  } else {
    answer = QuerySntp(host, port, timeout);
  }
  const SystemTime utcNow = c.NowUtc();
  const auto offset = std::chrono::seconds(c.UtcOffsetSeconds(utcNow));
  if (answer.ok) {
    initTime = answer.utc + offset;
    initLocalTime = utcNow + offset;
    lastError.clear();
  } else {
    Log().warn("network time: {}", answer.error);
    lastError = answer.error;
    InsteadLocalTime = utcNow;
    initTime = utcNow + offset;
  }
  return initTime;
}

// With initTime 14:00:00 and initLocalTime 13:58:00, a device reading of 14:08:00 gives 14:10:00.
SystemTime NetworkTime::GetCurrentTime() const { return initTime + (LocalNow() - initLocalTime); }

SystemTime NetworkTime::GetDay(int day) const {
  // The value is already shifted to local time, so flooring to whole days gives local midnight,
  // not UTC's.
  const auto midnight = std::chrono::floor<std::chrono::days>(GetCurrentTime());
  return midnight + std::chrono::days(day);
}

}  // namespace hs
