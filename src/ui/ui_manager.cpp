/*
 * Decides which one of the interface's panels is on screen. Requests arrive as notices subscribed
 * in OnEnable or as direct calls, and nearly all end in SetActivePanel, which hides every panel,
 * records the new one and shows it. The confirmation dialog takes a longer path: its values are
 * stored first, then PrepNotificationPanel remembers the panel to go back to and sets up the
 * dialog, and ReturnFromConfirmUI leads back.
 */
#include "ui/ui_manager.h"

#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "core/game_manager.h"
#include "progression/message_manager.h"
#include "progression/chest.h"
#include "progression/quest_manager.h"
#include "progression/weekly_event.h"
#include "ui/core_ui.h"
#include "ui/effects.h"
#include "ui/player_ui.h"

namespace hs {

void UIManager::OnEnable() {
  GameManager* gm = GetGameManager();
  if (!gm) return;
  noticeNotification_ = Subscription(gm->notices.notification, [this](const NotificationRequest& r) { ShowRequested(r); });
  noticeScreen_ = Subscription(gm->notices.screen, [this](ScreenRequest r) { CarryOut(r); });
}

// The handlers capture `this`, so they are let go here and taken again by the next OnEnable.
void UIManager::OnDisable() {
  noticeNotification_.Reset();
  noticeScreen_.Reset();
}

// Copies only what the request carries; a field it leaves out keeps its value from an earlier
// dialog. All of it must be in place before the panel is prepared, as Initialize runs in there.
void UIManager::ShowRequested(const NotificationRequest& r) {
  if (confirmUI) {
    if (r.hasValue) confirmUI->storedValue = r.value;
    if (r.hasFlag) confirmUI->storedBool = r.flag;
    if (r.location) confirmUI->storedLocation = r.location;
    if (r.cost != CostsType::None) confirmUI->storedCostType = static_cast<int32_t>(r.cost);
    if (r.hero) confirmUI->storedPlayerEntity = r.hero;
    if (r.research) confirmUI->storedResearch = r.research;
    if (r.reward) confirmUI->storedReward = r.reward;
    if (r.item) confirmUI->storedItem = r.item;
  }
  PrepNotificationPanel(r.kind);
}

// Requests aimed at a HUD tab or counter do nothing when coreUI is missing or is no CoreUI.
void UIManager::CarryOut(ScreenRequest request) {
  CoreUI* hud = GetCoreUI();
  switch (request) {
    case ScreenRequest::MainScreen: ShowCoreUI(); break;
    case ScreenRequest::FirstScreen:
      HidePanels();
      ShowCoreUI();
      if (hud) hud->PressHeroTab();
      break;
    case ScreenRequest::DefaultTab:
      if (hud) hud->SetToDefaultUI();
      break;
    case ScreenRequest::PrestigeTab:
      if (hud) hud->PressPrestigeTab();
      break;
    case ScreenRequest::HeroTabNextPage:
      if (hud && hud->heroUI) hud->heroUI->ChangePageNumber(1);
      break;
    case ScreenRequest::NewsPanel: ShowNewsPanel(true); break;
    case ScreenRequest::PerkOffer:
      // Without a perk panel the screen stays as it is, whereas a video offer without its panel
      // falls back to the main screen.
      if (perkUI) SetActivePanel(perkUI);
      break;
    case ScreenRequest::PulseGold:
      if (hud) hud->PulseAmount(GameManager::kPulseGold);
      break;
    case ScreenRequest::PulseGems:
      if (hud) hud->PulseAmount(GameManager::kPulseGems);
      break;
    case ScreenRequest::PulseBossPoints:
      if (hud) hud->PulseAmount(GameManager::kPulseBossPoints);
      break;
    case ScreenRequest::BossKillSummary: ShowBossKillUI(true); break;
    case ScreenRequest::VideoOffer: SetActivePanel(videoUI ? videoUI : coreUI); break;
    case ScreenRequest::BundleScreen: ShowMTXUI(); break;
  }
}

// Gathered anew on each call, with unset panels left out. A panel missing from this list would not
// be hidden when another opens.
std::vector<UIMaster*> UIManager::Panels() const {
  std::vector<UIMaster*> all;
  for (UIMaster* p : {coreUI, mtxUI, perkUI, videoUI, static_cast<UIMaster*>(confirmUI), playerUI, bossKillUI, newsUI})
    if (p) all.push_back(p);
  return all;
}

void UIManager::HidePanels() {
  for (UIMaster* p : Panels()) p->HideMainPanel();
}

// Acts only if the quest question is the dialog now on screen and is about to go; the quest giver
// then leaves with it. Only the first active enemy is looked at, and one already dead is not
// killed again.
void UIManager::SendQuestGiverOffIfItsQuestionGoes(bool questionStays) {
  if (questionStays || !confirmUI || activeUI != confirmUI || confirmUI->notificationType != NotificationType::Quest)
    return;
  EntityManager* entities = GetEntityManager();
  EnemyEntity* first = entities ? entities->GetFirstActiveEnemy() : nullptr;
  if (first && first->enemyID == EnemyID::QuestGiver && !first->IsDead()) first->SetDead();
}

// The quest check compares activeUI with the dialog, so it has to come before activeUI changes.
// Null is allowed: it hides everything and leaves no active panel.
void UIManager::SetActivePanel(UIMaster* newUI) {
  // (The dialog's own next kind is looked at where the dialog is prepared.)
  SendQuestGiverOffIfItsQuestionGoes(newUI != nullptr && newUI == confirmUI);
  HidePanels();
  activeUI = newUI;
  // True for the main screen only; with no panel at all it is false, even if coreUI is null too.
  if (GameManager* gm = GetGameManager()) gm->notices.hudShown = newUI && newUI == coreUI;
  if (!newUI) return;
  newUI->ShowMainPanel();
  newUI->UpdatePanel();
}

void UIManager::ShowCoreUI() {
  SetActivePanel(coreUI);
  // From 0.99 the pop is barely a twitch, while the other panels grow from half size.
  PopIn(coreUI, 0.99f);
}

void UIManager::ShowMTXUI() {
  if (!mtxUI) {
    ShowCoreUI();
    return;
  }
  SetActivePanel(mtxUI);
  PopIn(mtxUI, 0.5f);
}

// Takes the Expandable of the panel itself, else that of its "Window" child; with neither, the
// panel simply appears. The small scale is set first so that Expand starts from it.
void UIManager::PopIn(UIMaster* panel, float from) {
  if (!panel) return;
  auto* pop = panel->gameObject().GetComponent<Expandable>();
  if (!pop)
    if (GameObject* window = panel->gameObject().FindChild("Window")) pop = window->GetComponent<Expandable>();
  if (!pop) return;
  pop->Target().transform.localScale = {from, from, 1};
  pop->Expand();
}

void UIManager::AnswerNotReady(const std::string& what) {
  MessageManager* messages = GetMessageManager();
  if (!messages) return;
  const std::string text = what + " 即将开放";
  // Pressing again while the answer waits or shows does not queue it twice.
  for (const std::string& queued : messages->messages)
    if (queued == text) return;
  messages->RequestNewMessage(text);
}

// The hero is set before the panel is shown, because SetActivePanel already calls UpdatePanel. A
// null hero leaves the panel's current one in place.
void UIManager::ShowPlayerUI(PlayerEntity* hero) {
  if (!playerUI) return;
  auto* panel = dynamic_cast<PlayerUI*>(playerUI);
  if (panel && hero) panel->SetActivePlayer(hero);
  SetActivePanel(playerUI);
  // Pops in from half its size.
  if (panel && panel->expandable) {
    panel->expandable->Target().transform.localScale = {0.5f, 0.5f, 1};
    panel->expandable->Expand();
  }
}

void UIManager::ShowNewsPanel(bool newEvent) {
  // False is no request to close: whatever is on screen stays.
  if (!newEvent || !newsUI) return;
  SetActivePanel(newsUI);
  PopIn(newsUI, 0.5f);
}

void UIManager::PrepNotificationPanel(NotificationType notificationType) {
  if (!confirmUI) return;
  // SetActivePanel sees only that the dialog stays, not that its question changes. This call
  // covers that case and must precede Initialize: a quest question replaced by another kind sends
  // the giver off, one replaced by a quest question does not.
  SendQuestGiverOffIfItsQuestionGoes(notificationType == NotificationType::Quest);
  // A dialog opened over a dialog keeps the first lastUI; otherwise the dialog would name itself
  // as the panel to return to.
  if (activeUI != confirmUI) confirmUI->lastUI = activeUI;
  SetActivePanel(confirmUI);
  confirmUI->Initialize(notificationType);
  PopIn(confirmUI, 0.5f);
}

void UIManager::ShowNotification(NotificationType kind) { PrepNotificationPanel(kind); }

// The overloads with values store just their own fields, so the dialog may still hold others from
// before.
void UIManager::ShowNotification(NotificationType kind, double value, bool flag) {
  if (confirmUI) {
    confirmUI->storedValue = value;
    confirmUI->storedBool = flag;
  }
  PrepNotificationPanel(kind);
}

void UIManager::ShowNotification(NotificationType kind, double value) {
  if (confirmUI) confirmUI->storedValue = value;
  PrepNotificationPanel(kind);
}

void UIManager::ShowNotification(NotificationType kind, bool flag) {
  if (confirmUI) confirmUI->storedBool = flag;
  PrepNotificationPanel(kind);
}

// A null pointer is stored as it is here, while ShowRequested skips null and keeps the old one.
void UIManager::ShowNotification(NotificationType kind, Location* location) {
  if (confirmUI) confirmUI->storedLocation = location;
  PrepNotificationPanel(kind);
}

void UIManager::ShowNotification(NotificationType kind, CostsType costType) {
  if (confirmUI) confirmUI->storedCostType = static_cast<int32_t>(costType);
  PrepNotificationPanel(kind);
}

void UIManager::ShowNotification(NotificationType kind, PlayerEntity* hero) {
  if (confirmUI) confirmUI->storedPlayerEntity = hero;
  PrepNotificationPanel(kind);
}

void UIManager::ShowNotification(const NotificationRequest& request) { ShowRequested(request); }

void UIManager::ShowActiveQuestPanel() {
  QuestManager* quests = GetQuestManager();
  if (quests && quests->IsQuestActive()) ShowNotification(NotificationType::QuestRecap);
}

std::string UIManager::GetCostIcon(CostsType costType) const {
  switch (costType) {
    case CostsType::Gold: return coinSprite;
    case CostsType::Gems: return gemSprite;
    // The same currency has two pictures, a skull in villain mode and a heart otherwise.
    case CostsType::BossPoints: return InVillainMode() ? skullSprite : heartSprite;
    case CostsType::EventTokens: {
      const WeeklyEventManager* events = GetWeeklyEventManager();
      const std::string icon = events ? events->GetWeeklyEventCurrencyIcon() : std::string();
      // The general token picture stands in when there is no event manager or the event names no
      // icon.
      return icon.empty() ? eventTokenSprite : icon;
    }
    case CostsType::SeasonalCurrency: return seasonalCurrencySprite;
    case CostsType::Chests: {
      const ChestManager* chests = GetChestManager();
      const Chest* chest = chests ? chests->GetActiveChest() : nullptr;
      return chest ? chest->chestIcon : std::string();
    }
    default: return {};
  }
}

CoreUI* UIManager::GetCoreUI() const { return dynamic_cast<CoreUI*>(coreUI); }

// With five sprites, 0 to 4 give a picture; -1 and 5 give "".
std::string UIManager::GetRankSprite(int32_t n) const {
  if (n < 0 || n >= static_cast<int32_t>(rankSprites.size())) return {};
  return rankSprites[static_cast<size_t>(n)];
}

void UIManager::ReturnFromConfirmUI() {
  if (!confirmUI) return;
  UIMaster* last = confirmUI->lastUI;
  // The main screen, the boss summary and null are not in this list, so all three lead to coreUI.
  // Leaving a quest question this way also sends the quest giver off, through SetActivePanel.
  const bool panelOfItsOwn = last && (last == playerUI || last == mtxUI || last == perkUI || last == videoUI || last == newsUI);
  SetActivePanel(panelOfItsOwn ? last : coreUI);
}

}  // namespace hs
