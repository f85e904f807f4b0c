// A load test of the cloud server: clients that each log in to an account of their own,
// then upload a cloud copy and restore it again until the time is up, checking on every
// restore that they got their own latest copy back, and at the end that no upload is
// missing. Loopback servers only; the count and the time are bounded.
#pragma once
#include <cstdint>
#include <string>

namespace hs {

struct CloudLoadOptions {
  std::string url;       // http://127.0.0.1:PORT or http://[::1]:PORT
  int clients = 200;     // at most 1000
  double seconds = 60;   // at most 600
  std::string run;       // a name that makes this run's accounts its own
};

struct CloudLoadReport {
  bool refused = false;        // the address was not a loopback one, or a bound was passed
  std::string error;
  int clients = 0;
  double seconds = 0;
  uint64_t requests = 0, failures = 0, uploads = 0;
  uint64_t lost = 0, mixed = 0;  // uploads missing at the end; restores that got another copy
  double requestsPerSecond = 0;
  double p50Ms = 0, p99Ms = 0, maxMs = 0;
  std::string Json() const;
};

CloudLoadReport RunCloudLoad(const CloudLoadOptions& options);

}  // namespace hs
