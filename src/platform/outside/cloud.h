// The cloud behind the store account: accounts with sessions, the players' cloud copies of
// their save, and the gift-code objects of the class "cdkay". One interface, three sizes:
// an SQLite file in the data folder (the default, no setup), the `hearts-skulls-cloud`
// server over HTTP, and that server on PostgreSQL for several server processes.
//
//   CloudService   what the game calls (blocking; the game runs it on a worker thread)
//   CloudCore      the rules over a CloudStore: logins, tokens kept as hashes, size bounds
//   CloudStore     the records: SQLite here, PostgreSQL in the server
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace hs {

// The largest preference file the cloud takes or the game restores.
inline constexpr size_t kMaxCloudFileBytes = 1 << 20;
// Text fields of a record (name, summary) are cut to this many bytes.
inline constexpr size_t kMaxCloudFieldBytes = 256;

// The answer of one cloud operation: a value, or the reason it failed.
template <class T>
struct CloudResult {
  std::optional<T> value;
  std::string error;  // empty when value is set
  bool ok() const { return value.has_value(); }
  static CloudResult Fail(std::string why) { return {std::nullopt, std::move(why)}; }
  static CloudResult Ok(T v) { return {std::move(v), {}}; }
};
struct CloudDone {};  // the value of an operation that answers nothing

// A logged-in user. The token proves the session to the cloud; it is never logged.
struct CloudUser {
  std::string objectId;
  std::string token;
};

struct CloudProfile {
  std::string name;
  std::string avatar;  // a picture of the build's art ("ui/icon/hearts")
  std::string openid;  // an id of the player for this game, not the object id
};

// One cloud copy of the save. `gameFile` is empty in listings; the file is fetched by id.
struct GameSaveRecord {
  int64_t id = 0;
  std::string name;
  std::string summary;
  int64_t modifiedAt = 0;   // Unix seconds
  int64_t playedTime = 0;
  int32_t progressValue = 0;
  std::string gameFile;     // the preference file (XML)
};

class CloudService {
 public:
  virtual ~CloudService() = default;
  // Logs in with the store account's name and password; the account is made on first use.
  virtual CloudResult<CloudUser> Login(const std::string& account, const std::string& password) = 0;
  virtual CloudResult<CloudDone> Logout(const CloudUser& user) = 0;
  virtual CloudResult<CloudProfile> FetchProfile(const CloudUser& user) = 0;
  virtual CloudResult<int64_t> SaveGame(const CloudUser& user, const GameSaveRecord& record) = 0;
  // The user's saves, oldest first, without their files.
  virtual CloudResult<std::vector<GameSaveRecord>> GameSaves(const CloudUser& user) = 0;
  virtual CloudResult<std::string> GameFile(const CloudUser& user, int64_t saveId) = 0;
  virtual CloudResult<CloudDone> DeleteGameSave(const CloudUser& user, int64_t saveId) = 0;
  // Gift codes: the "itemId" of the "cdkay" object named by the code (empty optional when
  // there is none), and its deletion (true when this call removed it).
  virtual CloudResult<std::optional<std::string>> FindCode(const std::string& code) = 0;
  virtual CloudResult<bool> DeleteCode(const std::string& code) = 0;
};

struct CloudAccountRow {
  std::string objectId;
  std::string name;
  std::string passwordHash;  // "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>"
};

// The records. Implementations are safe to call from several threads and throw
// std::runtime_error when the database fails.
class CloudStore {
 public:
  virtual ~CloudStore() = default;
  virtual int SchemaVersion() = 0;
  virtual std::optional<CloudAccountRow> FindAccount(const std::string& name) = 0;
  virtual std::optional<CloudAccountRow> FindAccountById(const std::string& objectId) = 0;
  // False when the name is taken already.
  virtual bool CreateAccount(const CloudAccountRow& row) = 0;
  virtual void AddSession(const std::string& tokenHash, const std::string& objectId, int64_t createdAt) = 0;
  // The owner of a session opened at `notBefore` or later.
  virtual std::optional<std::string> SessionOwner(const std::string& tokenHash, int64_t notBefore) = 0;
  virtual void DeleteSession(const std::string& tokenHash) = 0;
  virtual void DeleteSessionsBefore(int64_t createdAt) = 0;
  virtual int64_t AddSave(const std::string& owner, const GameSaveRecord& record) = 0;
  virtual std::vector<GameSaveRecord> Saves(const std::string& owner) = 0;
  virtual std::optional<std::string> SaveFile(const std::string& owner, int64_t id) = 0;
  virtual bool DeleteSave(const std::string& owner, int64_t id) = 0;
  virtual void PutCode(const std::string& code, const std::string& itemId) = 0;
  virtual std::optional<std::string> FindCode(const std::string& code) = 0;
  virtual bool DeleteCode(const std::string& code) = 0;
};

// The SQLite store (the embedded cloud, and the server without a PostgreSQL connection).
// Creates the file and brings its schema up to date; throws std::runtime_error when the
// file cannot be opened.
std::unique_ptr<CloudStore> OpenSqliteCloudStore(const std::filesystem::path& file);

// The cloud's rules over a store, the same for the embedded cloud and the server.
class CloudCore {
 public:
  explicit CloudCore(std::shared_ptr<CloudStore> store) : store_(std::move(store)) {}
  CloudStore& store() { return *store_; }

  // Checks the password (or sets it on the account's first login) and opens a session.
  CloudResult<CloudUser> Login(const std::string& account, const std::string& password);
  // The object id of the session's user, or empty.
  std::optional<std::string> Authenticate(const std::string& token);
  CloudResult<CloudDone> Logout(const std::string& token);
  CloudResult<CloudProfile> Profile(const std::string& objectId);
  CloudResult<int64_t> SaveGame(const std::string& objectId, GameSaveRecord record);
  CloudResult<std::vector<GameSaveRecord>> GameSaves(const std::string& objectId);
  CloudResult<std::string> GameFile(const std::string& objectId, int64_t saveId);
  CloudResult<CloudDone> DeleteGameSave(const std::string& objectId, int64_t saveId);
  CloudResult<std::optional<std::string>> FindCode(const std::string& code);
  CloudResult<bool> DeleteCode(const std::string& code);

  // Whether the password is required (the server) or may be empty (the embedded cloud).
  bool requirePassword = false;
  int passwordIterations = 20000;
  int64_t sessionSeconds = 30 * 86400;  // a session lasts 30 days; then the player logs in again

 private:
  std::shared_ptr<CloudStore> store_;
};

// The embedded cloud: CloudCore over an SQLite file, called in-process.
std::shared_ptr<CloudService> OpenEmbeddedCloud(const std::filesystem::path& file);
// The `hearts-skulls-cloud` server at `baseUrl` ("http://127.0.0.1:8787").
std::shared_ptr<CloudService> OpenHttpCloud(const std::string& baseUrl);

// Helpers shared with the server.
std::string Sha256Hex(std::string_view data);
std::string RandomHex(size_t bytes);  // from the operating system's random source
std::string HashPassword(const std::string& password, int iterations);
bool CheckPassword(const std::string& password, const std::string& stored);
// A short form of an id for log lines ("3f2a…"): never the id itself.
std::string RedactedId(std::string_view id);

}  // namespace hs
