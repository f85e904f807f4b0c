// The network time client against a fake server on loopback.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "core/network_time.h"
#include "platform/net/sntp.h"

namespace hs {
namespace {

using namespace std::chrono;

// A one-shot UDP time server on 127.0.0.1 whose answer is shaped by a function of the
// request.
class FakeTimeServer {
 public:
  using Shape = std::function<std::vector<uint8_t>(const std::array<uint8_t, 48>& request)>;
  // Binds before the thread starts, so port() is valid as soon as construction ends, and a request
  // sent before Serve is waiting is held by the socket.
  explicit FakeTimeServer(Shape shape) : shape_(std::move(shape)) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so tests don't collide on a fixed one; getsockname
    // then reads back the choice.
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Bounds the wait in Serve to two seconds, so the join in the destructor returns even when no
    // request comes.
    timeval tv{2, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    thread_ = std::thread([this] { Serve(); });
  }
  ~FakeTimeServer() {
    // Join first: the thread may still be using the socket, which must stay open until it is done.
    thread_.join();
    ::close(fd_);
  }
  uint16_t port() const { return port_; }

 private:
  void Serve() {
    std::array<uint8_t, 48> req{};
    sockaddr_in from{};
    socklen_t len = sizeof from;
    const ssize_t n = ::recvfrom(fd_, req.data(), req.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
    // Also taken on a timeout, where recvfrom gives -1.
    if (n != 48) return;
    const auto reply = shape_(req);
    // An empty reply means staying silent, which is how tests play a server that never answers.
    if (!reply.empty()) ::sendto(fd_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
  }
  int fd_ = -1;
  uint16_t port_ = 0;
  Shape shape_;
  std::thread thread_;
};

// Writes v in network byte order, highest byte first: 3913056000 is 0xE93C7F00 and is stored as E9
// 3C 7F 00. The buffer must already reach at + 3, as nothing is grown here.
void PutBE32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v >> 24);
  b[at + 1] = static_cast<uint8_t>(v >> 16);
  b[at + 2] = static_cast<uint8_t>(v >> 8);
  b[at + 3] = static_cast<uint8_t>(v);
}

// A well-formed answer: mode 4, stratum 2, originate = our transmit time.
std::vector<uint8_t> GoodAnswer(const std::array<uint8_t, 48>& req, uint32_t seconds, uint32_t fraction) {
  std::vector<uint8_t> b(48, 0);
  b[0] = 0x1C;  // leap 0, version 3, mode 4
  b[1] = 2;
  // Echoes the request's bytes 40 to 47 at 24 to 31, so the client can match the answer to its own
  // request.
  std::memcpy(b.data() + 24, req.data() + 40, 8);
  PutBE32(b, 40, seconds);
  PutBE32(b, 44, fraction);
  return b;
}

TEST(Sntp, RequestIsAVersion3ClientPacketWithARandomTransmitTime) {
  std::array<uint8_t, 48> seen{};
  {
    // The inner block matters: leaving it joins the server thread, so seen is fully written before
    // the checks below read it.
    FakeTimeServer server([&](const auto& req) {
      seen = req;
      return GoodAnswer(req, 3913056000u, 0);
    });
    ASSERT_TRUE(QuerySntp("127.0.0.1", server.port(), milliseconds(2000)).ok);
  }
  // 0x1B is 00 011 011 in bits: leap 0, version 3, mode 3 (client).
  EXPECT_EQ(seen[0], 0x1B);
  for (int i = 1; i < 40; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], 0) << i;
  bool nonZero = false;
  for (int i = 40; i < 48; ++i) nonZero |= seen[static_cast<size_t>(i)] != 0;
  EXPECT_TRUE(nonZero);
}

TEST(Sntp, DecodesTheTransmitTimestamp) {
  FakeTimeServer server([](const auto& req) { return GoodAnswer(req, 3913056000u, 0x80000000u); });
  const SntpAnswer a = QuerySntp("127.0.0.1", server.port(), milliseconds(2000));
  ASSERT_TRUE(a.ok) << a.error;
  // The fraction counts in units of 1 / 2^32 s, so 0x80000000 is half a second, or 500 ms.
  EXPECT_EQ(a.milliseconds1900, 3913056000ULL * 1000 + 500);
  SystemTime expected;
  ASSERT_TRUE(ParseIso8601("2024-01-01T00:00:00Z", expected));
  EXPECT_EQ(a.utc, expected + milliseconds(500));
}

// Each case damages one property of an otherwise good answer, so a rejection can be put down to
// that property alone.
struct BadCase {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> spoil;
};

// Among the first bytes used, 0x1B turns the mode into 3, and 0xDC is 11 011 100: leap 3 with
// version 3 and mode 4 left intact.
TEST(Sntp, RejectsAnswersAStandardClientWouldNotTrust) {
  const BadCase cases[] = {
      {"client mode", [](auto& b) { b[0] = 0x1B; }},
      {"leap alarm", [](auto& b) { b[0] = 0xDC; }},
      {"stratum 0", [](auto& b) { b[1] = 0; }},
      {"stratum 16", [](auto& b) { b[1] = 16; }},
      {"zero transmit", [](auto& b) { std::fill(b.begin() + 40, b.end(), 0); }},
      {"wrong originate", [](auto& b) { b[24] ^= 0xFF; }},
      {"short", [](auto& b) { b.resize(40); }},
  };
  for (const auto& c : cases) {
    // A new server for each case, since one serves a single request; capturing c by reference
    // works because the server is gone before the loop moves on.
    FakeTimeServer server([&](const auto& req) {
      auto b = GoodAnswer(req, 3913056000u, 0);
      c.spoil(b);
      return b;
    });
    const SntpAnswer a = QuerySntp("127.0.0.1", server.port(), milliseconds(1500));
    EXPECT_FALSE(a.ok) << c.name;
    EXPECT_FALSE(a.error.empty()) << c.name;
  }
}

TEST(Sntp, NoAnswerTimesOut) {
  FakeTimeServer server([](const auto&) { return std::vector<uint8_t>{}; });
  const auto t0 = steady_clock::now();
  const SntpAnswer a = QuerySntp("127.0.0.1", server.port(), milliseconds(300));
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.error, "no answer within the timeout");
  // Allows 50 ms less than the timeout, so coarse timers don't fail the test.
  EXPECT_GE(steady_clock::now() - t0, milliseconds(250));
}

TEST(Sntp, UnresolvableHostFails) {
  // The .invalid top-level domain is reserved and never resolves in public DNS.
  const SntpAnswer a = QuerySntp("no-such-host.invalid", 123, milliseconds(300));
  EXPECT_FALSE(a.ok);
  EXPECT_NE(a.error.find("cannot resolve"), std::string::npos);
}

TEST(Sntp, ServerNameSetting) {
  std::string host;
  uint16_t port = 0;
  EXPECT_TRUE(ParseServerName("time.example.org", host, port));
  EXPECT_EQ(host, "time.example.org");
  // Without a port in the setting, the standard NTP port is filled in.
  EXPECT_EQ(port, 123);
  EXPECT_TRUE(ParseServerName("127.0.0.1:4123", host, port));
  EXPECT_EQ(host, "127.0.0.1");
  EXPECT_EQ(port, 4123);
  // Brackets keep the colons of an IPv6 address apart from the one before the port, and are
  // stripped from the host.
  EXPECT_TRUE(ParseServerName("[::1]:99", host, port));
  EXPECT_EQ(host, "::1");
  EXPECT_EQ(port, 99);
  // Covers an empty host, ports outside 1 to 65535, trailing letters after the digits and a
  // bracket that is never closed.
  for (const char* bad : {"", ":123", "host:0", "host:70000", "host:12a", "[::1"})
    EXPECT_FALSE(ParseServerName(bad, host, port)) << bad;
}

// The 32-bit seconds wrap in 2036, so a raw 0x10 is read as 2^32 + 16 = 4294967312 s after 1900.
TEST(Sntp, EraAfter2036) {
  // Seconds with the top bit clear belong to the next era.
  EXPECT_EQ(NtpTimestampToMilliseconds(0x10u, 0), (0x100000000ULL + 0x10) * 1000);
}

TEST(NetworkTimeService, SuccessGivesServerTimeInLocalTermsAndFailureTheLocalTime) {
  FrameClock frames;
  SystemTime start;
  ASSERT_TRUE(ParseIso8601("2026-12-22T08:00:00Z", start));
  SimulatedWallClock wall(start, 8 * 3600, &frames);
  // One object serves the whole process, so the clock, timeout and server name set here outlast
  // this test unless they are put back.
  NetworkTime& nt = NetworkTime::GetInstance();
  EXPECT_EQ(&nt, &NetworkTime::GetInstance());
  nt.SetClock(&wall);
  nt.timeout = milliseconds(1500);
  {
    FakeTimeServer server([](const auto& req) { return GoodAnswer(req, 3913056000u, 0); });
    nt.TIME_SERVER_URL = "127.0.0.1:" + std::to_string(server.port());
    SystemTime newYear;
    ASSERT_TRUE(ParseIso8601("2024-01-01T00:00:00Z", newYear));
    // Midnight UTC plus the clock's offset of 8 h gives 08:00 local time.
    EXPECT_EQ(nt.GetNetworkTime(), newYear + hours(8));
    // Holds the local clock's own reading at the successful query, 16:00 on 22 December 2026, not
    // the server's time.
    EXPECT_EQ(nt.initLocalTime, start + hours(8));
    frames.Advance(10.0);
    // No second query is needed: the server time is carried forward by the 10 s that the frame
    // clock advanced.
    EXPECT_EQ(nt.GetCurrentTime(), newYear + hours(8) + seconds(10));
    // 08:00 on 1 January is cut down to midnight, then one day is added: 2 January 00:00.
    EXPECT_EQ(nt.GetDay(1), floor<days>(newYear + hours(8)) + days(1));
  }
  {
    FakeTimeServer server([](const auto&) { return std::vector<uint8_t>{}; });
    nt.TIME_SERVER_URL = "127.0.0.1:" + std::to_string(server.port());
    nt.timeout = milliseconds(200);
    const SystemTime before = nt.initLocalTime;
    EXPECT_EQ(nt.GetNetworkTime(), wall.NowUtc() + hours(8));
    // The fallback is kept in UTC, while the returned value has the 8 h offset added.
    EXPECT_EQ(NetworkTime::InsteadLocalTime, wall.NowUtc());
    EXPECT_EQ(nt.initLocalTime, before) << "a failed query leaves the last successful local time";
    EXPECT_FALSE(nt.lastError.empty());
  }
  // The wall clock is a local of this test, so the singleton must let go of it before it is
  // destroyed.
  nt.SetClock(nullptr);
}

}  // namespace
}  // namespace hs
