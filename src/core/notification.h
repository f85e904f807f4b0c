// The kinds of the one dialog and the currencies it names. Game code asks for a dialog by
// kind (through the notices of core/notices.h); the interface lays it out.
#pragma once
#include <cstdint>

namespace hs {

// The kinds of the one dialog; 8 and 10 are not used.
enum class NotificationType : int32_t {
  None = 0, BeatenByBoss = 1, OfflineGold = 2, SwapArmies = 3, UnlockHero = 4, NotEnoughCurrency = 5,
  ResearchActive = 6, Battle = 7, RankHistory = 9, Quest = 11, DPSBoost = 12, SpeedUpResearch = 13,
  ItemInformation = 14, RefreshItemShop = 15, RefreshBattleDistance = 16, GoldBoost = 17, QuestRecap = 18,
  RankLevel = 19, NoCodes = 20, DuplicateCode = 21, ClaimCode = 22, Credits = 23, RefreshPerks = 24,
  DoubleOfflineGold = 25, EventTokenAd = 26, ClaimReward = 27, News = 28, ViewReward = 29, ViewIAP = 30,
  SaveFailed = 100,  // the save could not be written several times in a row (the plain notice)
};

// The currencies of the game, as the dialogs and prices name them.
enum class CostsType : int32_t {
  None = 0, Gold = 1, Gems = 2, BossPoints = 3, Wins = 4, Steps = 5, EventTokens = 6,
  SeasonalCurrency = 7, Chests = 8, ChestCount = 9,
};

}  // namespace hs
