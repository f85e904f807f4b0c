// The cloud's rules, shared by the embedded cloud and the server: accounts made on first
// login, passwords and session tokens kept only as hashes, bounded records.
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <chrono>
#include <stdexcept>

#include "platform/engine/log.h"
#include "platform/outside/cloud.h"

namespace hs {

namespace {

// Two lower-case digits for each byte, high half first: the byte 0x3f becomes "3f".
std::string Hex(const unsigned char* p, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out(n * 2, '0');
  for (size_t i = 0; i < n; ++i) {
    out[2 * i] = digits[p[i] >> 4];
    out[2 * i + 1] = digits[p[i] & 15];
  }
  return out;
}

// The salt goes in as the bytes of its hex text, not decoded. Changing that, or the 32-byte
// output, would make existing password hashes stop matching.
std::string Pbkdf2(const std::string& password, const std::string& salt, int iterations) {
  unsigned char out[32];
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), iterations,
                        EVP_sha256(), sizeof out, out) != 1)
    throw std::runtime_error("password hash failed");
  return Hex(out, sizeof out);
}

// Constant-time comparison of two texts of equal length.
bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// s[n] is the first byte to be dropped. If it is a UTF-8 continuation byte, the cut moves back to
// the start of that character: with a two-byte character at 255 and 256, n goes from 256 to 255
// and the character is left out whole.
std::string Cut(std::string s) {
  if (s.size() <= kMaxCloudFieldBytes) return s;
  size_t n = kMaxCloudFieldBytes;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;  // keep whole UTF-8 characters
  s.resize(n);
  return s;
}

// Turns exceptions from the store or the crypto helpers into a failed result. The log gets the
// exception's text; the caller gets only the short form, such as "login failed", so database
// details do not reach the player.
template <class T, class F>
CloudResult<T> Guard(const char* what, F&& f) {
  try {
    return f();
  } catch (const std::exception& e) {
    Log().warn("cloud: {} failed: {}", what, e.what());
    return CloudResult<T>::Fail(std::string(what) + " failed");
  }
}

}  // namespace

std::string Sha256Hex(std::string_view data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  if (EVP_Digest(data.data(), data.size(), out, &n, EVP_sha256(), nullptr) != 1) throw std::runtime_error("sha256 failed");
  return Hex(out, n);
}

// The text is twice as long as the count: 32 bytes give 64 digits. It throws rather than return
// weak bytes, so callers that answer with a CloudResult need Guard around it.
std::string RandomHex(size_t bytes) {
  std::string raw(bytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1)
    throw std::runtime_error("no random bytes");
  return Hex(reinterpret_cast<const unsigned char*>(raw.data()), bytes);
}

// The iteration count is stored with each hash, so passwordIterations can change later while older
// accounts still check with their own count.
std::string HashPassword(const std::string& password, int iterations) {
  const std::string salt = RandomHex(16);
  return "pbkdf2-sha256$" + std::to_string(iterations) + "$" + salt + "$" + Pbkdf2(password, salt, iterations);
}

bool CheckPassword(const std::string& password, const std::string& stored) {
  // pbkdf2-sha256$<iterations>$<salt>$<hash>
  const size_t a = stored.find('$'), b = stored.find('$', a + 1), c = stored.find('$', b + 1);
  // A missing separator makes the stored text malformed, which counts as a wrong password and not
  // as an error.
  if (a == std::string::npos || b == std::string::npos || c == std::string::npos) return false;
  if (stored.substr(0, a) != "pbkdf2-sha256") return false;
  int iterations = 0;
  try {
    iterations = std::stoi(stored.substr(a + 1, b - a - 1));
  } catch (...) {
    return false;
  }
  // The count comes from the database: OpenSSL needs at least 1, and the upper bound keeps a
  // damaged row from occupying the thread for a very long time.
  if (iterations < 1 || iterations > 10'000'000) return false;
  return SameText(Pbkdf2(password, stored.substr(b + 1, c - b - 1), iterations), stored.substr(c + 1));
}

// The first 8 hex digits of the hash: enough to match up log lines about one id without showing
// any part of it.
std::string RedactedId(std::string_view id) {
  if (id.empty()) return "-";
  return Sha256Hex(id).substr(0, 8);
}

// The length checks run before any hashing or database work. After them an unknown name creates
// the account with the given password, and a known name must match its stored hash; both paths
// then open a session.
CloudResult<CloudUser> CloudCore::Login(const std::string& account, const std::string& password) {
  if (account.empty() || account.size() > 64) return CloudResult<CloudUser>::Fail("account name must be 1 to 64 bytes");
  if (requirePassword && password.size() < 8) return CloudResult<CloudUser>::Fail("password must have at least 8 bytes");
  if (password.size() > 256) return CloudResult<CloudUser>::Fail("password too long");
  return Guard<CloudUser>("login", [&]() -> CloudResult<CloudUser> {
    auto row = store_->FindAccount(account);
    if (!row) {
      CloudAccountRow fresh{RandomHex(12), account, HashPassword(password, passwordIterations)};
      // CreateAccount answers false when another login took the name after the lookup above. The
      // row that won is then read again and the password checked against it, so losing the race
      // never lets a caller in with a different password.
      if (store_->CreateAccount(fresh)) {
        row = fresh;
      } else {
        row = store_->FindAccount(account);  // made by a concurrent first login
        if (!row) return CloudResult<CloudUser>::Fail("login failed");
        if (!CheckPassword(password, row->passwordHash)) return CloudResult<CloudUser>::Fail("wrong account or password");
      }
    } else if (!CheckPassword(password, row->passwordHash)) {
      return CloudResult<CloudUser>::Fail("wrong account or password");
    }
    // 32 random bytes become a token of 64 digits, the length Authenticate insists on; change the
    // two together.
    CloudUser user{row->objectId, RandomHex(32)};
    const int64_t now = UnixNow();
    // Each login also clears out expired sessions, using the same limit that Authenticate applies:
    // with the default, 30 * 86400 = 2592000 seconds before now.
    store_->DeleteSessionsBefore(now - sessionSeconds);
    // The store receives only the token's hash; the token itself leaves in the returned user and
    // cannot be recovered from the database.
    store_->AddSession(Sha256Hex(user.token), user.objectId, now);
    return CloudResult<CloudUser>::Ok(std::move(user));
  });
}

// Looks the session up by the token's hash, as Login stored it. A wrong length is turned away
// without a query, and a database failure looks to the caller the same as no session; the log line
// tells them apart.
std::optional<std::string> CloudCore::Authenticate(const std::string& token) {
  if (token.size() != 64) return std::nullopt;
  try {
    return store_->SessionOwner(Sha256Hex(token), UnixNow() - sessionSeconds);
  } catch (const std::exception& e) {
    Log().warn("cloud: session lookup failed: {}", e.what());
    return std::nullopt;
  }
}

// The store does not report whether the session existed, so logging out with an unknown token also
// succeeds.
CloudResult<CloudDone> CloudCore::Logout(const std::string& token) {
  return Guard<CloudDone>("logout", [&] {
    store_->DeleteSession(Sha256Hex(token));
    return CloudResult<CloudDone>::Ok({});
  });
}

CloudResult<CloudProfile> CloudCore::Profile(const std::string& objectId) {
  return Guard<CloudProfile>("profile", [&]() -> CloudResult<CloudProfile> {
    auto row = store_->FindAccountById(objectId);
    if (!row) return CloudResult<CloudProfile>::Fail("no such account");
    // The openid is half of a SHA-256 (32 of 64 digits) over the prefixed object id: the same for
    // each call, yet it does not reveal the id. Changing the prefix would give existing players a
    // new openid.
    return CloudResult<CloudProfile>::Ok({row->name, "ui/icon/hearts", Sha256Hex("openid:" + objectId).substr(0, 32)});
  });
}

// A bad file is refused, while an overlong name or summary is merely cut. The record is taken by
// value so that cutting leaves the caller's copy alone.
CloudResult<int64_t> CloudCore::SaveGame(const std::string& objectId, GameSaveRecord record) {
  if (record.gameFile.empty()) return CloudResult<int64_t>::Fail("empty game file");
  // A file of exactly 1048576 bytes (1 << 20) still passes.
  if (record.gameFile.size() > kMaxCloudFileBytes) return CloudResult<int64_t>::Fail("game file too large");
  if (record.gameFile.find('\0') != std::string::npos) return CloudResult<int64_t>::Fail("game file is not text");
  record.name = Cut(std::move(record.name));
  record.summary = Cut(std::move(record.summary));
  return Guard<int64_t>("save", [&] { return CloudResult<int64_t>::Ok(store_->AddSave(objectId, record)); });
}

CloudResult<std::vector<GameSaveRecord>> CloudCore::GameSaves(const std::string& objectId) {
  return Guard<std::vector<GameSaveRecord>>(
      "list saves", [&] { return CloudResult<std::vector<GameSaveRecord>>::Ok(store_->Saves(objectId)); });
}

// The owner goes to the store with the save id, so an id alone is not enough to name a save.
// DeleteGameSave works the same way.
CloudResult<std::string> CloudCore::GameFile(const std::string& objectId, int64_t saveId) {
  return Guard<std::string>("fetch save", [&]() -> CloudResult<std::string> {
    auto file = store_->SaveFile(objectId, saveId);
    if (!file) return CloudResult<std::string>::Fail("no such save");
    return CloudResult<std::string>::Ok(std::move(*file));
  });
}

CloudResult<CloudDone> CloudCore::DeleteGameSave(const std::string& objectId, int64_t saveId) {
  return Guard<CloudDone>("delete save", [&]() -> CloudResult<CloudDone> {
    if (!store_->DeleteSave(objectId, saveId)) return CloudResult<CloudDone>::Fail("no such save");
    return CloudResult<CloudDone>::Ok({});
  });
}

// There are three outcomes: a value, success with an empty optional when there is no such code,
// and failure when the lookup itself broke. A code that is empty or over 64 bytes counts as not
// existing and never reaches the store.
CloudResult<std::optional<std::string>> CloudCore::FindCode(const std::string& code) {
  if (code.empty() || code.size() > 64) return CloudResult<std::optional<std::string>>::Ok(std::nullopt);
  return Guard<std::optional<std::string>>(
      "code lookup", [&] { return CloudResult<std::optional<std::string>>::Ok(store_->FindCode(code)); });
}

CloudResult<bool> CloudCore::DeleteCode(const std::string& code) {
  // The same bounds as FindCode; false means nothing was removed, which is not a failure.
  if (code.empty() || code.size() > 64) return CloudResult<bool>::Ok(false);
  return Guard<bool>("code delete", [&] { return CloudResult<bool>::Ok(store_->DeleteCode(code)); });
}

namespace {

// The embedded cloud: the rules called in-process on the local SQLite file.
class EmbeddedCloud final : public CloudService {
 public:
  // The core keeps its default settings here, so requirePassword is false and an empty password is
  // accepted for the local file.
  explicit EmbeddedCloud(std::shared_ptr<CloudStore> store) : core_(std::move(store)) {}

  CloudResult<CloudUser> Login(const std::string& account, const std::string& password) override {
    return core_.Login(account, password);
  }
  CloudResult<CloudDone> Logout(const CloudUser& user) override { return core_.Logout(user.token); }
  // The pattern for the calls about one user: the token is checked first, and the object id then
  // comes from the session found. The objectId inside the CloudUser is not relied on, so a stale
  // or altered one has no effect.
  CloudResult<CloudProfile> FetchProfile(const CloudUser& user) override {
    auto id = core_.Authenticate(user.token);
    if (!id) return CloudResult<CloudProfile>::Fail("not logged in");
    return core_.Profile(*id);
  }
  CloudResult<int64_t> SaveGame(const CloudUser& user, const GameSaveRecord& record) override {
    auto id = core_.Authenticate(user.token);
    if (!id) return CloudResult<int64_t>::Fail("not logged in");
    // The core receives its own copy of the record, which it may shorten.
    return core_.SaveGame(*id, record);
  }
  CloudResult<std::vector<GameSaveRecord>> GameSaves(const CloudUser& user) override {
    auto id = core_.Authenticate(user.token);
    if (!id) return CloudResult<std::vector<GameSaveRecord>>::Fail("not logged in");
    return core_.GameSaves(*id);
  }
  CloudResult<std::string> GameFile(const CloudUser& user, int64_t saveId) override {
    auto id = core_.Authenticate(user.token);
    if (!id) return CloudResult<std::string>::Fail("not logged in");
    return core_.GameFile(*id, saveId);
  }
  CloudResult<CloudDone> DeleteGameSave(const CloudUser& user, int64_t saveId) override {
    auto id = core_.Authenticate(user.token);
    if (!id) return CloudResult<CloudDone>::Fail("not logged in");
    return core_.DeleteGameSave(*id, saveId);
  }
  CloudResult<std::optional<std::string>> FindCode(const std::string& code) override { return core_.FindCode(code); }
  CloudResult<bool> DeleteCode(const std::string& code) override { return core_.DeleteCode(code); }

 private:
  CloudCore core_;
};

}  // namespace

// An exception from opening the file passes through to the caller, since no Guard surrounds it; a
// returned service always has an open store.
std::shared_ptr<CloudService> OpenEmbeddedCloud(const std::filesystem::path& file) {
  return std::make_shared<EmbeddedCloud>(std::shared_ptr<CloudStore>(OpenSqliteCloudStore(file)));
}

}  // namespace hs
