// The first screen, the start screen and the loading text, pressed the way a player does.
#include "account/loading.h"
#include "account/privacy.h"
#include "core/game_manager.h"
#include "journey/background.h"
#include "platform/render/particles.h"
#include "start_fixture.h"

namespace hs::test {
namespace {

using namespace start_paths;

// Runs the whole game from its first scene, presses widgets by path and checks the scene name, the
// visible widgets and the save. A press on agree stores the consent and moves from First to load,
// and a press on start runs the loading text, which asks for the Main scene once. Tests that need
// a returning player write the consent key with Prefill before Open, because the first scene
// decides by it whether to show the privacy panel.
TEST_F(StartFixture, NewPlayerAgreesAndStartsTheGameThroughTheLoadingText) {
  Open();
  game->RunFor(0.2);
  EXPECT_EQ(SceneName(), "First");
  ASSERT_TRUE(Visible(kPrivacyPanel));
  ASSERT_TRUE(Press(kAgree));
  game->RunFor(0.1);
  EXPECT_EQ(SceneName(), "load");
  EXPECT_EQ(game->store().GetInt("AGREE_PRIVACY"), 1);
  {
    PreferenceStore onDisk(SavePath());  // flushed at once
    onDisk.Load();
    EXPECT_EQ(onDisk.GetInt("AGREE_PRIVACY"), 1);
  }
  ASSERT_TRUE(Until([&] { return Visible(kStart); }));
  EXPECT_FALSE(Visible(kLoadingText));
  ASSERT_TRUE(Press(kStart));
  ASSERT_TRUE(Press(kStart));  // a second press while loading starts nothing more
  EXPECT_TRUE(Visible(kLoadingText));
  // A search from position 0 that gives 0 means the text starts with this word, whatever number of
  // dots follows.
  EXPECT_EQ(TextAt(kLoadingText).rfind("加载中", 0), 0u);
  // The component belongs to the load scene, so it is read only while that scene is still up, as
  // the check after the wait confirms.
  auto* loading = FindWidget(scene(), kStart)->GetComponent<Loading>();
  game->RunFor(0.65);
  ASSERT_EQ(SceneName(), "load");
  EXPECT_EQ(loading->loadRequests, 1);
  ASSERT_TRUE(Until([&] { return SceneName() == "Main"; }, 3));
  ASSERT_NE(game->gameManager(), nullptr);
  // The account component came along; the start screens' tap effect did not, so a tap in
  // the game scene shows one effect, the game scene's own.
  ASSERT_NE(taptap_manager::instance, nullptr);
  EXPECT_EQ(tap().taptap_upload, nullptr);
  EXPECT_TRUE(scene().FindComponents<instantiate>().empty());
  EXPECT_EQ(scene().FindComponents<FingerTouchSpawner>().size(), 1u);
}

TEST_F(StartFixture, LoadingTextCyclesItsDotsAndAsksForOneLoad) {
  ReachStartScreen();
  auto* loading = FindWidget(scene(), kStart)->GetComponent<Loading>();
  ASSERT_TRUE(Press(kStart));
  EXPECT_EQ(TextAt(kLoadingText), "加载中");
  // The first 0.3 seconds add one dot without a request; the next 0.3 add the second dot, and by
  // then the load has been asked for.
  game->RunFor(0.3);
  EXPECT_EQ(TextAt(kLoadingText), "加载中.");
  EXPECT_EQ(loading->loadRequests, 0);
  game->RunFor(0.3);
  EXPECT_EQ(loading->loadRequests, 1);
  EXPECT_EQ(TextAt(kLoadingText), "加载中..");
  EXPECT_TRUE(game->engine().IsLoading());
  // This goes past the button, so the component itself has to ignore a start while a load is under
  // way.
  loading->StartGame();
  EXPECT_EQ(loading->loadRequests, 1);
}

TEST_F(StartFixture, ReturningPlayerGoesStraightToTheStartScreen) {
  Prefill([](PreferenceStore& s) { s.SetInt("AGREE_PRIVACY", 1); });
  Open();
  bool panelSeen = false;
  for (int i = 0; i < 10 && SceneName() == "First"; ++i) {
    // Looked at before every frame and kept once true, so a panel that flashes up for a single
    // frame is still caught.
    panelSeen |= Visible(kPrivacyPanel);
    game->Frame();
  }
  EXPECT_FALSE(panelSeen);
  EXPECT_EQ(SceneName(), "load");
}

// Whatever the answer to the permission, the game goes on as after a grant.
TEST_F(StartFixture, PermissionAnswersNeverBlock) {
  for (const char* answer : {"grant", "deny", "never", "granted"}) {
    for (int agreed : {0, 1}) {
      SCOPED_TRACE(std::string(answer) + (agreed ? " agreed" : " new"));
      std::filesystem::remove(SavePath());
      Settings({{"permission", answer}});
      Prefill([&](PreferenceStore& s) { s.SetInt("AGREE_PRIVACY", agreed); });
      Open();
      // The wait ends on either outcome, and the checks below then tell which one it was: the load
      // scene with consent, the privacy panel without.
      ASSERT_TRUE(Until([&] { return SceneName() == "load" || Visible(kPrivacyPanel); }, 1));
      EXPECT_EQ(SceneName() == "load", agreed == 1);
      EXPECT_EQ(scene().FindComponent<permission>() != nullptr && Visible(kPrivacyPanel), agreed == 0);
    }
  }
}

TEST_F(StartFixture, RefusingThePrivacyTermsQuits) {
  Open();
  game->RunFor(0.1);
  ASSERT_TRUE(Press(kRefuse));
  EXPECT_TRUE(game->engine().QuitRequested());
  EXPECT_EQ(game->store().GetInt("AGREE_PRIVACY"), 0);
}

TEST_F(StartFixture, TapOnTheFirstScreenBurstsOnceAndTheBurstGoes) {
  Open();
  game->RunFor(0.1);
  auto bursts = [&] {
    int n = 0;
    // The effect's template and bursts already marked destroyed can still be found in the scene,
    // so they are left out of the count.
    for (auto* o : scene().FindComponents<ParticleSystem>())
      if (!o->gameObject().IsTemplate() && !o->gameObject().IsDestroyed()) ++n;
    return n;
  };
  EXPECT_EQ(bursts(), 0);
  Press("FirstUI/Privacy/Window/Terms");
  EXPECT_EQ(bursts(), 1);
  game->RunFor(1.0);
  EXPECT_EQ(bursts(), 0);
}

}  // namespace
}  // namespace hs::test
