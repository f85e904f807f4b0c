#include "ui/ui_manager.h"

#include "core/game_manager.h"
#include "progression/quest_manager.h"
#include "ui/core_ui.h"
#include "ui/effects.h"
#include "ui/player_ui.h"

namespace hs {

std::vector<UIMaster*> UIManager::Panels() const {
  std::vector<UIMaster*> all;
  for (UIMaster* p : {coreUI, mtxUI, perkUI, videoUI, static_cast<UIMaster*>(confirmUI), playerUI, bossKillUI, newsUI})
    if (p) all.push_back(p);
  return all;
}

void UIManager::HidePanels() {
  for (UIMaster* p : Panels()) p->HideMainPanel();
}

void UIManager::SetActivePanel(UIMaster* newUI) {
  HidePanels();
  activeUI = newUI;
  if (!newUI) return;
  newUI->ShowMainPanel();
  newUI->UpdatePanel();
}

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
  if (!newEvent || !newsUI) return;
  SetActivePanel(newsUI);
}

void UIManager::PrepNotificationPanel(NotificationType notificationType) {
  if (!confirmUI) return;
  if (activeUI != confirmUI) confirmUI->lastUI = activeUI;
  SetActivePanel(confirmUI);
  confirmUI->Initialize(notificationType);
}

void UIManager::ShowNotification(NotificationType kind) { PrepNotificationPanel(kind); }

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

void UIManager::ShowRequest(const NotificationRequest& r) {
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

void UIManager::Start() {
  GameManager* gm = GetGameManager();
  if (listening_ || !gm) return;
  listening_ = true;
  requestToken_ = gm->notices.notification.Subscribe([this](const NotificationRequest& r) { ShowRequest(r); });
  newsToken_ = gm->notices.newsPanel.Subscribe([this](bool eventPage) { ShowNewsPanel(eventPage); });
}

void UIManager::OnDestroy() {
  if (!listening_) return;
  if (GameManager* gm = GetGameManager()) {
    gm->notices.notification.Unsubscribe(requestToken_);
    gm->notices.newsPanel.Unsubscribe(newsToken_);
  }
  listening_ = false;
}

void UIManager::ShowActiveQuestPanel() {
  QuestManager* quests = GetQuestManager();
  if (quests && quests->IsQuestActive()) ShowNotification(NotificationType::QuestRecap);
}

std::string UIManager::GetCostIcon(CostsType costType) const {
  switch (costType) {
    case CostsType::Gold: return coinSprite;
    case CostsType::Gems: return gemSprite;
    case CostsType::BossPoints: return InVillainMode() ? skullSprite : heartSprite;
    case CostsType::EventTokens: return eventTokenSprite;
    case CostsType::SeasonalCurrency: return seasonalCurrencySprite;
    default: return {};
  }
}

CoreUI* UIManager::GetCoreUI() const { return dynamic_cast<CoreUI*>(coreUI); }

std::string UIManager::GetRankSprite(int32_t n) const {
  if (n < 0 || n >= static_cast<int32_t>(rankSprites.size())) return {};
  return rankSprites[static_cast<size_t>(n)];
}

void UIManager::ReturnFromConfirmUI() {
  if (!confirmUI) return;
  UIMaster* last = confirmUI->lastUI;
  const bool panelOfItsOwn = last && (last == playerUI || last == mtxUI || last == perkUI || last == videoUI || last == newsUI);
  SetActivePanel(panelOfItsOwn ? last : coreUI);
}

}  // namespace hs
