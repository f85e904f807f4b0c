// A new game played by the tapper: ten taps a second on the road.
#include <gtest/gtest.h>

#include "app/bots.h"
#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "journey/level_manager.h"
#include "support/game_fixture.h"

namespace hs::test {
namespace {

using TapperScenario = GameFixture;

TEST_F(TapperScenario, ReachesTheFirstBossAndCollectsWhatTheDeadDropped) {
  StartGame(1);
  TapperBot bot(10);
  bool fought = false;
  double t = 0;
  // At most half an hour of game time.
  for (int i = 0; i < 60 * 1800 && !fought; ++i, t += Game::kFixedStep) {
    bot.BeforeFrame(*game, t);
    game->Frame();
    fought = gm().bossFight;
  }
  const EntityManager& em = *gm().entityManager;
  ASSERT_TRUE(fought) << "distance " << gm().GetDistance() << " kills " << em.killsThisRun;
  EXPECT_GE(gm().GetDistance(), 95.0);
  EXPECT_EQ(em.bossesMet, 1);
  EXPECT_GT(em.killsThisRun, 20);
  EXPECT_EQ(save().GetSaveData("EnemiesKilled"), em.killsThisRun);
  EXPECT_GT(bot.perksTaken() + bot.questsTaken(), 0);  // it met a tower or a quest giver

  // Let the last coins land and fly home, then every dropped coin has been paid once.
  for (int i = 0; i < 60 * 5; ++i) game->Frame();
  EXPECT_GT(em.goldDropped, 0);
  // (A gold bag the taps happened to burst pays too: counted apart.)
  EXPECT_NEAR(em.goldCollected, em.goldDropped + em.goldFromBags, em.goldDropped * 1e-12);
  EXPECT_NEAR(gm().GetGold(), em.goldCollected, em.goldDropped * 1e-12);
}

}  // namespace
}  // namespace hs::test
