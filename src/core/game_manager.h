// The one object that owns a run of the game: it registers itself as the single game
// manager, handles a new player's first start, brings every subsystem up on the first
// frame in a fixed order, keeps its repeating routines alive, relays the change events,
// shows the pending start-up messages, and holds the wallets and journey counters.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/game_class.h"
#include "core/notices.h"
#include "journey/location_id.h"
#include "platform/engine/event.h"
#include "platform/store/preference_store.h"

namespace hs {

class Reward;
class BonusManager;
class PowerManager;
class BundleManager;
struct BuildSettings;

// Seasonal event of the build; None disables seasonal content.
enum class SeasonalEvent : int32_t { None = 0, Xmas2016 = 1, Valentines2016 = 2 };

class GameManager : public Cloneable<GameManager, GameClass> {
 public:
  // The single instance: set when a game manager wakes, cleared when it is destroyed.
  static GameManager* gameManager;

  GameManager() = default;
  GameManager(const GameManager& o);
  ~GameManager() override;

  // --- Subsystem managers: wired when the scene is assembled, never changed after. ---
  SaveManager* saveManager = nullptr;
  CameraManager* cameraManager = nullptr;
  EntityManager* entityManager = nullptr;
  LevelManager* levelManager = nullptr;
  BackgroundManager* backgroundManager = nullptr;
  // The interface's two managers: set by the interface when it is attached, read by the
  // interface only (the game reaches the screen through `notices`).
  UIManager* uiManager = nullptr;
  SoundManager* soundManager = nullptr;
  SpellManager* spellManager = nullptr;
  ResearchManager* researchManager = nullptr;
  PerkManager* perkManager = nullptr;
  ItemManager* itemManager = nullptr;
  ConversationManager* conversationManager = nullptr;
  AchievementManager* achievementManager = nullptr;
  CheatManager* cheatManager = nullptr;
  MessageManager* messageManager = nullptr;
  QuestManager* questManager = nullptr;
  AdvertManager* advertManager = nullptr;
  PlayGameServices* playGameServices = nullptr;
  WeeklyEventManager* weeklyEventManager = nullptr;
  ChestManager* chestManager = nullptr;
  GameCenter* gameCenter = nullptr;
  BonusManager* bonusManager = nullptr;  // the two armies' bonus tables
  PowerManager* powerManager = nullptr;  // power modes and the pickup spawns
  BundleManager* bundleManager = nullptr;  // the bundle catalogue and its purchases

  // --- Configuration of the build (data/build.json). ---
  BuildType buildType = BuildType::googlePlay;
  std::string versionNumber;
  SeasonalEvent currentSeasonalEvent = SeasonalEvent::None;
  std::vector<int32_t> killCountTarget{50};  // kills needed before a swap, by swap count
  // Web addresses of the link buttons (settings of the build; empty apart from the scheme).
  std::string privacyPolicyLink, facebookLink, twitterLink, crossPromotionLink1, crossPromotionLink2;
  // ItemID member name of the gold-doubling item (`goldenDevil`); empty = none.
  std::string goldenDevilItem;

  // Copies the build settings into the configuration fields above.
  void Configure(const BuildSettings& settings);

  // --- Run state: false / 0 at every start of the application. ---
  bool started = false;                // set at the end of the first-frame set-up
  bool bossFight = false;              // a boss fight is running
  int32_t bossCountDown = 0;           // its seconds left
  double offlineGoldMessage = 0;       // offline gold still to announce; 0 = none
  bool armySwappedMessage = false;     // that announcement was caused by an army swap
  bool showBossMessage = false;        // the boss-defeat announcement is pending
  double goodDistance = 0;             // metres walked by the Good army
  double evilDistance = 0;             // metres walked by the Evil army
  bool swapping = false;               // an army swap is in progress
  double lastOfflineGoldAmount = 0;    // last offline gold; an advert can pay it once more
  // What the last paid offline gold came from, for the lines under the offline-gold message.
  struct OfflineReport {
    double awaySeconds = 0;   // the whole absence, before the two-day cap
    double paidSeconds = 0;   // the absence paid for (at most two days)
    double bonusPercent = 0;  // the offline-gold bonus of the army
    bool killsCapped = false; // the army would have killed more than two enemies a second
  };
  OfflineReport lastOfflineReport;
  double lastOfflineAwaySeconds = 0;  // the last absence read by GetOfflineTime, uncapped
  bool shownNews = false;              // the news panel was shown since the application started
  bool showWeeklyEventNews = false;    // a new weekly event began at this start
  double tapDamage = 0;                // tap damage since the last HUD refresh
  double shownDPS = 0;                 // damage per second of the last second (the HUD shows it)

  // --- Change events. ---
  Event<> refreshGame;         // rebuild the scene for the army and location in play
  Event<> updateCurrency;      // a currency changed
  Event<const Reward*> openChest;  // show a chest's reward
  // What the game tells the screen: stale shown state and requests (see core/notices.h).
  Notices notices;

  // --- Hooks. ---
  void Awake() override;       // creation: registration, first start, core routine
  void Start() override;       // the first frame's set-up
  void OnDestroy() override;

  // --- Operations. ---
  bool IsInVillainMode() const;
  bool TryToShowMessage();
  void UpdateTapDamage(double amount) { tapDamage += amount; }
  void UpdateCoreUI();
  // The leaderboard button: the game services' leaderboard screen.
  void ShowLeaderboard();
  void StartGame() { started = true; }
  bool GameStarted() const { return started; }
  bool IsSwapping() const { return swapping; }
  // The scene is rebuilt for the army and place in play; every shown kind is stale.
  void RaiseRefreshGame() {
    refreshGame.Raise();
    notices.MarkAllStale();
  }
  void UpdateCurrency() { updateCurrency.Raise(); }
  void OpenChest(const Reward* rewardToShow) { openChest.Raise(rewardToShow); }
  void RemoveAds() {}
  void ApplyCompensation() {}
  void ExitModes() {}
  bool AdvertsRemoved() const { return IsGoldDoubled(); }
  // Link buttons: each opens a configured web address (empty in this build: nothing opens).
  void OpenPrivacyPolicy();
  void OpenFacebook();
  void OpenTwitter();
  void OpenCrossPromotion1();
  void OpenCrossPromotion2();

  // Boss mode: "BossMode" is 1 from the boss's placement until its removal.
  bool IsInBossMode() const;
  void SetBossMode();
  void FinishBossMode();
  // The boss fight: from the boss engaging the army until its removal; only it is timed.
  void SetBossFightMode();
  bool IsInBossFightMode() const { return bossFight; }
  void FinishBossFightMode() {
    bossFight = false;
    notices.MarkStale(Shown::Boss);
  }
  // 30 + the fight-length bonus, truncated to whole seconds.
  int32_t GetBossFightLength() const;

  // The location the army stands in: the level manager's active location.
  Location* ActiveLocation() const;
  void SetActiveLocation(Location* l);

  // --- Wallets and counters (currencies.cpp). ---
  double GetGold() const;
  void SetGold(double amount, bool evil);
  void AddGold(double amount);
  void AddGold(double amount, bool evil);
  int32_t GetGems() const;
  void SetGems(int32_t gemAmount);
  void AddGems(int32_t gemAmount);
  int32_t GetEarnedBossPoints() const;
  int32_t GetUnearnedBossPoints() const;
  int32_t GetEarnedGoodBossPoints() const;
  int32_t GetEarnedEvilBossPoints() const;
  int32_t GetUnearnedGoodBossPoints() const;
  int32_t GetUnearnedEvilBossPoints() const;
  void SetEarnedGoodBossPoints(int32_t amount);
  void SetEarnedEvilBossPoints(int32_t amount);
  void SetUnearnedGoodBossPoints(int32_t amount);
  void SetUnearnedEvilBossPoints(int32_t amount);
  void SetEarnedBossPoints(int32_t amount);
  void AddEarnedBossPoints(int32_t amount);
  void AddGoodEarnedBossPoints(int32_t amount);
  void AddEvilEarnedBossPoints(int32_t amount);
  void SetUnearnedBossPoints(int32_t amount, bool evil);
  void AddUnearnedBossPoints(int32_t amount, bool evil);
  int32_t GetVictoryCount(bool evil) const;
  // +1 for the army that won the battle just fought (the stronger army; Evil on a tie).
  void IncreaseVictoryCount();
  int32_t GetKillCount() const;
  void SetKillCount(int32_t n);
  int32_t GetKillCountAmount() const;
  void SetKillCountAmount(int32_t n);
  void IncreaseKillCountTarget();
  int32_t GetKillCountTarget() const;
  double GetSwapModifier() const;
  double GetDistance() const;
  void SetDistance(double d);
  double GetGoodDistance() const { return goodDistance; }
  double GetEvilDistance() const { return evilDistance; }
  void SetGoodDistance(double d) { goodDistance = d; }
  void SetEvilDistance(double d) { evilDistance = d; }
  double GetTotalDistance() const { return goodDistance + evilDistance; }
  void SaveDistance();
  int32_t GetPrestigelevel() const;
  void IncreasePrestigeLevel();
  double GetPrestigeGoldBonus() const;
  double GetPrestigeDPSBonus() const;
  int32_t GetSeasonalCurrency() const;
  void SetSeasonalCurrency(int32_t n);
  void IncreaseSeasonCurrency(int32_t n);
  bool IsSeasonalEventActive() const { return currentSeasonalEvent != SeasonalEvent::None; }
  // A seasonal event is configured and the Evil curses or the Good barracks are open.
  bool CanPlayerPlaySeasonalEvent() const;
  // Claims the seasonal bundle (`seasonalIAP`, the bundle catalogue's seasonal entry).
  void BuySeasonalPackage();
  // Either army's weekly-event place is open.
  bool CanPlayerPlayEvents() const;
  // At start-up: a new seasonal event of the build wipes the stored seasonal progress.
  void CheckSeasonalEvent();
  // The gold-doubling item is owned (unlocked for the Good side).
  bool IsGoldDoubled() const;

  // --- Growth with distance (single-precision constants widened where noted). ---
  // 1 below 10 metres, else 1.33^(b / 5 - 1) with b the whole metres.
  static double DistanceGrowth(double distance);
  double GenerateEnemyMaxHealth() const;
  double CalculateBaseGoldPerEnemy() const;
  double GetGoldForMine() const;
  double GetGoldForGoldRain() const;
  double CalculateItemOfTheDayPrice(bool evil) const;
  // "1<size=30>天 </size>2<size=30>小时 </size>..." for the parts above zero.
  static std::string ConvertIntToTime(int32_t intToConvert, int32_t size, bool showSeconds);

  // --- Achievement reports of the counters. ---
  void CheckDistanceAchievement();
  void CheckPrestigeAchievement();
  void CheckAllAchievements();  // distance and prestige
  // Kill statistics of the journey: every enemy death, every boss death.
  void TrackEnemyKill();
  void TrackBossKill();
  void CheckKillsAchievement();
  void CheckGoldAchievement();
  void CheckLocationAchievements();
  void CheckJourneyAchievements();  // locations, gold and kills

  // The HUD's counters that pulse when a currency is added.
  static constexpr int32_t kPulseGold = 1, kPulseGems = 2, kPulseBossPoints = 3;
  void PulseCounter(int32_t counter);

  // --- Boss countdown, army swap and prestige (campaign.cpp). ---
  // Counts a running boss fight down once a second; at 0 the army goes back 25 metres.
  Routine BossCountdownRoutine();
  void OpenSwapNotification();
  // The free swap: once enough enemies were killed since the last swap.
  void ChangeArmy();
  // The paid swap: 50 gems, at any kill count.
  void ChangeArmyCheat();
  void EnterVillainMode();
  void EnterHeroMode();
  // Percent of extra boss points for that army after the last battle (at least 25 for
  // the winner, 0 for the loser).
  double GetVictoryBonus(bool evil) const;
  // The campaign's unearned boss points become earned ones, with the winner's bonus.
  void GivePermPoints();
  // The prestige reset after a battle.
  void Reset();
  static constexpr int32_t kPaidSwapCost = 50;

  // --- Time away (offline.cpp). ---
  static constexpr double kMaxOfflineSeconds = 172800;  // two days
  // Saves now as the army in play's "left at" time, unless it stands at distance 0.
  void MarkOffline();
  // Seconds since the moment saved under `offlineName` (0 when empty), at most two days;
  // the key is emptied in every case. Negative when the clock was set back.
  double GetOfflineTime(const std::string& offlineName);
  // Pays the army in play for its time away; returns what it paid if the absence was a
  // minute or more, else 0.
  double CalculateGoldOffline();
  void CalculateGoldOfflineWithMessage(bool state);
  // Offline gold with its announcement, then the timers run down by the time away.
  void CalculateTimeOffline();
  double GetLastOfflineGoldAmount() const { return lastOfflineGoldAmount; }
  bool CanDailyRefresh() const;
  void ManageDailyRefresh();
  // Seconds until 01:01:00 of the next day, local time.
  int32_t GetTimeToNextRefresh() const;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // What the first frame did, step by step (read by tests and the start-up log).
  const std::vector<std::string>& FirstFrameTrace() const { return firstFrameTrace_; }

 private:
  // The army in play is read dozens of times a frame: through its looked-up key.
  PrefKey villainModeKey_{"VillainMode"};
  // Keys read many times a frame (the events' at every kill), through their handles.
  PrefKey bossModeKey_{"BossMode"}, killCountKey_{"KillCount"}, killTargetKey_{"KillCountTarget"},
      prestigeKey_{"Prestige"}, evilEventsKey_{"EvilEventUnlocked"}, goodEventsKey_{"GoodEventUnlocked"};
  Routine SwapArmiesRoutine(bool paid);
  Routine CoreRoutine();
  Routine SaveDistanceRoutine();
  Routine ShowMessageRoutine();
  void RunFirstFrame();
  void OpenLink(const std::string& address);

  std::vector<std::string> firstFrameTrace_;
};

}  // namespace hs
