// The keyboard's shortcuts, pressed through the input layer's path (the point a key presses,
// pressed as a finger presses it) and read off the screen.
#include "comfort/comfort_fixture.h"
#include "journey/level_manager.h"
#include "services/restore_points.h"
#include "ui/research_ui.h"

namespace hs::test {
namespace {

constexpr const char* kTitle = "Canvas/CoreUI/Main/Header/Title";
constexpr const char* kPage = "Canvas/CoreUI/Main/Header/Page";
constexpr const char* kHeroes = "Canvas/CoreUI/Menu/Core/Heroes";

class Keyboard : public ComfortFixture {};

// Each key is checked against its button: the title left by the button's press is recorded,
// another tab is opened, and the key must bring the same title back. No title is spelled out here,
// so the test does not depend on the tabs' wording.
TEST_F(Keyboard, LettersOpenTheTabsTheirMenuButtonsOpen) {
  struct Case {
    hs::Key key;
    const char* button;
  };
  const Case cases[] = {
      {hs::Key::O, panel_paths::kSettings},
      {hs::Key::A, "Canvas/CoreUI/Menu/Achievements"},
      {hs::Key::T, "Canvas/CoreUI/Menu/Travel"},
      {hs::Key::S, "Canvas/CoreUI/Menu/Spell"},
      {hs::Key::H, kHeroes},
  };
  // The starting tab must differ from the one under test. Heroes serves for O, A, T and S; H
  // itself opens Heroes, so its case starts from the settings tab instead.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // What the button's press shows ...
    ASSERT_TRUE(Press(c.key == hs::Key::H ? panel_paths::kSettings : kHeroes));
    ASSERT_TRUE(Press(c.button));
    Frames(1);
    const std::string byPress = TextAt(kTitle);
    // ... the key shows too, from another tab.
    ASSERT_TRUE(Press(c.key == hs::Key::H ? panel_paths::kSettings : kHeroes));
    Frames(1);
    // If both tabs showed the same title, the comparison after the key would pass even when the
    // key did nothing.
    ASSERT_NE(TextAt(kTitle), byPress);
    EXPECT_TRUE(Key(c.key));
    EXPECT_EQ(TextAt(kTitle), byPress);
  }
}

TEST_F(Keyboard, KeysOfHiddenOrCoveredButtonsPressNothing) {
  ASSERT_FALSE(Visible("Canvas/CoreUI/Menu/Powers"));
  EXPECT_FALSE(Key(hs::Key::P)) << "the powers button is not shown yet";
  EXPECT_FALSE(Key(hs::Key::I)) << "nor the items button";
  EXPECT_FALSE(Key(hs::Key::Digit1)) << "no spell learnt";
  EXPECT_FALSE(Key(hs::Key::Q)) << "an unbound letter";

  OpenComfort();
  // Taken after the panel opens, since the way there goes through the settings tab and can change
  // the title. T and Space do press something in the tests around this one, where no panel is
  // open.
  const std::string title = TextAt(kTitle);
  const int32_t taps = level().tempTap;
  EXPECT_FALSE(Key(hs::Key::T)) << "the panel covers the menu";
  EXPECT_FALSE(Key(hs::Key::Space)) << "and the road";
  EXPECT_EQ(TextAt(kTitle), title);
  EXPECT_EQ(level().tempTap, taps);
}

TEST_F(Keyboard, SpaceTapsTheRoadAsAFingerDoes) {
  Seconds(1);  // the tap period starts afresh
  const int32_t before = level().tempTap;
  EXPECT_TRUE(Key(hs::Key::Space));
  EXPECT_EQ(level().tempTap, before + 1);
  // Pressed at the point the key resolves to, with no further frame, so the count goes from before
  // + 1 to before + 2. ShortcutPoint must yield a point here, so the road has to be uncovered.
  PressScreen(game->engine(), *ShortcutPoint(*game, hs::Key::Space));
  EXPECT_EQ(level().tempTap, before + 2) << "the same tap as the finger's at that point";
}

TEST_F(Keyboard, ArrowsTurnThePagesOfTheOpenTab) {
  ASSERT_TRUE(Press("Canvas/CoreUI/Menu/Achievements"));
  Frames(1);
  // The header buttons supply the expected page texts, and going back to the first page gives the
  // arrows the same starting place. Right must then reproduce the second text and Left the first.
  const std::string first = TextAt(kPage);
  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Header/NextPage"));
  Frames(1);
  const std::string second = TextAt(kPage);
  ASSERT_NE(second, first) << "the achievements need more than one page";
  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Header/PrevPage"));
  Frames(1);
  ASSERT_EQ(TextAt(kPage), first);

  EXPECT_TRUE(Key(hs::Key::Right));
  EXPECT_EQ(TextAt(kPage), second);
  EXPECT_TRUE(Key(hs::Key::Left));
  EXPECT_EQ(TextAt(kPage), first);
}

TEST_F(Keyboard, EscapeClosesTheDialogOrPanelOnTop) {
  // A panel.
  ASSERT_TRUE(Press(kHeroes));
  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Tabs/Heroes/Row1/Portrait"));
  Frames(1);
  ASSERT_TRUE(Visible("Canvas/PlayerUI"));
  EXPECT_TRUE(Key(hs::Key::Escape));
  EXPECT_FALSE(Visible("Canvas/PlayerUI"));

  // A notice of the dialog (only its confirming button).
  ASSERT_TRUE(Press(panel_paths::kSettings));
  ASSERT_TRUE(Press(panel_paths::kCredits));
  Frames(1);
  ASSERT_TRUE(DialogShows(NotificationType::Credits));
  EXPECT_TRUE(Key(hs::Key::Escape));
  EXPECT_FALSE(Visible("Canvas/ConfirmUI"));

  // A question inside a panel: Esc answers "no" first, then closes the panel; nothing was imported.
  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Tabs/Options/SaveTransfer"));
  ASSERT_TRUE(Press("Canvas/SaveTransfer/Window/Export"));
  ASSERT_TRUE(Press("Canvas/SaveTransfer/Window/Import"));
  Frames(1);
  ASSERT_TRUE(Visible("Canvas/SaveTransfer/Confirm"));
  // Counted while the question is open and compared after both Esc presses: a restore point kept
  // by an import would raise the number.
  const size_t points = ListRestorePoints(game->store()).size();
  EXPECT_TRUE(Key(hs::Key::Escape));
  EXPECT_FALSE(Visible("Canvas/SaveTransfer/Confirm"));
  EXPECT_TRUE(Visible("Canvas/SaveTransfer"));
  EXPECT_TRUE(Key(hs::Key::Escape));
  EXPECT_FALSE(Visible("Canvas/SaveTransfer"));
  EXPECT_EQ(ListRestorePoints(game->store()).size(), points);

  // The settings tab is still open, but Esc does not close a tab, so the key finds nothing to
  // press.
  EXPECT_FALSE(Key(hs::Key::Escape)) << "nothing left to close";
}

TEST_F(Keyboard, DigitsCastTheSpellsTheirButtonsCast) {
  StartAt(50);
  level().StopMoving();
  ASSERT_TRUE(Press(research_paths::kSpellMenu));
  // The gold has to be there before the buy press, which teaches the first spell.
  gm().SetGold(1e9, false);
  ASSERT_TRUE(Press(research_paths::kResearchBuy));
  Frames(1);
  ASSERT_TRUE(Pressable("Canvas/CoreUI/Spells/Spell1"));
  // Tried before Digit1, so the refusal cannot come from a spell that is already cooling down.
  EXPECT_FALSE(Key(hs::Key::Digit2)) << "only one spell learnt";
  EXPECT_TRUE(Key(hs::Key::Digit1));
  EXPECT_FALSE(Pressable("Canvas/CoreUI/Spells/Spell1")) << "cast: it cools down";
  EXPECT_EQ(TextAt("Canvas/CoreUI/Spells/Spell1/Cooldown"), GameManager::ConvertIntToTime(60, 20, true));
}

TEST_F(Keyboard, TurnedOffInTheOptionsTheyPressNothingAndStayOffThroughARestartAndAReset) {
  OpenComfort();
  EXPECT_EQ(TextAt(std::string(kKeyboardSwitch) + "/State"), "开");
  ASSERT_TRUE(Press(kKeyboardSwitch));
  Frames(1);
  EXPECT_EQ(TextAt(std::string(kKeyboardSwitch) + "/State"), "关");
  EXPECT_FALSE(Key(hs::Key::Escape)) << "Esc no longer closes the panel";
  EXPECT_TRUE(Visible(kComfort));
  ASSERT_TRUE(Press(kComfortClose));
  // The panel is closed by now, so it cannot be what keeps Space from the road.
  EXPECT_FALSE(Key(hs::Key::Space));

  // Flush writes the switched-off option to the save file, so that the restarted game can read it
  // back.
  game->store().Flush();
  StartGame();
  Frames(2);
  EXPECT_FALSE(Saved().keyboard);
  gm().Reset();  // the prestige reset
  Frames(2);
  // O opens the settings in the letters test, so false here shows the reset left the keys off.
  // OpenComfort still works because it presses buttons.
  EXPECT_FALSE(Key(hs::Key::O));
  OpenComfort();
  EXPECT_EQ(TextAt(std::string(kKeyboardSwitch) + "/State"), "关");
  // Switched on while the panel is open, so that Esc has something to close.
  ASSERT_TRUE(Press(kKeyboardSwitch));
  EXPECT_TRUE(Key(hs::Key::Escape)) << "on again";
  EXPECT_FALSE(Visible(kComfort));
}

}  // namespace
}  // namespace hs::test
