// The powers tab: gold rain, doom and dash, each bought with gems and pressable only
// while that power is not running.
#pragma once
#include <array>

#include "ui/ui_tab.h"

namespace hs {

class UiText;
class UiButton;

class GemUI : public Cloneable<GemUI, UITab> {
 public:
  enum Power : int32_t { GoldRain = 0, Doom = 1, Dash = 2 };
  static constexpr int32_t kPowers = 3;

  // One card per power, in the order above.
  std::array<UiButton*, kPowers> buttons{};       // the whole card takes the press
  std::array<UiText*, kPowers> descriptions{};    // what the power does and for how long
  std::array<GameObject*, kPowers> priceHolders{};   // the gem price, while it can be bought
  std::array<GameObject*, kPowers> runningMarks{};   // "生效中", while it runs

  int32_t GetMaxPageNumber() const override { return 0; }
  void SetButtons() override;
  void UpdatePanel() override;
  // A power that ends while the tab is open frees its card again.
  void Update() override;

  // The three cards.
  void PressGoldRain() { Press(GoldRain); }
  void PressDoom() { Press(Doom); }
  void PressDash() { Press(Dash); }

  bool IsRunning(Power p) const;
  // The texts of the three cards, from the gold per enemy and the length bonuses.
  static std::string GoldRainText(double goldPerEnemy);
  static std::string DoomText(double doomLengthBonus);
  static std::string DashText(double dashLengthBonus);

 private:
  void Press(Power p);
  std::array<bool, kPowers> shownRunning_{};
};

}  // namespace hs
