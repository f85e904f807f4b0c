/*
 * Sets up the account services: settings, a cloud and a thread for slow calls to it.
 * AccountServices::Open loads the settings, chooses the cloud from them and starts a CloudWorker.
 * A job given to the worker runs on its thread and returns a follow-up, which is posted to the
 * main thread queue. PermissionRequester answers through a posted call as well.
 */
#include "platform/outside/account.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/log.h"

namespace hs {

// Later sources win: defaults, then the file, then the environment. The cloud path is filled in
// last, once it is known that the file gave none.
OutsideSettings OutsideSettings::Load(const std::filesystem::path& dataFolder) {
  OutsideSettings s;
  const auto file = dataFolder / "outside.json";
  std::error_code ec;
  if (!dataFolder.empty() && std::filesystem::exists(file, ec)) {
    try {
      std::ifstream in(file);
      const auto j = nlohmann::json::parse(in);
      auto text = [&](const char* key, std::string& into) {
        // A missing key keeps its default, while a value that is not a string throws and discards
        // the whole file.
        if (j.contains(key)) into = j.at(key).get<std::string>();
      };
      text("clientId", s.clientId);
      text("clientToken", s.clientToken);
      text("cloudUrl", s.cloudUrl);
      text("account", s.account);
      text("password", s.password);
      text("antiAddiction", s.antiAddiction);
      text("permission", s.permission);
      if (j.contains("cloudDb")) s.cloudDb = j.at("cloudDb").get<std::string>();
    } catch (const std::exception& e) {
      Log().warn("outside.json could not be read ({}); using the default outside services", e.what());
      // Drops values read before the failure, so a half-read file is not mixed with defaults.
      s = OutsideSettings{};
    }
  }
  auto env = [](const char* name, std::string& into) {
    if (const char* v = std::getenv(name); v && *v) into = v;
  };
  env("HS_CLOUD_URL", s.cloudUrl);
  env("HS_ACCOUNT", s.account);
  env("HS_ACCOUNT_PASSWORD", s.password);
  // A store kept in memory has its cloud in memory too.
  if (s.cloudDb.empty()) s.cloudDb = dataFolder.empty() ? std::filesystem::path(":memory:") : dataFolder / "cloud.sqlite";
  return s;
}

// The thread may enter Loop before this constructor ends, so the members Loop uses must be
// declared before thread_.
CloudWorker::CloudWorker(MainThreadQueue& queue) : queue_(queue), thread_([this] { Loop(); }) {}

// Waiting jobs are dropped, but a running one is waited for, so this can block as long as that job
// takes.
CloudWorker::~CloudWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

void CloudWorker::Run(std::function<std::function<void()>()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

bool CloudWorker::Idle() const {
  std::lock_guard lock(mutex_);
  // busy_ covers a job already taken off the queue. True means the follow-ups are posted, not that
  // they have run.
  return jobs_.empty() && !busy_;
}

void CloudWorker::Loop() {
  for (;;) {
    std::function<std::function<void()>()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
      if (stop_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      busy_ = true;
    }
    // The job runs without the lock, so Run and Idle need not wait for it. A job that throws has
    // no follow-up, and the thread goes on.
    std::function<void()> then;
    try {
      then = job();
    } catch (const std::exception& e) {
      Log().warn("cloud call failed: {}", e.what());
    }
    {
      std::lock_guard lock(mutex_);
      // Posted under the lock: a destructor waiting for this job sees it posted or dropped.
      if (then && !stop_) queue_.Post(std::move(then));
      busy_ = false;
    }
  }
}

std::shared_ptr<AccountServices> AccountServices::Open(const std::filesystem::path& dataFolder, MainThreadQueue& queue) {
  auto s = std::make_shared<AccountServices>();
  s->settings = OutsideSettings::Load(dataFolder);
  if (!s->settings.cloudUrl.empty()) {
    s->cloud = OpenHttpCloud(s->settings.cloudUrl);
  } else {
    // A failure here is kept in cloudError and Open still returns the services, so callers must
    // allow for a cloud that did not open.
    try {
      s->cloud = OpenEmbeddedCloud(s->settings.cloudDb);
    } catch (const std::exception& e) {
      s->cloudError = e.what();
      Log().error("the embedded cloud could not be opened: {}", e.what());
    }
  }
  s->worker = std::make_shared<CloudWorker>(queue);
  return s;
}

bool PermissionRequester::IsGranted(const std::string&) const { return mode_ == "granted"; }

void PermissionRequester::Request(const std::string& permission, std::function<void(std::string)> granted,
                                  std::function<void(std::string)> denied,
                                  std::function<void(std::string)> deniedAndDontAskAgain) {
  // Modes other than "deny" and "never" grant, even those for which IsGranted is false.
  std::function<void(std::string)> answer = mode_ == "deny"    ? std::move(denied)
                                             : mode_ == "never" ? std::move(deniedAndDontAskAgain)
                                                                : std::move(granted);
  // Posting means the callback does not run inside Request itself.
  queue_.Post([answer = std::move(answer), permission] {
    if (answer) answer(permission);
  });
}

}  // namespace hs
