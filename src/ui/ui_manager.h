// The screen manager: one full panel at a time, the dialog with its stored argument, and
// the way back from it.
#pragma once
#include <string>
#include <vector>

#include "combat/held_subscription.h"
#include "core/notices.h"
#include "ui/confirm_ui.h"
#include "ui/notification_type.h"
#include "ui/ui_master.h"

namespace hs {

class CoreUI;

class UIManager : public Cloneable<UIManager, GameClass> {
 public:
  // Carries out what the game asks for through its notices (dialogs and screen requests)
  // while enabled.
  void OnEnable() override;
  void OnDisable() override;
  // One dialog the game asked for, with the argument its request carries.
  void ShowRequested(const NotificationRequest& request);
  // One panel, tab or pulse the game asked for.
  void CarryOut(ScreenRequest request);

  // The eight full panels (wired when the scene is assembled).
  UIMaster* coreUI = nullptr;
  UIMaster* mtxUI = nullptr;
  UIMaster* perkUI = nullptr;
  UIMaster* videoUI = nullptr;
  ConfirmUI* confirmUI = nullptr;
  UIMaster* playerUI = nullptr;
  UIMaster* bossKillUI = nullptr;
  UIMaster* newsUI = nullptr;
  UIMaster* activeUI = nullptr;  // the panel shown now

  // Shared pictures (under data/art) every panel may use.
  std::string coinSprite = "ui/icon/gold", gemSprite = "ui/icon/gems";
  std::string heartSprite = "ui/icon/hearts", skullSprite = "ui/icon/skulls";
  std::string seasonalCurrencySprite = "ui/icon/seasonal_currency", eventTokenSprite = "ui/icon/event_token";
  std::string lockSprite = "ui/icon/lock", tickSprite = "ui/icon/tick", crossSprite = "ui/icon/cross";
  std::string upgradeSprite = "ui/icon/upgrade", blankSprite;
  std::string goodPanel = "ui/good/panel", evilPanel = "ui/evil/panel";
  std::string goodButton = "ui/good/button", evilButton = "ui/evil/button";
  std::string coinBacker = "ui/good/coin_backer", gemBacker = "ui/good/gem_backer";
  // The badge of each rank number; rank 0 (no rank taken) has none.
  std::vector<std::string> rankSprites{"", "ui/rank/rank_1", "ui/rank/rank_2", "ui/rank/rank_3", "ui/rank/rank_4",
                                       "ui/rank/rank_5", "ui/rank/rank_6", "ui/rank/rank_7", "ui/rank/rank_8",
                                       "ui/rank/rank_9", "ui/rank/rank_10"};

  // The icon of a currency: boss points by the army in play; empty for wins, steps, the
  // chest counter (and chests until they exist).
  std::string GetCostIcon(CostsType costType) const;
  // rankSprites[n]; empty outside the list (and for rank 0).
  std::string GetRankSprite(int32_t n) const;
  const std::string& GetGoodPanel() const { return goodPanel; }
  const std::string& GetEvilPanel() const { return evilPanel; }

  std::vector<UIMaster*> Panels() const;
  void HidePanels();
  // Hides every panel, then shows and refreshes `newUI`, which becomes the active one.
  void SetActivePanel(UIMaster* newUI);
  // The main HUD, popping in from 0.99 of its size.
  void ShowCoreUI();
  // The hero detail panel, with `hero` when one is given (none keeps the hero it shows).
  void ShowPlayerUI(PlayerEntity* hero);
  // The bundle screen, popping in from half its size.
  void ShowMTXUI();
  // Sets `panel`'s pop-in (on its root or its "Window") to `from` of its size and lets it
  // grow back to full size.
  void PopIn(UIMaster* panel, float from);
  // A clear answer on the HUD's message strip for a press whose system is not in this
  // build yet ("... 即将开放").
  void AnswerNotReady(const std::string& what);
  // The quest recap dialog while a quest runs, else nothing.
  void ShowActiveQuestPanel();
  void ShowCredits() { ShowNotification(NotificationType::Credits); }
  // Refreshes the panel shown now.
  void UpdatePanels() {
    if (activeUI) activeUI->UpdatePanel();
  }
  // Opens the news panel; nothing at all happens when `newEvent` is false.
  void ShowNewsPanel(bool newEvent);
  // The boss-kill summary, popping in (built with the road's feedback, boss_kill_ui.cpp).
  void ShowBossKillUI(bool fromBossKill);

  // Remembers the panel to return to, opens the dialog and lays it out for the kind.
  void PrepNotificationPanel(NotificationType notificationType);
  void ShowNotification(NotificationType kind);
  void ShowNotification(NotificationType kind, double value, bool flag);
  void ShowNotification(NotificationType kind, double value);
  void ShowNotification(NotificationType kind, bool flag);
  void ShowNotification(NotificationType kind, Location* location);
  void ShowNotification(NotificationType kind, CostsType costType);
  void ShowNotification(NotificationType kind, PlayerEntity* hero);
  // A request of the game (core/notices.h): the kind with its one stored argument.
  void ShowNotification(const NotificationRequest& request);
  // Back from the dialog to the panel it was opened from.
  void ReturnFromConfirmUI();

  // The main screen when it is the real one (null while a placeholder stands in).
  CoreUI* GetCoreUI() const;

  bool IsCoreUIActive() const { return activeUI && activeUI == coreUI; }

 private:
  // The quest giver's question leaves the screen without its yes (another dialog or panel
  // took its place): the quest is already given, so the giver walks off as the yes would
  // have sent it, instead of standing on a stopped road.
  void SendQuestGiverOffIfItsQuestionGoes(bool questionStays);

  HeldSubscription noticeNotification_, noticeScreen_;
};

}  // namespace hs
