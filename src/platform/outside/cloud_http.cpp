// The cloud over HTTP: the client of `hearts-skulls-cloud`. The session token travels in
// the Authorization header and is never logged; each call has bounded timeouts, so a
// server that went away ends the operation with an error instead of a hang.
#include <httplib.h>

#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/outside/cloud.h"
#include "platform/outside/json_integer.h"

namespace hs {

namespace {

using nlohmann::json;

// Every public call follows one path: it builds a path and body, hands them to Call, and on
// success gives the reply text to Parse or returns it as it is. Call serialises all requests on
// one mutex, so the object can be shared between threads, and a slow request holds up the others.
class HttpCloud final : public CloudService {
 public:
  explicit HttpCloud(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {}

  // No user is passed, so the request carries no Authorization header. The token in the reply is
  // the one later calls send back through their CloudUser.
  CloudResult<CloudUser> Login(const std::string& account, const std::string& password) override {
    auto r = Call("POST", "/v1/login", nullptr, json{{"account", account}, {"password", password}}.dump());
    if (!r.ok()) return CloudResult<CloudUser>::Fail(r.error);
    return Parse<CloudUser>(*r.value, [](const json& j) {
      return CloudUser{j.at("objectId").get<std::string>(), j.at("token").get<std::string>()};
    });
  }
  // A 200 is all that counts here and the reply body is not read. This POST is not repeated by
  // Call, so a dropped connection comes back as a failure.
  CloudResult<CloudDone> Logout(const CloudUser& user) override {
    auto r = Call("POST", "/v1/logout", &user, "{}");
    if (!r.ok()) return CloudResult<CloudDone>::Fail(r.error);
    return CloudResult<CloudDone>::Ok({});
  }
  // at() throws on a missing member and get() on a wrong type, so a profile without an avatar is a
  // failure and not a half-filled record.
  CloudResult<CloudProfile> FetchProfile(const CloudUser& user) override {
    auto r = Call("GET", "/v1/profile", &user, {});
    if (!r.ok()) return CloudResult<CloudProfile>::Fail(r.error);
    return Parse<CloudProfile>(*r.value, [](const json& j) {
      return CloudProfile{j.at("name").get<std::string>(), j.at("avatar").get<std::string>(),
                          j.at("openid").get<std::string>()};
    });
  }
  // The result is the id the server gave the save. Call does not send this POST twice: the first
  // one may have been stored although its answer was lost, and a repeat could store the save
  // again.
  CloudResult<int64_t> SaveGame(const CloudUser& user, const GameSaveRecord& s) override {
    const json body{{"name", s.name},          {"summary", s.summary},
                    {"modifiedAt", s.modifiedAt}, {"playedTime", s.playedTime},
                    {"progressValue", s.progressValue}, {"gameFile", s.gameFile}};
    std::string text;
    try {
      // dump() throws on a string that is not valid UTF-8. Catching it here ends the call before
      // anything is sent.
      text = body.dump();
    } catch (const std::exception&) {
      return CloudResult<int64_t>::Fail("game file is not UTF-8");
    }
    auto r = Call("POST", "/v1/saves", &user, text);
    if (!r.ok()) return CloudResult<int64_t>::Fail(r.error);
    return Parse<int64_t>(*r.value, [](const json& j) { return JsonInteger<int64_t>(j.at("id"), "id"); });
  }
  // The listing does not fill gameFile; the contents of one save are fetched by its id through
  // GameFile.
  CloudResult<std::vector<GameSaveRecord>> GameSaves(const CloudUser& user) override {
    auto r = Call("GET", "/v1/saves", &user, {});
    if (!r.ok()) return CloudResult<std::vector<GameSaveRecord>>::Fail(r.error);
    return Parse<std::vector<GameSaveRecord>>(*r.value, [](const json& j) {
      std::vector<GameSaveRecord> out;
      // One entry with a missing or unfit member throws out of the loop, so the whole list fails
      // and no partial list is returned.
      for (const json& e : j.at("saves")) {
        GameSaveRecord s;
        s.id = JsonInteger<int64_t>(e.at("id"), "id");
        s.name = e.at("name").get<std::string>();
        s.summary = e.at("summary").get<std::string>();
        s.modifiedAt = JsonInteger<int64_t>(e.at("modifiedAt"), "modifiedAt");
        s.playedTime = JsonInteger<int64_t>(e.at("playedTime"), "playedTime");
        // This member is 32 bits wide: 3000000000 would fit the other numbers but makes
        // JsonInteger throw here.
        s.progressValue = JsonInteger<int32_t>(e.at("progressValue"), "progressValue");
        out.push_back(std::move(s));
      }
      return out;
    });
  }
  // The reply body is the file itself, not JSON, so it is returned without going through Parse.
  CloudResult<std::string> GameFile(const CloudUser& user, int64_t saveId) override {
    return Call("GET", "/v1/saves/" + std::to_string(saveId) + "/file", &user, {});
  }
  // Any status but 200 is a failure, 404 included; DeleteCode differs in this.
  CloudResult<CloudDone> DeleteGameSave(const CloudUser& user, int64_t saveId) override {
    auto r = Call("DELETE", "/v1/saves/" + std::to_string(saveId), &user, {});
    if (!r.ok()) return CloudResult<CloudDone>::Fail(r.error);
    return CloudResult<CloudDone>::Ok({});
  }
  // Three outcomes: an item id, an empty optional when there is no such code, and a failure when
  // the cloud could not tell.
  CloudResult<std::optional<std::string>> FindCode(const std::string& code) override {
    if (!CodeIsSafe(code)) return CloudResult<std::optional<std::string>>::Ok(std::nullopt);
    int status = 0;
    auto r = Call("GET", "/v1/classes/cdkay/" + code, nullptr, {}, &status);
    // This must come before the ok() check, because Call reports every status other than 200 as a
    // failure. Without a reply, status stays 0 and the failure below applies.
    if (status == 404) return CloudResult<std::optional<std::string>>::Ok(std::nullopt);
    if (!r.ok()) return CloudResult<std::optional<std::string>>::Fail(r.error);
    return Parse<std::optional<std::string>>(
        *r.value, [](const json& j) { return std::optional<std::string>(j.at("itemId").get<std::string>()); });
  }
  // True means the server confirmed the deletion, false that it has no such code; other statuses
  // and lost connections are failures.
  CloudResult<bool> DeleteCode(const std::string& code) override {
    if (!CodeIsSafe(code)) return CloudResult<bool>::Ok(false);
    int status = 0;
    auto r = Call("DELETE", "/v1/classes/cdkay/" + code, nullptr, {}, &status);
    if (status == 404) return CloudResult<bool>::Ok(false);
    if (!r.ok()) return CloudResult<bool>::Fail(r.error);
    return CloudResult<bool>::Ok(true);
  }

 private:
  // A code goes into the path: letters, digits, '-' and '_' only.
  static bool CodeIsSafe(const std::string& code) {
    // An empty code would leave the path ending at the class itself instead of naming one entry.
    if (code.empty() || code.size() > 64) return false;
    // std::isalnum is undefined for negative values, which a plain char can hold for bytes above
    // 127, hence the cast.
    for (char c : code)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
  }

  // The reader runs inside the try, so malformed JSON, missing members, wrong types and
  // JsonInteger's range errors all end as the same failure. Readers can therefore use at() without
  // checks of their own.
  template <class T, class F>
  static CloudResult<T> Parse(const std::string& body, F&& read) {
    try {
      return CloudResult<T>::Ok(read(json::parse(body)));
    } catch (const std::exception&) {
      return CloudResult<T>::Fail("the cloud's answer could not be read");
    }
  }

  // Sends one request and turns the outcome into text or an error message. A null user means no
  // Authorization header. statusOut is written only when a reply arrived, so callers set it to 0
  // first.
  CloudResult<std::string> Call(const char* method, const std::string& path, const CloudUser* user,
                                const std::string& body, int* statusOut = nullptr) {
    // Held through both attempts, since Send may replace client_ while it works.
    std::lock_guard lock(mutex_);
    httplib::Headers headers;
    if (user) headers.emplace("Authorization", "Bearer " + user->token);
    // As a std::string, the comparisons below compare text and not pointers.
    const std::string m = method;
    // A kept-alive connection the server has just closed fails at once: requests that can
    // be repeated safely (reads, deletes, a login) are sent once more on a new one.
    const bool repeatable = m != "POST" || path == "/v1/login";
    httplib::Result res = Send(m, path, headers, body);
    // The failed Send has already dropped the client, so this attempt opens a new connection.
    if (!res && repeatable) res = Send(m, path, headers, body);
    if (!res) {
      const std::string why = "cloud unreachable (" + httplib::to_string(res.error()) + ")";
      return CloudResult<std::string>::Fail(why);
    }
    if (statusOut) *statusOut = res->status;
    if (res->status != 200) {
      std::string why = "cloud answered " + std::to_string(res->status);
      try {
        // A 409 with the body {"error":"taken"} gives "cloud answered 409: taken". If the body is
        // not such JSON, the exception leaves the text with the status alone.
        why += ": " + json::parse(res->body).at("error").get<std::string>();
      } catch (const std::exception&) {
      }
      return CloudResult<std::string>::Fail(why);
    }
    return CloudResult<std::string>::Ok(std::move(res->body));
  }

  // The caller must hold mutex_. The client is made on first use and again after a failed request.
  httplib::Result Send(const std::string& m, const std::string& path, const httplib::Headers& headers,
                       const std::string& body) {
    if (!client_) {
      client_ = std::make_unique<httplib::Client>(baseUrl_);
      client_->set_keep_alive(true);
      // The arguments are seconds and microseconds; the limits apply to each attempt separately.
      client_->set_connection_timeout(3, 0);
      client_->set_read_timeout(10, 0);
      client_->set_write_timeout(10, 0);
    }
    // Anything other than GET and DELETE goes out as a POST, and only a POST uses the body.
    httplib::Result res = m == "GET"      ? client_->Get(path, headers)
                          : m == "DELETE" ? client_->Delete(path, headers)
                                          : client_->Post(path, headers, body, "application/json");
    if (!res) client_.reset();  // a fresh connection next time
    return res;
  }

  // Kept because the client is built again after each connection failure.
  std::string baseUrl_;
  std::mutex mutex_;
  std::unique_ptr<httplib::Client> client_;  // one kept-alive connection
};

}  // namespace

// Opens no connection yet: an unreachable server shows up in the first call, not here.
std::shared_ptr<CloudService> OpenHttpCloud(const std::string& baseUrl) { return std::make_shared<HttpCloud>(baseUrl); }

}  // namespace hs
