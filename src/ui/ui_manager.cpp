#include "ui/ui_manager.h"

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

void UIManager::ShowNotification(const NotificationRequest& request) {
  if (confirmUI) {
    if (request.hasValue) confirmUI->storedValue = request.value;
    if (request.hasFlag) confirmUI->storedBool = request.flag;
    if (request.location) confirmUI->storedLocation = request.location;
    if (request.cost != CostsType::None) confirmUI->storedCostType = static_cast<int32_t>(request.cost);
    if (request.hero) confirmUI->storedPlayerEntity = request.hero;
    if (request.research) confirmUI->storedResearch = request.research;
    if (request.reward) confirmUI->storedReward = request.reward;
    if (request.item) confirmUI->storedItem = request.item;
  }
  PrepNotificationPanel(request.kind);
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
