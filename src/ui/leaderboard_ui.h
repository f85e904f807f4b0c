// The game services' own screens, as our stand-in shows them: the three leaderboards with
// the player's best and last scores, and the platform achievements unlocked on this device.
// Opened by the options tab's leaderboard button (the game manager's ShowLeaderboard); a
// player not signed in is signed in first and the screen then opens.
#pragma once
#include <string>

#include "ui/ui_master.h"

namespace hs {

class UiText;
class CoreUI;
namespace ui_look {
struct Builder;
}

class GameServicesScreen : public Cloneable<GameServicesScreen, GameClass> {
 public:
  GameObject* boardsPage = nullptr;
  GameObject* achievementsPage = nullptr;
  UiText *distance = nullptr, *goodWins = nullptr, *evilWins = nullptr;
  UiText *achievementCount = nullptr, *achievementList = nullptr;
  UiText* title = nullptr;

  // Opens the screen on the leaderboards (false) or the achievements (true).
  void Open(bool achievements);
  void Close();
  void UpdatePanel();

 private:
  bool achievements_ = false;
};

// Builds "Canvas/GameServices" and the options tab's leaderboard button.
void BuildGameServicesScreen(ui_look::Builder& b, GameObject* canvas, CoreUI& hud);

}  // namespace hs
