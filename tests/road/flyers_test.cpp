// Gold bags and bombs in the sky, and the mascot behind the heroes.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/flying_pickup.h"
#include "combat/mascot.h"
#include "combat/player_entity.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "road_fixture.h"

namespace hs::test {
namespace {

using FlyerTest = RoadFixture;

// Counts live objects by name, leaving out templates and destroyed ones, so the tests can tell
// whether something is still in the sky. Bags and bombs are spawned by the entity manager, either
// on its own timer or by a direct call, and then tapped, exploded or left to drift away. Their
// effect is read from the gold totals or an enemy's health. The mascot test follows its place as
// the row of hired heroes grows.
int CountLive(Game& g, const std::string& name) {
  int n = 0;
  for (auto& o : g.engine().scene().objects())
    if (o->name == name && !o->IsTemplate() && !o->IsDestroyed()) ++n;
  return n;
}

TEST_F(FlyerTest, BagIntervalDependsOnTheBagBonus) {
  StartOnRoad(0);
  auto range = [&] {
    double lo = 1e9, hi = 0;
    // The lowest and highest of 2000 draws must match the limits exactly, which works because the
    // waits are whole seconds: with 30 possible values, missing an end is practically impossible.
    for (int i = 0; i < 2000; ++i) {
      const double w = 1 + em().NextFlyingCoinWait();  // with the leading second
      lo = std::min(lo, w);
      hi = std::max(hi, w);
    }
    return std::pair{lo, hi};
  };
  EXPECT_EQ(range(), (std::pair{46.0, 75.0}));
  gm().bonusManager->IncreaseBonusAmount(BonusID::BonusFlyingCoins, 1, false);
  EXPECT_EQ(range(), (std::pair{24.0, 38.0}));
}

TEST_F(FlyerTest, NoBombWithoutTheBonusAndOneWithIt) {
  StartOnRoad(0);
  bool seen = false;
  // Two minutes at 60 frames a second without a bomb; the loop with the bonus allows one minute.
  for (int i = 0; i < 60 * 120 && !seen; ++i) {
    Frames(1);
    seen = CountLive(*game, "FlyingBomb") > 0;
  }
  EXPECT_FALSE(seen);
  gm().bonusManager->IncreaseBonusAmount(BonusID::BonusFlyingBomb, 1, false);
  for (int i = 0; i < 60 * 60 && !seen; ++i) {
    Frames(1);
    seen = CountLive(*game, "FlyingBomb") > 0;
  }
  EXPECT_TRUE(seen);
}

TEST_F(FlyerTest, TappedBagDropsAnEnemysGoldAndLeaves) {
  StartOnRoad(0);
  FlyingCoin* bag = em().SpawnFlyingCoin();
  ASSERT_NE(bag, nullptr);
  const double gold = gm().GetGold();
  const double g = gm().CalculateBaseGoldPerEnemy();
  Frames(1);
  const Camera* cam = Camera::Main(game->engine().scene());
  // The pointer works in screen units, so the bag's place goes through the camera, and it is read
  // right before the press because the bag keeps moving.
  game->engine().pointer().Press(cam->WorldToScreen(bag->gameObject().Position()));
  Frames(1);
  game->engine().pointer().Release({0, 0});
  EXPECT_EQ(CountLive(*game, "FlyingCoin"), 0);
  EXPECT_DOUBLE_EQ(em().goldFromBags, g);
  game->RunFor(4);
  // Enemies may die and pay during the four seconds, so their drops are taken off to leave the
  // bag's share.
  EXPECT_DOUBLE_EQ(gm().GetGold() - gold - em().goldDropped, g);
}

TEST_F(FlyerTest, BagLeavesTheSkyPastTheHeroes) {
  StartOnRoad(0);
  lm().StopMoving();
  em().SpawnFlyingCoin();
  game->RunFor(20);  // 4 -> -16 at one unit a second
  // It has passed the heroes but is still alive at -16; ten seconds later it would be at -26 and
  // must be gone.
  EXPECT_EQ(CountLive(*game, "FlyingCoin"), 1);
  game->RunFor(10);
  EXPECT_EQ(CountLive(*game, "FlyingCoin"), 0);
}

TEST_F(FlyerTest, BombHitsTheFirstEnemyOrJustVanishes) {
  StartOnRoad(0);
  em().DestroyEnemies();
  FlyingBomb* bomb = em().SpawnFlyingBomb();
  bomb->Explode();  // no enemy: nothing but vanishing
  Frames(1);
  EXPECT_EQ(CountLive(*game, "FlyingBomb"), 0);
  PlayerEntity* member = em().goodPlayers[1];
  // A hired member is needed because the blow is measured in the team's damage per second, which
  // must be above zero.
  save().SaveData(member->Key("Unlocked"), 1);
  EnemyEntity& e = LoneEnemy();
  lm().tapReward = 0;
  e.tempHealth = 1e12;
  em().SpawnFlyingBomb()->ExplodeBomb();
  // The bomb deals ten seconds' worth of the team's damage in one blow.
  EXPECT_DOUBLE_EQ(1e12 - e.GetTempHealth(), 10 * em().GetTotalDPS(false));
  EXPECT_GT(em().GetTotalDPS(false), 0);
}

TEST_F(FlyerTest, MascotStandsBehindTheLastHiredHero) {
  StartOnRoad(0);
  gm().RaiseRefreshGame();
  Frames(1);
  EXPECT_EQ(em().activeMascot, nullptr);  // no mascot bonus
  BonusManager& b = *gm().bonusManager;
  b.IncreaseBonusAmount(BonusID::BonusMascot, 1, false);
  em().PositionMascot(false);
  ASSERT_NE(em().activeMascot, nullptr);
  EXPECT_FLOAT_EQ(em().activeMascot->gameObject().Position().x, -0.4f);
  // The hired member's first rank carries the mascot bonus, so the rebuilt table keeps it.
  PlayerEntity* member = em().goodPlayers[1];
  ASSERT_GE(member->ranks.size(), 2u);
  // The mascot comes from the first rank, so index 1 is changed and the rank is saved as 1 before
  // the check reads them.
  member->ranks[1] = BonusID::BonusMascot;
  member->ranksBonusAmount[1] = 1;
  save().SaveData(member->Key("Rank"), 1);
  member->UnlockPostChecks();  // hiring moves the mascot back one place
  ASSERT_NE(em().activeMascot, nullptr);
  // One place in the row is 0.4 wide, so one more hero moves the mascot from -0.4 to -0.8.
  EXPECT_FLOAT_EQ(em().activeMascot->gameObject().Position().x, -0.8f);
  EXPECT_FLOAT_EQ(em().activeMascot->gameObject().Position().y, -2.0f);
  Frames(1);
  // The frame lets a replaced mascot disappear, so that moving it leaves no second one behind.
  EXPECT_EQ(CountLive(*game, "GoodMascot"), 1);
}

}  // namespace
}  // namespace hs::test
