/*
 * Splits the server text into host and port, sends one SNTP query and prints the answer as a
 * single line, or says why there is none.
 */
#include "app/network_time_query.h"

#include <cstdio>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "platform/net/sntp.h"

namespace hs {

int RunNetworkTimeQuery(const std::string& server) {
  std::string host;
  uint16_t port = 123;
  if (!ParseServerName(server, host, port)) {
    std::fprintf(stderr, "network time: '%s' is not HOST[:PORT]\n", server.c_str());
    // 2 marks a malformed name, found before any query is sent; 1 marks a query that failed.
    return 2;
  }
  const SntpAnswer a = QuerySntp(host, port);
  if (!a.ok) {
    std::printf("network time from %s:%u failed: %s\n", host.c_str(), port, a.error.c_str());
    return 1;
  }
  // Cut to milliseconds so that %S prints three decimals.
  const auto utc = std::chrono::floor<std::chrono::milliseconds>(a.utc);
  std::printf("%s\n", fmt::format("network time from {}:{}: {:%Y-%m-%d %H:%M:%S} UTC (stratum {}, {} ms since 1900)",
                                  host, port, utc, a.stratum, a.milliseconds1900)
                          .c_str());
  return 0;
}

}  // namespace hs
