// The cloud's records in one SQLite file: one connection behind a lock, write-ahead
// logging, every query a prepared statement with bound values.
#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "platform/outside/cloud.h"
#include "platform/outside/cloud_schema.h"

namespace hs {

namespace {

// One prepared statement for a single use: bind the values, step, read the columns, and let the
// destructor finalize it. Copying is deleted because two owners would finalize the same handle
// twice.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    // Only the first statement in the text is compiled, so SQL with several statements has to go
    // through SqliteCloudStore::Exec.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("cloud database: ") + sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters count from 1, matching ?1 in the SQL, while the columns of Text and Int count from
  // 0. Returning the statement lets calls be chained.
  Statement& Bind(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so v may be gone by the time Step runs.
    // Passing the size keeps text with zero bytes whole.
    Check(sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Statement& Bind(int i, int64_t v) {
    Check(sqlite3_bind_int64(stmt_, i, v));
    return *this;
  }
  // True while a row is ready.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // A type of its own lets CreateAccount tell a taken name from a real failure. Elsewhere it
    // passes as an ordinary runtime_error.
    if (rc == SQLITE_CONSTRAINT) throw Constraint();
    throw std::runtime_error(std::string("cloud database: ") + sqlite3_errmsg(db_));
  }
  std::string Text(int col) const {
    // The text is fetched before its byte count, because fetching may convert the value and change
    // its size. A NULL column reads as an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
  }
  int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
  struct Constraint : std::runtime_error {
    Constraint() : std::runtime_error("constraint") {}
  };

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) throw std::runtime_error(std::string("cloud database: ") + sqlite3_errmsg(db_));
  }
  // Borrowed from the store, which closes it; a statement must be gone before that happens.
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

class SqliteCloudStore final : public CloudStore {
 public:
  explicit SqliteCloudStore(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
      // SQLite normally leaves a handle even when opening fails, and the message belongs to it, so
      // the text is copied before the close. Only a lack of memory leaves no handle.
      const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw std::runtime_error("cloud database " + file.filename().string() + ": " + why);
    }
    // When another connection holds the file's lock, a statement waits up to 5 seconds before it
    // fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    // The journal mode cannot be changed to or from write-ahead logging inside a transaction, so
    // this comes before Migrate.
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    Migrate();
  }
  ~SqliteCloudStore() override { sqlite3_close(db_); }

  int SchemaVersion() override {
    std::lock_guard lock(mutex_);
    // MAX over an empty table is NULL; COALESCE turns that into version 0.
    Statement s(db_, "SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
    return s.Step() ? static_cast<int>(s.Int(0)) : 0;
  }

  std::optional<CloudAccountRow> FindAccount(const std::string& name) override {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT object_id, name, password_hash FROM accounts WHERE name = ?1");
    s.Bind(1, name);
    if (!s.Step()) return std::nullopt;
    return CloudAccountRow{s.Text(0), s.Text(1), s.Text(2)};
  }
  std::optional<CloudAccountRow> FindAccountById(const std::string& objectId) override {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT object_id, name, password_hash FROM accounts WHERE object_id = ?1");
    s.Bind(1, objectId);
    if (!s.Step()) return std::nullopt;
    return CloudAccountRow{s.Text(0), s.Text(1), s.Text(2)};
  }
  // Returns false when the object id or the name is already taken, relying on the table's
  // constraints instead of a lookup first. Other errors still throw.
  bool CreateAccount(const CloudAccountRow& row) override {
    std::lock_guard lock(mutex_);
    Statement s(db_, "INSERT INTO accounts(object_id, name, password_hash) VALUES(?1, ?2, ?3)");
    s.Bind(1, row.objectId).Bind(2, row.name).Bind(3, row.passwordHash);
    try {
      s.Step();
    } catch (const Statement::Constraint&) {
      return false;
    }
    return true;
  }
  void AddSession(const std::string& tokenHash, const std::string& objectId, int64_t createdAt) override {
    std::lock_guard lock(mutex_);
    Statement s(db_, "INSERT INTO sessions(token_hash, object_id, created_at) VALUES(?1, ?2, ?3)");
    s.Bind(1, tokenHash).Bind(2, objectId).Bind(3, createdAt);
    s.Step();
  }
  std::optional<std::string> SessionOwner(const std::string& tokenHash, int64_t notBefore) override {
    std::lock_guard lock(mutex_);
    // A session made exactly at the limit still counts, which matches the strict < in
    // DeleteSessionsBefore. With a limit of 1000, both keep a session from 1000 and both rule out
    // one from 999.
    Statement s(db_, "SELECT object_id FROM sessions WHERE token_hash = ?1 AND created_at >= ?2");
    s.Bind(1, tokenHash).Bind(2, notBefore);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
  }
  void DeleteSession(const std::string& tokenHash) override {
    std::lock_guard lock(mutex_);
    Statement s(db_, "DELETE FROM sessions WHERE token_hash = ?1");
    s.Bind(1, tokenHash);
    s.Step();
  }
  void DeleteSessionsBefore(int64_t createdAt) override {
    std::lock_guard lock(mutex_);
    Statement s(db_, "DELETE FROM sessions WHERE created_at < ?1");
    s.Bind(1, createdAt);
    s.Step();
  }
  int64_t AddSave(const std::string& owner, const GameSaveRecord& r) override {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "INSERT INTO game_saves(owner, name, summary, modified_at, played_time, progress_value, game_file)"
                " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    s.Bind(1, owner).Bind(2, r.name).Bind(3, r.summary).Bind(4, r.modifiedAt).Bind(5, r.playedTime);
    s.Bind(6, static_cast<int64_t>(r.progressValue)).Bind(7, r.gameFile);
    s.Step();
    // The last row id belongs to the connection, so it must be read under the same lock as the
    // insert, or another thread's insert could replace it. The id in the record passed in is not
    // used.
    return sqlite3_last_insert_rowid(db_);
  }
  std::vector<GameSaveRecord> Saves(const std::string& owner) override {
    std::lock_guard lock(mutex_);
    // Leaves out game_file so that a listing does not load every file. The index on (owner, id)
    // serves both the filter and the order.
    Statement s(db_,
                "SELECT id, name, summary, modified_at, played_time, progress_value FROM game_saves"
                " WHERE owner = ?1 ORDER BY id");
    s.Bind(1, owner);
    std::vector<GameSaveRecord> out;
    while (s.Step()) {
      GameSaveRecord r;
      r.id = s.Int(0);
      r.name = s.Text(1);
      r.summary = s.Text(2);
      r.modifiedAt = s.Int(3);
      r.playedTime = s.Int(4);
      r.progressValue = static_cast<int32_t>(s.Int(5));
      out.push_back(std::move(r));
    }
    return out;
  }
  std::optional<std::string> SaveFile(const std::string& owner, int64_t id) override {
    std::lock_guard lock(mutex_);
    // Matching the owner too makes another account's save look the same as one that does not
    // exist.
    Statement s(db_, "SELECT game_file FROM game_saves WHERE owner = ?1 AND id = ?2");
    s.Bind(1, owner).Bind(2, id);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
  }
  bool DeleteSave(const std::string& owner, int64_t id) override {
    std::lock_guard lock(mutex_);
    Statement s(db_, "DELETE FROM game_saves WHERE owner = ?1 AND id = ?2");
    s.Bind(1, owner).Bind(2, id);
    s.Step();
    // Counts the rows of the statement just run on this connection, so it is read before the lock
    // is released. Zero means that this owner has no such save.
    return sqlite3_changes(db_) > 0;
  }
  void PutCode(const std::string& code, const std::string& itemId) override {
    std::lock_guard lock(mutex_);
    // Storing a code that already exists replaces its item instead of failing on the primary key.
    Statement s(db_, "INSERT INTO cdkay(object_id, item_id) VALUES(?1, ?2) ON CONFLICT(object_id) DO UPDATE SET item_id = ?2");
    s.Bind(1, code).Bind(2, itemId);
    s.Step();
  }
  std::optional<std::string> FindCode(const std::string& code) override {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT item_id FROM cdkay WHERE object_id = ?1");
    s.Bind(1, code);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
  }
  bool DeleteCode(const std::string& code) override {
    std::lock_guard lock(mutex_);
    Statement s(db_, "DELETE FROM cdkay WHERE object_id = ?1");
    s.Bind(1, code);
    s.Step();
    return sqlite3_changes(db_) > 0;
  }

 private:
  // Runs every statement in the text, which the migrations need, but cannot bind values. It takes
  // no lock itself, because Migrate calls it with the non-recursive mutex already held.
  void Exec(const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
      const std::string why = err ? err : "failed";
      // SQLite allocated the message, so it is copied into a string and then freed here.
      sqlite3_free(err);
      throw std::runtime_error("cloud database: " + why);
    }
  }
  // Applies the missing migrations in one transaction, so a failure leaves the file at the version
  // it had. A file at version 1 skips the first entry and runs 2 and 3.
  void Migrate() {
    std::lock_guard lock(mutex_);
    // IMMEDIATE takes the write lock before the versions are read. Of two processes opening the
    // same file, the second waits and then finds the work recorded, instead of creating the tables
    // again.
    Exec("BEGIN IMMEDIATE");
    try {
      Exec("CREATE TABLE IF NOT EXISTS schema_migrations(version INTEGER PRIMARY KEY)");
      for (const auto& m : cloud_schema::kMigrations) {
        Statement has(db_, "SELECT 1 FROM schema_migrations WHERE version = ?1");
        has.Bind(1, static_cast<int64_t>(m.version));
        if (has.Step()) continue;
        Exec(m.sqlite);
        Statement mark(db_, "INSERT INTO schema_migrations(version) VALUES(?1)");
        mark.Bind(1, static_cast<int64_t>(m.version));
        mark.Step();
      }
      Exec("COMMIT");
    } catch (...) {
      // Calls SQLite directly because Exec could throw here and hide the error that is being
      // passed on.
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  sqlite3* db_ = nullptr;
  std::mutex mutex_;
};

}  // namespace

std::unique_ptr<CloudStore> OpenSqliteCloudStore(const std::filesystem::path& file) {
  return std::make_unique<SqliteCloudStore>(file);
}

}  // namespace hs
