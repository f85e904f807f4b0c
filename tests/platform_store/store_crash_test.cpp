// A process killed at any moment of a save leaves a complete document: a child process
// saves generation after generation and is killed with SIGKILL at random moments; the
// file must then hold one whole generation, never a mix or a broken file.
//
// HS_TORTURE_TRIALS sets the number of kills (tools/flush-torture runs many more).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <thread>

#include "platform/engine/log.h"
#include "platform/store/preference_store.h"
#include "platform_store/temp_folder.h"

namespace hs {
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 150;

std::string KeyOf(int i) { return "GoodArcherLevel" + std::to_string(i); }
std::string TextOf(int gen, int i) {
  return "<size=20>generation " + std::to_string(gen) + "</size> 弓箭手 & \"" + std::to_string(i) + "\"";
}

void FillGeneration(PreferenceStore& s, int gen) {
  s.SetInt("Gen", gen);
  for (int i = 0; i < kKeys; ++i) {
    switch (i % 3) {
      case 0: s.SetInt(KeyOf(i), gen * 1000 + i); break;
      case 1: s.SetFloat(KeyOf(i), static_cast<float>(gen) + 0.5f); break;
      default: s.SetString(KeyOf(i), TextOf(gen, i)); break;
    }
  }
}

// The generation every key of `s` agrees on, or -1 (with a failure) when they disagree.
int ConsistentGeneration(const PreferenceStore& s) {
  const int gen = s.GetInt("Gen", -1);
  EXPECT_EQ(s.Size(), static_cast<size_t>(kKeys + 1));
  for (int i = 0; i < kKeys; ++i) {
    bool same = false;
    switch (i % 3) {
      case 0: same = s.GetInt(KeyOf(i), -1) == gen * 1000 + i; break;
      case 1: same = s.GetFloat(KeyOf(i), -1.0f) == static_cast<float>(gen) + 0.5f; break;
      default: same = s.GetStringView(KeyOf(i)) == TextOf(gen, i); break;
    }
    if (!same) {
      ADD_FAILURE() << "key " << KeyOf(i) << " is not of generation " << gen;
      return -1;
    }
  }
  return gen;
}

// Loads, tells the parent through `ready` that saving starts, then saves for ever.
[[noreturn]] void SaveForever(const fs::path& file, int ready) {
  try {
    SetLogLevel(spdlog::level::off);
    PreferenceStore s(file);
    s.Load();  // go on from whatever the last kill left
    int gen = s.GetInt("Gen");
    if (::write(ready, "r", 1) != 1) ::_exit(4);
    for (;;) {
      FillGeneration(s, ++gen);
      if (!s.Flush()) ::_exit(3);
    }
  } catch (...) {
    ::_exit(2);
  }
}

int Trials() {
  const char* env = std::getenv("HS_TORTURE_TRIALS");
  const int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : 500;
}

TEST(StoreCrash, SigkillAtAnyMomentLeavesACompleteGeneration) {
  SetLogLevel(spdlog::level::off);
  test::TempFolder dir;
  const fs::path file = dir / "prefs.xml";
  // Temporary files of interrupted saves: "prefs.xml.tmp-<pid>-<n>" and the backup's.
  auto temporaries = [&] {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().find(".tmp") != std::string::npos) ++n;
    return n;
  };
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayMicros(0, 5000);

  const int trials = Trials();
  int lastGen = 0;
  int interrupted = 0;  // kills that left a half-written temporary file
  // On a loaded machine a few hundred kills may by chance never land inside a save, or
  // never after one: then go on for a while longer, so the run does test both.
  for (int trial = 0; trial < trials || ((lastGen == 0 || interrupted == 0) && trial < 4 * trials); ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(ready[0]);
      SaveForever(file, ready[1]);
    }
    ::close(ready[1]);
    char byte = 0;
    const ssize_t got = ::read(ready[0], &byte, 1);
    ::close(ready[0]);
    if (got != 1) ::kill(pid, SIGKILL);
    ASSERT_EQ(got, 1) << "the saving process failed to start";
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself, status " << status;

    if (temporaries() > 0) ++interrupted;
    PreferenceStore s(file);
    const LoadResult r = s.Load();
    ASSERT_EQ(temporaries(), 0) << "the temporary files of the killed save are cleaned at the next start";
    if (r.outcome == LoadOutcome::Missing && lastGen == 0) continue;  // killed before the first save
    ASSERT_EQ(r.outcome, LoadOutcome::Loaded) << r.message;
    const int gen = ConsistentGeneration(s);
    ASSERT_GE(gen, lastGen) << "an older generation came back";

    // The backup is a complete, older generation too.
    const fs::path bak = s.backupFile();
    if (fs::exists(bak)) {
      PreferenceStore b;
      ASSERT_TRUE(b.FromXml(test::ReadFile(bak)));
      const int bakGen = ConsistentGeneration(b);
      ASSERT_GE(bakGen, 1);
      // Equal when the kill came after the backup was updated but before the rename.
      ASSERT_LE(bakGen, gen);
    }
    lastGen = gen;
  }
  RecordProperty("generations", lastGen);
  RecordProperty("interrupted_flushes", interrupted);
  EXPECT_GT(lastGen, 0) << "the saving process never finished a save";
  EXPECT_GT(interrupted, 0) << "no kill landed inside a save, so nothing was tested";
  SetLogLevel(spdlog::level::info);
}

}  // namespace
}  // namespace hs
