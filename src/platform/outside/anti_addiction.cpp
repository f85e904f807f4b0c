/*
 * Turns the configured answer into a callback posted to the main-thread queue; Init must come
 * first, or Startup does nothing and no answer follows.
 */
#include "platform/outside/anti_addiction.h"

#include <charconv>

namespace hs {

void AntiAddictionKit::Init(std::string, bool, bool, bool, std::function<void(int, std::string)> onResult,
                            std::function<void(std::string)> onException) {
  onResult_ = std::move(onResult);
  onException_ = std::move(onException);
  initialised_ = true;
}

void AntiAddictionKit::Startup(bool, const std::string& userIdentifier) {
  if (!initialised_) return;
  ++startups_;
  started_ = true;
  int code = 0;
  const auto [end, ec] = std::from_chars(answer_.data(), answer_.data() + answer_.size(), code);
  // The whole text must be a number: "500" gives code 500, while "fail" or "500x" takes the
  // exception path, as does an empty user.
  const bool fail = userIdentifier.empty() || ec != std::errc() || end != answer_.data() + answer_.size();
  if (fail) {
    queue_.Post([cb = onException_] {
      if (cb) cb("anti-addiction service unreachable");
    });
    return;
  }
  queue_.Post([cb = onResult_, code] {
    if (cb) cb(code, {});
  });
}

}  // namespace hs
