// Coins, gems and boss points: they fall onto the ground, fly to the hero and pay once.
#include <gtest/gtest.h>

#include <set>

#include "combat/player_entity.h"
#include "combat/projectile.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "road_fixture.h"

namespace hs::test {
namespace {

using PickupTest = RoadFixture;

TEST_F(PickupTest, PaysExactlyOnceOnTapTriggerAndRefresh) {
  StartOnRoad(0);
  const double gold = gm().GetGold();
  Coin* coin = powers().InstantiateCoin(3, 2, 0, 50);
  ASSERT_NE(coin, nullptr);
  // The coin gets two frames in the scene before its position is turned into a screen point for
  // the press.
  Frames(2);
  // A press on the coin: the point query finds its collider.
  const Camera* cam = Camera::Main(game->engine().scene());
  ASSERT_NE(cam, nullptr);
  game->engine().pointer().Press(cam->WorldToScreen(coin->gameObject().Position()));
  Frames(1);
  game->engine().pointer().Release({0, 0});
  EXPECT_TRUE(coin->destroyed);
  EXPECT_DOUBLE_EQ(gm().GetGold(), gold + 50);
  // Touching the collecting trigger, and a refresh, afterwards pay nothing.
  coin->OnTriggerEnter2D(*coin->colliderToCheck);
  // The coin is already marked destroyed by the tap, so neither this direct call nor the refresh
  // may add its 50 again. The two frames after them give a late payment time to show in the total.
  coin->DestroyCoin();
  gm().RaiseRefreshGame();
  Frames(2);
  EXPECT_DOUBLE_EQ(gm().GetGold(), gold + 50);
}

// Of two pickups under the finger only the one drawn in front is taken; a press beside
// them takes neither.
TEST_F(PickupTest, APressTakesOnlyTheFrontPickupUnderTheFinger) {
  StartOnRoad(0);
  Coin* back = powers().InstantiateCoin(3, 2, 0, 5);
  Coin* front = powers().InstantiateCoin(3, 2, -1, 5);
  ASSERT_TRUE(back && front);
  for (Coin* c : {back, front}) {  // held still at one place
    auto* body = c->gameObject().GetComponent<Rigidbody2D>();
    body->SetBodyType(BodyType::Kinematic);
    body->SetVelocity({0, 0});
    c->gameObject().SetPosition({3, 2, c->gameObject().Position().z});
  }
  Frames(1);
  const Camera* cam = Camera::Main(game->engine().scene());
  ASSERT_NE(cam, nullptr);
  PointerState& pointer = game->engine().pointer();
  pointer.Press(cam->WorldToScreen({3.5f, 2, 0}));  // beside them
  Frames(1);
  pointer.Release({0, 0});
  Frames(1);
  EXPECT_FALSE(back->destroyed);
  EXPECT_FALSE(front->destroyed);
  pointer.Press(cam->WorldToScreen({3, 2, 0}));
  Frames(1);
  pointer.Release({0, 0});
  EXPECT_TRUE(front->destroyed);
  EXPECT_FALSE(back->destroyed);
}

TEST_F(PickupTest, FallsOnTheGroundThenFliesToTheHeroAndPays) {
  StartOnRoad(0);
  lm().StopMoving();
  const double gold = gm().GetGold();
  Coin* coin = powers().InstantiateCoin(4, 0.5f, 0, 7);
  // After 1.5 seconds the coin must have landed but not yet been collected, and two more seconds
  // must be enough for the flight. A change to the fall, the rest or the flight time can break
  // either check.
  game->RunFor(1.5);
  EXPECT_TRUE(coin->floored);
  EXPECT_GT(coin->gameObject().Position().y, -0.1f);  // it lies on the road, not below it
  EXPECT_FALSE(coin->destroyed);
  game->RunFor(2);
  EXPECT_TRUE(coin->destroyed);
  EXPECT_DOUBLE_EQ(gm().GetGold(), gold + 7);
}

TEST_F(PickupTest, RefreshPaysAnUncollectedGemAsGold) {
  StartOnRoad(0);
  const double gold = gm().GetGold();
  const int32_t gems = gm().GetGems();
  powers().InstantiateGem(3, 2, 0, 4);
  // The refresh is raised before a single frame has run, so the gem cannot have been picked up.
  // Its 4 goes to gold and the gem count stays as it was.
  gm().RaiseRefreshGame();
  Frames(1);
  EXPECT_DOUBLE_EQ(gm().GetGold(), gold + 4);
  EXPECT_EQ(gm().GetGems(), gems);
}

TEST_F(PickupTest, BossPointPaysUnearnedPointsOfItsArmy) {
  StartOnRoad(0, true);
  powers().InstantiateBossPoint(2, 1, 0, 3);
  game->RunFor(3.5);
  EXPECT_EQ(gm().GetUnearnedEvilBossPoints(), 3);
  EXPECT_EQ(gm().GetUnearnedGoodBossPoints(), 0);
}

using PowerTest = RoadFixture;

// Dash and doom: the price charged once, 15 seconds plus the truncated length bonus.
TEST_F(PowerTest, TimedPowersChargeOnceAndLastFifteenSecondsPlusTheirBonus) {
  struct Case {
    const char* name;
    void (PowerManager::*buy)();
    bool LevelManager::*running;
    int32_t price;
    BonusID lengthBonus;
  };
  for (const Case c : {Case{"dash", &PowerManager::Dash, &LevelManager::dash, 15, BonusID::BonusDashLength},
                       Case{"doom", &PowerManager::Doom, &LevelManager::doom, 50, BonusID::BonusDoomLength}}) {
    SCOPED_TRACE(c.name);
    StartOnRoad(0);
    gm().SetGems(c.price - 1);
    (powers().*c.buy)();
    EXPECT_FALSE(lm().*c.running);
    EXPECT_EQ(gm().GetGems(), c.price - 1);
    gm().SetGems(c.price + 25);
    (powers().*c.buy)();
    (powers().*c.buy)();
    EXPECT_TRUE(lm().*c.running);
    EXPECT_EQ(gm().GetGems(), 25);
    game->RunFor(14.9);
    EXPECT_TRUE(lm().*c.running) << "15 seconds";
    game->RunFor(0.2);
    EXPECT_FALSE(lm().*c.running);

    // A length bonus of 7.9 gives 22 seconds (15 + 7, truncated).
    gm().bonusManager->IncreaseBonusAmount(c.lengthBonus, 7.9, false);
    gm().SetGems(c.price);
    (powers().*c.buy)();
    game->RunFor(21.9);
    EXPECT_TRUE(lm().*c.running);
    game->RunFor(0.2);
    EXPECT_FALSE(lm().*c.running);
  }
}

TEST_F(PowerTest, GoldRainDropsAHundredCoinsWorthTheRainGold) {
  StartOnRoad(0);
  LoneEnemy().indestructable = true;  // no enemy gold: every coin below is the rain's
  gm().SetGems(30);
  const double total = gm().GetGoldForGoldRain();
  const double gold = gm().GetGold();
  powers().RainGold();
  // Every coin is worth a hundredth and together they pay the whole: a hundred coins.
  int coinsSeen = 0, otherValues = 0;
  for (int frame = 0; frame < 600; ++frame) {
    Frames(1);
    for (auto& o : game->engine().scene().objects())
      if (const Coin* c = o->GetComponent<Coin>(); c && !o->IsTemplate() && !c->destroyed) {
        ++coinsSeen;
        otherValues += c->value != total / 100;
      }
  }
  EXPECT_GT(coinsSeen, 0);
  EXPECT_EQ(otherValues, 0);
  EXPECT_FALSE(lm().rainFalling);
  EXPECT_EQ(em().goldDropped, 0);
  EXPECT_NEAR(gm().GetGold() - gold, total, total * 1e-9);
  EXPECT_EQ(PowerManager::GoldRainDropPosition(1, 0).x, -7.0f);
  EXPECT_EQ(PowerManager::GoldRainDropPosition(2, 19).x, 4.0f - 9.5f);
}

TEST_F(PowerTest, DoomMultipliesDamageAndRainsFireballs) {
  StartOnRoad(0);
  // A hired member gives the army damage of its own: the fireballs hit ten times it.
  gm().SetGold(1e6, false);
  em().goodPlayers[1]->Unlock(false);
  em().goodPlayers[1]->SetLevel(40);
  const double dps = em().GetTotalDPS(false);
  ASSERT_GT(dps, 0);
  gm().SetGems(50);
  powers().Doom();
  ASSERT_TRUE(lm().doom);
  EnemyEntity& e = LoneEnemy();
  lm().tapReward = 0;
  const double before = e.GetTempHealth();
  e.DamageEntity(1, false);
  EXPECT_DOUBLE_EQ(before - e.GetTempHealth(), 25);
  const Projectile* seen = nullptr;
  for (int i = 0; i < 120 && !seen; ++i) {
    Frames(1);
    for (auto& o : game->engine().scene().objects())
      if (o->name == "FireBall" && !o->IsTemplate() && !o->IsDestroyed()) seen = o->GetComponent<Projectile>();
  }
  ASSERT_NE(seen, nullptr);
  EXPECT_DOUBLE_EQ(seen->damage, dps * 10);

  // When doom ends, at most the fireball whose wait was running still falls.
  while (lm().doom) Frames(1);
  std::set<const GameObject*> existing;
  for (auto& o : game->engine().scene().objects())
    if (o->name == "FireBall" && !o->IsTemplate()) existing.insert(o.get());
  int later = 0;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    for (auto& o : game->engine().scene().objects())
      if (o->name == "FireBall" && !o->IsTemplate() && existing.insert(o.get()).second) ++later;
  }
  EXPECT_LE(later, 1);
}

}  // namespace
}  // namespace hs::test
