/*
 * Turns HTTP requests into calls on the cloud core and its results into JSON answers. The
 * constructor sets the limits and registers the routes; then Start serves on a thread of its own,
 * or Run on the caller's, and Stop ends either. Handlers run on pool threads and share the core
 * and the atomic request count. A handler works in a fixed order, session first, then body, fields
 * and core call, and leaves at the first step that fails with the answer already written.
 */
#include "cloud/cloud_server.h"

#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/engine/log.h"

namespace hs {

namespace {

using nlohmann::json;

// dump() throws on a string that is not valid UTF-8; inside a handler that ends in the exception
// handler's 500.
void Answer(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}
// Returns void, so a handler can answer and leave in one statement with "return Fail(...)".
void Fail(httplib::Response& res, int status, const std::string& why) { Answer(res, status, json{{"error", why}}); }

// Gives the text after "Bearer ", so "Bearer abc" yields "abc". A missing header, another scheme
// or a prefix with nothing behind it yields an empty string. The prefix is compared case by case,
// so "bearer abc" is empty too.
std::string BearerToken(const httplib::Request& req) {
  const std::string h = req.get_header_value("Authorization");
  constexpr std::string_view prefix = "Bearer ";
  if (h.size() <= prefix.size() || h.compare(0, prefix.size(), prefix) != 0) return {};
  return h.substr(prefix.size());
}

}  // namespace

CloudServer::CloudServer(std::shared_ptr<CloudStore> store, CloudServerOptions options)
    : core_(std::move(store)), options_(std::move(options)), server_(std::make_unique<httplib::Server>()) {
  core_.requirePassword = true;
  // At least one worker, because a pool of none would queue requests and answer none of them. The
  // count is captured by value: the lambda runs later, when listening begins, and the server owns
  // the pool it returns.
  const int threads = std::max(1, options_.threads);
  server_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  // A JSON body holds the file with its quotes escaped: twice its bound, and some room.
  server_->set_payload_max_length(2 * kMaxCloudFileBytes + 64 * 1024);
  server_->set_read_timeout(10, 0);
  server_->set_write_timeout(10, 0);
  // A kept-alive connection holds its worker while it idles, so it is let go after five seconds.
  server_->set_keep_alive_timeout(5);
  server_->set_keep_alive_max_count(1000);
  Routes();
}

// Joining here is required: destroying a std::thread that is still joinable ends the process.
CloudServer::~CloudServer() { Stop(); }

std::string CloudServer::url() const {
  const bool v6 = options_.host.find(':') != std::string::npos;
  return "http://" + (v6 ? "[" + options_.host + "]" : options_.host) + ":" + std::to_string(port_);
}

bool CloudServer::Start() {
  // With port 0 the system picks a free port, which has to be kept in port_ for url() and port().
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port(options_.host);
    if (port_ <= 0) return false;
  } else {
    if (!server_->bind_to_port(options_.host, options_.port)) return false;
    port_ = options_.port;
  }
  // Binding is done before the thread exists, so a failed bind is returned to the caller. The wait
  // below means that a Stop right after Start finds a running server to stop.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

// Binds like Start but then blocks, so Stop has to come from another thread.
bool CloudServer::Run() {
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port(options_.host);
    if (port_ <= 0) return false;
  } else {
    if (!server_->bind_to_port(options_.host, options_.port)) return false;
    port_ = options_.port;
  }
  Log().info("hearts-skulls-cloud: serving on {}", url());
  return server_->listen_after_bind();
}

void CloudServer::Stop() {
  // The order matters: stop() makes the listening call return, and only then can the join finish.
  // A second call does nothing more, which lets the destructor call it again.
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

void CloudServer::Routes() {
  httplib::Server& s = *server_;
  // The signed-in user of a request, or an answered 401.
  auto user = [this](const httplib::Request& req, httplib::Response& res) -> std::optional<std::string> {
    // Routes that need a session are counted here; the others count for themselves, so a request
    // that reaches a handler counts once.
    ++requests_;
    auto id = core_.Authenticate(BearerToken(req));
    if (!id) Fail(res, 401, "not logged in");
    return id;
  };
  // Malformed text and valid JSON of another kind, such as [1, 2], both end in the same 400. As
  // with the lambda above, an empty result means that the answer is already written.
  auto body = [](const httplib::Request& req, httplib::Response& res) -> std::optional<json> {
    try {
      auto j = json::parse(req.body);
      if (j.is_object()) return j;
    } catch (const std::exception&) {
    }
    Fail(res, 400, "the body is not a JSON object");
    return std::nullopt;
  };

  s.Post("/v1/login", [this, body](const httplib::Request& req, httplib::Response& res) {
    ++requests_;
    auto j = body(req, res);
    if (!j) return;
    // On a missing key operator[] inserts null, which is not a string, so absent and mistyped
    // fields both get the 400.
    if (!(*j)["account"].is_string() || !(*j)["password"].is_string()) return Fail(res, 400, "account and password");
    auto r = core_.Login((*j)["account"].get<std::string>(), (*j)["password"].get<std::string>());
    if (!r.ok()) return Fail(res, 403, r.error);
    Answer(res, 200, json{{"objectId", r.value->objectId}, {"token", r.value->token}});
  });
  s.Post("/v1/logout", [this](const httplib::Request& req, httplib::Response& res) {
    ++requests_;
    auto r = core_.Logout(BearerToken(req));
    if (!r.ok()) return Fail(res, 500, r.error);
    Answer(res, 200, json::object());
  });
  s.Get("/v1/profile", [this, user](const httplib::Request& req, httplib::Response& res) {
    auto id = user(req, res);
    if (!id) return;
    auto r = core_.Profile(*id);
    if (!r.ok()) return Fail(res, 404, r.error);
    Answer(res, 200, json{{"name", r.value->name}, {"avatar", r.value->avatar}, {"openid", r.value->openid}});
  });
  s.Post("/v1/saves", [this, user, body](const httplib::Request& req, httplib::Response& res) {
    auto id = user(req, res);
    if (!id) return;
    auto j = body(req, res);
    if (!j) return;
    GameSaveRecord r;
    try {
      // value() falls back only when the key is absent; a present key of the wrong type throws.
      // at() throws on absence too, so gameFile is the one field a client must send.
      r.name = j->value("name", "");
      r.summary = j->value("summary", "");
      r.modifiedAt = j->value("modifiedAt", int64_t{0});
      r.playedTime = j->value("playedTime", int64_t{0});
      r.progressValue = j->value("progressValue", int32_t{0});
      r.gameFile = j->at("gameFile").get<std::string>();
    } catch (const std::exception&) {
      return Fail(res, 400, "a save needs its fields");
    }
    // The payload limit covers the escaped body and leaves room beyond the file's bound, so the
    // decoded file is measured again here.
    if (r.gameFile.size() > kMaxCloudFileBytes) return Fail(res, 413, "game file too large");
    auto saved = core_.SaveGame(*id, std::move(r));
    if (!saved.ok()) return Fail(res, 400, saved.error);
    Answer(res, 200, json{{"id", *saved.value}});
  });
  s.Get("/v1/saves", [this, user](const httplib::Request& req, httplib::Response& res) {
    auto id = user(req, res);
    if (!id) return;
    auto r = core_.GameSaves(*id);
    if (!r.ok()) return Fail(res, 500, r.error);
    // Starts as an array so that a user without saves gets [] and not null.
    json list = json::array();
    for (const auto& g : *r.value)
      list.push_back({{"id", g.id},
                      {"name", g.name},
                      {"summary", g.summary},
                      {"modifiedAt", g.modifiedAt},
                      {"playedTime", g.playedTime},
                      {"progressValue", g.progressValue}});
    Answer(res, 200, json{{"saves", list}});
  });
  // Eighteen digits at most keep the id below the int64 limit of about 9.2e18, so stoll cannot
  // overflow. A longer id matches no route and ends as a 404.
  s.Get(R"(/v1/saves/(\d{1,18})/file)", [this, user](const httplib::Request& req, httplib::Response& res) {
    auto id = user(req, res);
    if (!id) return;
    auto r = core_.GameFile(*id, std::stoll(req.matches[1]));
    if (!r.ok()) return Fail(res, 404, r.error);
    res.status = 200;
    res.set_content(*r.value, "application/xml");
  });
  s.Delete(R"(/v1/saves/(\d{1,18}))", [this, user](const httplib::Request& req, httplib::Response& res) {
    auto id = user(req, res);
    if (!id) return;
    auto r = core_.DeleteGameSave(*id, std::stoll(req.matches[1]));
    if (!r.ok()) return Fail(res, 404, r.error);
    Answer(res, 200, json::object());
  });
  s.Get(R"(/v1/classes/cdkay/([A-Za-z0-9_-]{1,64}))", [this](const httplib::Request& req, httplib::Response& res) {
    ++requests_;
    // The result has two layers: ok() tells whether the lookup worked, and the value inside is
    // empty when there is no such code. Hence 500 for the first and 404 for the second.
    auto r = core_.FindCode(req.matches[1]);
    if (!r.ok()) return Fail(res, 500, r.error);
    if (!*r.value) return Fail(res, 404, "no such object");
    Answer(res, 200, json{{"itemId", **r.value}});
  });
  s.Delete(R"(/v1/classes/cdkay/([A-Za-z0-9_-]{1,64}))", [this](const httplib::Request& req, httplib::Response& res) {
    ++requests_;
    auto r = core_.DeleteCode(req.matches[1]);
    if (!r.ok()) return Fail(res, 500, r.error);
    if (!*r.value) return Fail(res, 404, "no such object");
    Answer(res, 200, json::object());
  });
  s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // This handler also sees the error answers written by Fail, so it fills in only empty bodies.
    // An unknown path, for example, gets {"error":"status 404"}.
    if (res.body.empty()) res.set_content(json{{"error", "status " + std::to_string(res.status)}}.dump(), "application/json");
  });
  // An exception that leaves a handler becomes a fixed text, so its details do not reach the
  // client.
  s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    Fail(res, 500, "internal error");
  });
}

}  // namespace hs
