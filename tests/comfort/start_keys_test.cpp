// The keys of the first screen and the start screen, pressed through the input layer's path
// (the point a key presses, pressed as a finger presses it) and read off the screen.
#include "account/start_fixture.h"
#include "ui/comfort_options.h"
#include "ui/keyboard_shortcuts.h"

namespace hs::test {
namespace {

using namespace start_paths;

class StartKeys : public StartFixture {
 protected:
  // A new player: no save (nor its backup) in the folder.
  void ForgetSave() {
    std::filesystem::remove(SavePath());
    std::filesystem::remove(SavePath().string() + ".bak");
  }
  // A key the way the window takes it, then a frame to show what it did.
  bool Key(hs::Key key) {
    const bool pressed = PressShortcut(*game, key);
    game->Frame();
    return pressed;
  }
};

TEST_F(StartKeys, EnterOrSpaceAgreesToTheTermsAndStartsTheGame) {
  for (const hs::Key key : {hs::Key::Enter, hs::Key::Space}) {
    SCOPED_TRACE(key == hs::Key::Enter ? "Enter" : "space");
    CloseGame();
    ForgetSave();
    Open();
    game->RunFor(0.2);
    ASSERT_TRUE(Visible(kPrivacyPanel));
    EXPECT_FALSE(Key(hs::Key::Escape)) << "Esc does not refuse the terms (that quits)";
    EXPECT_FALSE(Key(hs::Key::T)) << "an unbound key";
    EXPECT_FALSE(game->engine().QuitRequested());
    EXPECT_TRUE(Visible(kPrivacyPanel));

    EXPECT_TRUE(Key(key));
    game->RunFor(0.1);
    ASSERT_EQ(SceneName(), "load");
    EXPECT_EQ(game->store().GetInt("AGREE_PRIVACY"), 1) << "agreed, as the button agrees";

    ASSERT_TRUE(Until([&] { return Visible(kStart); }));
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(Key(hs::Key::Escape));
    EXPECT_FALSE(Visible(kLoadingText));
    EXPECT_TRUE(Key(key));
    EXPECT_TRUE(Visible(kLoadingText)) << "the start button's loading text";
    ASSERT_TRUE(Until([&] { return SceneName() == "Main"; }, 3));
    EXPECT_NE(game->gameManager(), nullptr);
  }
}

TEST_F(StartKeys, PopUpsOfTheStartScreen) {
  struct Case {
    const char* name;
    nlohmann::json settings;
    int32_t gems;
    const char* popup;
    bool escapeCloses;  // else Esc leaves it: it can only be answered
  };
  const Case cases[] = {
      {"the real-name notice", {{"antiAddiction", "9002"}}, 0, kRealName, true},
      {"no network", {{"antiAddiction", "fail"}}, 0, kNoNetwork, false},
      {"a save that cannot start", nlohmann::json::object(), 2'000'000, kDataWrongQuit, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloseGame();
    ForgetSave();
    Settings(c.settings);
    Prefill([&](PreferenceStore& s) {
      if (c.gems) s.SetInt("Gems", c.gems);
    });
    Open("load");
    ASSERT_TRUE(Until([&] { return Visible(c.popup); }));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Key(hs::Key::Escape), c.escapeCloses);
    EXPECT_EQ(Visible(c.popup), !c.escapeCloses);
    EXPECT_FALSE(game->engine().QuitRequested());
  }
  // Enter answers the last one: its only button quits, as its press does.
  EXPECT_TRUE(Key(hs::Key::Enter));
  EXPECT_TRUE(game->engine().QuitRequested());
}

TEST_F(StartKeys, TheUndoOfACloudDownloadIsAnsweredByKeys) {
  Prefill([](PreferenceStore& s) { s.SetInt("Gems", 250); });
  ReachStartScreen();
  ASSERT_TRUE(Press(kUpload));
  ASSERT_TRUE(Settled());
  game->store().SetInt("Gems", 999);
  ASSERT_TRUE(Press(kDownload));
  ASSERT_TRUE(Settled());
  ASSERT_EQ(game->store().GetInt("Gems"), 250);

  ASSERT_TRUE(Press(kRestorePoint));
  ASSERT_TRUE(Visible(kRestoreConfirm));
  EXPECT_FALSE(Key(hs::Key::S)) << "an unbound key";
  EXPECT_TRUE(Key(hs::Key::Escape));
  EXPECT_FALSE(Visible(kRestoreConfirm)) << "Esc is its 取消";
  EXPECT_EQ(game->store().GetInt("Gems"), 250);
  EXPECT_TRUE(Visible(kStart)) << "the start screen stays";

  ASSERT_TRUE(Press(kRestorePoint));
  EXPECT_TRUE(Key(hs::Key::Enter));
  EXPECT_FALSE(Visible(kRestoreConfirm));
  EXPECT_EQ(game->store().GetInt("Gems"), 999) << "Enter is its 恢复";
  EXPECT_FALSE(Visible(kLoadingText)) << "the key pressed the pop-up's button, not the start button";
}

TEST_F(StartKeys, TurnedOffInTheOptionsTheyPressNothingHereEither) {
  Prefill([](PreferenceStore& s) {
    ComfortOptions o;
    o.keyboard = false;
    o.Write(s);
  });
  Open();
  game->RunFor(0.2);
  ASSERT_TRUE(Visible(kPrivacyPanel));
  EXPECT_FALSE(Key(hs::Key::Enter));
  EXPECT_FALSE(Key(hs::Key::Space));
  EXPECT_EQ(SceneName(), "First");
  EXPECT_TRUE(Visible(kPrivacyPanel));
}

}  // namespace
}  // namespace hs::test
