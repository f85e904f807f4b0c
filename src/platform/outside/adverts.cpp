/*
 * Plays the part of an advert SDK with plain flags on the calling side and one delivery thread.
 * Loading, showing and the player's calls update the flags and pass events to Emit, which queues
 * them for Run to hand to the listener. By default Emit blocks until the listener has returned, so
 * a listener must not call a method that emits: the delivery thread would wait for itself. Init
 * has to succeed before Load can make a video ready.
 */
#include "platform/outside/adverts.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/log.h"

namespace hs {

std::optional<AdvertBehaviour> ParseAdvertBehaviour(const std::string& text) {
  if (text == "ready") return AdvertBehaviour::AlwaysReady;
  if (text == "never") return AdvertBehaviour::NeverReady;
  if (text == "failing") return AdvertBehaviour::Failing;
  return std::nullopt;
}

const char* AdvertEventName(AdvertEvent::Kind kind) {
  using K = AdvertEvent::Kind;
  switch (kind) {
    case K::Load: return "load";
    case K::LoadFail: return "load failure";
    case K::VideoStart: return "video start";
    case K::VideoEnd: return "video end";
    case K::VideoFail: return "video failure";
    case K::Click: return "click";
    case K::Reward: return "reward";
    case K::Close: return "close";
  }
  return "?";
}

// The thread starts in the initialiser list, which works because thread_ is declared last: the
// mutex, conditions and queue that Run uses already exist.
RewardedVideoProvider::RewardedVideoProvider(AdvertBehaviour behaviour, double videoSeconds)
    : behaviour_(behaviour), videoSeconds_(videoSeconds), thread_([this] { Run(); }) {}

RewardedVideoProvider::~RewardedVideoProvider() {
  {
    // The flag changes under the lock so that Run cannot miss it between testing its condition and
    // going to sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

bool RewardedVideoProvider::Init(const std::string& appId, const std::string& appKey) {
  const bool hex = appKey.size() == 32 && std::all_of(appKey.begin(), appKey.end(), [](unsigned char c) {
                     return std::isxdigit(c) != 0;
                   });
  initialised_ = appId.size() == 14 && hex;
  if (!initialised_) Log().warn("adverts: the application id or key has the wrong form; no video will load");
  return initialised_;
}

void RewardedVideoProvider::SetListener(Listener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

void RewardedVideoProvider::Load(const std::string& placementId, const StringMap& customData) {
  customData_ = customData;
  if (initialised_ && behaviour_ != AdvertBehaviour::NeverReady) {
    ready_ = true;
    Emit({AdvertEvent::Kind::Load, placementId, "", "", "{\"network\":\"stand-in\"}"});
  } else {
    ready_ = false;
    // An initialised provider answers 4001 (no fill), one without a valid Init 2001.
    Emit({AdvertEvent::Kind::LoadFail, placementId, initialised_ ? "4001" : "2001",
          initialised_ ? "no fill" : "not initialised", ""});
  }
}

bool RewardedVideoProvider::HasAdReady(const std::string& /*placementId*/) const { return ready_ && !playing_; }

bool RewardedVideoProvider::Show(const std::string& placementId, const StringMap& extra) {
  if (!HasAdReady(placementId)) return false;
  extra_ = extra;
  // One load pays for one showing; the next Show needs another Load.
  ready_ = false;
  if (behaviour_ == AdvertBehaviour::Failing) {
    Emit({AdvertEvent::Kind::VideoFail, placementId, "5001", "the video could not be played", ""});
    // True means the showing was accepted; the failure itself arrives as the event, and playing_
    // stays false, so no reward can follow.
    return true;
  }
  playing_ = true;
  remaining_ = videoSeconds_;
  playingPlacement_ = placementId;
  Emit({AdvertEvent::Kind::VideoStart, placementId, "", "", "{\"network\":\"stand-in\"}"});
  return true;
}

// With 15 seconds and steps of 0.5, the thirtieth call brings remaining_ to 0 and ends the video;
// a step past the end is clamped to 0.
void RewardedVideoProvider::Advance(double dt) {
  if (!playing_) return;
  remaining_ -= dt;
  if (remaining_ > 0) return;
  remaining_ = 0;
  playing_ = false;
  Emit({AdvertEvent::Kind::VideoEnd, playingPlacement_, "", "", ""});
  Emit({AdvertEvent::Kind::Reward, playingPlacement_, "", "", ""});
  Emit({AdvertEvent::Kind::Close, playingPlacement_, "", "", ""});
}

void RewardedVideoProvider::CloseVideo() {
  if (!playing_) return;
  playing_ = false;
  remaining_ = 0;
  Emit({AdvertEvent::Kind::Close, playingPlacement_, "", "", ""});
}

void RewardedVideoProvider::ClickVideo() {
  if (playing_) Emit({AdvertEvent::Kind::Click, playingPlacement_, "", "", ""});
}

void RewardedVideoProvider::Emit(AdvertEvent event) {
  if (debugLog_) Log().debug("adverts: {} ({})", AdvertEventName(event.kind), event.placementId);
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(event));
    ++queued_;
  }
  wake_.notify_one();
  if (waitForDelivery_) WaitDelivered();
}

void RewardedVideoProvider::WaitDelivered() {
  std::unique_lock lock(mutex_);
  // Counters are compared because an empty queue is not enough: Run takes an event out before the
  // listener has handled it.
  delivered_.wait(lock, [this] { return done_ == queued_; });
}

void RewardedVideoProvider::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping with nothing left to deliver
    AdvertEvent event = std::move(queue_.front());
    queue_.pop_front();
    Listener listener = listener_;
    // The listener runs on a copy and without the lock, so it may take its time or replace itself
    // through SetListener.
    lock.unlock();
    if (listener) listener(event);
    lock.lock();
    ++done_;
    delivered_.notify_all();
  }
}

}  // namespace hs
