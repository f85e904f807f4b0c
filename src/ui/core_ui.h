// The main screen: currency readouts, distance, damage per second, the kill progress
// towards the army swap, the boss bar, the power-mode line, the message strip, the menu
// button groups of the place the army stands in, and the tab area with one open tab.
// Its widgets are built by AttachHud (hud_scene.h); every pointer may be null.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/notices.h"
#include "journey/location_id.h"
#include "platform/engine/event.h"
#include "ui/ui_master.h"
#include "ui/ui_tab.h"

namespace hs {

class UiText;
class UiImage;
class UiButton;
class HudPulse;
class TravelUI;
class EnemyEntity;

class CoreUI : public Cloneable<CoreUI, UIMaster> {
 public:
  CoreUI() = default;
  // A copy keeps the widget references; its subscriptions start empty.
  CoreUI(const CoreUI& o);

  // --- Texts. ---
  UiText *killCountTarget = nullptr, *distanceText = nullptr, *pageNumberText = nullptr;
  UiText *gemAmountText = nullptr, *coinAmountText = nullptr, *bossPointAmountText = nullptr;
  UiText *seasonalAmountText = nullptr, *tabTitle = nullptr, *mainMessage = nullptr;
  UiText *dpsText = nullptr, *dpsBoostTime = nullptr, *goldBoostTime = nullptr;
  UiText *questTarget = nullptr, *bossName = nullptr, *bossTime = nullptr, *mode = nullptr;
  UiText* eventAmountText = nullptr;  // the weekly event's tokens, under the road's event button

  // --- The feature tabs (those not built yet stay null) and the open one. ---
  UITab* heroUI = nullptr;
  TravelUI* travelUI = nullptr;
  UITab *researchUI = nullptr, *battleUI = nullptr, *prestigeUI = nullptr, *mineClaimUI = nullptr;
  UITab *unlockCharacterUI = nullptr, *cheatUI = nullptr, *shopUI = nullptr, *eventUI = nullptr;
  UITab *chestUI = nullptr, *optionsUI = nullptr, *achievementsUI = nullptr, *itemUI = nullptr;
  UITab *gemUI = nullptr, *homeUI = nullptr, *codeUI = nullptr, *eventInAppUI = nullptr, *seasonalUI = nullptr;
  UITab* activeTab = nullptr;

  // --- Menu groups by place. ---
  GameObject *persistantMenuButtons = nullptr, *coreMenuButtons = nullptr, *labMenuButtons = nullptr;
  GameObject *barracksMenuButtons = nullptr, *prisonMenuButtons = nullptr, *homeMenuButtons = nullptr;
  GameObject *cheatMenuButtons = nullptr, *battleMenuButtons = nullptr, *cursesMenuButtons = nullptr;
  GameObject *mineMenuButtons = nullptr, *shopMenuButtons = nullptr, *eventMenuButtons = nullptr;
  GameObject* seasonalMenuButtons = nullptr;

  // --- Regions. ---
  GameObject *main = nullptr, *top = nullptr, *boss = nullptr, *movePanel = nullptr;
  GameObject *bossHealthFill = nullptr;  // the boss bar's fill (its width follows the health)
  GameObject *skullDistanceHolder = nullptr, *heartDistanceHolder = nullptr;
  GameObject *swapArmy = nullptr, *swapHolder = nullptr, *swapText = nullptr;
  GameObject *questPanel = nullptr, *bossPointholder = nullptr, *gemHolder = nullptr;
  GameObject *messageStrip = nullptr, *spellButtons = nullptr;
  // The road's event and seasonal buttons (each a medallion with its balance under it); the
  // event place's own menu button shows the same medallion as the road's.
  GameObject *eventButton = nullptr, *seasonalButton = nullptr, *weeklyEventButton = nullptr;

  // --- Buttons. ---
  GameObject *mainButton = nullptr, *swapButton = nullptr, *gemButton = nullptr;
  GameObject *dpsBoostButton = nullptr, *goldBoostButton = nullptr, *itemButton = nullptr;
  GameObject *spellButton = nullptr, *powersButton = nullptr, *travelButton = nullptr;
  GameObject *achieveButton = nullptr;

  // --- Pictures by army (the screen manager's shared sprites). ---
  std::string goodButtonSprite, evilButtonSprite, goodShopSprite, evilShopSprite;
  std::string goodPanelSprite, evilPanelSprite, heartSprite, skullSprite;
  std::string goodHeaderSprite, evilHeaderSprite;
  std::vector<UiImage*> themedPanels;   // frames that take the army's panel picture
  std::vector<UiImage*> themedButtons;  // buttons that take the army's button picture
  std::vector<UiImage*> themedHeaders;  // title ribbons that take the army's header picture

  // --- Hooks. ---
  void Start() override;
  void OnEnable() override;
  // Re-reads, each frame, what the game marked stale since the last frame.
  void Update() override;

  // --- Tabs. ---
  void SwitchTab(UITab* tab);
  void HideTabs(UITab* tabToShow);
  void SetToDefaultUI();
  void ChangePageNumber(int32_t modifier);
  void SetButtons();
  void UpdateTime();
  void PressHeroTab() { SwitchTab(heroUI); }
  void PressTravelTab();
  void PressResearchTab() { SwitchTab(researchUI); }
  void PressBattleTab() { SwitchTab(battleUI); }
  void PressPrestigeTab() { SwitchTab(prestigeUI); }
  void PressMineClaimTab() { SwitchTab(mineClaimUI); }
  void PressUnlockCharacterTab() { SwitchTab(unlockCharacterUI); }
  void PressCheatTab() { SwitchTab(cheatUI); }
  void PressShopTab() { SwitchTab(shopUI); }
  void PressEventTab() { SwitchTab(eventUI); }
  void PressChestTab() { SwitchTab(chestUI); }
  void PressOptionsTab() { SwitchTab(optionsUI); }
  void PressAchievementsTab() { SwitchTab(achievementsUI); }
  void PressItemTab() { SwitchTab(itemUI); }
  void PressGemTab() { SwitchTab(gemUI); }
  void PressHomeTab() { SwitchTab(homeUI); }
  void PressCodeTab() { SwitchTab(codeUI); }
  void PressEventInAppTab() { SwitchTab(eventInAppUI); }
  void PressSeasonalTab() { SwitchTab(seasonalUI); }

  // --- Readouts. ---
  void UpdatePanel() override;
  void UpdateCurrency();
  void UpdateDistance();
  // The damage-per-second readout: the game manager's figure of the last second.
  void UpdateDPSText(double amount);
  void UpdateKillCount();
  void UpdateQuestPanel();
  // The road's event button and the event place's menu button show the running event.
  void SetEventButtonSprites();
  void UpdateModeText();
  void UpdateMessageStrip();
  void PulseAmount(int32_t typeOfCurrency);

  // --- Boss bar. ---
  void ShowBossPanel();
  // The boss bar or the top bar, the countdown, the boss's name and health.
  void UpdateBossBar();
  void UpdateBossHealth();
  void UpdateBossTime(int32_t currentTime);
  void SetBossNameText(const std::string& name);
  void UpdateBossHealthBar(double current, double max);

  // --- Messages. ---
  void ShowMessage(const std::string& text);
  void HideMessage();

  // --- Menu buttons. ---
  void UpdateMenuButtons();
  void HideMenuButtons();
  void CheckButtons();
  void UpdateButtons();
  // Turns a new button ("Travel", "Spell", ...) into a seen one.
  void AdvanceButtons(std::string_view buttonName);
  int32_t GetButton(std::string_view buttonName) const;

  // The swap button of the main road: the swap question.
  void PressSwapButton();

 private:
  Routine RefreshDistanceLoop();
  Routine CheckButtonsLoop();
  void SetButtonState(GameObject* button, int32_t state, bool shown);
  // The menu group of the place the army stands in (null where there is none).
  GameObject* MenuGroupHere() const;
  void Pulse(GameObject* button, bool on);
  // The boss the army fights now (null outside a boss fight).
  const EnemyEntity* FightingBoss() const;

  // What this screen last read of each kind the game marks stale.
  StaleWatch sceneWatch_, currencyWatch_, killsWatch_, bossWatch_, questWatch_, modeWatch_, damageWatch_;
};

}  // namespace hs
