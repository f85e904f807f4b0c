// The advert screens: the periodic offer panel (VideoUI), the full-screen video overlay
// with its countdown and close button, the HUD's boost timers, the clock-error panel and
// the VIP-card panel. AdvertScreens re-reads the advert state whenever it moved on.
#pragma once
#include <string>

#include "core/notices.h"
#include "platform/engine/event.h"
#include "ui/ui_master.h"

namespace hs {

class Game;
class CoreUI;
class UiText;
class UiImage;
class UiButton;
namespace ui_look {
struct Builder;
}

class VideoUI : public Cloneable<VideoUI, UIMaster> {
 public:
  GameObject *goodSayings = nullptr, *evilSayings = nullptr;
  GameObject *goodRatings = nullptr, *evilRatings = nullptr;
  GameObject *goodVideo = nullptr, *evilVideo = nullptr;
  GameObject *goodClaim = nullptr, *evilClaim = nullptr;
  UiText* amountText = nullptr;
  UiImage* characterIcon = nullptr;  // the adviser
  GameObject *ratingPanel = nullptr, *collectPanel = nullptr, *videoPanel = nullptr;
  GameObject *claimButton = nullptr, *videoButtons = nullptr;
  GameObject *gemHolder = nullptr, *coinHolder = nullptr;
  GameObject *currentGemHolder = nullptr, *currentCoinHolder = nullptr;
  UiText* currentAmountText = nullptr;
  GameObject* currencyHolder = nullptr;
  std::string genieSprite = "ui/icon/hearts", devilSprite = "ui/icon/skulls";

  void UpdatePanel() override;
};

// The HUD's boost buttons: each pressable only while its boost is over, with the time left.
void UpdateBoostButtons(CoreUI& hud);

class AdvertScreens : public Cloneable<AdvertScreens, GameClass> {
 public:
  AdvertScreens() = default;
  // A copy keeps the widgets; its subscriptions start empty.
  AdvertScreens(const AdvertScreens& o);

  CoreUI* hud = nullptr;
  VideoUI* videoUI = nullptr;
  GameObject* overlay = nullptr;  // the video playing, full screen
  UiText* overlayCountdown = nullptr;
  GameObject* clockErrorPanel = nullptr;
  GameObject* vipPanel = nullptr;

  void OnEnable() override;
  void Update() override;

 private:
  void Refresh();
  StaleWatch watch_, boostWatch_;
};

// Builds the offer panel, the overlay and the two publisher panels under `canvas`, and
// hands the offer panel to the screen manager.
void AttachAdvertScreens(Scene& scene, Game& game, ui_look::Builder& b, CoreUI& hud);

}  // namespace hs
