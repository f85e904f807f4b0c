// Enemy health, damage factors, curses, drops, and the walkers' schedule.
#include <gtest/gtest.h>

#include "platform/render/sprite.h"
#include "progression/item.h"
#include "road_fixture.h"

namespace hs::test {
namespace {

// Each limit belongs to the smaller count: up to 100 gold is one coin, up to 1e7 two, up to 1e13
// three, and 1.5e13 gives four. The values sit on the limits and just above them.
TEST(CoinSplit, ByBaseGold) {
  struct Case { double gold; int coins; };
  for (const Case c : {Case{50, 1}, Case{100, 1}, Case{100.5, 2}, Case{1e7, 2}, Case{1e7 + 1, 3}, Case{1e13, 3},
                       Case{1.5e13, 4}})
    EXPECT_EQ(EnemyEntity::CoinCountForGold(c.gold), c.coins) << c.gold;
}

// The first boss, at 100 m, pays when the next distance is already 200. From there the points rise
// by 2 per boss: 1, 3, 5, 7.
TEST(BossRewards, PointsOfTheFirstFourBosses) {
  // The distance passed in is the next boss's, already past the one that died.
  struct Case { int32_t next; int points; };
  for (const Case c : {Case{200, 1}, Case{300, 3}, Case{400, 5}, Case{500, 7}})
    EXPECT_EQ(EnemyEntity::BossPointsFor(c.next, 0), c.points) << c.next;
  // 1 point and a bonus of 2.9 pay 3; the fraction is dropped, not rounded up to 4.
  EXPECT_EQ(EnemyEntity::BossPointsFor(200, 2.9), 3);  // the static bonus, truncated
}

// The base is multiplied by the distance in hundreds of metres, then 5 is added: 405 at 400 m. At
// 500 m the half is put on the whole sum, 1.5 × 505 = 757.5.
TEST(BossRewards, HealthGrowsByHalfFromFiveHundredMetres) {
  EXPECT_DOUBLE_EQ(BossEntity::BossHealth(100, 400), 100 * 4 + 5);
  EXPECT_DOUBLE_EQ(BossEntity::BossHealth(100, 500), 1.5 * (100 * 5 + 5));
}

using EnemyTest = RoadFixture;

// The blow is 1, so the health lost is the factor itself. Double mode and frost give 2 each, and
// the freeze bonus of 10 lifts frost from 2 to 3. Triple mode takes the place of double mode
// instead of multiplying with it: 3 × 3 = 9 in the fourth row, not 18.
TEST_F(EnemyTest, DamageFactorsMultiply) {
  StartOnRoad(0);
  struct Case { bool doubleMode, triple, frozen, freezeBonus, doom; double taken; };
  const Case cases[] = {
      {false, false, false, false, false, 1},  {true, false, false, false, false, 2},
      {true, false, true, false, false, 4},    {true, true, true, true, false, 9},
      {true, false, true, false, true, 100},   {false, false, true, true, false, 3},
  };
  for (const Case& c : cases) {
    EnemyEntity& e = LoneEnemy();
    // A tapReward above zero is what switches double mode on, which is why other tests set it to 0
    // before they measure damage.
    lm().tapReward = c.doubleMode ? 1 : 0;
    lm().tripleMode = c.triple;
    lm().doom = c.doom;
    BonusManager& b = *gm().bonusManager;
    // The freeze bonus of one case would otherwise carry over into the next.
    b.goodBonuses.fill(0);
    if (c.freezeBonus) b.IncreaseBonusAmount(BonusID::BonusFreezePower, 10, false);
    if (c.frozen) e.SetFrozen(true);
    const double before = e.GetTempHealth();
    e.DamageEntity(1, false);
    EXPECT_DOUBLE_EQ(before - e.GetTempHealth(), c.taken)
        << c.doubleMode << c.triple << c.frozen << c.freezeBonus << c.doom;
  }
}

// The protection starts when the enemy is added, so the first blow, in the same frame, is lost. 50
// frames at 60 a second are 0.83 s, just past the 0.75 s.
TEST_F(EnemyTest, UntouchableForThreeQuartersOfASecond) {
  StartOnRoad(0);
  em().DestroyEnemies();
  EnemyEntity* e = em().AddEnemy(5, 0, 0, false, EnemyID::None);
  e->DamageEntity(10, false);
  EXPECT_DOUBLE_EQ(e->GetTempHealth(), e->GetMaxHealth());
  Frames(50);
  e->DamageEntity(10, false);
  EXPECT_DOUBLE_EQ(e->GetTempHealth(), e->GetMaxHealth() - 10);
}

// While poison runs, a second dose is ignored, even a stronger one: neither its damage nor its
// count replaces the first.
TEST_F(EnemyTest, PoisonDoesNotStackOrRefresh) {
  StartOnRoad(0);
  EnemyEntity& e = LoneEnemy();
  e.PoisonEnemy(6, 10);
  e.PoisonEnemy(6, 1000);
  EXPECT_DOUBLE_EQ(e.poisonDamage, 10);
  const double start = e.GetTempHealth();
  game->RunFor(0.99);
  EXPECT_DOUBLE_EQ(e.GetTempHealth(), start);  // the first tick comes after a second
  // About 7.1 s after the dose all six ticks of 10 have fallen, 60 in all. With the second dose
  // added or started anew, the loss would be larger.
  game->RunFor(6.1);
  EXPECT_DOUBLE_EQ(start - e.GetTempHealth(), 60);
  EXPECT_EQ(e.poisonCount, 0);
}

TEST_F(EnemyTest, SheepCurseTakesAQuarterAndSparesBosses) {
  StartOnRoad(0);
  EnemyEntity& e = LoneEnemy();
  e.tempHealth = 100;
  e.BecomeSheep();
  EXPECT_DOUBLE_EQ(e.GetTempHealth(), 75);
  // A second quarter would leave 56.25, so the unchanged 75 shows that the curse bites once.
  e.BecomeSheep();  // already a sheep
  EXPECT_DOUBLE_EQ(e.GetTempHealth(), 75);
  ASSERT_NE(em().sheepSkeleton, nullptr);
  EXPECT_EQ(e.GetSkeleton()->head()->sprite, em().sheepSkeleton->head()->sprite);

  em().DestroyEnemies();
  BossEntity* boss = em().AddBoss(5, 0, 0, 100);
  boss->tempHealth = 100;
  boss->BecomeSheep();
  EXPECT_DOUBLE_EQ(boss->GetTempHealth(), 100);
  EXPECT_FALSE(boss->sheep);
}

// SetFrozen(false) freezes for a limited time that has run out by 5.1 s. FreezeEnemies sets a
// freeze without such an end, still in force after 6 s, and an enemy that joins meanwhile is
// frozen as well.
TEST_F(EnemyTest, ShortFreezeThawsButFrostSpellFreezeHolds) {
  StartOnRoad(0);
  EnemyEntity& e = LoneEnemy();
  e.SetFrozen(false);
  game->RunFor(5.1);
  EXPECT_FALSE(e.IsFrozen());
  em().FreezeEnemies();
  EnemyEntity* later = em().AddEnemy(6, 0, 0, false, EnemyID::None);
  game->RunFor(6);
  EXPECT_TRUE(e.IsFrozen());
  EXPECT_TRUE(later->IsFrozen());
}

// A death pays, counts and sends the next group within the same DamageEntity call, so the checks
// need no frame in between.
TEST_F(EnemyTest, DeathDropsCoinsCountsTheKillAndSendsAGroup) {
  StartOnRoad(0);
  EnemyEntity& e = LoneEnemy();
  const double g = gm().CalculateBaseGoldPerEnemy();
  const int32_t kills = gm().GetKillCount();
  e.DamageEntity(e.GetMaxHealth() + 1, false);
  EXPECT_TRUE(e.IsDead());
  EXPECT_EQ(gm().GetKillCount(), kills + 1);
  EXPECT_EQ(save().GetSaveData("EnemiesKilled"), 1);
  EXPECT_DOUBLE_EQ(em().goldDropped, g);
  EXPECT_FALSE(em().activeEnemies.empty());  // the next group is on its way
  EXPECT_NE(em().GetFirstActiveEnemy(), &e);
  // A second blow does nothing more.
  e.DamageEntity(1e9, false);
  EXPECT_EQ(gm().GetKillCount(), kills + 1);
}

using ScheduleTest = RoadFixture;

// New enemies are placed when the last one dies, so killing the lone enemy is what asks the
// schedule for the boss due at 100. Boss mode is on from the placement, well before the fight.
// Good meets its boss from the right, at 8, Evil from the left, at -8.
TEST_F(ScheduleTest, BossPlacedAtDistanceNinetySix) {
  for (bool evil : {false, true}) {
    StartOnRoad(96, evil);
    EXPECT_EQ(em().GetNextBossDistance(), 100);
    LoneEnemy().SetDead();
    ASSERT_EQ(em().activeEnemies.size(), 1u);
    EnemyEntity* boss = em().GetFirstActiveEnemy();
    EXPECT_TRUE(boss->IsBoss());
    EXPECT_FLOAT_EQ(boss->gameObject().Position().x, evil ? -8.0f : 8.0f);
    EXPECT_TRUE(gm().IsInBossMode());
    EXPECT_EQ(em().bossesMet, 1);
    EXPECT_FALSE(boss->GetEntityName().empty());
  }
}

// The slot at 25 is recorded as used although no giver was placed, so it does not come up again
// once the quest is over.
TEST_F(ScheduleTest, QuestGiverSlotSkippedWhileAQuestRuns) {
  StartOnRoad(23);
  quests().SetRandomQuest(false);
  LoneEnemy().SetDead();
  EXPECT_EQ(save().GetSaveData("GoodLastQuestGiver"), 25);
  for (EnemyEntity* e : em().activeEnemies) EXPECT_FALSE(e->IsGameEvent());
}

TEST_F(ScheduleTest, QuestGiverPlacedWhenNoQuestRuns) {
  StartOnRoad(23);
  LoneEnemy().SetDead();
  ASSERT_EQ(em().activeEnemies.size(), 1u);
  EXPECT_EQ(em().GetFirstActiveEnemy()->enemyID, EnemyID::QuestGiver);
  EXPECT_FLOAT_EQ(em().GetFirstActiveEnemy()->gameObject().Position().x, 4.0f);
  // The kind is also written to the save, from which a restarted game brings the walker back.
  EXPECT_EQ(save().GetSaveData("GoodEnemyType1"), static_cast<int32_t>(EnemyID::QuestGiver));
}

TEST_F(ScheduleTest, TowerSlotSkippedWithFewerThanTwoPerks) {
  StartOnRoad(48);
  // Every perk is marked as unlocked, so too few are left for a tower to offer.
  for (Perk* p : gm().perkManager->allPerks) save().SaveData(PerkName(p->perkID) + "UnlockedGood", 1);
  LoneEnemy().SetDead();
  EXPECT_EQ(save().GetSaveData("GoodLastTower"), 50);
  ASSERT_FALSE(em().activeEnemies.empty());  // a random group instead, in the same call
  for (EnemyEntity* e : em().activeEnemies) EXPECT_FALSE(e->IsGameEvent());
}

// A tower ends by being dismissed, not by damage: the blow leaves it alive, and DismissEventWalker
// turns it into a ghost.
TEST_F(ScheduleTest, TowerPlacedAndStopsTheWorld) {
  StartOnRoad(48);
  LoneEnemy().SetDead();
  ASSERT_EQ(em().activeEnemies.size(), 1u);
  EnemyEntity* tower = em().GetFirstActiveEnemy();
  EXPECT_TRUE(tower->IsTower());
  game->RunFor(10);
  EXPECT_FALSE(lm().isMoving);
  tower->DamageEntity(1e9, false);  // towers take no damage
  EXPECT_FALSE(tower->IsDead());
  em().DismissEventWalker();
  EXPECT_TRUE(tower->IsGhosted());
}

// The kinds are saved by slot, the first and the second enemy added. When the first dies and the
// game is reopened, the survivor is restored from the first slot: it keeps its own place but comes
// back as GoodBasic(1), although it was GoodBasic(2).
TEST_F(ScheduleTest, SlotRestoreGivesTheSecondEnemyTheFirstKind) {
  StartOnRoad(30);
  em().DestroyEnemies();
  EnemyEntity* first = em().AddEnemy(5, 0, 0, false, GoodBasic(1));
  EnemyEntity* second = em().AddEnemy(6, 0, 0, false, GoodBasic(2));
  ASSERT_EQ(first->enemyID, GoodBasic(1));
  ASSERT_EQ(second->enemyID, GoodBasic(2));
  first->SetDead();
  Frames(1);
  const float x = second->gameObject().Position().x;
  CloseGame();
  // A new game over the same save; StartOnRoad is not used, so the enemies come from what was
  // stored.
  game = std::make_unique<Game>(Options(1));
  Frames(1);
  ASSERT_EQ(em().activeEnemies.size(), 1u);
  EXPECT_EQ(em().GetFirstActiveEnemy()->enemyID, GoodBasic(1));
  // It stands where it stood, give or take the one frame it has walked since.
  const float oneFrame = em().enemyBase->moveSpeed / 60.0f;
  EXPECT_NEAR(em().GetFirstActiveEnemy()->gameObject().Position().x, x, oneFrame + 0.01f);
}

// The phases come in a fixed order: placed and untouchable, walking in, talking, then the fight
// with its countdown of 30. Damage counts from the fight on. The kill ends boss mode and moves the
// next boss to 200 at once, while the point is read after the heart has had time to arrive.
TEST_F(ScheduleTest, BossKillPaysPointsAndMovesTheSchedule) {
  StartOnRoad(96);
  LoneEnemy().SetDead();
  auto* boss = dynamic_cast<BossEntity*>(em().GetFirstActiveEnemy());
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->indestructable);  // untouchable until it reaches the heroes
  // It walks in, has its say (8 s of conversation) and the fight starts.
  for (int i = 0; i < 1500 && !gm().bossFight; ++i) Frames(1);
  ASSERT_TRUE(gm().bossFight);
  EXPECT_EQ(gm().bossCountDown, 30);
  EXPECT_FALSE(boss->indestructable);
  EXPECT_LE(boss->gameObject().Position().x, 1.0f);
  boss->DamageEntity(boss->GetMaxHealth() * 100, false);
  EXPECT_TRUE(boss->IsDead());
  EXPECT_FALSE(gm().IsInBossMode());
  EXPECT_EQ(em().GetNextBossDistance(), 200);
  EXPECT_EQ(save().GetSaveData("BossesKilled"), 1);
  game->RunFor(5);  // the heart and the coins fly to the hero
  EXPECT_EQ(gm().GetUnearnedGoodBossPoints(), 1);
  EXPECT_EQ(em().bossesBeaten, 1);
}

using QuestTargetTest = RoadFixture;

// At 0 m there is one possible kind, so the target is certain. At 30 m there are two, and the
// random pick may be either.
TEST_F(QuestTargetTest, TargetIsALookOfTheDistance) {
  StartOnRoad(0);
  quests().SetRandomQuest(false);
  EXPECT_EQ(quests().GetQuestKillTarget(), static_cast<int32_t>(GoodBasic(1)));  // the only look from 0 m
  StartOnRoad(30, true);
  quests().SetRandomQuest(true);
  const int32_t t = quests().GetQuestKillTarget();
  EXPECT_TRUE(t == static_cast<int32_t>(EvilBasic(1)) || t == static_cast<int32_t>(EvilBasic(2))) << t;
}

TEST_F(QuestTargetTest, OnlyTheTargetKindProgressesTheQuest) {
  StartOnRoad(30);
  quests().SetRandomQuest(false);
  const auto target = static_cast<EnemyID>(quests().GetQuestKillTarget());
  // Of the two kinds met at 30 m, this is the one that was not picked.
  const EnemyID other = target == GoodBasic(1) ? GoodBasic(2) : GoodBasic(1);
  EnemyEntity& wrong = LoneEnemy(other);
  wrong.DamageEntity(1e9, false);
  EXPECT_EQ(quests().GetQuestCurrent(), 0);
  EnemyEntity& right = LoneEnemy(target);
  right.DamageEntity(1e9, false);
  EXPECT_EQ(quests().GetQuestCurrent(), 1);
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

// The extra rewards arrive within the killing blow, and the readings are taken right after it,
// before the heart has flown to the hero. That is why the ordinary points of a kill do not show:
// bosses 4 and 11 read 0, and boss 5 reads exactly its 25.
TEST_F(ScheduleTest, FifthBossGivesBossPointsTenthGemsSeventeenthTheBossKillPotion) {
  struct Case { int k; int32_t points, gems, potions; };
  for (const Case c : {Case{4, 0, 0, 0}, Case{5, 25, 0, 0}, Case{10, 0, 10, 0}, Case{11, 0, 0, 0}, Case{16, 0, 0, 0},
                       Case{17, 0, 0, 1}}) {
    StartGame(1);
    // The save is set so that boss k is next: for k = 5 the last boss stood at 400 and the army is
    // at 496, 4 m short of 500.
    save().SaveData("GoodLastBoss", (c.k - 1) * 100);
    save().SaveData("BossMode", 0);
    save().SaveDataDouble("GoodDistance", c.k * 100 - 4);
    // The values must be in the store before the second StartGame, which loads them.
    game->store().Flush();
    StartGame(1);
    Frames(1);
    LoneEnemy().SetDead();
    EnemyEntity* boss = em().GetFirstActiveEnemy();
    ASSERT_TRUE(boss && boss->IsBoss()) << c.k;
    const int32_t points = gm().GetUnearnedGoodBossPoints(), gems = gm().GetGems();
    Item* potion = gm().itemManager->GetBossKillItem();
    ASSERT_NE(potion, nullptr);
    const int32_t stock = potion->GetItemQuantity(false);
    // Skips the walk and the conversation; while the flag is set, the blow would do nothing.
    boss->indestructable = false;
    boss->DamageEntity(boss->GetMaxHealth() * 100, false);
    EXPECT_EQ(gm().GetUnearnedGoodBossPoints() - points, c.points) << c.k;
    EXPECT_EQ(gm().GetGems() - gems, c.gems) << c.k;
    EXPECT_EQ(potion->GetItemQuantity(false) - stock, c.potions) << c.k;
    EXPECT_EQ(potion->GetItemQuantity(true), 0) << c.k;  // the Evil army's stock is its own
    EXPECT_EQ(em().GetNextBossDistance(), (c.k + 1) * 100) << c.k;
  }
}

}  // namespace
}  // namespace hs::test
