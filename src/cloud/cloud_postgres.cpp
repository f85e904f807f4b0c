// The cloud's records in PostgreSQL: a small pool of connections, each with the same
// prepared statements; several server processes can share one database.
#include <pqxx/pqxx>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "cloud/cloud_server.h"
#include "platform/engine/log.h"
#include "platform/outside/cloud_schema.h"

namespace hs {

namespace {

// Processes that share a database must use the same key, or their migrations would not wait for
// each other.
constexpr long kMigrationLock = 0x48534344;  // advisory lock key of the schema migrations

// Prepared statements belong to a single connection, so this runs on each new one. The server
// checks the statements against the tables, so the schema has to be in place first.
void Prepare(pqxx::connection& c) {
  c.prepare("find_account", "SELECT object_id, name, password_hash FROM accounts WHERE name = $1");
  c.prepare("find_account_id", "SELECT object_id, name, password_hash FROM accounts WHERE object_id = $1");
  // A clash with a unique key inserts no row and raises no error; CreateAccount tells the two
  // cases apart by the affected row count.
  c.prepare("create_account",
            "INSERT INTO accounts(object_id, name, password_hash) VALUES($1, $2, $3) ON CONFLICT DO NOTHING");
  c.prepare("add_session", "INSERT INTO sessions(token_hash, object_id, created_at) VALUES($1, $2, $3)");
  // This >= and the < of the next statement fit together. With a limit of 1000, a session made at
  // 1000 is accepted and kept, while one made at 999 is refused and deleted.
  c.prepare("session_owner", "SELECT object_id FROM sessions WHERE token_hash = $1 AND created_at >= $2");
  c.prepare("delete_old_sessions", "DELETE FROM sessions WHERE created_at < $1");
  c.prepare("delete_session", "DELETE FROM sessions WHERE token_hash = $1");
  c.prepare("add_save",
            "INSERT INTO game_saves(owner, name, summary, modified_at, played_time, progress_value, game_file)"
            " VALUES($1, $2, $3, $4, $5, $6, $7) RETURNING id");
  // Leaves out game_file, so listing does not load the files. Ordering by id gives the order in
  // which callers see the saves.
  c.prepare("saves",
            "SELECT id, name, summary, modified_at, played_time, progress_value FROM game_saves WHERE owner = $1"
            " ORDER BY id");
  // Matching the owner as well as the id means that another account's save is simply not found.
  c.prepare("save_file", "SELECT game_file FROM game_saves WHERE owner = $1 AND id = $2");
  c.prepare("delete_save", "DELETE FROM game_saves WHERE owner = $1 AND id = $2");
  // The object_id column holds the code here. Putting a code that exists replaces its item.
  c.prepare("put_code",
            "INSERT INTO cdkay(object_id, item_id) VALUES($1, $2) ON CONFLICT(object_id) DO UPDATE SET item_id = $2");
  c.prepare("find_code", "SELECT item_id FROM cdkay WHERE object_id = $1");
  c.prepare("delete_code", "DELETE FROM cdkay WHERE object_id = $1");
  // MAX over an empty table is NULL, which could not be read as an int; COALESCE makes it 0.
  c.prepare("schema_version", "SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
}

void Migrate(pqxx::connection& c) {
  pqxx::work w(c);
  // Held until the transaction ends. A second process waits here, then finds the versions recorded
  // and skips them. It comes before the CREATE TABLE because two sessions creating the same table
  // at once can collide even with IF NOT EXISTS.
  w.exec("SELECT pg_advisory_xact_lock(" + std::to_string(kMigrationLock) + ")");
  w.exec("CREATE TABLE IF NOT EXISTS schema_migrations(version INTEGER PRIMARY KEY)");
  for (const auto& m : cloud_schema::kMigrations) {
    if (!w.exec_params("SELECT 1 FROM schema_migrations WHERE version = $1", m.version).empty()) continue;
    // The change and its version row are in the same transaction, so a failure at any step rolls
    // back both, along with the migrations applied before it in this run.
    w.exec(m.postgres);
    w.exec_params("INSERT INTO schema_migrations(version) VALUES($1)", m.version);
  }
  w.commit();
}

class PostgresCloudStore final : public CloudStore {
 public:
  // Connects and migrates at once, so an unreachable database or a failed migration throws from
  // the constructor.
  PostgresCloudStore(std::string connection, int size) : connection_(std::move(connection)) {
    auto first = Connect();
    Migrate(*first);
    Prepare(*first);
    idle_.push_back(std::move(first));
    // The length of idle_ sets the pool size: a size of 4 gives one open connection and three
    // empty slots. Slots are taken from the back and returned there, so calls that do not overlap
    // keep using the same one.
    for (int i = 1; i < size; ++i) idle_.push_back(nullptr);  // connected when first needed
  }

  std::unique_ptr<pqxx::connection> Connect() {
    try {
      return std::make_unique<pqxx::connection>(connection_);
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string("PostgreSQL: ") + e.what());
    }
  }

  static std::optional<CloudAccountRow> Row(const pqxx::result& r) {
    if (r.empty()) return std::nullopt;
    // The column order must match that of both find_account statements.
    return CloudAccountRow{r[0][0].as<std::string>(), r[0][1].as<std::string>(), r[0][2].as<std::string>()};
  }

  // Runs `f` in a transaction on a pooled connection; a connection that broke is replaced
  // by the next user of its slot.
  template <class F>
  auto Use(F&& f) {
    // f must not call another method of this store: it would wait for a second slot while holding
    // the first, and with a pool of one it would wait forever.
    std::unique_ptr<pqxx::connection> c;
    {
      // The lock covers only the taking of a slot, so queries on different connections run side by
      // side. With all slots in use the wait has no time limit.
      std::unique_lock lock(mutex_);
      free_.wait(lock, [&] { return !idle_.empty(); });
      c = std::move(idle_.back());
      idle_.pop_back();
    }
    // Gives the slot back on every way out, exceptions included. It holds c by reference, so a
    // replaced or reset connection is what goes back. Even a null pointer must be returned, or the
    // pool would shrink for good.
    struct Return {
      PostgresCloudStore& self;
      std::unique_ptr<pqxx::connection>& c;
      ~Return() {
        std::lock_guard lock(self.mutex_);
        self.idle_.push_back(std::move(c));
        self.free_.notify_one();
      }
    } giveBack{*this, c};
    try {
      // Covers slots not used yet and those whose connection has closed. If connecting fails, the
      // slot goes back as it was and the next user tries again.
      if (!c || !c->is_open()) {
        c = Connect();
        Prepare(*c);
      }
      pqxx::work w(*c);
      // The result is kept in a variable, so f cannot return void; methods with nothing to report
      // return the row count instead. An exception from f skips the commit, and the transaction is
      // rolled back as w is destroyed.
      auto result = f(w);
      w.commit();
      return result;
    } catch (const pqxx::broken_connection& e) {
      // broken_connection derives from failure, so its handler has to stand first. The transaction
      // is already destroyed here, as it must be before its connection. The failed call is not
      // repeated; the caller gets the exception.
      c.reset();
      throw std::runtime_error(std::string("PostgreSQL connection lost: ") + e.what());
    } catch (const pqxx::failure& e) {
      // Other database errors leave the connection in its slot for the next call.
      throw std::runtime_error(std::string("PostgreSQL: ") + e.what());
    }
  }

 public:

  int SchemaVersion() override {
    return Use([](pqxx::work& w) { return w.exec_prepared("schema_version")[0][0].as<int>(); });
  }
  std::optional<CloudAccountRow> FindAccount(const std::string& name) override {
    return Use([&](pqxx::work& w) { return Row(w.exec_prepared("find_account", name)); });
  }
  std::optional<CloudAccountRow> FindAccountById(const std::string& objectId) override {
    return Use([&](pqxx::work& w) { return Row(w.exec_prepared("find_account_id", objectId)); });
  }
  bool CreateAccount(const CloudAccountRow& row) override {
    return Use([&](pqxx::work& w) {
      return w.exec_prepared("create_account", row.objectId, row.name, row.passwordHash).affected_rows() == 1;
    });
  }
  void AddSession(const std::string& tokenHash, const std::string& objectId, int64_t createdAt) override {
    Use([&](pqxx::work& w) { return w.exec_prepared("add_session", tokenHash, objectId, createdAt).affected_rows(); });
  }
  std::optional<std::string> SessionOwner(const std::string& tokenHash, int64_t notBefore) override {
    // The return type is spelled out because the two returns, nullopt and a string, would not
    // deduce to one type.
    return Use([&](pqxx::work& w) -> std::optional<std::string> {
      auto r = w.exec_prepared("session_owner", tokenHash, notBefore);
      if (r.empty()) return std::nullopt;
      return r[0][0].as<std::string>();
    });
  }
  void DeleteSession(const std::string& tokenHash) override {
    Use([&](pqxx::work& w) { return w.exec_prepared("delete_session", tokenHash).affected_rows(); });
  }
  void DeleteSessionsBefore(int64_t createdAt) override {
    Use([&](pqxx::work& w) { return w.exec_prepared("delete_old_sessions", createdAt).affected_rows(); });
  }
  int64_t AddSave(const std::string& owner, const GameSaveRecord& r) override {
    return Use([&](pqxx::work& w) {
      // RETURNING id yields one row with one column, the id given to the new save.
      return w.exec_prepared("add_save", owner, r.name, r.summary, r.modifiedAt, r.playedTime, r.progressValue, r.gameFile)[0][0]
          .as<int64_t>();
    });
  }
  std::vector<GameSaveRecord> Saves(const std::string& owner) override {
    return Use([&](pqxx::work& w) {
      std::vector<GameSaveRecord> out;
      for (const auto& row : w.exec_prepared("saves", owner)) {
        // gameFile stays empty in these records; SaveFile fetches it for a single id.
        GameSaveRecord g;
        g.id = row[0].as<int64_t>();
        g.name = row[1].as<std::string>();
        g.summary = row[2].as<std::string>();
        g.modifiedAt = row[3].as<int64_t>();
        g.playedTime = row[4].as<int64_t>();
        g.progressValue = row[5].as<int32_t>();
        out.push_back(std::move(g));
      }
      return out;
    });
  }
  std::optional<std::string> SaveFile(const std::string& owner, int64_t id) override {
    return Use([&](pqxx::work& w) -> std::optional<std::string> {
      auto r = w.exec_prepared("save_file", owner, id);
      if (r.empty()) return std::nullopt;
      return r[0][0].as<std::string>();
    });
  }
  bool DeleteSave(const std::string& owner, int64_t id) override {
    // False when the id does not exist or belongs to another owner.
    return Use([&](pqxx::work& w) { return w.exec_prepared("delete_save", owner, id).affected_rows() > 0; });
  }
  void PutCode(const std::string& code, const std::string& itemId) override {
    Use([&](pqxx::work& w) { return w.exec_prepared("put_code", code, itemId).affected_rows(); });
  }
  std::optional<std::string> FindCode(const std::string& code) override {
    return Use([&](pqxx::work& w) -> std::optional<std::string> {
      auto r = w.exec_prepared("find_code", code);
      if (r.empty()) return std::nullopt;
      return r[0][0].as<std::string>();
    });
  }
  bool DeleteCode(const std::string& code) override {
    return Use([&](pqxx::work& w) { return w.exec_prepared("delete_code", code).affected_rows() > 0; });
  }

 private:
  // Kept for the life of the store, since slots connect and reconnect with it later.
  std::string connection_;
  std::mutex mutex_;
  std::condition_variable free_;
  // Guarded by mutex_. A connection taken out of the list belongs to one thread until it is
  // returned.
  std::vector<std::unique_ptr<pqxx::connection>> idle_;
};

}  // namespace

std::unique_ptr<CloudStore> OpenPostgresCloudStore(const std::string& connection, int connections) {
  return std::make_unique<PostgresCloudStore>(connection, std::max(1, connections));
}

}  // namespace hs
