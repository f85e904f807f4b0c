// The hero detail panel: a hero's portrait, name, class, description and army, its
// current and next rank with the price and level the next one asks, the rank history,
// and the chooser of the hero's looks.
#pragma once
#include <string>
#include <vector>

#include "combat/entity_types.h"
#include "core/notices.h"
#include "ui/ui_master.h"

namespace hs {

class PlayerEntity;
class UICharacterIcon;
class UiText;
class UiImage;
class UiButton;
class Expandable;
namespace ui_look {
struct Builder;
}

class PlayerUI : public Cloneable<PlayerUI, UIMaster> {
 public:
  Expandable* expandable = nullptr;       // the pop-in of the window
  PlayerEntity* activePlayer = nullptr;   // the hero shown
  UiText *playerName = nullptr, *playerDesc = nullptr, *playerClass = nullptr, *playerRankText = nullptr;
  UiText *cost = nullptr, *levelRequirement = nullptr, *playerSide = nullptr, *rankDesc = nullptr;
  UICharacterIcon* characterIcon = nullptr;
  UiImage *currentRankIcon = nullptr, *nextRankIcon = nullptr;
  UiButton* nextRankButton = nullptr;
  UiButton *rankHistoryButton = nullptr, *closeButton = nullptr;
  // The look chooser: one entry per look button.
  std::vector<UiText*> skinBonusText;
  std::vector<UiButton*> skinButtons;
  std::vector<UICharacterIcon*> skinCharacters;
  std::vector<GameObject*> skinLocks;
  GameObject *skinPanel = nullptr, *skinPanelInner = nullptr, *skinPanelOuter = nullptr, *buttonHolder = nullptr;

  void Start() override;
  // Re-reads the hero when the game marked heroes or the wallets stale.
  void Update() override;
  void UpdatePanel() override;
  void UpdateSkinPanel();
  // The rank purchase (too low a level or too little gold explain themselves).
  void IncreaseRank();
  // The dialog with every rank of the hero; its confirm button comes back here.
  void ShowRankHistory();
  // Wears look `number`, rebuilds the line-up and shows the hero's new object.
  void ChangeSkin(int32_t number);
  void SetActivePlayer(PlayerEntity* newPlayerEntity);
  // A waiting message of the game first, else back to the main screen.
  void ReturnToGame();

  // The hero shown, looked up again by its identity (the line-up may have been rebuilt
  // since the panel took it).
  PlayerEntity* Hero();

 private:
  EntityID activeID_ = EntityID::None;
  bool wired_ = false;
  StaleWatch watch_;  // what the panel last read
};

// The panel under the canvas: "PlayerUI/Window" with "NextRank", "RankHistory", "Close"
// and the look buttons "Looks/Look1" ... (`lookButtons` of them).
PlayerUI* BuildPlayerUI(ui_look::Builder& b, GameObject* canvas, int lookButtons);

}  // namespace hs
