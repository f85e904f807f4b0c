/*
 * Pays gems, gold, timed boosts and event tokens for watched videos, or at once for VIP players. A
 * saved counter leads from CheckForVideo to the offer panel, and ReturnFromVideo or
 * ReturnFromReward sets it back to 0. Dialog answers go through WatchOrGrant, which either runs
 * the grant directly or passes the advert type to AnyThinkAdsManager, whose reward routine later
 * calls back into the Give methods here. The engine advert service is a second route, paying
 * through ServiceAdsResult and GiveReward. Counter, rating step and boost times live in the save,
 * while the flags of the current offer live in the object.
 */
#include "services/advert_manager.h"

#include <cmath>
#include <cstdlib>

#include "account/offline_reward.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "journey/level_manager.h"
#include "progression/quest_manager.h"
#include "progression/weekly_event.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/net/web_link.h"
#include "services/anythink_ads_manager.h"

namespace hs {

const char* AdTypeName(AdType type) {
  switch (type) {
    case AdType::Other: return "Other";
    case AdType::Normal: return "Normal";
    case AdType::DPSBoost: return "DPSBoost";
    case AdType::GoldBoost: return "GoldBoost";
    case AdType::DoubleGold: return "DoubleGold";
    case AdType::EventToken: return "EventToken";
  }
  // Reached by a number outside the list, which is possible because WatchOrGrant casts a plain
  // int32_t to AdType.
  return "Other";
}

void AdvertManager::Start() {
  // A start-up counter close to an offer is lowered, so that no offer greets the player.
  if (GetVideoCurrentTime() > 200) SetVideoCurrentTime(200);
  service.Initialize(zoneId, engine().queue());
}

void AdvertManager::Update() {
  if (service.Playing()) service.Advance(DeltaTime());
}

void AdvertManager::Stale() {
  if (GameManager* gm = GetGameManager()) gm->notices.MarkStale(Shown::Adverts);
}

// The counter lives in the save, so progress toward the next offer carries over between runs;
// Start only caps it, leaving 100 more counts at least.
float AdvertManager::GetVideoCurrentTime() const { return GetSaveManager()->GetSaveDataFloat("CurrentTime"); }
void AdvertManager::SetVideoCurrentTime(float t) { GetSaveManager()->SaveDataFloat("CurrentTime", t); }

// --- Periodic offer ------------------------------------------------------------------

void AdvertManager::CheckForVideo() {
  // One call adds 1, so the counter is in seconds only while the caller runs once a second. A
  // stored 298 becomes 299 and returns; the next call reaches 300 and tries to make an offer.
  const float t = GetVideoCurrentTime() + 1;
  SetVideoCurrentTime(t);
  if (t < kOfferSeconds) return;
  if (!CanShowVideoPanel() || !IsAdReady()) {
    SetVideoCurrentTime(kOfferSeconds - 2);  // asks again two seconds later
    return;
  }
  // Counted only once an offer can really be shown, so postponed attempts do not bring the rating
  // request nearer. The tenth counted offer becomes the request if this version has not been
  // rated.
  IncreaseStepToShowRatePanel(1);
  if (ShouldShowRatePanel()) {
    rate = true;
    ResetRateStep();
    ShowVideoPanel();
    return;
  }
  rate = false;
  // Drawn once per offer and kept in gemReward, so the panel and the later payment refer to the
  // same prize.
  DecideReward();
  GameManager* gm = GetGameManager();
  if (gm->AdvertsRemoved()) {
    watched = true;
    ShowVideoPanel();
    // Pays the prize just drawn and, through ReturnFromReward, sets the counter back to 0 without
    // waiting for the player.
    GiveNormalReward();
  } else {
    watched = false;
    ShowVideoPanel();
  }
}

// The offer needs the HUD, the main location, and no boss fight, swap or journey in progress. A
// missing level manager counts as not travelling, but a missing game manager blocks the offer.
bool AdvertManager::CanShowVideoPanel() const {
  GameManager* gm = GetGameManager();
  if (!gm || !gm->notices.hudShown) return false;
  if (!IsMainLocation() || gm->IsInBossMode() || gm->IsSwapping()) return false;
  const LevelManager* level = GetLevelManager();
  return !(level && level->IsTravelling());
}

// The callers set rate, gemReward and watched first, because the panel requested here is described
// by them.
void AdvertManager::ShowVideoPanel() {
  Stale();
  GetGameManager()->notices.RequestScreen(ScreenRequest::VideoOffer);
}

void AdvertManager::DecideReward() { gemReward = random().Range(0, 6) == 0; }

// Worked out anew at each call, so it follows the current gold per enemy: a base of 12 gives 600.
double AdvertManager::GetGoldForVideo() const { return GetGameManager()->CalculateBaseGoldPerEnemy() * 50; }

// Without VIP nothing is paid here: the provider gets the Normal type and the reward follows its
// event. With VIP the limits object must agree before the prize is given, while the advert point
// is asked for either way.
void AdvertManager::PressAcceptButton() {
  if (!OffLineReward::VipActive()) {
    if (AnyThinkAdsManager* ads = AnyThinkAdsManager::instance) ads->ShowRewardAd(AdType::Normal);
    return;
  }
  OffLineReward* limits = OffLineReward::instance;
  if (limits && limits->TakeGemReward()) GiveNormalReward();
  AnyThinkAdsManager::AddDollar();
}

// Also the common exit of the boost, double gold, token and rating paths, so each of these
// restarts the full 300-second wait for the periodic offer.
void AdvertManager::ReturnFromVideo() {
  SetVideoCurrentTime(0);
  watched = false;
  Stale();
  // Back to the game: the perk offer again when the army stands before a tower, or the quest
  // giver's question when it stands there with its quest given (a video may have played over
  // either), else the main screen.
  const EntityManager* em = GetEntityManager();
  const EnemyEntity* first = em ? em->GetFirstActiveEnemy() : nullptr;
  // Being true implies that first is not null, which is what allows the tests below to dereference
  // it after checking road.
  const bool road = IsMainLocation() && first && !first->IsDead();
  const QuestManager* quests = GetQuestManager();
  Notices& notices = GetGameManager()->notices;
  if (road && first->enemyID == EnemyID::QuestGiver && quests && quests->IsQuestActive())
    notices.ShowNotification(NotificationType::Quest);
  else
    notices.RequestScreen(road && first->IsTower() ? ScreenRequest::PerkOffer : ScreenRequest::MainScreen);
}

// Leaves watched set and requests no screen, so the panel can show the paid state; ReturnFromVideo
// clears the flag when the player leaves it.
void AdvertManager::ReturnFromReward() {
  watched = true;
  SetVideoCurrentTime(0);
  Stale();
}

void AdvertManager::GiveNormalReward() {
  GameManager* gm = GetGameManager();
  if (gemReward) gm->AddGems(kOfferGems);
  else gm->AddGold(GetGoldForVideo());
  ReturnFromReward();
}

// The payment for a Normal video of the provider: a fixed number of gems, without consulting
// gemReward.
void AdvertManager::GiveGemNormalReward() {
  GetGameManager()->AddGems(kOfferGems);
  ReturnFromReward();
}

// --- Rating --------------------------------------------------------------------------

void AdvertManager::IncreaseStepToShowRatePanel(int32_t n) {
  SaveManager* save = GetSaveManager();
  save->SaveData("RateStep", save->GetSaveData("RateStep") + n);
}

// Once the current version is stored as rated, the step may grow past 10 without effect. After a
// version change the stored text differs, and the next offer can ask again.
bool AdvertManager::ShouldShowRatePanel() const {
  const SaveManager* save = GetSaveManager();
  return save->GetSaveData("RateStep") >= kRateEvery &&
         save->GetSaveDataString("VersionNumberRate") != GetGameManager()->versionNumber;
}

void AdvertManager::ResetRateStep() { GetSaveManager()->SaveData("RateStep", 0); }

void AdvertManager::RateGame() {
  OpenWebLink(rateLink);
  // Only this path records the version. A player who cancels is asked again after ten more offers,
  // since the step was reset when the request appeared.
  GetSaveManager()->SaveDataString("VersionNumberRate", GetGameManager()->versionNumber);
  ReturnFromVideo();
}

// --- Boosts --------------------------------------------------------------------------

void AdvertManager::WatchVidForDPSBoost() { GetGameManager()->notices.ShowNotification(NotificationType::DPSBoost); }
// Only raises the question, as its DPS counterpart does; the advert or the boost itself starts in
// AcceptGoldBoost.
void AdvertManager::WatchVidForGoldBoost() { GetGameManager()->notices.ShowNotification(NotificationType::GoldBoost); }

// `grant` runs only on the VIP path. Otherwise just `type` travels on, and
// AnyThinkAdsManager::HandleRewardLoop picks the Give method by it, so a new pair must match a
// case in that switch or the two paths would pay differently.
void AdvertManager::WatchOrGrant(int32_t type, void (AdvertManager::*grant)()) {
  if (OffLineReward::VipActive()) {
    (this->*grant)();
    AnyThinkAdsManager::AddDollar();
    return;
  }
  if (AnyThinkAdsManager* ads = AnyThinkAdsManager::instance) ads->ShowRewardAd(static_cast<AdType>(type));
  else Log().warn("adverts: no advert provider in this run; nothing is shown");
}

void AdvertManager::AcceptDPSBoost() {
  WatchOrGrant(static_cast<int32_t>(AdType::DPSBoost), &AdvertManager::GiveDPSBoostReward);
}
void AdvertManager::AcceptGoldBoost() {
  WatchOrGrant(static_cast<int32_t>(AdType::GoldBoost), &AdvertManager::GiveGoldBoostReward);
}

void AdvertManager::GiveDPSBoostReward() {
  // Sets the time and does not add to it: with 5000 seconds left, a new boost brings it to 14400,
  // not 19400.
  SaveDPSBoostTime(kBoostSeconds);
  ReturnFromVideo();
}

void AdvertManager::GiveGoldBoostReward() {
  SaveGoldBoostTime(kBoostSeconds);
  ReturnFromVideo();
}

int32_t AdvertManager::GetDPSBoostTime() const { return GetSaveManager()->GetSaveData("DPSTime"); }
// A boost's time that moves on while the boost runs changes only the shown time; one that
// starts or ends changes the boost itself (the button takes presses again, and the DPS
// boost's heroes show their damage without it).
void AdvertManager::SaveDPSBoostTime(int32_t s) {
  // Read before the write, since the comparison below needs the old state. Going from 14400 to
  // 14399 refreshes only the time, while 1 to 0 or 0 to 14400 also refreshes the adverts and
  // heroes.
  const bool wasOn = GetDPSBoostTime() > 0;
  GetSaveManager()->SaveData("DPSTime", s);
  Notices& notices = GetGameManager()->notices;
  notices.MarkStale(Shown::BoostTime);
  if (wasOn != (s > 0)) notices.MarkStale({Shown::Adverts, Shown::Heroes});
}
int32_t AdvertManager::GetGoldBoostTime() const { return GetSaveManager()->GetSaveData("GoldTime"); }
void AdvertManager::SaveGoldBoostTime(int32_t s) {
  const bool wasOn = GetGoldBoostTime() > 0;
  GetSaveManager()->SaveData("GoldTime", s);
  Notices& notices = GetGameManager()->notices;
  notices.MarkStale(Shown::BoostTime);
  if (wasOn != (s > 0)) notices.MarkStale(Shown::Adverts);
}

// Takes one second off per call. The tests for more than 0 stop an expired boost from being
// counted down and marked stale again.
void AdvertManager::UpdateBoosts() {
  // Gold first; every change moves the shown boost state on (the HUD rewrites the time, or
  // makes the button pressable again once the boost is over).
  if (GetGoldBoostTime() > 0) SaveGoldBoostTime(GetGoldBoostTime() - 1);
  if (GetDPSBoostTime() > 0) SaveDPSBoostTime(GetDPSBoostTime() - 1);
}

void AdvertManager::AdjustForOfflineTime(double seconds) {
  // NaN or infinity has no integer value, so the cast below must not see it.
  if (!std::isfinite(seconds)) return;
  // The sign is dropped, so a clock that moved backwards also uses up boost time; so is the
  // fraction: -90.7 counts as 90 seconds.
  const auto away = static_cast<int64_t>(std::fabs(seconds));
  // Subtracts in 64 bits and clamps, so a very long absence cannot wrap round to a positive time.
  // 3600 left and 5000 away give -1400, which counts as off because the boost tests ask for more
  // than 0.
  auto lower = [&](int32_t t) { return static_cast<int32_t>(std::max<int64_t>(INT32_MIN, t - away)); };
  if (GetGoldBoostTime() > 0) SaveGoldBoostTime(lower(GetGoldBoostTime()));
  if (GetDPSBoostTime() > 0) SaveDPSBoostTime(lower(GetDPSBoostTime()));
}

// --- Offline gold and the event token --------------------------------------------------

void AdvertManager::ShowVidForGoldDouble() {
  WatchOrGrant(static_cast<int32_t>(AdType::DoubleGold), &AdvertManager::GiveDoubleReward);
}

void AdvertManager::GiveDoubleReward() {
  GameManager* gm = GetGameManager();
  // Adds the remembered amount one time; the total is double only because the first payment is
  // made elsewhere.
  gm->AddGold(gm->lastOfflineGoldAmount);
  ReturnFromVideo();
  // Comes after ReturnFromVideo, which makes a screen or notification request of its own.
  gm->notices.ShowNotification(NotificationType::DoubleOfflineGold);
}

void AdvertManager::ShowVidForEventToken() {
  WatchOrGrant(static_cast<int32_t>(AdType::EventToken), &AdvertManager::GiveEventTokenReward);
}

void AdvertManager::GiveEventTokenReward() {
  // Goes through the NoCheck variant, so no action type has to be named for the running event.
  if (WeeklyEventManager* events = GetWeeklyEventManager()) events->IncreaseWeeklyEventNoCheck(1);
  ReturnFromVideo();
  GetGameManager()->notices.ShowNotification(NotificationType::EventTokenAd);
}

// --- The engine advert service -----------------------------------------------------------

void AdvertManager::ShowServiceAd(AdvertID advertID) {
  if (!IsAdReady()) {
    Log().info("advert service: no video is ready for {}", zoneId);
    return;
  }
  // Set before Show, because GiveReward learns from this field alone what the finished video pays.
  currentAdvertID = advertID;
  // The callback keeps a bare `this`, so the manager must still exist when the result is
  // delivered.
  if (service.Show(zoneId, [this](EngineAdvertService::Result result) { ServiceAdsResult(result); })) Stale();
}

void AdvertManager::ShowVidForDPSBoost() {
  if (IsAdReady()) ShowServiceAd(AdvertID::DPSBoost);
}

void AdvertManager::ServiceAdsResult(EngineAdvertService::Result result) {
  if (result == EngineAdvertService::Result::Finished) GiveReward();
  else Log().info("advert service: the video was {}", result == EngineAdvertService::Result::Skipped ? "skipped" : "not shown");
  // Cleared only after GiveReward has read it; a further result would then meet None and pay
  // nothing.
  currentAdvertID = AdvertID::None;
  Stale();
}

void AdvertManager::GiveReward() {
  switch (currentAdvertID) {
    case AdvertID::Normal: GiveNormalReward(); break;
    case AdvertID::DPSBoost: GiveDPSBoostReward(); break;
    case AdvertID::GoldBoost: GiveGoldBoostReward(); break;
    case AdvertID::DoubleGold: GiveDoubleReward(); break;
    case AdvertID::EventToken: GiveEventTokenReward(); break;
    case AdvertID::None: break;
  }
}

}  // namespace hs
