// Window tests on a virtual display. Without a display of its own, a test starts its own
// binary again under xvfb-run for just that test (one virtual display at a time: xvfb-run -a
// picks a free display number racily) and reports the child's result; without xvfb-run it
// is skipped.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace hs::test {

inline bool IsXvfbChild() { return std::getenv("HS_WINDOW_TEST_CHILD") != nullptr; }

inline bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

inline bool HaveXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

inline std::string SelfPath() {
  std::array<char, 4096> buf{};
  const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  return n > 0 ? std::string(buf.data(), static_cast<size_t>(n)) : std::string();
}

// Runs one test of this binary under xvfb-run; returns its output and exit status. The
// display libraries (X, GL, D-Bus) keep allocations to the end of the process: a sanitizer
// build must not count those as our leaks. `env` is put before the command ("A=1 B=2 ").
inline std::pair<std::string, int> RunUnderXvfb(const std::string& test, const std::string& env = "") {
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asanOptions = std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
  const std::string cmd = "HS_WINDOW_TEST_CHILD=1 " + env + "ASAN_OPTIONS='" + asanOptions +
                          "' flock /tmp/hearts-skulls-xvfb.lock xvfb-run -a -s '-screen 0 1024x1024x24' '" +
                          SelfPath() + "' --gtest_filter=" + test + " 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {"popen failed", -1};
  std::array<char, 512> buf{};
  while (fgets(buf.data(), static_cast<int>(buf.size()), p)) out += buf.data();
  const int status = pclose(p);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

}  // namespace hs::test

// In the parent without a display: hand the test to a child under xvfb-run and return.
#define HS_NEEDS_DISPLAY_WITH(name, env)                                                  \
  do {                                                                                    \
    if (!::hs::test::IsXvfbChild() && !::hs::test::HaveDisplay()) {                       \
      if (!::hs::test::HaveXvfbRun()) GTEST_SKIP() << "no display and no xvfb-run";       \
      auto [out, rc] = ::hs::test::RunUnderXvfb(name, env);                               \
      if (out.find("[  SKIPPED ]") != std::string::npos) GTEST_SKIP() << out;             \
      EXPECT_EQ(rc, 0) << out;                                                            \
      EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;               \
      return;                                                                             \
    }                                                                                     \
  } while (0)
#define HS_NEEDS_DISPLAY(name) HS_NEEDS_DISPLAY_WITH(name, "")
