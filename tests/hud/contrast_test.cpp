// Text reads on every panel of both armies: each line shown has a contrast of at least
// 4.5:1 (the WCAG AA measure) against what is drawn behind it, measured on offscreen frames
// drawn once with and once without the texts.
#include <cmath>
#include <string>
#include <vector>

#include "hud_fixture.h"

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "platform/render/screenshot.h"
#include "platform_render/pixels.h"
#include "ui/hero_ui.h"
#include "ui/research_ui.h"

namespace hs::test {
namespace {

// Gives the WCAG relative luminance of an sRGB colour. Channels must lie in 0 to 1, which is why
// the pixel means are divided by 255 before they come here. Each one is made linear before
// weighting, so black gives 0 and white gives 1.
double Luminance(double r, double g, double b) {
  auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
// Takes the two luminances in either order, since the lighter always goes on top. White on black
// gives 1.05 / 0.05 = 21, and equal colours give 1.
double Ratio(double l1, double l2) { return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05); }

class Contrast : public HudFixture, public ::testing::WithParamInterface<bool> {
 protected:
  // The army flag and the first three unlocked heroes are saved and flushed before StartGame, so
  // the game starts with them in place. Messages standing over the main screen are then closed,
  // four at most.
  void StartArmy(bool evil) {
    save().SaveData("VillainMode", evil ? 1 : 0);
    const auto& roster = evil ? em().evilPlayers : em().goodPlayers;
    for (int i = 0; i < 3; ++i) save().SaveData(roster[static_cast<size_t>(i)]->Key("Unlocked"), 1);
    game->store().Flush();
    StartGame();
    Frames(2);
    for (int i = 0; i < 4 && !ui().IsCoreUIActive(); ++i) {
      dialog().ReturnToGame();
      Frames(1);
    }
    level().movement = false;
  }
  // The lines of the panel shown now that read below 4.5:1, as "path (ratio)".
  std::vector<std::string> Unreadable() {
    Seconds(0.5);  // the pop-in has settled
    Engine& e = game->engine();
    std::vector<UiText*> shown;
    GameObject* root = &ui().activeUI->gameObject();
    for (UiText* t : scene().FindComponents<UiText>()) {
      // Translucent text is left out because the ratio is worked out from its plain colour,
      // without blending it with the backing.
      if (t->text.empty() || !t->gameObject().ActiveInHierarchy() || t->color.a < 0.99f) continue;
      if (t->text.find("<color=") != std::string::npos) continue;  // the text names its own colours
      bool under = false;
      for (const GameObject* o = &t->gameObject(); o; o = o->parent()) under = under || o == root;
      if (under) shown.push_back(t);
    }
    // Alpha and outline are both switched off so that the frame holds only what lies behind the
    // letters. They are put back by index straight after the drawing, because the ratios below
    // read them again.
    std::vector<float> alphas;
    for (UiText* t : shown) alphas.push_back(t->color.a), t->color.a = 0;
    std::vector<bool> outlines;
    for (UiText* t : shown) outlines.push_back(t->outline), t->outline = false;
    SurfacePtr behind(RenderOffscreen(e, e.screenWidth, e.screenHeight));
    for (size_t i = 0; i < shown.size(); ++i) shown[i]->color.a = alphas[i], shown[i]->outline = outlines[i];
    std::vector<std::string> bad;
    for (UiText* t : shown) {
      const auto at = PlaceWidget(t->gameObject(), e.screenWidth, e.screenHeight);
      if (!at) continue;
      const RectF box = at->ScreenBounds();
      // The middle of the line's box, where its letters stand.
      double r = 0, g = 0, b = 0;
      int n = 0;
      // Samples the middle 40% of each side: a box at y 100 with height 50 is read from row 115 to
      // row 134.
      for (int y = static_cast<int>(box.y + box.h * 0.3f); y < static_cast<int>(box.y + box.h * 0.7f); ++y)
        for (int x = static_cast<int>(box.x + box.w * 0.3f); x < static_cast<int>(box.x + box.w * 0.7f); ++x) {
          const Rgba p = PixelAt(behind.get(), x, y);
          // A negative red marks a pixel that gave no colour. Only counted pixels enter the mean,
          // and a line with none is skipped, which also avoids dividing by zero.
          if (p.r < 0) continue;
          r += p.r, g += p.g, b += p.b, ++n;
        }
      if (n == 0) continue;
      const double backing = Luminance(r / n / 255, g / n / 255, b / n / 255);
      double ratio = Ratio(Luminance(t->color.r, t->color.g, t->color.b), backing);
      // Outlined text passes on the better of two ratios, letter against backing or letter against
      // its own outline.
      if (t->outline)
        ratio = std::max(ratio, Ratio(Luminance(t->color.r, t->color.g, t->color.b),
                                         Luminance(t->outlineColor.r, t->outlineColor.g, t->outlineColor.b)));
      if (ratio < 4.5) bad.push_back(WidgetPath(t->gameObject()) + " \"" + t->text + "\" (" + std::to_string(ratio) + ")");
    }
    return bad;
  }
  // Adds one non-fatal failure per line, so the screens that follow are still measured.
  void ExpectReadable(const char* screen) {
    for (const std::string& line : Unreadable()) ADD_FAILURE() << screen << ": " << line;
  }
};

TEST_P(Contrast, EveryLineReadsOnItsPanel) {
  StartArmy(GetParam());
  ExpectReadable("main screen");
  ASSERT_TRUE(Press(HeroPaths::kPortrait[1]));
  ExpectReadable("hero panel");
  ASSERT_TRUE(Press("Canvas/PlayerUI/Window/Close"));
  ui().ShowNotification(NotificationType::SwapArmies);
  ExpectReadable("swap dialog");
  ui().ShowNotification(NotificationType::NotEnoughCurrency, CostsType::Gems);
  ExpectReadable("gems dialog");
  ui().ShowNotification(NotificationType::Battle);
  ExpectReadable("battle dialog");
  ui().ShowMTXUI();
  ExpectReadable("bundle screen");
  ui().SetActivePanel(ui().perkUI);
  ExpectReadable("perk offer");
  ui().ShowCoreUI();
  Frames(1);
  ASSERT_TRUE(Press(research_paths::kSpellMenu));
  ExpectReadable("research tab (the spells on the road)");
}

INSTANTIATE_TEST_SUITE_P(BothArmies, Contrast, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "Evil" : "Good"; });

}  // namespace
}  // namespace hs::test
