// Our own rewarded-video provider, in place of an advert-mediation SDK, with the same
// shape: initialise with an application id and key, load a placement with a custom-data
// map, ask whether a video is ready, show it with an extra map, and hear the events load,
// load failure, video start, video end, video failure, click, reward and close.
//
// Its events arrive on the provider's own thread, as an SDK's would: the listener must only
// hand them over (to the main-thread queue). Each call that causes events waits until its
// thread has delivered them, so a run with the same inputs sees them at the same frame.
//
// The "video" is a countdown of `videoSeconds` that the player (the full-screen overlay, or
// a test) advances with Advance() and may close early with CloseVideo(): only a video that
// ran to its end pays a reward.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace hs {

// How the stand-in behaves (a setting, for tests and trying the failure paths).
enum class AdvertBehaviour : int32_t {
  AlwaysReady = 0,  // every load succeeds at once
  NeverReady = 1,   // every load fails: nothing is ever ready
  Failing = 2,      // loads succeed, but every video fails as it starts: no reward
};
// "ready", "never" or "failing"; anything else is none.
std::optional<AdvertBehaviour> ParseAdvertBehaviour(const std::string& text);

struct AdvertEvent {
  enum class Kind : int32_t { Load, LoadFail, VideoStart, VideoEnd, VideoFail, Click, Reward, Close };
  Kind kind = Kind::Load;
  std::string placementId;
  std::string code, message;  // failures only
  std::string info;           // the callback information, as text (for the log only)
};
const char* AdvertEventName(AdvertEvent::Kind kind);

class RewardedVideoProvider {
 public:
  // Called on the provider's thread, one event at a time.
  using Listener = std::function<void(const AdvertEvent&)>;
  using StringMap = std::map<std::string, std::string>;

  explicit RewardedVideoProvider(AdvertBehaviour behaviour = AdvertBehaviour::AlwaysReady, double videoSeconds = 15);
  RewardedVideoProvider(const RewardedVideoProvider&) = delete;
  RewardedVideoProvider& operator=(const RewardedVideoProvider&) = delete;
  // Delivers what is still queued, then ends its thread.
  ~RewardedVideoProvider();

  void SetLogDebug(bool on) { debugLog_ = on; }
  // False (and nothing loads) unless the id is 14 characters and the key 32 hexadecimal digits.
  bool Init(const std::string& appId, const std::string& appKey);
  void SetListener(Listener listener);

  // Asks for a video of `placementId`; answers with Load or LoadFail.
  void Load(const std::string& placementId, const StringMap& customData);
  bool HasAdReady(const std::string& placementId) const;
  // Starts the ready video (VideoStart, or VideoFail when failing); false when none is ready.
  bool Show(const std::string& placementId, const StringMap& extra);

  // --- The player of the video being shown (main thread). ---
  bool Playing() const { return playing_; }
  double Remaining() const { return remaining_; }
  double VideoSeconds() const { return videoSeconds_; }
  // Runs the video on by `dt` seconds; at its end: VideoEnd, Reward, Close.
  void Advance(double dt);
  // The player closes the video before its end: Close only, no reward.
  void CloseVideo();
  // The player taps the video: Click.
  void ClickVideo();

  // When false, calls return at once and events arrive whenever the thread gets to them
  // (as a real SDK's do); tests of the hand-over use it.
  void SetWaitForDelivery(bool wait) { waitForDelivery_ = wait; }
  AdvertBehaviour behaviour() const { return behaviour_; }
  const StringMap& LastCustomData() const { return customData_; }
  const StringMap& LastExtra() const { return extra_; }

 private:
  void Emit(AdvertEvent event);
  void WaitDelivered();
  void Run();

  AdvertBehaviour behaviour_;
  double videoSeconds_;
  bool debugLog_ = false;
  bool initialised_ = false;
  // The loaded video and the one playing: main thread only.
  bool ready_ = false;
  bool playing_ = false;
  double remaining_ = 0;
  std::string playingPlacement_;
  StringMap customData_, extra_;
  bool waitForDelivery_ = true;

  // The delivery thread and what it still has to deliver.
  mutable std::mutex mutex_;
  std::condition_variable wake_, delivered_;
  std::deque<AdvertEvent> queue_;
  uint64_t queued_ = 0, done_ = 0;
  bool stopping_ = false;
  Listener listener_;
  std::thread thread_;
};

}  // namespace hs
