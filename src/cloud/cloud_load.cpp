/*
 * Puts load on a cloud server with one thread and one connection per client. The threads share
 * atomic counters, while each gathers its latencies in its own vector and merges them under a
 * mutex when it finishes. After all threads are joined, the totals and percentiles are worked out
 * on the calling thread.
 */
#include "cloud/cloud_load.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "platform/outside/cloud.h"

namespace hs {

namespace {

using Clock = std::chrono::steady_clock;

bool IsLoopback(const std::string& url) {
  // rfind at position 0 tests the start of the string only. The closing colon ends the host name,
  // so a longer host that begins with localhost does not match, and a port is required.
  for (const char* p : {"http://127.0.0.1:", "http://[::1]:", "http://localhost:"})
    if (url.rfind(p, 0) == 0) return true;
  return false;
}

// A cloud copy that names its owner and its number.
std::string CopyOf(const std::string& owner, int seq) {
  std::string xml = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n";
  xml += "    <string name=\"owner\">" + owner + "</string>\n";
  xml += "    <int name=\"seq\" value=\"" + std::to_string(seq) + "\" />\n";
  // Gives each number its own range of values: copy 2 holds 80 to 119 and copy 3 starts at 120, so
  // an older copy differs in every key.
  for (int i = 0; i < 40; ++i)
    xml += "    <int name=\"Key" + std::to_string(i) + "\" value=\"" + std::to_string(seq * 40 + i) + "\" />\n";
  xml += "</map>\n";
  return xml;
}

}  // namespace

std::string CloudLoadReport::Json() const {
  return nlohmann::json{{"clients", clients},       {"seconds", seconds}, {"requests", requests},
                        {"failures", failures},     {"uploads", uploads}, {"lost", lost},
                        {"mixed", mixed},           {"requestsPerSecond", requestsPerSecond},
                        {"p50Ms", p50Ms},           {"p99Ms", p99Ms},     {"maxMs", maxMs},
                        {"firstFailure", error}}
      .dump();
}

CloudLoadReport RunCloudLoad(const CloudLoadOptions& o) {
  CloudLoadReport report;
  if (!IsLoopback(o.url)) {
    report.refused = true;
    report.error = "the load test only targets loopback addresses";
    return report;
  }
  // Written as !(seconds > 0) so that NaN is refused too.
  if (o.clients < 1 || o.clients > 1000 || !(o.seconds > 0) || o.seconds > 600) {
    report.refused = true;
    report.error = "1 to 1000 clients for up to 600 seconds";
    return report;
  }
  report.clients = o.clients;
  std::atomic<uint64_t> requests{0}, failures{0}, uploads{0}, lost{0}, mixed{0};
  std::mutex latencyMutex;
  std::vector<uint32_t> latencies;  // microseconds
  const auto start = Clock::now();
  const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
  std::vector<std::thread> threads;
  for (int c = 0; c < o.clients; ++c) {
    threads.emplace_back([&, c] {
      const std::string owner = "load-" + o.run + "-" + std::to_string(c);
      auto cloud = OpenHttpCloud(o.url);
      std::vector<uint32_t> mine;
      mine.reserve(4096);
      // Runs one request, records its time in this thread's vector and counts it; the result
      // passes through unchanged for the caller to check.
      auto timed = [&](auto&& call) {
        const auto t0 = Clock::now();
        auto r = call();
        mine.push_back(static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count()));
        ++requests;
        // The atomic post-increment returns 0 to exactly one thread, so only that one writes the
        // error text. It is read after the join.
        if (!r.ok() && failures++ == 0) {
          std::lock_guard lock(latencyMutex);
          report.error = r.error;  // the first failure, for the report
        }
        return r;
      };
      auto user = timed([&] { return cloud->Login(owner, "load-test-password"); });
      if (!user.ok()) return;
      int seq = 0;
      std::vector<int64_t> ids;
      // The time is checked between rounds only, so a round under way is finished and the measured
      // seconds can exceed those asked for.
      while (Clock::now() < end) {
        GameSaveRecord rec;
        rec.name = owner;
        rec.summary = "gem:" + std::to_string(seq);
        rec.progressValue = seq;
        rec.gameFile = CopyOf(owner, seq);
        auto saved = timed([&] { return cloud->SaveGame(*user.value, rec); });
        // A failed upload is tried again at once with the same number, since seq moves on only at
        // the end of a full round.
        if (!saved.ok()) continue;
        ids.push_back(*saved.value);
        ++uploads;
        auto list = timed([&] { return cloud->GameSaves(*user.value); });
        if (!list.ok() || list.value->empty()) continue;
        // Takes the last entry as the newest, so the list has to come in upload order.
        auto file = timed([&] { return cloud->GameFile(*user.value, list.value->back().id); });
        if (file.ok() && *file.value != rec.gameFile) ++mixed;
        ++seq;
      }
      // Every upload is still there, in order, each with its own copy.
      auto list = cloud->GameSaves(*user.value);
      // Without the final list no upload can be confirmed, so all of this client's uploads count
      // as lost. This request is neither timed nor counted.
      if (!list.ok()) {
        lost += ids.size();
      } else {
        std::vector<int64_t> have;
        for (const auto& s : *list.value) {
          have.push_back(s.id);
          if (s.name != owner) ++mixed;
        }
        // The binary search needs ascending ids and nothing sorts them here, so this too relies on
        // the order of the list.
        for (int64_t id : ids)
          if (!std::binary_search(have.begin(), have.end(), id)) ++lost;
      }
      std::lock_guard lock(latencyMutex);
      latencies.insert(latencies.end(), mine.begin(), mine.end());
    });
  }
  for (auto& t : threads) t.join();
  report.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  report.requests = requests;
  report.failures = failures;
  report.uploads = uploads;
  report.lost = lost;
  report.mixed = mixed;
  report.requestsPerSecond = static_cast<double>(report.requests) / std::max(1e-9, report.seconds);
  if (!latencies.empty()) {
    auto at = [&](double q) {
      // Picks a zero-based rank: for 200 samples, q = 0.5 gives index 100. The min keeps a q of 1
      // inside the vector.
      const size_t i = std::min(latencies.size() - 1, static_cast<size_t>(q * static_cast<double>(latencies.size())));
      // Puts just the wanted element in its sorted place. The reordering does not disturb later
      // calls, which need the same values in any order.
      std::nth_element(latencies.begin(), latencies.begin() + static_cast<std::ptrdiff_t>(i), latencies.end());
      return latencies[i] / 1000.0;
    };
    report.p50Ms = at(0.50);
    report.p99Ms = at(0.99);
    report.maxMs = *std::max_element(latencies.begin(), latencies.end()) / 1000.0;
  }
  return report;
}

}  // namespace hs
