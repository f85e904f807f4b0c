// Taps, the members' own attacks, critical hits and missiles.
#include <gtest/gtest.h>

#include "combat/player_entity.h"
#include "combat/projectile.h"
#include "combat/skeleton.h"
#include "platform/render/sprite.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/physics/collider2d.h"
#include "progression/spell_manager.h"
#include "road_fixture.h"

namespace hs::test {
namespace {

// The road, and the fireball made to stick in what it hits (the way the soldiers' arrows do).
class AttackTest : public RoadFixture {
 protected:
  bool MakeFireBallStick() {
    Projectile* tmpl = game->gameManager()->spellManager->fireBall;
    if (!tmpl) return false;
    tmpl->attachOnCollide = true;
    tmpl->destroyOnCollide = false;
    return true;
  }
};

// These tests drive a real game through the road fixture: a test starts a road, leaves one known
// enemy on it, strikes it, then compares its health before and after. Damage passes through
// several multipliers, so the tests first set the ones that would blur the sum, such as the tap
// reward and the critical chance, to known values. Bonuses are added straight to the bonus
// manager. Time moves only when a test runs frames or seconds, so a blow, a flight or a growth
// step can be checked at a chosen moment.
TEST_F(AttackTest, APressOnTheRoadIsATapUnlessTheInterfaceTookIt) {
  StartOnRoad(0);
  EnemyEntity& e = LoneEnemy();
  // A tap reward of 1 doubles damage, so it is cleared to keep the hit plain.
  lm().tapReward = 0;
  const double full = e.GetTempHealth();
  PointerState& pointer = game->engine().pointer();
  pointer.Press({300, 620});
  Frames(1);
  pointer.Release({300, 620});
  Frames(1);
  const double afterTap = e.GetTempHealth();
  EXPECT_LT(afterTap, full);
  EXPECT_EQ(lm().tempTap, 1);
  // A press the interface consumed never reaches the road.
  game->engine().inputHook = [](Engine& en) { en.pointer().consumedByUi = en.pointer().pressedThisFrame; };
  // The earlier release matters: without it this would be a held pointer, not a fresh press, and
  // the hook would have nothing to consume.
  pointer.Press({300, 620});
  Frames(1);
  EXPECT_DOUBLE_EQ(e.GetTempHealth(), afterTap);
  EXPECT_EQ(lm().tempTap, 1);
}

TEST_F(AttackTest, TapsOnAWaitingBossOrTowerDoNothingAndAreNotCounted) {
  StartOnRoad(96);
  // At 96 m the next boss is due at 100 m, so the death of the last walker brings it in.
  LoneEnemy().SetDead();
  EnemyEntity* boss = em().GetFirstActiveEnemy();
  ASSERT_TRUE(boss->IsBoss());
  const int32_t taps = lm().tempTap;
  em().MainPlayerTap();
  EXPECT_EQ(lm().tempTap, taps);
  EXPECT_DOUBLE_EQ(boss->GetTempHealth(), boss->GetMaxHealth());
}

TEST_F(AttackTest, BossAndRaceBonusesScaleTheHit) {
  StartOnRoad(0);
  BonusManager& b = *gm().bonusManager;
  EnemyEntity& e = LoneEnemy();
  lm().tapReward = 0;
  e.race = CreatureRace::Orc;
  e.tempHealth = 1e12;
  b.IncreaseBonusAmount(BonusID::BonusDamageToOrcs, 50, false);
  // The base chance is about 1 in 100, and -100 brings it down to zero; a stray critical would
  // break the exact comparison below.
  b.IncreaseBonusAmount(BonusID::BonusCriticalChance, -100, false);  // no critical hits at all
  PlayerEntity* hero = em().GetPrimaryPlayer();
  const double d = hero->GetDamage();
  hero->AttackEnemy();
  EXPECT_DOUBLE_EQ(1e12 - e.GetTempHealth(), d * 1.5);
}

// A critical tap on a boss: d x 10 x (1 + BossTapDamage / 100) x (1 + BonusBossDamage / 100);
// a member's hit takes the boss bonus only. The main hero's tap also counts towards the
// tap hint, up to 5.
TEST_F(AttackTest, ACriticalTapOnABossTakesTenTimesAndBothBossBonuses) {
  StartOnRoad(0);
  BonusManager& b = *gm().bonusManager;
  em().DestroyEnemies();
  BossEntity* boss = em().AddBoss(5, 0, 0, 100);
  ASSERT_NE(boss, nullptr);
  // A boss is untouchable until its fight starts; clearing the flag lets the tap land without the
  // walk and the talk.
  boss->indestructable = false;
  boss->tempHealth = 1e15;
  lm().tapReward = 0;
  b.IncreaseBonusAmount(BonusID::BossTapDamage, 50, false);
  b.IncreaseBonusAmount(BonusID::BonusBossDamage, 20, false);
  b.IncreaseBonusAmount(BonusID::BonusCriticalChance, 1e6, false);  // every roll is critical
  PlayerEntity* hero = em().GetPrimaryPlayer();
  // Starting at 3, three taps would reach 6 without the cap; the saved count goes 4, 5, 5.
  save().SaveData("Tutorial", 3);
  for (int tap = 0; tap < 3; ++tap) {
    const double before = boss->GetTempHealth();
    const double d = hero->GetDamage();
    hero->AttackEnemy();
    // The factors multiply: 10 x 1.5 x 1.2 is 18 times the damage read just before the tap.
    EXPECT_DOUBLE_EQ(before - boss->GetTempHealth(), d * 10 * 1.5 * 1.2) << tap;
    // Fifty frames are about 0.83 s at 60 a second, longer than the 0.75 s for which a new enemy
    // ignores damage.
    Frames(50);  // past the boss's untouchable moment
  }
  EXPECT_EQ(save().GetSaveData("Tutorial"), 5) << "the tap hint counts up to 5";
}

TEST_F(AttackTest, CriticalChanceIsOneValueInAHundredPerBonusHundred) {
  StartOnRoad(0);
  PlayerEntity* hero = em().GetPrimaryPlayer();
  BonusManager& b = *gm().bonusManager;
  auto count = [&](double bonus) {
    // Clearing the table first keeps one call's bonus from adding to the next one's.
    b.goodBonuses.fill(0);
    b.IncreaseBonusAmount(BonusID::BonusCriticalChance, bonus, false);
    int hits = 0;
    for (int i = 0; i < 20000; ++i) hits += hero->IsCriticalHit() ? 1 : 0;
    return hits;
  };
  const int none = count(0), doubled = count(100);
  // One roll in a hundred over 20000 rolls gives 200, and a bonus of 100 doubles it to 400. The
  // margins are about four standard deviations (14 and 20), wide enough for chance but too narrow
  // to confuse the two rates.
  EXPECT_NEAR(none, 200, 60);
  EXPECT_NEAR(doubled, 400, 80);
  EXPECT_EQ(count(-100), 0);
}

TEST_F(AttackTest, HiredMembersAttackOnTheirOwnAndTheMainHeroDoesNot) {
  StartOnRoad(0);
  EnemyEntity& e = LoneEnemy();
  e.tempHealth = 1e12;
  lm().StopMoving();
  game->RunFor(5);
  EXPECT_DOUBLE_EQ(e.GetTempHealth(), 1e12);  // only the main hero stands: it waits for taps
  PlayerEntity* member = em().goodPlayers[1];
  // Writing the save entry alone hires the member; the refresh and the frame after it let the game
  // take that up.
  save().SaveData(member->Key("Unlocked"), 1);
  gm().RaiseRefreshGame();
  Frames(1);
  EnemyEntity& e2 = LoneEnemy();
  e2.tempHealth = 1e12;
  lm().StopMoving();
  game->RunFor(5);
  EXPECT_LT(e2.GetTempHealth(), 1e12);
}

TEST(ProjectileFlight, ArcReachesItsTargetAfterItsLifeTimeAndFliesOn) {
  const Vec3 p0{0, 0, 0}, p1{0, 3, 0}, p2{4, 0, 0};
  const Vec3 at1 = Projectile::Bezier(p0, p1, p2, 1);
  EXPECT_FLOAT_EQ(at1.x, 4);
  EXPECT_FLOAT_EQ(at1.y, 0);
  // Past t = 1 the curve is extrapolated, not clamped: at 1.25, x = 1.5625 x 4 = 6.25 and y = 2 x
  // (-0.25) x 1.25 x 3 = -1.875.
  const Vec3 past = Projectile::Bezier(p0, p1, p2, 1.25f);
  EXPECT_GT(past.x, 4);
  EXPECT_LT(past.y, 0);
}

TEST_F(AttackTest, FireballHitsTheEnemyItFliesAt) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {  // different arcs
    StartOnRoad(0, false, seed);
    EnemyEntity& e = LoneEnemy();
    lm().StopMoving();
    lm().tapReward = 0;
    const double before = e.GetTempHealth();
    Projectile* p = game->gameManager()->spellManager->FireFireBallSpell(30);
    ASSERT_NE(p, nullptr);
    game->RunFor(1.5);
    EXPECT_TRUE(p->stopped) << seed;
    // Exactly 30 means the ball struck once and no damage factor applied.
    EXPECT_DOUBLE_EQ(before - e.GetTempHealth(), 30) << seed;
  }
}

// A missile hurts a live enemy it touches and passes through a dead one.
TEST_F(AttackTest, AMissileHitsLiveEnemiesAndPassesThroughDeadOnes) {
  for (const bool dead : {false, true}) {
    StartOnRoad(0);
    lm().StopMoving();
    lm().tapReward = 0;
    EnemyEntity& e = LoneEnemy();
    e.dead = dead;
    Collider2D* body = e.gameObject().GetComponentInChildren<Collider2D>();
    ASSERT_NE(body, nullptr);
    const double before = e.GetTempHealth();
    // Launched from far away: the test hands it the contact itself.
    Projectile* p = game->gameManager()->spellManager->FireFireBallSpell(30);
    ASSERT_NE(p, nullptr);
    p->OnTriggerEnter2D(*body);
    EXPECT_EQ(p->stopped, !dead) << dead;
    EXPECT_EQ(p->fade, !dead) << "a fireball fades on a hit";
    EXPECT_DOUBLE_EQ(before - e.GetTempHealth(), dead ? 0 : 30) << dead;
  }
}

// A missile that sticks in a walker leaves the physics world at the hit and rides along with
// the walker.
TEST_F(AttackTest, AStuckMissileRidesAlongOutsideThePhysicsWorld) {
  StartOnRoad(0);
  ASSERT_TRUE(MakeFireBallStick());
  EnemyEntity& e = LoneEnemy();
  lm().StopMoving();
  lm().tapReward = 0;
  const double full = e.GetTempHealth();
  Projectile* p = game->gameManager()->spellManager->FireFireBallSpell(5);
  ASSERT_NE(p, nullptr);
  game->RunFor(1.5);
  ASSERT_TRUE(p->stopped);
  EXPECT_DOUBLE_EQ(full - e.GetTempHealth(), 5);
  Collider2D* shape = p->gameObject().GetComponent<Collider2D>();
  ASSERT_NE(shape, nullptr);
  EXPECT_FALSE(shape->IsLive());
  ASSERT_NE(p->gameObject().parent(), nullptr) << "stuck in the walker";

  const Vec3 before = p->gameObject().Position();
  e.gameObject().SetPosition(e.gameObject().Position() + Vec3{-1, 0, 0});
  Frames(3);
  EXPECT_NEAR(p->gameObject().Position().x, before.x - 1, 1e-3) << "it moved with the walker";
  EXPECT_DOUBLE_EQ(full - e.GetTempHealth(), 5) << "and hurt once";
}

// Five seconds after launch a missile fades, whether it hit something or not; then it is gone.
TEST_F(AttackTest, AMissileLivesFiveSecondsAndItsFade) {
  StartOnRoad(0);
  lm().StopMoving();
  em().DestroyEnemies();
  Projectile* p = game->gameManager()->spellManager->FireFireBallSpell(30);
  ASSERT_NE(p, nullptr);
  p->destroyOnCollide = false;  // a landing does not start the fade
  const float fadeTime = p->fadeTime;
  GameObject* missile = &p->gameObject();
  auto present = [&] {
    for (auto& o : game->engine().scene().objects())
      if (o.get() == missile) return !o->IsDestroyed();
    return false;
  };
  game->RunFor(4.9);
  ASSERT_TRUE(present());
  EXPECT_FALSE(p->fade);
  game->RunFor(0.2);
  ASSERT_TRUE(present());
  EXPECT_TRUE(p->fade);
  game->RunFor(static_cast<double>(fadeTime) - 0.2);
  EXPECT_TRUE(present()) << "fading";
  game->RunFor(0.3);
  EXPECT_FALSE(present());
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

TEST_F(AttackTest, GiantGrowthWaitsAFrameThenApproachesDoubleSize) {
  StartOnRoad(0);
  PlayerEntity* hero = em().GetPrimaryPlayer();
  hero->SetToGrow();
  Frames(1);
  EXPECT_FLOAT_EQ(hero->transform().localScale.x, 1.0f);  // the first frame does not move
  Frames(1);
  // The second frame adds 1/60, one frame's share of the way from 1 to 2.
  EXPECT_NEAR(hero->transform().localScale.x, 1.0f + 1.0f / 60.0f, 1e-4);
  game->RunFor(20);
  EXPECT_NEAR(hero->transform().localScale.x, 2.0f, 0.01f);
  // Being tiny moves the goal to half size, so the hero shrinks from about 2 past 1 down to 0.5.
  hero->SetTiny(true);
  hero->SetToShrink();
  game->RunFor(30);
  EXPECT_NEAR(hero->transform().localScale.y, 0.5f, 0.01f);
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

// A missile that sticks to what it hits rides on the enemy's rig and goes with it: the
// enemy dying, fading and being removed, the road being rebuilt, or the missile's own end
// coming in the same frame as its target's must leave the physics world sound.
TEST_F(AttackTest, AStickingMissileGoesWithTheEnemyItHit) {
  enum class Then { Nothing, Refresh, Sheep };
  struct Case {
    const char* what;
    bool evil;
    double damage;  // kills the enemy when above its health
    Then then;      // what happens while the missile still sticks
    double runFor;  // seconds after that
    bool drawn = false;  // rigs posed, trails and particles run (as in the window)
  };
  const Case cases[] = {
      {"the enemy lives on", false, 1, Then::Nothing, 7},
      {"the enemy dies and is removed", false, 1e30, Then::Nothing, 7},
      {"the Evil road", true, 1e30, Then::Nothing, 7},
      {"the road is rebuilt", false, 1, Then::Refresh, 1},
      {"a kill, then the road is rebuilt", false, 1e30, Then::Refresh, 0.5},
      {"the enemy becomes a sheep", false, 1, Then::Sheep, 7},
      {"drawn: the enemy lives on", false, 1, Then::Nothing, 7, true},
      {"drawn: the enemy dies", false, 1e30, Then::Nothing, 7, true},
      {"drawn: a sheep", false, 1, Then::Sheep, 7, true},
      {"drawn: the Evil road is rebuilt", true, 1e30, Then::Refresh, 0.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartOnRoad(0, c.evil, 3);
    game->engine().SetDrawsFrames(c.drawn);
    ASSERT_TRUE(MakeFireBallStick());
    EnemyEntity& e = LoneEnemy();
    lm().StopMoving();
    GameObject* head = e.GetSkeleton() && e.GetSkeleton()->head() ? &e.GetSkeleton()->head()->gameObject() : nullptr;
    ASSERT_NE(head, nullptr);
    Projectile* p = game->gameManager()->spellManager->FireFireBallSpell(c.damage);
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 180 && !p->stopped; ++i) Frames(1);
    ASSERT_TRUE(p->stopped);
    EXPECT_EQ(p->gameObject().parent(), head) << "stuck to the enemy's head";
    if (c.then == Then::Refresh) game->gameManager()->RaiseRefreshGame();
    if (c.then == Then::Sheep) e.BecomeSheep();
    game->RunFor(c.runFor);
    // The road goes on: more missiles fly and hit the next enemies.
    EnemyEntity& next = LoneEnemy();
    const double before = next.GetTempHealth();
    Projectile* q = game->gameManager()->spellManager->FireFireBallSpell(2);
    ASSERT_NE(q, nullptr);
    game->RunFor(2);
    EXPECT_DOUBLE_EQ(before - next.GetTempHealth(), 2);
    game->RunFor(6);
  }
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

// Sticking keeps the missile where and how it is drawn, whatever the part it sticks to: a
// walker's rig is mirrored (turned about y), its parts turn and bosses are scaled.
TEST_F(AttackTest, AMissileThatSticksKeepsItsPlaceTurnAndSize) {
  struct Case {
    const char* what;
    Transform part;
  };
  const Case cases[] = {
      {"a plain part", {{1, 2, 0}, {0, 0, 0}, {1, 1, 1}}},
      {"a turned part", {{-0.5f, 1.2f, 0}, {0, 0, 35}, {1, 1, 1}}},
      {"a mirrored walker's part", {{2, 0.8f, 0}, {0, 180, -20}, {1, 1, 1}}},
      {"a boss's scaled part", {{0.3f, 1.5f, 0}, {0, 180, 10}, {1.8f, 1.8f, 1}}},
  };
  StartOnRoad(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* part = game->engine().scene().CreateObject("Part");
    part->transform = c.part;
    Projectile* p = game->gameManager()->spellManager->FireFireBallSpell(1);
    ASSERT_NE(p, nullptr);
    p->transform().localPosition = {0.7f, 1.1f, 0};
    p->transform().localEulerAngles = {0, 0, -40};
    const Affine2 before = p->gameObject().LocalToWorld();
    p->Attach(part);
    ASSERT_EQ(p->gameObject().parent(), part);
    const Affine2 after = p->gameObject().LocalToWorld();
    const float got[6] = {after.a, after.b, after.c, after.d, after.tx, after.ty};
    const float want[6] = {before.a, before.b, before.c, before.d, before.tx, before.ty};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << i;
    // It then moves with the part.
    part->transform.localPosition.x += 1;
    EXPECT_NEAR(p->gameObject().Position().x, before.tx + 1, 1e-4f);
    game->engine().scene().Destroy(part);
    Frames(1);
  }
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

// A walker removed in the frame a sticking missile meets it (the road rebuilt, a boss that
// walked off) is passed through like a dead one: the missile flies on instead of sticking to
// an object that is about to be freed.
TEST_F(AttackTest, AMissileMeetingAWalkerRemovedThisFrameFliesOn) {
  StartOnRoad(0);
  ASSERT_TRUE(MakeFireBallStick());
  EnemyEntity& e = LoneEnemy();
  lm().StopMoving();
  const double health = e.GetTempHealth();
  Projectile* p = game->gameManager()->spellManager->FireFireBallSpell(5);
  ASSERT_NE(p, nullptr);
  Collider2D* body = e.gameObject().GetComponent<Collider2D>();
  ASSERT_NE(body, nullptr);
  em().DestroyEnemies();      // the road is cleared for a rebuild
  p->OnTriggerEnter2D(*body);  // the contact of this frame's step, handed over after the removal
  EXPECT_FALSE(p->stopped);
  EXPECT_EQ(p->gameObject().parent(), nullptr);
  EXPECT_FALSE(p->gameObject().IsDestroyed());
  EXPECT_DOUBLE_EQ(e.GetTempHealth(), health) << "no damage to a walker that is leaving";
  Frames(2);
  EXPECT_FALSE(p->gameObject().IsDestroyed()) << "the missile flies on";
  game->RunFor(7);
}

}  // namespace
}  // namespace hs::test
