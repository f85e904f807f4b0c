// Rewarded adverts: the periodic video offer with its rating request, the two four-hour
// boosts (damage and gold, both armies), the doubled offline gold and the event token, and
// the engine advert service's older path. With the VIP card every offer pays at once.
// The offer's screen is asked for through the game manager's notices.
#pragma once
#include <cstdint>
#include <string>

#include "core/game_class.h"
#include "services/engine_advert_service.h"

namespace hs {

// The kind of advert being shown by the provider.
enum class AdType : int32_t { Other = 0, Normal = 1, DPSBoost = 2, GoldBoost = 3, DoubleGold = 4, EventToken = 5 };
// The same kinds for the engine's advert service.
enum class AdvertID : int32_t { None = 0, Normal = 1, DPSBoost = 2, GoldBoost = 3, DoubleGold = 4, EventToken = 5 };
const char* AdTypeName(AdType type);

class AdvertManager : public Cloneable<AdvertManager, GameClass> {
 public:
  static constexpr int32_t kBoostSeconds = 14400;       // four hours
  static constexpr float kOfferSeconds = 300;           // between periodic offers
  static constexpr int32_t kOfferGems = 10;
  static constexpr int32_t kRateEvery = 10;             // offers between rating requests

  bool gemReward = false;                   // the offer pays 10 gems instead of gold
  bool rate = false;                        // the offer panel asks for a rating instead
  bool watched = false;                     // the current offer's reward was given
  std::string zoneId = "rewardedVideo";     // the engine advert service's placement
  AdvertID currentAdvertID = AdvertID::None;
  EngineAdvertService service;
  std::string rateLink;                     // the store page for rating (a setting; empty: nothing opens)

  void Start() override;
  // Runs the engine service's video on the game's clock.
  void Update() override;

  // --- Periodic offer (every second from the core routine). ---
  void CheckForVideo();
  bool CanShowVideoPanel() const;
  void ShowVideoPanel();
  void PressAcceptButton();
  void PressCancleButton() { ReturnFromVideo(); }
  void ReturnFromVideo();
  void ReturnFromReward();
  void GiveNormalReward();
  void GiveGemNormalReward();
  void DecideReward();
  double GetGoldForVideo() const;
  bool IsGemReward() const { return gemReward; }

  // --- Rating. ---
  void IncreaseStepToShowRatePanel(int32_t n);
  bool ShouldShowRatePanel() const;
  void ResetRateStep();
  void RateGame();
  void SetToRate(bool flag) { rate = flag; }
  bool RateMode() const { return rate; }

  // --- Boosts. ---
  void WatchVidForDPSBoost();
  void WatchVidForGoldBoost();
  // The boost dialogs' Yes: at once with the VIP card (and one point), else an advert.
  void AcceptDPSBoost();
  void AcceptGoldBoost();
  void GiveDPSBoostReward();
  void GiveGoldBoostReward();
  int32_t GetDPSBoostTime() const;
  void SaveDPSBoostTime(int32_t s);
  int32_t GetGoldBoostTime() const;
  void SaveGoldBoostTime(int32_t s);
  bool GainVideoDPSBoost() const { return GetDPSBoostTime() > 0; }
  bool GainVideoGoldBoost() const { return GetGoldBoostTime() > 0; }
  void UpdateBoosts();
  void AdjustForOfflineTime(double seconds);

  // --- Offline gold and the event token. ---
  void ShowVidForGoldDouble();
  void GiveDoubleReward();
  void ShowVidForEventToken();
  void GiveEventTokenReward();

  // --- The engine advert service (its own video in the same overlay). ---
  bool IsAdReady() const { return service.IsReady(zoneId); }
  // Shows a video for `advertID` when the placement is ready; the result pays (finished)
  // or not (skipped, failed) through ServiceAdsResult.
  void ShowServiceAd(AdvertID advertID);
  void ShowAdPlacement(AdvertID advertID) { ShowServiceAd(advertID); }
  void ShowVidForDPSBoost();
  void ShowVidForGoldBoost() {}
  void ServiceAdsResult(EngineAdvertService::Result result);
  void GiveReward();

  // --- The offer counter ("CurrentTime"). ---
  float GetVideoCurrentTime() const;
  void SetVideoCurrentTime(float t);

 private:
  void Stale();
  // Shows an advert of `type`, or with the VIP card runs `grant` at once and credits a point.
  void WatchOrGrant(int32_t type, void (AdvertManager::*grant)());
};

}  // namespace hs
