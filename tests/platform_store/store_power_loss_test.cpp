// A power loss loses every write that was not synced. The store's file operations are
// recorded over many flushes and replayed into a fresh folder up to each sync point (what
// the disk holds after a power loss just after it): the file must always be a whole
// document, of the newest generation that was synced.
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/store/preference_store.h"
#include "platform_store/temp_folder.h"

namespace hs {
namespace {

namespace fs = std::filesystem;

struct Recorded {
  StoreFileOp op;
  int generation;  // the newest generation flushed when the op happened
};

bool IsSync(const StoreFileOp& op) { return op.kind == StoreFileOp::Fsync || op.kind == StoreFileOp::FsyncFolder; }

// Applies `op`, recorded in folder `from`, inside folder `to`.
void Replay(const StoreFileOp& op, const fs::path& from, const fs::path& to) {
  auto in = [&](const fs::path& p) { return to / fs::relative(p, from); };
  switch (op.kind) {
    case StoreFileOp::Write: test::WriteFile(in(op.path), op.data); break;
    case StoreFileOp::Link: ::unlink(in(op.to).c_str()); ASSERT_EQ(::link(in(op.path).c_str(), in(op.to).c_str()), 0); break;
    case StoreFileOp::Rename: ASSERT_EQ(::rename(in(op.path).c_str(), in(op.to).c_str()), 0) << op.path; break;
    case StoreFileOp::Unlink: ::unlink(in(op.path).c_str()); break;
    case StoreFileOp::Fsync:
    case StoreFileOp::FsyncFolder: break;
  }
}

class PowerLoss : public ::testing::TestWithParam<PreferenceStore::SyncPolicy> {};

TEST_P(PowerLoss, EverySyncPointLeavesAWholeDocumentOfTheNewestSyncedGeneration) {
  SetLogLevel(spdlog::level::off);
  test::TempFolder dir;
  const fs::path file = dir / "prefs.xml";
  std::vector<Recorded> ops;
  int generation = 0;
  SetStoreFileObserver([&](const StoreFileOp& op) { ops.push_back({op, generation}); });
  {
    PreferenceStore s(file);
    s.SetSyncPolicy(GetParam());
    s.Load();
    std::mt19937 rng(7);
    for (generation = 1; generation <= 24; ++generation) {
      s.SetInt("Gen", generation);
      for (int i = 0; i < 20; ++i) s.SetString("Key" + std::to_string(rng() % 60), "gen " + std::to_string(generation));
      ASSERT_TRUE(s.Flush());
      if (generation % 7 == 0) s.Sync();  // a pause
    }
    --generation;
    s.Sync();  // the close
  }
  SetStoreFileObserver(nullptr);

  int syncPoints = 0, lastSynced = 0;
  for (size_t i = 0; i < ops.size(); ++i) {
    if (!IsSync(ops[i].op)) continue;
    ++syncPoints;
    test::TempFolder disk;
    for (size_t k = 0; k <= i; ++k) Replay(ops[k].op, dir.path(), disk.path());
    PreferenceStore after(disk / "prefs.xml");
    const LoadResult r = after.Load();
    ASSERT_TRUE(r.outcome == LoadOutcome::Loaded || (r.outcome == LoadOutcome::Missing && lastSynced == 0))
        << "sync point " << i << ": " << r.message;
    const int gen = after.GetInt("Gen");
    // A whole document: every key written with the generation it claims, or an older one.
    after.ForEach([&](const std::string& key, PrefKind, const std::string& text) {
      if (key.rfind("Key", 0) == 0) {
        EXPECT_LE(std::stoi(text.substr(4)), gen) << key;
      }
    });
    EXPECT_GE(gen, lastSynced) << "an older generation came back after sync point " << i;
    // After the folder is synced (EveryFlush) or the store is (Sync), the newest flush is there.
    if (ops[i].op.kind == StoreFileOp::FsyncFolder) {
      EXPECT_EQ(gen, ops[i].generation) << "sync point " << i;
    }
    lastSynced = std::max(lastSynced, gen);
  }
  EXPECT_EQ(lastSynced, 24);
  EXPECT_GE(syncPoints, GetParam() == PreferenceStore::SyncPolicy::EveryFlush ? 48 : 4);
}

INSTANTIATE_TEST_SUITE_P(Store, PowerLoss,
                         ::testing::Values(PreferenceStore::SyncPolicy::EveryFlush,
                                           PreferenceStore::SyncPolicy::WhenAsked));

}  // namespace
}  // namespace hs
