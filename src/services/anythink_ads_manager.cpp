/*
 * Drives one rewarded-video provider from loading to payment. Start creates it and loads a video,
 * ShowRewardAd notes the advert type and plays it, and provider events are posted to the main
 * thread, where OnEvent handles them. A reward event starts HandleRewardLoop, which pays through
 * AdvertManager on the next frame according to curType. isReward guards against paying twice for
 * one video, and so ties the Reward and Close events to that routine.
 */
#include "services/anythink_ads_manager.h"

#include "account/offline_reward.h"
#include "core/game_manager.h"
#include "core/sole_instance.h"
#include "core/save_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace hs {

AnyThinkAdsManager* AnyThinkAdsManager::instance = nullptr;

AnyThinkAdsManager::~AnyThinkAdsManager() {
  // The provider's thread ends first; what it still delivers finds no instance.
  if (instance == this) instance = nullptr;
  provider_.reset();
}

// A duplicate is remembered so that Start gives it no provider; with provider_ null, its Update,
// ShowRewardAd and CloseVideo do nothing.
void AnyThinkAdsManager::Awake() { duplicate_ = !ClaimSoleInstance(instance, *this, SoleScope::Run); }

void AnyThinkAdsManager::OnDestroy() { ReleaseSoleInstance(instance, *this); }

void AnyThinkAdsManager::Start() {
  if (duplicate_) return;
  isReward = false;
  provider_ = std::make_unique<RewardedVideoProvider>(settings.advertBehaviour, settings.videoSeconds);
  provider_->SetLogDebug(true);
  provider_->Init(settings.advertAppId, settings.advertAppKey);
  // Events come on the provider's thread: they are only handed over here.
  MainThreadQueue& queue = engine().queue();
  AnyThinkAdsManager* self = this;
  // The event is copied into the posted task, as the reference may not outlast the callback. The
  // task compares `self` with the instance before using it, so an event that arrives after
  // destruction is dropped without touching the object.
  provider_->SetListener([self, &queue](const AdvertEvent& e) {
    queue.Post([self, e] {
      if (instance == self) self->OnEvent(e);
    });
  });
  // Comes after SetListener, so the events of this first load already have a receiver.
  LoadVideo();
}

void AnyThinkAdsManager::LoadVideo() {
  jsonmap1["UserId"] = "test_user_id";
  jsonmap1["UserExtraData"] = "test_user_extra_data";
  provider_->Load(settings.advertPlacementId, jsonmap1);
}

void AnyThinkAdsManager::Update() {
  // The provider's player runs the video on the game's clock.
  if (provider_ && provider_->Playing()) provider_->Advance(DeltaTime());
}

void AnyThinkAdsManager::ShowRewardAd(AdType adType) {
  if (!provider_) return;
  if (provider_->HasAdReady(settings.advertPlacementId)) {
    // Changed only when a video will be shown. A refused request must not alter the type, because
    // a reward still waiting for its frame reads it in HandleRewardLoop.
    curType = adType;
    Log().info("Developer show video....");
    provider_->Show(settings.advertPlacementId, {{"Scenario", settings.advertScenarioId}});
    if (GameManager* gm = GetGameManager()) gm->notices.MarkStale(Shown::Adverts);
  } else {
    Log().info("adverts: 广告没准备好，重新加载");
    LoadVideo();
  }
}

void AnyThinkAdsManager::CloseVideo() {
  if (provider_) provider_->CloseVideo();
}

void AnyThinkAdsManager::OnEvent(const AdvertEvent& e) {
  using K = AdvertEvent::Kind;
  switch (e.kind) {
    case K::Load: Log().info("Developer callback onAdLoad :{}", e.placementId); break;
    case K::LoadFail:
      Log().info("Developer callback onAdLoadFail :{}--erg.code:{}--msg:{}", e.placementId, e.code, e.message);
      break;
    case K::VideoStart:
      Log().info("Developer onAdVideoStartEvent------->{}", e.info);
      LoadVideo();  // so that one is ready for the next show
      break;
    case K::VideoEnd: Log().info("Developer onAdVideoEndEvent------->{}", e.placementId); break;
    case K::VideoFail:
      Log().info("Developer onAdVideoClosedEvent------->{} {} {}", e.placementId, e.code, e.message);
      // The failed video used up the loaded one.
      LoadVideo();
      break;
    case K::Click: Log().info("Developer callback onAdClick :{}", e.placementId); break;
    case K::Reward:
      Log().info("onReward:获得奖励,curAdType:{}", AdTypeName(curType));
      // A second reward event for the same video pays nothing more.
      if (isReward) break;
      isReward = true;
      // The routine's name is also the key that the Close case tests, so both must stay the same.
      StartRoutine("HandleRewardLoop", HandleRewardLoop());
      break;
    case K::Close:
      Log().info("Developer onAdVideoClosedEvent------->{}", e.placementId);
      // With a payment still waiting for its frame, the flag stays set and the routine clears it,
      // so a repeated reward event cannot start a second payment. With none waiting, the flag is
      // cleared here for the next video.
      if (!IsRoutineRunning("HandleRewardLoop")) isReward = false;
      if (GameManager* gm = GetGameManager()) gm->notices.MarkStale(Shown::Adverts);
      break;
  }
}

// Only Normal asks the limits object first, and pays nothing if it is missing or refuses; the
// other types pay whenever there is an advert manager.
Routine AnyThinkAdsManager::HandleRewardLoop() {
  co_await NextFrame();
  AdvertManager* adverts = GetAdvertManager();
  OffLineReward* limits = OffLineReward::instance;
  if (adverts) {
    switch (curType) {
      case AdType::Normal:
        if (limits && limits->TakeGemReward()) adverts->GiveGemNormalReward();
        break;
      case AdType::DPSBoost: adverts->GiveDPSBoostReward(); break;
      case AdType::GoldBoost: adverts->GiveGoldBoostReward(); break;
      case AdType::DoubleGold: adverts->GiveDoubleReward(); break;
      case AdType::EventToken: adverts->GiveEventTokenReward(); break;
      case AdType::Other: break;
    }
  }
  // Counts handled reward events, including a Normal one that the limits refused.
  ++granted_;
  AddDollar();
  // The video's close came before this frame: the next video may pay again.
  isReward = false;
}

// The total is read before the limit is asked, so the panel gets a correct figure either way: 7
// becomes 8 and is flushed to the save at once, or stays 7 when no point is allowed.
void AnyThinkAdsManager::AddDollar() {
  GameManager* gm = GameManager::gameManager;
  if (!gm || !gm->saveManager) return;
  SaveManager& save = *gm->saveManager;
  int32_t dollar = save.GetSaveData("dollar");
  OffLineReward* limits = OffLineReward::instance;
  if (limits && limits->TakeAdPoint()) {
    ++dollar;
    save.SaveData("dollar", dollar);
    save.Flush();
  }
  if (limits) limits->RefreshUI(dollar);
}

}  // namespace hs
