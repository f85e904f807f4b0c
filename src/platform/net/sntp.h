// A simple network time (SNTP) client over UDP.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>

namespace hs {

struct SntpAnswer {
  bool ok = false;
  std::string error;              // why the query failed (when !ok)
  uint64_t milliseconds1900 = 0;  // server transmit time, milliseconds since 1900-01-01 UTC
  std::chrono::system_clock::time_point utc;  // the same instant
  int stratum = 0;
};

// Splits "host[:port]" (IPv6 literals as "[::1]:123"); the port defaults to 123.
// False when the text is empty or the port is not 1..65535.
bool ParseServerName(const std::string& text, std::string& host, uint16_t& port);

// Asks `host`:`port` for the time: a 48-byte client request (version 3, mode 3) carrying a
// random transmit time, sent from a UDP socket whose receive timeout is `timeout`. The
// answer counts only when it is a server reply (mode 4) of stratum 1 to 15, without the
// alarm leap indicator (3), with a non-zero transmit time, and echoes our transmit time as
// its originate time; anything else is a failed query. Blocks for at most about `timeout`.
SntpAnswer QuerySntp(const std::string& host, uint16_t port,
                     std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

// The transmit timestamp of an answer in milliseconds since 1900 (seconds x 1000 +
// fraction x 1000 / 2^32); seconds below 2^31 belong to the era after 2036.
uint64_t NtpTimestampToMilliseconds(uint32_t seconds, uint32_t fraction);
std::chrono::system_clock::time_point NtpMillisecondsToUtc(uint64_t milliseconds1900);

}  // namespace hs
