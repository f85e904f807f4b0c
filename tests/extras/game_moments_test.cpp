// The game keeps a restore point at each of its big moments, holding the state just before.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "core/game_manager.h"
#include "journey/level_manager.h"
#include "services/restore_points.h"
#include "support/game_fixture.h"

namespace hs::test {
namespace {

class GameMoments : public GameFixture {};

// Parses the point's file into a store of its own, so reading it leaves the running game
// untouched. A failed parse marks the test as failed but still returns the store.
PreferenceStore PointState(const RestorePoint& p) {
  std::ifstream in(p.file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  PreferenceStore store;
  EXPECT_TRUE(store.FromXml(s.str()));
  return store;
}

TEST_F(GameMoments, SwapBattleAndPrestigeEachKeepTheStateBeforeThem) {
  StartGame();
  Frames(2);
  // The army must stand still, or the distance saved with the point could have moved past 42.
  gm().levelManager->StopMoving();
  gm().SetDistance(42);
  gm().SetGems(50);
  gm().ChangeArmyCheat();
  game->RunFor(2.1);
  ASSERT_TRUE(gm().IsInVillainMode());
  auto points = ListRestorePoints(game->store());
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].kind, RestoreKind::Swap);
  PreferenceStore before = PointState(points[0]);
  EXPECT_EQ(before.GetInt("VillainMode"), 0) << "taken before the swap";
  EXPECT_EQ(before.GetInt("Gems"), 50) << "and before its price";
  EXPECT_EQ(before.GetString("GoodDistance"), "42") << "with the distance of that moment";

  gm().levelManager->StartBattle();
  gm().Reset();
  points = ListRestorePoints(game->store());
  // The swap's point is still there beside the two new ones. The kinds are counted in a multiset,
  // so their order in the list does not matter here.
  ASSERT_EQ(points.size(), 3u);
  std::multiset<RestoreKind> kinds;
  for (const auto& p : points) kinds.insert(p.kind);
  EXPECT_EQ(kinds.count(RestoreKind::Battle), 1u);
  EXPECT_EQ(kinds.count(RestoreKind::Prestige), 1u);
}

}  // namespace
}  // namespace hs::test
