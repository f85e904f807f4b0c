/*
 * Shows the state of the three powers on their cards and starts one when its card is pressed. The
 * power manager holds the truth; shownRunning_ only remembers what the cards last displayed.
 * SetButtons writes both together, and Update compares them each frame to notice a power that
 * started or ended elsewhere. UpdatePanel also rewrites the texts from the current gold and
 * bonuses.
 */
#include "ui/gem_ui.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "journey/bonus_manager.h"
#include "journey/powers.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/core_ui.h"
#include "ui/ui_manager.h"

namespace hs {

namespace {

PowerManager* Powers() {
  GameManager* gm = GameClass::GetGameManager();
  return gm ? gm->powerManager : nullptr;
}

// A missing manager counts as no bonus, so the texts fall back to the base 15 seconds.
double Bonus(BonusID id) {
  GameManager* gm = GameClass::GetGameManager();
  return gm && gm->bonusManager ? gm->bonusManager->GetBonus(id) : 0.0;
}

}  // namespace

// The amount is 200 enemies' worth of gold: 50 per enemy announces 10000, before the number is
// shortened.
std::string GemUI::GoldRainText(double goldPerEnemy) {
  return "从天空降落 " + ConvertNumberToNiceNumber(200.0 * goldPerEnemy) + " 金币。";
}

// The seconds are written as they are, fractions included: the power itself runs the
// whole seconds only.
std::string GemUI::DoomText(double doomLengthBonus) {
  // A bonus of 2.5 is written as 17.5.
  return "从天而降火球, 造成 25 倍伤害" + fmt::format("{}", 15.0 + doomLengthBonus) + " 秒.";
}

std::string GemUI::DashText(double dashLengthBonus) {
  return "以 x3 正常速度移动" + fmt::format("{}", 15.0 + dashLengthBonus) + " 秒.";
}

bool GemUI::IsRunning(Power p) const {
  const PowerManager* pm = Powers();
  if (!pm) return false;
  switch (p) {
    case GoldRain: return pm->GoldRainMode();
    case Doom: return pm->DoomMode();
    case Dash: return pm->DashMode();
  }
  return false;
}

void GemUI::SetButtons() {
  for (int32_t i = 0; i < kPowers; ++i) {
    const bool running = IsRunning(static_cast<Power>(i));
    // Must be stored with the card's state, or Update would see a difference every frame and
    // redraw without end.
    shownRunning_[static_cast<size_t>(i)] = running;
    if (UiButton* b = buttons[static_cast<size_t>(i)]) b->interactable = !running;
    if (GameObject* o = priceHolders[static_cast<size_t>(i)]) o->SetActive(!running);
    if (GameObject* o = runningMarks[static_cast<size_t>(i)]) o->SetActive(running);
  }
}

void GemUI::UpdatePanel() {
  SetButtons();
  const GameManager* gm = GetGameManager();
  if (UiText* t = descriptions[GoldRain]) t->text = GoldRainText(gm ? gm->CalculateBaseGoldPerEnemy() : 0.0);
  if (UiText* t = descriptions[Doom]) t->text = DoomText(Bonus(BonusID::BonusDoomLength));
  if (UiText* t = descriptions[Dash]) t->text = DashText(Bonus(BonusID::BonusDashLength));
}

void GemUI::Update() {
  for (int32_t i = 0; i < kPowers; ++i)
    if (IsRunning(static_cast<Power>(i)) != shownRunning_[static_cast<size_t>(i)]) {
      // SetButtons refreshes all three cards, so the first difference found is enough.
      SetButtons();
      return;
    }
}

void GemUI::Press(Power p) {
  PowerManager* pm = Powers();
  // Asks the power manager again, since a card may not have been redrawn since its power started.
  if (!pm || IsRunning(p)) return;
  switch (p) {
    case GoldRain: pm->RainGold(); break;
    case Doom: pm->Doom(); break;
    case Dash: pm->Dash(); break;
  }
  // Too few gems opened the shortage dialog instead: it stays in front.
  UIManager* ui = GetUIManager();
  CoreUI* hud = ui ? ui->GetCoreUI() : nullptr;
  if (hud && ui->IsCoreUIActive()) hud->UpdatePanel();  // the mode line too
  else UpdatePanel();
}

}  // namespace hs
