// The window opens on the first screen (headless runs keep opening on the game scene).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace hs {
namespace {

// Runs the built game as a separate process, once in a virtual display and once headless, and
// tells from the log beside each save whether the first screen was opened. Shell gives the exit
// code and ReadAll the log's text.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int Shell(const std::string& cmd) {
  const int status = std::system(cmd.c_str());
  // A process ended by a signal has no exit status and gives -1, which fails the checks for 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WindowStart, AFreshStartInTheWindowOpensOnThePrivacyTerms) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  test::TempDir dir;
  const std::string asan = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ";
  const int rc = Shell(asan + "xvfb-run -a -s '-screen 0 1024x1024x24' '" + HS_GAME_EXE + "' --seconds 2 --save '" +
                     (dir / "prefs.xml").string() + "' >/dev/null 2>&1");
  if (rc == 3) GTEST_SKIP() << "the display could not be opened";
  ASSERT_EQ(rc, 0);
  const std::string log = ReadAll(dir / "hearts-skulls.log");
  EXPECT_NE(log.find("first screen: the privacy terms are asked"), std::string::npos) << log;

  // A folder of its own, so the windowed run's log cannot be read by mistake.
  test::TempDir headless;
  ASSERT_EQ(Shell("'" + std::string(HS_GAME_EXE) + "' --headless --seconds 2 --save '" + (headless / "prefs.xml").string() +
                "' >/dev/null 2>&1"),
            0);
  EXPECT_EQ(ReadAll(headless / "hearts-skulls.log").find("first screen"), std::string::npos);
}

}  // namespace
}  // namespace hs
