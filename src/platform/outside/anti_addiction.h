// Our stand-in for the platform's anti-addiction kit: it decides whether the logged-in
// player may play now. It admits everyone (code 500) unless the setting makes it answer
// another code, or fail, for tests. Answers arrive through the main-thread queue.
#pragma once
#include <functional>
#include <string>

#include "platform/engine/main_thread_queue.h"

namespace hs {

class AntiAddictionKit {
 public:
  static constexpr int kAdmitted = 500;        // may play
  static constexpr int kLoggedOut = 1000;      // the kit logged the player out
  static constexpr int kTimeLimit = 1030;      // no play time left today
  static constexpr int kSwitchAccount = 1001;  // the player pressed "switch account"
  static constexpr int kOpenAlert = 1095;      // a notice was shown; play may go on
  static constexpr int kRealName = 9002;       // real-name registration needed

  // `answer`: "500", "1000", "1030", "1095", "9002" or "fail".
  AntiAddictionKit(std::string answer, MainThreadQueue& queue) : answer_(std::move(answer)), queue_(queue) {}

  void Init(std::string gameIdentifier, bool useTimeLimit, bool usePaymentLimit, bool showSwitchAccount,
            std::function<void(int code, std::string message)> onResult, std::function<void(std::string)> onException);
  // Checks the player; the answer comes a frame later.
  void Startup(bool useTapLogin, const std::string& userIdentifier);
  void EnterGame() { inGame_ = true; }
  void Logout() {
    inGame_ = false;
    started_ = false;
  }
  bool inGame() const { return inGame_; }
  bool started() const { return started_; }
  int startups() const { return startups_; }

 private:
  std::string answer_;
  MainThreadQueue& queue_;
  std::function<void(int, std::string)> onResult_;
  std::function<void(std::string)> onException_;
  bool initialised_ = false;
  bool started_ = false;
  bool inGame_ = false;
  int startups_ = 0;
};

}  // namespace hs
