// One game per save: a second copy of the game on a save in use stops with a clear
// message, or plays from it without saving when asked to.
#include <gtest/gtest.h>

#include "app/options.h"
#include "app/run_command.h"
#include "platform/store/preference_store.h"
#include "support/temp_dir.h"

namespace hs {
namespace {

TEST(SaveLock, ASecondCopyOnASaveInUseStopsOrPlaysWithoutSaving) {
  test::TempDir dir;
  const auto save = dir / "prefs.xml";
  ASSERT_EQ(test::RunGame("--headless --seconds 20 --seed 1 --save " + test::Quote(save)).second, 0);
  const std::string before = test::ReadText(save);

  PreferenceStore running(save);  // stands for the first copy, still playing
  ASSERT_EQ(running.Lock(), LockOutcome::Locked);

  auto [out, rc] = test::RunGame("--headless --bot greedy --seconds 600 --seed 1 --save " + test::Quote(save));
  EXPECT_EQ(rc, kExitSaveInUse) << out;
  EXPECT_NE(out.find("in use by another copy of the game"), std::string::npos) << out;
  EXPECT_NE(out.find("--if-save-in-use unsaved"), std::string::npos) << out;

  std::tie(out, rc) = test::RunGame("--headless --bot greedy --seconds 600 --seed 1 --if-save-in-use unsaved --save " +
                                    test::Quote(save));
  EXPECT_EQ(rc, 0) << out;
  EXPECT_EQ(test::ReadText(save), before) << "the copy without saving wrote the save";
}

}  // namespace
}  // namespace hs
