// The keyboard and the clipboard in the game's real window (a virtual display): key events
// go through the window runner to the presses they stand for (on the start screens too),
// and the save code goes to the system clipboard and comes back from it. Without a display of its own the test starts
// itself again under xvfb-run; without either, it is skipped.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/window_runner.h"
#include "core/game.h"
#include "platform/engine/log.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "support/game_fixture.h"
#include "support/xvfb_child.h"
#include "ui/keyboard_shortcuts.h"
#include "ui/start_screens.h"

namespace hs {
namespace {

// A game in a fresh save of its own, opening on `scene`, on the fixed test calendar.
GameOptions WindowGameOptions(const test::TempDir& dir, const char* scene) {
  GameOptions go;
  go.savePath = dir / "prefs.xml";
  go.clockStart = test::TestClockStart();
  go.startScene = scene;
  return go;
}

bool Shown(Engine& engine, const char* path) {
  GameObject* o = FindWidget(engine.scene(), path);
  return o && o->ActiveInHierarchy();
}

void PushKey(SDL_Keycode key) {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event ev{};
    ev.type = type;
    ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    ev.key.keysym.sym = key;
    SDL_PushEvent(&ev);
  }
}

void PushMouse(Uint32 type, Vec2 at) {
  SDL_Event ev{};
  ev.type = type;
  ev.button.button = SDL_BUTTON_LEFT;
  ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  ev.button.x = static_cast<Sint32>(at.x);
  ev.button.y = static_cast<Sint32>(at.y);
  SDL_PushEvent(&ev);
}

TEST(WindowKeys, KeysPressThroughTheWindowAndTheCodeTravelsByTheClipboard) {
  HS_NEEDS_DISPLAY_WITH("WindowKeys.KeysPressThroughTheWindowAndTheCodeTravelsByTheClipboard", "SDL_AUDIODRIVER=dummy ");
  SetLogLevel(spdlog::level::warn);
  test::TempDir dir;
  Game game(WindowGameOptions(dir, "Main"));
  Engine& engine = game.engine();
  auto shown = [&](const char* path) { return Shown(engine, path); };
  auto text = [&](const char* path) {
    GameObject* o = FindWidget(engine.scene(), path);
    UiText* t = o ? o->GetComponent<UiText>() : nullptr;
    return t ? t->text : std::string();
  };
  auto field = [&] {
    GameObject* o = FindWidget(engine.scene(), "Canvas/SaveTransfer/Window/Code");
    return o ? o->GetComponent<UiInputField>()->text : std::string();
  };
  // A click of the mouse at a widget's centre: down now, up a few frames later.
  std::vector<std::function<void()>> later;
  auto click = [&](const char* path) {
    GameObject* o = FindWidget(engine.scene(), path);
    ASSERT_NE(o, nullptr) << path;
    const Vec2 at = PlaceWidget(*o, engine.screenWidth, engine.screenHeight)->ScreenCenter();
    PushMouse(SDL_MOUSEBUTTONDOWN, at);
    later.push_back([at] { PushMouse(SDL_MOUSEBUTTONUP, at); });
  };

  // Each step acts, then the next waits until what it looks for is on screen.
  std::string copied, exported, damaged;
  struct Step {
    std::function<bool()> ready;  // what the step waits for
    std::function<void()> act;
  };
  const std::vector<Step> steps = {
      {[&] { return shown("Canvas/CoreUI/Menu/Travel"); }, [&] { PushKey(SDLK_o); }},
      {[&] { return text("Canvas/CoreUI/Main/Header/Title") == "设置"; },
       [&] { click("Canvas/CoreUI/Main/Tabs/Options/SaveTransfer"); }},
      {[&] { return shown("Canvas/SaveTransfer"); }, [&] { click("Canvas/SaveTransfer/Window/Copy"); }},
      {[&] { return !field().empty(); },
       [&] {
         char* clip = SDL_GetClipboardText();
         copied = clip ? clip : "";
         SDL_free(clip);
         exported = field();
         // Another program puts a damaged code on the clipboard.
         damaged = copied;
         if (!damaged.empty()) damaged.back() = damaged.back() == 'A' ? 'B' : 'A';
         SDL_SetClipboardText(damaged.c_str());
         click("Canvas/SaveTransfer/Window/Paste");
       }},
      {[&] { return text("Canvas/SaveTransfer/Window/Status").find("导入失败") != std::string::npos; },
       [&] { PushKey(SDLK_ESCAPE); }},
      {[&] { return !shown("Canvas/SaveTransfer"); }, [&] { engine.Quit(); }},
  };
  size_t step = 0;
  uint64_t waitUntil = 0;
  WindowRunOptions wo;
  wo.seconds = 30;
  wo.shortcut = [&game](Key key) { return ShortcutPoint(game, key); };
  wo.onFrame = [&](const WindowFrameInfo& f) {
    for (auto& f2 : later) f2();
    later.clear();
    if (step >= steps.size() || f.frame < waitUntil || !steps[step].ready()) return;
    steps[step].act();
    ++step;
    waitUntil = f.frame + 3;
  };
  const int rc = RunWindowed(engine, wo);
  if (rc == kNoDisplayExitCode) GTEST_SKIP() << "the display could not be opened";
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(step, steps.size()) << "stopped at step " << step << "; status: " << text("Canvas/SaveTransfer/Window/Status");
  EXPECT_TRUE(copied.starts_with("HSSAVE")) << copied;
  EXPECT_EQ(copied, exported) << "the clipboard held the exported code";
  EXPECT_EQ(field(), damaged) << "the paste brought the clipboard's text into the field";
  game.Close();
}

// Enter (the main one, then the keypad's) agrees to the terms and presses the start button.
TEST(WindowKeys, EnterAgreesAndStartsOnTheStartScreens) {
  HS_NEEDS_DISPLAY_WITH("WindowKeys.EnterAgreesAndStartsOnTheStartScreens", "SDL_AUDIODRIVER=dummy ");
  SetLogLevel(spdlog::level::warn);
  test::TempDir dir;
  Game game(WindowGameOptions(dir, "First"));
  Engine& engine = game.engine();
  auto shown = [&](const char* path) { return Shown(engine, path); };
  struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
  };
  const std::vector<Step> steps = {
      {[&] { return shown(start_paths::kAgree); }, [] { PushKey(SDLK_RETURN); }},
      {[&] { return engine.scene().name() == "load" && shown(start_paths::kStart); }, [] { PushKey(SDLK_KP_ENTER); }},
      {[&] { return engine.scene().name() == "Main"; }, [&] { engine.Quit(); }},
  };
  size_t step = 0;
  uint64_t waitUntil = 0;
  WindowRunOptions wo;
  wo.seconds = 30;
  wo.shortcut = [&game](Key key) { return ShortcutPoint(game, key); };
  wo.onFrame = [&](const WindowFrameInfo& f) {
    if (step >= steps.size() || f.frame < waitUntil || !steps[step].ready()) return;
    steps[step].act();
    ++step;
    waitUntil = f.frame + 3;
  };
  const int rc = RunWindowed(engine, wo);
  if (rc == kNoDisplayExitCode) GTEST_SKIP() << "the display could not be opened";
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(step, steps.size()) << "stopped at step " << step << " on the scene " << engine.scene().name();
  EXPECT_EQ(game.store().GetInt("AGREE_PRIVACY"), 1);
  game.Close();
}

}  // namespace
}  // namespace hs
