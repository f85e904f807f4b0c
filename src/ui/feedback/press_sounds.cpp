#include "ui/feedback/press_sounds.h"

#include <string_view>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui/sound_manager.h"

namespace hs {

namespace {

// What the shown pictures under a button say about the press: its icon and its cost icon.
struct Shows {
  bool gems = false, upgrade = false, gold = false;
};

void Look(const GameObject& o, Shows& s, int depth) {
  if (!o.activeSelf() || depth > 4) return;
  if (const auto* img = o.GetComponent<UiImage>()) {
    const std::string_view sprite = img->sprite;
    if (sprite == "ui/icon/gems") s.gems = true;
    else if (sprite == "ui/icon/upgrade") s.upgrade = true;
    else if (sprite == "ui/icon/gold") s.gold = true;
  }
  for (const GameObject* c : o.children()) Look(*c, s, depth + 1);
}

}  // namespace

PressSound PressSounds::SoundFor(const UiButton& button) {
  const GameObject& o = button.gameObject();
  Shows s;
  Look(o, s, 0);
  // A level, a rank, a research step: the button shows the upgrade arrow.
  if (s.upgrade) return PressSound::Build;
  // A confirmation pays the price its window shows.
  if (o.name == "Yes" && o.parent())
    if (const GameObject* cost = o.parent()->FindChild("Cost"); cost && cost->activeSelf()) {
      Shows price;
      Look(*cost, price, 0);
      if (price.gems) return PressSound::Gems;
      if (price.gold) return PressSound::Purchase;
    }
  // A button that spends gems itself (the gem swap) shows the gem.
  if (s.gems) return PressSound::Gems;
  return PressSound::Button;
}

void PressSounds::Play(PressSound sound) {
  SoundManager* sm = GetSoundManager();
  if (!sm) return;
  switch (sound) {
    case PressSound::Gems: sm->PlayGemsSound(); break;
    case PressSound::Build: sm->PlayBuildSound(); break;
    case PressSound::Purchase: sm->PlayPurchaseSound(); break;
    case PressSound::Button: sm->PlayButtonSound(); break;
  }
}

void PressSounds::TakeOnButtons() {
  const std::vector<UiButton*> buttons = scene().FindComponents<UiButton>();
  if (buttons.size() == armed_.size() && (buttons.empty() || armed_.count(buttons.back()))) return;
  // Buttons that went away leave the list (a new one may later take the same address).
  {
    std::unordered_map<const UiButton*, PressSound> kept;
    for (UiButton* b : buttons)
      if (auto it = armed_.find(b); it != armed_.end()) kept.insert(*it);
    if (kept.size() != armed_.size()) armed_ = std::move(kept);
  }
  for (UiButton* b : buttons) {
    if (!armed_.try_emplace(b, PressSound::Button).second) continue;
    b->onPointerDown.Subscribe([this, b] { armed_[b] = SoundFor(*b); });
    b->onClick.Subscribe([this, b] { Play(armed_[b]); });
  }
}

void PressSounds::Start() { TakeOnButtons(); }

void PressSounds::LateUpdate() {
  sinceScan_ += DeltaTime();
  if (sinceScan_ >= kRescan) {
    sinceScan_ = 0;
    TakeOnButtons();
  }
}

}  // namespace hs
