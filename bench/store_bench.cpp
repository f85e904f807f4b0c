// The preference store: a durable save of 3,000 keys beside the same rows written to a
// SQLite database in one transaction, and integer reads.
//
// SQLite runs with PRAGMA synchronous=FULL in two journal modes: WAL (one fsync of the
// log per commit, its cheapest durable setting) and the default rollback journal
// (journal_mode=DELETE). The store's flush makes two fsyncs (the new file and the
// folder). Files go to HS_BENCH_DIR, or the system temp folder; use a folder on the
// disk you care about, since fsync on a RAM disk costs nothing.
//
// BM_StoreFlushOverSqlite does one store flush and one SQLite (WAL) transaction per
// iteration and reports their time ratio as the counter store_over_sqlite.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/store/preference_store.h"
#include "platform/store/save_codec.h"

namespace {

namespace fs = std::filesystem;
using hs::PreferenceStore;
using hs::PrefKind;

constexpr int kRows = 3000;

struct Row {
  std::string key;
  PrefKind kind;
  int32_t i = 0;
  float f = 0;
  std::string text;
};

// Key names in the game's style ("GoodArcherLevel", "Stage12BestTime", ...) with a mix of
// kinds: mostly integers, some floats, texts holding doubles, date-times and markup.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = [] {
    const char* sides[] = {"Good", "Bad", "Hero", "Skull", "Heart", "Boss"};
    const char* units[] = {"Archer", "Knight", "Mage", "Giant", "Rogue", "Healer", "Dragon", "Golem"};
    const char* stats[] = {"Level", "Count", "Unlocked", "Stars", "BestTime", "Gold", "LastSeen", "Title"};
    std::vector<Row> out;
    out.reserve(kRows);
    for (int n = 0; n < kRows; ++n) {
      Row r;
      const char* stat = stats[(n / 48) % 8];
      r.key = std::string(sides[n % 6]) + units[(n / 6) % 8] + stat + (n >= 384 ? std::to_string(n / 384) : "");
      const std::string_view s = stat;
      if (s == "BestTime") {
        r.kind = PrefKind::Float;
        r.f = 12.5f + static_cast<float>(n) / 7.0f;
      } else if (s == "Gold") {
        r.kind = PrefKind::Text;
        r.text = hs::FormatDouble(1234.5 * n + 0.1);
      } else if (s == "LastSeen") {
        r.kind = PrefKind::Text;
        r.text = hs::FormatDateTime(std::chrono::system_clock::time_point(std::chrono::seconds(1767225600 + n)));
      } else if (s == "Title") {
        r.kind = PrefKind::Text;
        r.text = "<size=20>弓箭手 " + std::to_string(n) + "</size>";
      } else {
        r.kind = PrefKind::Int;
        r.i = n * 37;
      }
      out.push_back(std::move(r));
    }
    return out;
  }();
  return rows;
}

class BenchFolder {
 public:
  BenchFolder() {
    const char* env = std::getenv("HS_BENCH_DIR");
    path_ = (env && *env ? fs::path(env) : fs::temp_directory_path()) / ("hs-store-bench-" + std::to_string(::getpid()));
    fs::create_directories(path_);
  }
  ~BenchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& Folder() {
  static BenchFolder folder;
  return folder.path();
}

void Fill(PreferenceStore& s) {
  for (const Row& r : Rows()) {
    switch (r.kind) {
      case PrefKind::Int: s.SetInt(r.key, r.i); break;
      case PrefKind::Float: s.SetFloat(r.key, r.f); break;
      case PrefKind::Text: s.SetString(r.key, r.text); break;
    }
  }
  if (s.Size() != Rows().size()) throw std::logic_error("duplicate bench keys");
}

class SqliteRows {
 public:
  SqliteRows(const fs::path& file, const char* journalMode) {
    fs::remove(file);
    fs::remove(file.string() + "-wal");
    fs::remove(file.string() + "-shm");
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
    Exec(std::string("PRAGMA journal_mode=") + journalMode);
    Exec("PRAGMA synchronous=FULL");
    Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, ?, ?)", -1, &insert_,
                           nullptr) != SQLITE_OK) {
      throw std::runtime_error(sqlite3_errmsg(db_));
    }
  }
  ~SqliteRows() {
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
  }

  // Every row in one transaction; `stamp` changes one value so each commit has news.
  void WriteAll(int stamp) {
    Exec("BEGIN");
    for (const Row& r : Rows()) {
      sqlite3_bind_text(insert_, 1, r.key.data(), static_cast<int>(r.key.size()), SQLITE_STATIC);
      sqlite3_bind_int(insert_, 2, static_cast<int>(r.kind));
      switch (r.kind) {
        case PrefKind::Int: sqlite3_bind_int(insert_, 3, &r == &Rows()[0] ? stamp : r.i); break;
        case PrefKind::Float: sqlite3_bind_double(insert_, 3, r.f); break;
        case PrefKind::Text:
          sqlite3_bind_text(insert_, 3, r.text.data(), static_cast<int>(r.text.size()), SQLITE_STATIC);
          break;
      }
      if (sqlite3_step(insert_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
      sqlite3_reset(insert_);
    }
    Exec("COMMIT");
  }

 private:
  void Exec(const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
      const std::string what = err ? err : "sqlite error";
      sqlite3_free(err);
      throw std::runtime_error(what);
    }
  }
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
};

void SetRowCounter(benchmark::State& state) {
  state.counters["rows_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kRows, benchmark::Counter::kIsRate);
}

void BM_StoreFlush3000(benchmark::State& state) {
  hs::SetLogLevel(spdlog::level::warn);
  PreferenceStore s(Folder() / "prefs.xml");
  Fill(s);
  int stamp = 0;
  for (auto _ : state) {
    s.SetInt(Rows()[0].key, ++stamp);  // something new, so the flush writes
    if (!s.Flush()) state.SkipWithError("flush failed");
  }
  SetRowCounter(state);
  state.counters["file_bytes"] = static_cast<double>(fs::file_size(s.file()));
}
BENCHMARK(BM_StoreFlush3000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SqliteWalWrite3000(benchmark::State& state) {
  SqliteRows db(Folder() / "prefs-wal.db", "WAL");
  int stamp = 0;
  for (auto _ : state) db.WriteAll(++stamp);
  SetRowCounter(state);
}
BENCHMARK(BM_SqliteWalWrite3000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SqliteRollbackWrite3000(benchmark::State& state) {
  SqliteRows db(Folder() / "prefs-rollback.db", "DELETE");
  int stamp = 0;
  for (auto _ : state) db.WriteAll(++stamp);
  SetRowCounter(state);
}
BENCHMARK(BM_SqliteRollbackWrite3000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Side by side in one loop, alternating, so both see the same disk and load.
void BM_StoreFlushOverSqlite(benchmark::State& state) {
  hs::SetLogLevel(spdlog::level::warn);
  PreferenceStore s(Folder() / "prefs-pair.xml");
  Fill(s);
  SqliteRows db(Folder() / "prefs-pair.db", "WAL");
  using Clock = std::chrono::steady_clock;
  Clock::duration storeTime{}, sqliteTime{};
  int stamp = 0;
  for (auto _ : state) {
    ++stamp;
    const auto t0 = Clock::now();
    s.SetInt(Rows()[0].key, stamp);
    if (!s.Flush()) state.SkipWithError("flush failed");
    const auto t1 = Clock::now();
    db.WriteAll(stamp);
    const auto t2 = Clock::now();
    storeTime += t1 - t0;
    sqliteTime += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["store_ms"] = std::chrono::duration<double, std::milli>(storeTime).count() / n;
  state.counters["sqlite_wal_ms"] = std::chrono::duration<double, std::milli>(sqliteTime).count() / n;
  state.counters["store_over_sqlite"] =
      std::chrono::duration<double>(storeTime).count() / std::chrono::duration<double>(sqliteTime).count();
}
BENCHMARK(BM_StoreFlushOverSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StoreGetInt3000(benchmark::State& state) {
  PreferenceStore s;
  Fill(s);
  std::vector<std::string_view> keys;
  for (const Row& r : Rows()) keys.push_back(r.key);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.GetInt(keys[i]));
    if (++i == keys.size()) i = 0;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_StoreGetInt3000);

}  // namespace
