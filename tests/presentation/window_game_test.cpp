// The game's executable in its window under a virtual display, and its offscreen
// screenshots without any display.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace hs {
namespace {

bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}
bool HaveXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

std::pair<std::string, int> RunCommand(const std::string& cmd) {
  std::string out;
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return {"popen failed", -1};
  std::array<char, 512> buf{};
  while (fgets(buf.data(), static_cast<int>(buf.size()), p)) out += buf.data();
  const int status = pclose(p);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(WindowedGame, RunsInItsWindowDrawsFramesAndClosesWritingTheStore) {
  if (!HaveDisplay() && !HaveXvfbRun()) GTEST_SKIP() << "no display and no xvfb-run";
  test::TempDir dir;
  // xvfb-run -a picks a free display number racily: virtual displays start one at a time.
  const std::string prefix = HaveDisplay() ? "" : "flock /tmp/hearts-skulls-xvfb.lock xvfb-run -a -s '-screen 0 1024x1024x24' ";
  // No sound device on test machines: SDL's dummy audio keeps the run silent. The display
  // libraries (X, GL, D-Bus) keep allocations to the end of the process; a sanitizer build
  // must not count those as the game's leaks.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asanOptions = std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
  const auto [out, rc] = RunCommand("SDL_AUDIODRIVER=dummy ASAN_OPTIONS='" + asanOptions + "' " + prefix + "'" + HS_GAME_EXE + "' --start-scene Main --seconds 3 --seed 3 --save '" +
                             (dir / "prefs.xml").string() + "'");
  const std::string log = ReadFile(dir / "hearts-skulls.log");
  if (rc == 3) GTEST_SKIP() << "the display could not be opened: " << out;
  ASSERT_EQ(rc, 0) << out << log;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(log, m, std::regex("window closed after ([0-9]+) frames"))) << log;
  // The window kept drawing (how fast is the benchmarks' business: a loaded machine draws few).
  EXPECT_GT(std::stoi(m[1]), 3) << "three seconds should show more than the first frames";
  // Closing wrote the store: the first start's switches are in the file.
  const std::string prefs = ReadFile(dir / "prefs.xml");
  EXPECT_NE(prefs.find("music"), std::string::npos) << prefs;
  EXPECT_EQ(out.find("not built yet"), std::string::npos);
}

TEST(WindowedGame, WithoutADisplayItExitsWithTheHintToRunHeadless) {
  test::TempDir dir;
  const auto [out, rc] = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 '" + std::string(HS_GAME_EXE) +
                             "' --seconds 1 --save '" + (dir / "prefs.xml").string() + "'");
  EXPECT_EQ(rc, 3) << out;
  EXPECT_NE(out.find("--headless"), std::string::npos) << out;
}

TEST(Screenshot, AHeadlessRunWritesAPictureOfTheRoad) {
  test::TempDir dir;
  const std::string png = (dir / "road.png").string();
  const auto [out, rc] = RunCommand("env -u DISPLAY '" + std::string(HS_GAME_EXE) + "' --headless --seed 2 --save '" +
                             (dir / "prefs.xml").string() + "' --screenshot '" + png + "' --at 2");
  ASSERT_EQ(rc, 0) << out;
  SDL_Surface* s = IMG_Load(png.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 540);
  EXPECT_EQ(rgba->h, 960);
  auto pixel = [&](int x, int y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    uint32_t v;
    std::memcpy(&v, row + x * 4, 4);
    return v;
  };
  // A drawn scene, not a cleared frame: many colours, and none of the frame's clear colour
  // (the camera's, 0x8cc6f2) left showing at the corners.
  std::set<uint32_t> colours;
  for (int y = 0; y < rgba->h; y += 8)
    for (int x = 0; x < rgba->w; x += 8) colours.insert(pixel(x, y) & 0xffffff);
  EXPECT_GT(colours.size(), 50u);
  for (auto [x, y] : {std::pair{2, 2}, {537, 2}, {2, 957}, {537, 957}}) EXPECT_NE(pixel(x, y) & 0xffffff, 0x8cc6f2u);
  SDL_FreeSurface(rgba);
}

}  // namespace
}  // namespace hs
