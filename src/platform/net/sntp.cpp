/*
 * Gets the current time from a network time server in one UDP exchange. ParseServerName splits a
 * configured name into the host and port that QuerySntp takes. QuerySntp then sends one packet,
 * waits for one reply and checks it before using its time. The reply's 64-bit timestamp goes
 * through NtpTimestampToMilliseconds and NtpMillisecondsToUtc to become a system clock instant. A
 * failed step returns early with a reason in the error text and ok still false. No state is kept
 * between calls.
 */
#include "platform/net/sntp.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <random>

namespace hs {
namespace {

// 1900 to 1970 is 25567 days, 17 of them leap days, and 25567 x 86400 = 2208988800 seconds.
constexpr uint64_t kUnixEpochIn1900Ms = 2208988800ULL * 1000ULL;

// Network byte order puts the highest byte first. Each byte is widened before its shift, since a
// byte of 0x80 or more moved up 24 bits would not fit a signed int.
uint32_t ReadBE32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Closes a socket on every way out.
struct SocketGuard {
  int fd = -1;
  ~SocketGuard() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

// Both outputs may already be written when this returns false, so use them only after true. For
// example "[::1]:124" gives host "::1" and port 124.
bool ParseServerName(const std::string& text, std::string& host, uint16_t& port) {
  port = 123;
  std::string portText;
  if (text.empty()) return false;
  if (text.front() == '[') {
    const auto close = text.find(']');
    if (close == std::string::npos) return false;
    host = text.substr(1, close - 1);
    if (close + 1 < text.size()) {
      if (text[close + 1] != ':') return false;
      portText = text.substr(close + 2);
    }
  } else {
    // Only a single colon separates a port. In a bare "::1" the first colon is at 0 and the last
    // at 1, so the whole text becomes the host.
    const auto colon = text.rfind(':');
    if (colon != std::string::npos && text.find(':') == colon) {
      host = text.substr(0, colon);
      portText = text.substr(colon + 1);
    } else {
      host = text;
    }
  }
  if (host.empty()) return false;
  // An empty port, as in "host:", keeps 123. Allowing only digits, at most five, keeps stoi from
  // throwing: "99999" still converts and is then refused by the range check.
  if (!portText.empty()) {
    if (portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos) return false;
    const int p = std::stoi(portText);
    if (p < 1 || p > 65535) return false;
    port = static_cast<uint16_t>(p);
  }
  return true;
}

uint64_t NtpTimestampToMilliseconds(uint32_t seconds, uint32_t fraction) {
  uint64_t s = seconds;
  // The 32-bit seconds wrap after 2^32, so a clear top bit is read as the next era: 0 becomes
  // 4294967296 seconds. The fraction is multiplied in 64 bits before the shift and rounds down, so
  // 0x80000000 gives 500 ms.
  if ((seconds & 0x80000000u) == 0) s += 0x100000000ULL;  // era 1: 2036-02-07 onwards
  return s * 1000ULL + (uint64_t{fraction} * 1000ULL >> 32);
}

std::chrono::system_clock::time_point NtpMillisecondsToUtc(uint64_t ms1900) {
  // Signed, because the earliest era 0 values accepted above lie in 1968 and give a negative Unix
  // time.
  const auto unixMs = static_cast<int64_t>(ms1900) - static_cast<int64_t>(kUnixEpochIn1900Ms);
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::milliseconds(unixMs)));
}

SntpAnswer QuerySntp(const std::string& host, uint16_t port, std::chrono::milliseconds timeout) {
  SntpAnswer a;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0 || !found) {
    a.error = "cannot resolve " + host + ": " + ::gai_strerror(rc);
    return a;
  }
  SocketGuard sock;
  sock.fd = ::socket(found->ai_family, found->ai_socktype, found->ai_protocol);
  if (sock.fd < 0) {
    a.error = std::string("cannot open a UDP socket: ") + std::strerror(errno);
    ::freeaddrinfo(found);
    return a;
  }
  timeval tv{};
  tv.tv_sec = static_cast<time_t>(timeout.count() / 1000);
  // 1500 ms splits into 1 s and 500000 us. A timeout of zero makes both fields zero, which sockets
  // take as waiting without limit.
  tv.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
  ::setsockopt(sock.fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  // Connecting a UDP socket sends nothing. It fixes the peer, so send and recv need no address and
  // datagrams from other senders are not delivered here.
  const int connected = ::connect(sock.fd, found->ai_addr, found->ai_addrlen);
  ::freeaddrinfo(found);
  if (connected != 0) {
    a.error = std::string("cannot reach the server: ") + std::strerror(errno);
    return a;
  }

  std::array<uint8_t, 48> request{};
  request[0] = 0x1B;  // leap indicator 0, version 3, mode 3 (client)
  // A random transmit time, echoed by a genuine server as its originate time.
  std::random_device rd;
  for (int i = 40; i < 48; ++i) request[static_cast<size_t>(i)] = static_cast<uint8_t>(rd());
  // A reply that leaves its originate field zeroed can therefore not pass the comparison below.
  request[40] |= 0x80;  // never all zeros
  if (::send(sock.fd, request.data(), request.size(), 0) != static_cast<ssize_t>(request.size())) {
    a.error = std::string("cannot send the request: ") + std::strerror(errno);
    return a;
  }
  std::array<uint8_t, 68> answer{};  // room for an optional key id / digest
  const ssize_t got = ::recv(sock.fd, answer.data(), answer.size(), 0);
  if (got < 0) {
    a.error = errno == EAGAIN || errno == EWOULDBLOCK ? "no answer within the timeout"
                                                      : std::string("receive failed: ") + std::strerror(errno);
    return a;
  }
  // The fields read below end at byte 47, so a shorter datagram would leave some of them at the
  // zeros the buffer started with.
  if (got < 48) {
    a.error = "short answer (" + std::to_string(got) + " bytes)";
    return a;
  }
  const int leap = answer[0] >> 6;
  const int mode = answer[0] & 7;
  const int stratum = answer[1];
  if (mode != 4) {
    a.error = "not a server reply (mode " + std::to_string(mode) + ")";
    return a;
  }
  if (leap == 3) {
    a.error = "server clock not synchronised (leap indicator 3)";
    return a;
  }
  if (stratum < 1 || stratum > 15) {
    a.error = "unusable stratum " + std::to_string(stratum);
    return a;
  }
  // Bytes 24 to 31 of the reply must repeat bytes 40 to 47 of the request, which ties the reply to
  // this very query.
  if (std::memcmp(answer.data() + 24, request.data() + 40, 8) != 0) {
    a.error = "answer does not match our request (originate time differs)";
    return a;
  }
  const uint32_t seconds = ReadBE32(answer.data() + 40);
  const uint32_t fraction = ReadBE32(answer.data() + 44);
  if (seconds == 0 && fraction == 0) {
    a.error = "server sent no transmit time";
    return a;
  }
  a.ok = true;
  a.stratum = stratum;
  a.milliseconds1900 = NtpTimestampToMilliseconds(seconds, fraction);
  a.utc = NtpMillisecondsToUtc(a.milliseconds1900);
  return a;
}

}  // namespace hs
