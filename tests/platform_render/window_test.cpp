// The windowed runner on a real (virtual) display. Without a display of its own, the
// test starts itself again under xvfb-run; without either, it is skipped.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/window_runner.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/widget.h"
#include "platform_render/pixels.h"
#include "support/xvfb_child.h"

namespace hs {
namespace {

// The test drives the runner through its own frame callback: the callback notes the latest frame
// and pushes a mouse press and release, then the checks compare the click count, the engine's
// state and the screenshot written on exit.
TEST(WindowRunner, DrawsFramesTakesClicksAndClosesCleanly) {
  HS_NEEDS_DISPLAY("WindowRunner.DrawsFramesTakesClicksAndClosesCleanly");
  SetLogLevel(spdlog::level::warn);
  Engine engine;
  Scene& s = engine.scene();
  auto* cam = s.CreateObject("Camera")->AddComponent<Camera>();
  cam->backgroundColor = {0, 0, 0, 1};
  auto* sq = s.CreateObject("Square")->AddComponent<SpriteRenderer>();
  sq->sprite = "test/square_red";
  sq->size = {2, 2};  // at the centre of the window
  GameObject* ui = CreateCanvas(s, "CoreUI", {540, 960});
  // The box is 100 units wide around (60, 60) from the lower left, so it spans 10 to 110 on both
  // axes. Mouse and pixel rows count down from the top, so its centre is at row 960 - 60 = 900 in
  // both the click and the picture.
  GameObject* ok = CreateWidget(s, "Ok", ui, {100, 100}, {60, 60}, {0, 0});  // lower left corner
  ok->AddComponent<UiImage>()->color = {0, 0, 1, 1};
  int clicks = 0;
  ok->AddComponent<UiButton>()->onClick.Subscribe([&] { ++clicks; });

  const std::string shot = std::string(HS_TEST_BINARY_DIR) + "/window_last_frame.png";
  // A picture left by an earlier run would let the checks pass even if this run wrote none.
  std::filesystem::remove(shot);
  uint64_t frames = 0;
  int width = 0;
  WindowRunOptions opt;
  opt.seconds = 2;
  opt.screenshotOnExit = shot;
  opt.onFrame = [&](const WindowFrameInfo& f) {
    frames = f.frame;
    width = f.width;
    // Press and release are two frames apart, so they reach the engine in different frames;
    // together they must count as one click.
    if (f.frame == 10 || f.frame == 12) {
      SDL_Event ev{};
      ev.type = f.frame == 10 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      ev.button.button = SDL_BUTTON_LEFT;
      ev.button.state = f.frame == 10 ? SDL_PRESSED : SDL_RELEASED;
      ev.button.x = 60;
      ev.button.y = 960 - 60;
      SDL_PushEvent(&ev);
    }
  };
  const int rc = RunWindowed(engine, opt);
  if (rc == kNoDisplayExitCode) GTEST_SKIP() << "the display could not be opened";
  EXPECT_EQ(rc, 0);
  EXPECT_GT(frames, 20u);
  EXPECT_EQ(width, 540);
  EXPECT_EQ(engine.clock().FrameCount(), frames);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(engine.QuitRequested());
  EXPECT_FALSE(engine.drawHook);

  test::SurfacePtr png(IMG_Load(shot.c_str()));
  ASSERT_TRUE(png);
  test::SurfacePtr argb(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  EXPECT_TRUE(test::Near(test::PixelAt(argb.get(), 270, 480), 255, 0, 0));
  EXPECT_TRUE(test::Near(test::PixelAt(argb.get(), 60, 900), 0, 0, 255));
  EXPECT_TRUE(test::Near(test::PixelAt(argb.get(), 270, 100), 0, 0, 0));

  // Closed cleanly: a second window opens, and closing it ends the run and the game.
  Engine second;
  // Resetting the options drops the first run's callback and its screenshot path, so the second
  // run cannot overwrite that picture.
  opt = {};
  opt.seconds = 20;
  // The quit event comes at frame 5 of a run allowed 20 seconds, so ending within 10 shows that
  // the event, not the time limit, stopped it. The bound of 6 frames leaves room for one more step
  // after the event.
  opt.onFrame = [](const WindowFrameInfo& f) {
    if (f.frame == 5) {
      SDL_Event ev{};
      ev.type = SDL_QUIT;
      SDL_PushEvent(&ev);
    }
  };
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(RunWindowed(second, opt), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_TRUE(second.QuitRequested());
  EXPECT_LE(second.clock().FrameCount(), 6u);
}

TEST(WindowRunner, WithoutADisplayAsksForHeadless) {
  if (test::IsXvfbChild() || test::HaveDisplay()) GTEST_SKIP() << "a display is present";
  SetLogLevel(spdlog::level::critical);
  // SDL takes its video driver from SDL_VIDEODRIVER when that is set, and could open without a
  // display, so both variables go before the run. They stay unset for the rest of the process.
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  Engine engine;
  EXPECT_EQ(RunWindowed(engine, {}), kNoDisplayExitCode);
  // A run that could not open a window leaves the engine free for a headless run: no quit asked
  // for and no draw hook left behind.
  EXPECT_FALSE(engine.QuitRequested());
  EXPECT_FALSE(engine.drawHook);
}

}  // namespace
}  // namespace hs
