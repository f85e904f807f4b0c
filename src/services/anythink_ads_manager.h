// The wrapper of the rewarded-video provider: one instance for the whole run (a later
// duplicate destroys itself). It initialises the provider, keeps a video loaded, shows one
// for an advert type, and grants the type's reward one frame after the reward event. The
// provider's events arrive on its own thread and reach this object only through the
// main-thread queue.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "core/game_class.h"
#include "platform/outside/adverts.h"
#include "platform/outside/adverts_settings.h"
#include "services/advert_manager.h"

namespace hs {

class AnyThinkAdsManager : public Cloneable<AnyThinkAdsManager, GameClass> {
 public:
  AnyThinkAdsManager() = default;
  explicit AnyThinkAdsManager(PublisherSettings s) : settings(std::move(s)) {}
  // A copy is configuration only.
  AnyThinkAdsManager(const AnyThinkAdsManager& o) : Cloneable(o), settings(o.settings) {}
  ~AnyThinkAdsManager() override;

  static AnyThinkAdsManager* instance;

  PublisherSettings settings;                  // ids, key and behaviour (never shown or logged)
  std::map<std::string, std::string> jsonmap1;  // custom data of every load
  AdType curType = AdType::Other;               // the type of the video being shown
  bool isReward = false;                        // a reward came for the current video

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Shows a video for `adType` when one is ready; otherwise asks for a new load and drops
  // the request.
  void ShowRewardAd(AdType adType);
  // One advert point, within the daily limit; the points panel's counters are refreshed.
  static void AddDollar();

  // The provider (null before Start); the overlay plays its video.
  RewardedVideoProvider* provider() { return provider_.get(); }
  bool VideoPlaying() const { return provider_ && provider_->Playing(); }
  // The player closes the video before its end: nothing is paid.
  void CloseVideo();
  // Rewards granted since the start (tests and the log read it).
  int32_t RewardsGranted() const { return granted_; }
  // An event handed over from the provider's thread (main thread only).
  void OnEvent(const AdvertEvent& e);

 private:
  void LoadVideo();
  Routine HandleRewardLoop();

  std::unique_ptr<RewardedVideoProvider> provider_;
  bool duplicate_ = false;
  int32_t granted_ = 0;
};

}  // namespace hs
