// The autoplayer watches boost videos through the screen, and a video that played over the
// perk offer of a tower leads back to that offer (else the army waits before the tower).
#include "adverts_fixture.h"
#include "app/bots.h"

namespace hs::test {
namespace {

TEST_F(AdvertsFixture, TheGreedyBotWatchesBoostsAndWalksOnPastTheFirstTower) {
  CloseGame();
  GameOptions o;
  o.savePath = SavePath();
  o.seed = 1;
  o.clockStart = TestClockStart();
  game = std::make_unique<Game>(o);
  auto bot = MakeBot("greedy", 8);
  // With this seed a gold-boost video plays while the army reaches its first tower.
  while (game->engine().clock().Time() < 1800 && gm().GetDistance() <= 160) {
    bot->BeforeFrame(*game, game->engine().clock().Time());
    game->Frame();
  }
  EXPECT_GT(Key("GoldTime"), 0) << "the bot watched the gold boost";
  EXPECT_GT(gm().GetDistance(), 160) << "the army walked on past the tower at 150 metres";
}

}  // namespace
}  // namespace hs::test
