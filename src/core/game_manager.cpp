/*
 * Carries one run of the game from creation to its repeating upkeep. Awake registers the instance
 * and starts the core routine; Start then runs the named first-frame steps, which load the stored
 * distances, bring up the subsystems and start the other routines. After that the coroutines do
 * the work: once a second the damage figure is refreshed and the distance saved, and at the end of
 * each frame a waiting announcement is tried. Modes that must outlive the application go through
 * the save manager, while plain fields are lost at exit. Changes reach the screen through
 * `notices`, as stale marks and requests.
 */
#include "core/game_manager.h"

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "core/save_manager.h"
#include "journey/level_manager.h"
#include "progression/message_manager.h"
#include "data/content.h"
#include "journey/bonus_manager.h"
#include "progression/achievement_manager.h"
#include "services/game_services.h"
#include "services/advert_manager.h"
#include "services/bundles.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/net/web_link.h"
#include "progression/conversation_manager.h"
#include "progression/item.h"
#include "progression/research.h"
#include "progression/spell_manager.h"
#include "progression/weekly_event.h"
#include "progression/statistics.h"

namespace hs {

GameManager* GameManager::gameManager = nullptr;

// Reads through to the level manager, so there is no second copy to keep in step.
Location* GameManager::ActiveLocation() const { return levelManager ? levelManager->activeLocation : nullptr; }

void GameManager::SetActiveLocation(Location* l) {
  if (levelManager) levelManager->activeLocation = l;
}

// A copy is configuration only: the run state starts afresh.
GameManager::GameManager(const GameManager& o)
    : Cloneable(o),
      buildType(o.buildType),
      versionNumber(o.versionNumber),
      currentSeasonalEvent(o.currentSeasonalEvent),
      killCountTarget(o.killCountTarget),
      privacyPolicyLink(o.privacyPolicyLink),
      facebookLink(o.facebookLink),
      twitterLink(o.twitterLink),
      crossPromotionLink1(o.crossPromotionLink1),
      crossPromotionLink2(o.crossPromotionLink2),
      goldenDevilItem(o.goldenDevilItem) {}

// The identity check matters when two managers exist: destroying one that is not registered leaves
// the pointer to the other intact.
GameManager::~GameManager() {
  if (gameManager == this) gameManager = nullptr;
}

// BuildMainScene calls this while the manager object is still inactive, so `buildType` is settled
// before Awake branches on it. The kill target list is replaced as a whole, including its default
// of 50.
void GameManager::Configure(const BuildSettings& settings) {
  buildType = settings.buildType;
  versionNumber = settings.versionNumber;
  currentSeasonalEvent = settings.currentSeasonalEvent;
  killCountTarget = settings.killCountTarget;
  privacyPolicyLink = settings.privacyPolicyLink;
  facebookLink = settings.facebookLink;
  twitterLink = settings.twitterLink;
  crossPromotionLink1 = settings.crossPromotionLink1;
  crossPromotionLink2 = settings.crossPromotionLink2;
  goldenDevilItem = settings.goldenDevilItem;
}

// Without a save manager the answer is false, which callers treat as the Good side.
bool GameManager::IsInVillainMode() const { return saveManager && saveManager->GetSaveData(villainModeKey_) == 1; }

bool GameManager::IsInBossMode() const { return saveManager->GetSaveData(bossModeKey_) == 1; }

// The flag is stored, unlike `bossFight`, so it survives an exit in the middle of a boss
// encounter. The RecoverBossFight step relies on finding it.
void GameManager::SetBossMode() {
  saveManager->SaveData(bossModeKey_, 1);
  notices.MarkStale({Shown::Boss, Shown::Mode});
}

// The length is read once, at the start of the fight, so a bonus gained later does not extend a
// countdown already running.
void GameManager::SetBossFightMode() {
  bossFight = true;
  bossCountDown = GetBossFightLength();
  if (saveManager) Statistics::CountBossMet(*saveManager);
  notices.MarkStale({Shown::Boss, Shown::Mode});
}

// The cast drops the fraction of the bonus: 7.9 gives 30 + 7 = 37 seconds. With no bonus manager
// the length is 30.
int32_t GameManager::GetBossFightLength() const {
  const double bonus = bonusManager ? bonusManager->GetBonus(BonusID::BonusBossFightLength) : 0.0;
  return 30 + static_cast<int32_t>(bonus);
}

// Clears both the stored and the in-memory flag. `bossCountDown` keeps its last value, so read it
// only while `bossFight` is true.
void GameManager::FinishBossMode() {
  saveManager->SaveData(bossModeKey_, 0);
  bossFight = false;
  notices.MarkStale({Shown::Boss, Shown::Mode});
}

// Creation, before any first frame.
void GameManager::Awake() {
  gameManager = this;
  // A stored CustomID of 0 is taken as a first start. The defaults and the 100 gems sit inside
  // this branch, so a launch that finds a non-zero ID leaves the player's settings and wallet
  // alone.
  if (saveManager->GetSaveData("CustomID") == 0) {
    // A new player.
    saveManager->SaveData("music", 1);
    saveManager->SaveData("sound", 1);
    saveManager->SaveData("CustomID", random().Range(0, 2147483647));
    AddGems(100);
  }
  // The Amazon build skips both the frame rate setting and the sign-in.
  if (buildType != BuildType::amazon) {
    engine().clock().targetFrameRate = 60;
    if (playGameServices) playGameServices->AuthenticateUser();
  }
  StartRoutine("CoreRoutine", CoreRoutine());
}

void GameManager::OnDestroy() {
  if (gameManager == this) gameManager = nullptr;
}

void GameManager::Start() { RunFirstFrame(); }

// The first frame brings the subsystems up in a fixed order. Each step is named in the
// trace so that the order can be checked as subsystems join.
void GameManager::RunFirstFrame() {
  firstFrameTrace_.clear();
  // The name is recorded before the work runs, so if a step fails, the last entry in the trace is
  // the step that was under way.
  auto step = [this](const char* name, auto&& fn) {
    firstFrameTrace_.emplace_back(name);
    fn();
  };

  step("PressLocations", [&] {
    if (!levelManager) return;
    for (LocationID id : {LocationID::EvilMain, LocationID::GoodMain, LocationID::EvilHome, LocationID::GoodHome})
      if (Location* l = levelManager->FindLocationById(id)) l->PressLocation();
  });
  step("SetMainLocation", [&] {
    if (levelManager) levelManager->SetMainLocation();
  });
  // Both fields start at 0, so they must be loaded before RecoverBossFight subtracts from the
  // distance and saves the result.
  step("LoadDistances", [&] {
    goodDistance = saveManager->GetCheckedDouble("GoodDistance", SaveManager::kMaxDistance);
    evilDistance = saveManager->GetCheckedDouble("EvilDistance", SaveManager::kMaxDistance);
  });
  step("InitializeLevelManager", [&] {
    if (levelManager) levelManager->Initialize();
  });
  step("StartRoutines", [&] {
    StartRoutine("SaveDistanceRoutine", SaveDistanceRoutine());
    StartRoutine("BossCountdownRoutine", BossCountdownRoutine());
  });
  // A stored flag of 1 here means the last run ended between the boss's placement and its removal.
  // The army is set back 25 metres, for example from 140 to 115, and the result is saved at once.
  // Clearing the flag afterwards keeps the next start from charging again.
  step("RecoverBossFight", [&] {
    if (saveManager->GetSaveData(bossModeKey_) != 1) return;
    SetDistance(GetDistance() - 25);
    SaveDistance();
    FinishBossMode();
    showBossMessage = true;
  });
  step("InitializeEntityManager", [&] {
    if (entityManager) entityManager->Initialize();
  });
  step("InitializeConversationManager", [&] {
    if (conversationManager) conversationManager->Initialize();
  });
  step("InitializeSpellManager", [&] {
    if (spellManager) spellManager->Initialize();
  });
  step("InitializeResearchManager", [&] {
    if (researchManager) researchManager->Initialize();
  });
  step("InitializeAchievementManager", [&] {
    if (achievementManager) achievementManager->Initialize();
  });
  step("InitializeItemManager", [&] {
    if (itemManager) itemManager->Initialize();
  });
  // The check for a new event comes before Initialize and is made only for a player who can play
  // events; otherwise `showWeeklyEventNews` is left as it was.
  step("InitializeWeeklyEvents", [&] {
    if (!weeklyEventManager) return;
    if (CanPlayerPlayEvents()) showWeeklyEventNews = weeklyEventManager->CheckForNewEvent();
    weeklyEventManager->Initialize();
  });
  step("CheckSeasonalEvent", [&] { CheckSeasonalEvent(); });
  // Raised directly instead of through RaiseRefreshGame, because the stale marking follows in the
  // next step, once the first screen has been requested.
  step("RefreshGame", [&] { refreshGame.Raise(); });
  step("ShowCoreUI", [&] {
    notices.RequestScreen(ScreenRequest::FirstScreen);
    if (messageManager) messageManager->Initialize();
    notices.MarkAllStale();
  });
  // Comes before OfflineEarnings, whose report includes the army's offline-gold bonus.
  step("CalculateBonuses", [&] {
    if (bonusManager) bonusManager->CalculateBonuses();
  });
  step("StartGame", [&] { StartGame(); });
  step("ReportVictories", [&] {
    const int64_t evilWins = GetVictoryCount(true), goodWins = GetVictoryCount(false);
    if (playGameServices) {
      playGameServices->ReportEvilWinsScore(evilWins);
      playGameServices->ReportGoodWinsScore(goodWins);
    }
    if (gameCenter) {
      gameCenter->ReportEvilWinsScore(evilWins);
      gameCenter->ReportGoodWinsScore(goodWins);
    }
  });
  step("OfflineEarnings", [&] { CalculateTimeOffline(); });
  step("StartMessageRoutine", [&] { StartRoutine("ShowMessageRoutine", ShowMessageRoutine()); });
  step("PrimaryHeroPostUnlockChecks", [&] {
    if (GetDistance() != 0 || !entityManager) return;
    if (PlayerEntity* primary = entityManager->GetPrimaryPlayer()) primary->UnlockPostChecks();
  });
  step("DailyRefresh", [&] { ManageDailyRefresh(); });
  step("LegacyPurchases", [&] {
    if (bundleManager) bundleManager->ApplyLegacyFlags();
  });
  // One immediate attempt. If the HUD is not shown yet, the pending values stay set and
  // ShowMessageRoutine tries again at the end of each frame.
  step("TryToShowMessage", [&] { TryToShowMessage(); });
}

// Handles at most one announcement per call, in the order offline gold, boss defeat, news. With
// 500 offline gold and a boss defeat both pending, the first call shows the gold, the second the
// defeat and the third deals with the news. False means that the HUD is hidden or nothing is left.
bool GameManager::TryToShowMessage() {
  if (!notices.hudShown) return false;
  if (offlineGoldMessage > 0) {
    NotificationRequest r{NotificationType::OfflineGold};
    r.value = offlineGoldMessage;
    r.flag = armySwappedMessage;
    r.hasValue = r.hasFlag = true;
    notices.ShowNotification(r);
    offlineGoldMessage = 0;
    return true;
  }
  if (showBossMessage) {
    notices.ShowNotification(NotificationType::BeatenByBoss);
    showBossMessage = false;
    return true;
  }
  if (!shownNews) {
    shownNews = true;
    // The news panel opens only when there is news.
    if (showWeeklyEventNews) notices.RequestScreen(ScreenRequest::NewsPanel);
    return true;
  }
  return false;
}

// `tapDamage` is a sum since the previous call, so the result is a per-second figure only because
// CoreRoutine calls this about once a second.
void GameManager::UpdateCoreUI() {
  // The last second's tap damage plus the army's steady damage, doubled or tripled with
  // the tap mode.
  double amount = tapDamage + (entityManager ? entityManager->GetTotalDPS(IsInVillainMode()) : 0.0);
  // Triple mode is tested first, so with both modes on the factor is 3, not 6: 40 tap damage plus
  // 60 from the army shows as 300.
  if (levelManager && levelManager->IsInTripleMode()) amount *= 3;
  else if (levelManager && levelManager->IsInDoubleMode()) amount *= 2;
  shownDPS = amount;
  notices.MarkStale(Shown::Damage);
  tapDamage = 0;
}

void GameManager::ShowLeaderboard() {
  if (playGameServices) playGameServices->ShowLeaderboard();
}

Routine GameManager::CoreRoutine() {
  for (;;) {
    co_await Wait(1.0);
    if (advertManager) {
      advertManager->CheckForVideo();
      advertManager->UpdateBoosts();
    }
    UpdateCoreUI();
  }
}

// Waiting before saving means the stored distance can lag behind the walked one by about a second.
Routine GameManager::SaveDistanceRoutine() {
  for (;;) {
    co_await Wait(1.0);
    SaveDistance();
  }
}

Routine GameManager::ShowMessageRoutine() {
  for (;;) {
    co_await EndOfFrame();
    TryToShowMessage();
  }
}

void GameManager::OpenLink(const std::string& address) { OpenWebLink(address); }

void GameManager::OpenPrivacyPolicy() { OpenLink(privacyPolicyLink); }
void GameManager::OpenFacebook() { OpenLink(facebookLink); }
void GameManager::OpenTwitter() { OpenLink(twitterLink); }
void GameManager::OpenCrossPromotion1() { OpenLink(crossPromotionLink1); }
void GameManager::OpenCrossPromotion2() { OpenLink(crossPromotionLink2); }

}  // namespace hs
