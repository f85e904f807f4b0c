// The course of a campaign: the timed boss fight, swapping armies, and the prestige
// reset that follows a battle.
#include <cmath>

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "journey/bonus_manager.h"
#include "journey/level_manager.h"
#include "platform/engine/random.h"
#include "progression/item.h"
#include "progression/weekly_event.h"
#include "progression/message_manager.h"
#include "progression/perk.h"
#include "progression/quest_manager.h"
#include "progression/statistics.h"
#include "progression/spell_manager.h"
#include "services/game_services.h"
#include "services/restore_points.h"
#include "journey/transitioner.h"

namespace hs {

Routine GameManager::BossCountdownRoutine() {
  // Ticks once a second without ever returning, and seconds outside a boss fight are skipped, so
  // the same routine serves later fights.
  for (;;) {
    co_await Wait(1.0);
    if (!bossFight || !IsInBossMode()) continue;
    if (bossCountDown > 0) --bossCountDown;
    notices.MarkStale(Shown::Boss);
    // Tested in the same tick as the decrement, so a countdown of 1 ends the fight now and not a
    // second later.
    if (bossCountDown <= 0) {
      FinishBossFightMode();
      FinishBossMode();
      // Losing to the clock sends the army back 25 metres. SetDistance changes memory alone, so
      // SaveDistance must follow for the setback to survive a restart.
      SetDistance(GetDistance() - 25);
      SaveDistance();
      if (levelManager) levelManager->TravelToMainGame();
      showBossMessage = true;
    }
  }
}

void GameManager::OpenSwapNotification() {
  notices.ShowNotification(NotificationType::SwapArmies);
}

void GameManager::ChangeArmy() {
  if (IsInBossMode() || swapping) return;
  // The free swap has to be earned with kills. With an empty target table the target is 0 and this
  // test passes at once.
  if (GetKillCount() >= GetKillCountTarget()) StartRoutine("SwapArmiesRoutine", SwapArmiesRoutine(false));
}

void GameManager::ChangeArmyCheat() {
  // A swap that cannot start now still answers the player, with a waiting message if there is one
  // and otherwise with the main screen.
  if (IsInBossMode() || swapping) {
    if (!TryToShowMessage()) notices.RequestScreen(ScreenRequest::MainScreen);
    return;
  }
  // The gems are checked here but taken inside the routine, about a second later.
  if (GetGems() < kPaidSwapCost) {
    NotificationRequest r{NotificationType::NotEnoughCurrency};
    r.cost = CostsType::Gems;
    notices.ShowNotification(r);
    return;
  }
  StartRoutine("SwapArmiesRoutine", SwapArmiesRoutine(true));
}

Routine GameManager::SwapArmiesRoutine(bool paid) {
  // Stays set across both waits, so ChangeArmy and ChangeArmyCheat refuse to start a second swap
  // until this one has finished.
  swapping = true;
  notices.RequestScreen(ScreenRequest::MainScreen);
  if (Transitioner* t = Transitioner::Find(scene())) t->Play();
  co_await Wait(1.0);
  // Kept before the gems, mode and kill counters change, so the restore point holds the state from
  // before the swap.
  KeepGameRestorePoint(*this, RestoreKind::Swap);
  if (paid) AddGems(-kPaidSwapCost);
  // Runs before the mode flips, while the leaving army is still in play; the offline gold below is
  // worked out after the flip, for the arriving one.
  MarkOffline();
  if (IsInVillainMode()) EnterHeroMode();
  else EnterVillainMode();
  CalculateGoldOfflineWithMessage(true);
  // Moves to the next entry of the target table, then the kills start again from 0 towards it.
  IncreaseKillCountTarget();
  SetKillCount(0);
  // The arriving army at distance 0 has its primary hero's post-unlock checks run (on the
  // army swapped to, now that it is the one in play).
  if (GetDistance() == 0 && entityManager)
    if (PlayerEntity* primary = entityManager->GetPrimaryPlayer()) primary->UnlockPostChecks();
  if (levelManager) levelManager->StartMoving();
  notices.RequestScreen(ScreenRequest::MainScreen);
  co_await Wait(1.0);
  swapping = false;
}

void GameManager::EnterVillainMode() {
  // The mode is stored before the location is chosen and listeners are told, so both act on the
  // new army.
  saveManager->SaveData("VillainMode", 1);
  if (levelManager) levelManager->SetMainLocation();
  refreshGame.Raise();
  notices.MarkAllStale();
}

void GameManager::EnterHeroMode() {
  saveManager->SaveData("VillainMode", 0);
  if (levelManager) levelManager->SetMainLocation();
  refreshGame.Raise();
  notices.MarkAllStale();
}

double GameManager::GetVictoryBonus(bool evil) const {
  const bool evilWon = entityManager ? entityManager->EvilVictory() : true;
  // The losing side gets 0 percent. The winner gets 25 when there is no bonus manager, and
  // otherwise its own bonus with 25 as the floor: 10 gives 25, 40 gives 40.
  if (evil != evilWon || !bonusManager) return evil == evilWon ? 25.0 : 0.0;
  const double bonus = evil ? bonusManager->GetEvilBonus(BonusID::BonusBossPointsForWin)
                            : bonusManager->GetGoodBonus(BonusID::BonusBossPointsForWin);
  return bonus > 25 ? bonus : 25.0;
}

void GameManager::GivePermPoints() {
  // Turns the unearned points of both armies into earned ones, raised by the victory bonus and cut
  // to whole points. With 10 unearned points the winner at 25% gains 12 (12.5 truncated) and the
  // loser gains 10.
  const double evilBonus = GetVictoryBonus(true), goodBonus = GetVictoryBonus(false);
  SetEarnedEvilBossPoints(GetEarnedEvilBossPoints() +
                          static_cast<int32_t>(std::trunc((1 + evilBonus / 100) * GetUnearnedEvilBossPoints())));
  SetEarnedGoodBossPoints(GetEarnedGoodBossPoints() +
                          static_cast<int32_t>(std::trunc((1 + goodBonus / 100) * GetUnearnedGoodBossPoints())));
  const bool evilWon = entityManager ? entityManager->EvilVictory() : true;
  const auto winnerBonus =
      static_cast<int32_t>(std::trunc(bonusManager ? bonusManager->GetBonus(BonusID::WinnerBattlePoints) : 0.0));
  if (evilWon) AddEvilEarnedBossPoints(winnerBonus);
  else AddGoodEarnedBossPoints(winnerBonus);
  // Cleared after both sums above have read them, so the same points are not paid out twice.
  SetUnearnedEvilBossPoints(0);
  SetUnearnedGoodBossPoints(0);
}

void GameManager::Reset() {
  // Comes first, so the restore point holds the campaign before anything below wipes it.
  KeepGameRestorePoint(*this, RestoreKind::Prestige);
  if (saveManager) Statistics::EndCampaign(*saveManager);
  if (levelManager) {
    for (LocationID home : {LocationID::EvilHome, LocationID::GoodHome})
      if (Location* l = levelManager->FindLocationById(home)) l->UnlockLocation();
    for (LocationID battle : {LocationID::EvilBattle, LocationID::GoodBattle})
      if (Location* l = levelManager->FindLocationById(battle)) l->LockLocation();
  }
  IncreasePrestigeLevel();
  IncreaseVictoryCount();
  if (weeklyEventManager) weeklyEventManager->UpdateEvent(0, 1, WeeklyEventType::Battles);
  if (levelManager) levelManager->SetBattleNumber(levelManager->GetBattleNumber() + 1);
  // The payout needs the battle's winner and the current bonuses, so it runs before the entity and
  // battle resets and before CalculateBonuses.
  GivePermPoints();
  goodDistance = evilDistance = 0;
  SaveDistance();
  // Returns to the first entry of the kill target table; the next line clears the kills
  // themselves.
  SetKillCountAmount(0);
  SetKillCount(0);
  if (spellManager) spellManager->Reset();
  if (itemManager) itemManager->Reset();
  if (entityManager) entityManager->Reset();
  if (levelManager) levelManager->ResetBattle();
  if (questManager) questManager->Reset();
  if (perkManager) perkManager->Reset();
  SetGold(0, true);
  SetGold(0, false);
  saveManager->SaveDataString("EvilOfflineTime", "");
  saveManager->SaveDataString("GoodOfflineTime", "");
  if (messageManager) messageManager->Reset();
  // The range excludes 2, so this is an even draw between 0 and 1 for the army that starts the new
  // campaign.
  if (random().Range(0, 2) == 1) saveManager->SaveData("VillainMode", 0);
  else saveManager->SaveData("VillainMode", 1);
  if (levelManager) levelManager->ReturnHome();
  notices.RequestScreen(ScreenRequest::PrestigeTab);
  if (entityManager) entityManager->UnlockPrimaryCharacter();
  const int64_t evilWins = GetVictoryCount(true), goodWins = GetVictoryCount(false);
  if (playGameServices) {
    playGameServices->ReportEvilWinsScore(evilWins);
    playGameServices->ReportGoodWinsScore(goodWins);
  }
  // Recalculated once items, perks and quests have been reset, and before listeners are told to
  // refresh.
  if (bonusManager) bonusManager->CalculateBonuses();
  refreshGame.Raise();
  notices.MarkAllStale();
}

}  // namespace hs
