// Spells (casting, cooldowns, the timed effects), the mines, the temple's piles, the Evil
// curses and the hired soldiers.
#include <gtest/gtest.h>

#include "combat/enemy_entity.h"
#include "combat/player_entity.h"
#include "combat/projectile.h"
#include "platform/engine/random.h"
#include "progression/temple.h"
#include "research_fixture.h"

namespace hs::test {
namespace {

// The spell tests share one pattern: start a road for one army, unlock a spell, cast it, then step
// the game clock and read the cooldown, the active flag and the missilesFired counter. That
// counter is compared with a value taken just before the cast, so shots from elsewhere in the test
// do not matter.
class Spells : public ResearchFixture {
 protected:
  // The march is halted, so the seconds a test lets pass go to the spell and not to new ground.
  void OnRoad(bool evil) {
    StartAt(50, evil);
    level().StopMoving();
  }
  // The order counts within the army on the road, so OnRoad must come first: order 0 is the
  // fireball for Good but the auto tap for Evil, 1 the storm or the soul blast, 2 the frost or the
  // giant.
  Research& Spell(int32_t n) { return *spells().GetSpellByOrder(n); }
  // One enemy that does not die, standing in front of the army.
  EnemyEntity& Dummy() {
    // The enemies that came with the start go first, so the dummy is the sole target.
    em().DestroyEnemies();
    EnemyEntity* e = em().AddEnemy(3, 0, 0, false, EnemyID::None);
    e->indestructable = true;
    return *e;
  }
};

// ActivateSpell takes the spell's order and makes the checks itself: a locked or cooling spell
// leaves both the cooldown and the missile counter as they were.
TEST_F(Spells, CastNeedsAnUnlockedSpellWithoutCooldownAndStartsTheCooldown) {
  OnRoad(false);
  Research& fireball = Spell(0);
  spells().ActivateSpell(0);
  EXPECT_EQ(fireball.GetCoolDown(), 0) << "locked: nothing happens";
  Unlock(fireball.researchID);
  const int64_t before = spells().missilesFired;
  spells().ActivateSpell(0);
  EXPECT_EQ(fireball.GetCoolDown(), fireball.coolDown);
  EXPECT_EQ(spells().missilesFired, before + 1);
  EXPECT_FALSE(spells().IsSpellActive(ResearchID::GoodSpellFireBall)) << "the fireball is gone at once";
  spells().ActivateSpell(0);
  EXPECT_EQ(spells().missilesFired, before + 1) << "cooling down";
  // Half a second past the third tick: the cooldown falls in whole seconds, so 3.5 s take off 3.
  Seconds(3.5);
  EXPECT_EQ(fireball.GetCoolDown(), fireball.coolDown - 3);
}

// The bonus is a percentage off the cooldown, and the result is cut to whole seconds: 30 s with a
// bonus of 25 would give 22.5, stored as 22.
TEST_F(Spells, CooldownBonusAndTimeAway) {
  OnRoad(false);
  Research& frost = Spell(2);
  Unlock(frost.researchID);
  Unlock(ResearchID::GoodLabSpellCooldown, 9);
  const double bonus = gm().bonusManager->GetBonus(BonusID::BonusSpellCooldown);
  spells().StartSpell(&frost);
  EXPECT_EQ(frost.GetCoolDown(), static_cast<int32_t>(frost.coolDown * (1 - bonus / 100)));

  // A bonus of 100 leaves no cooldown: cast again at once.
  gm().bonusManager->IncreaseBonusAmount(BonusID::BonusSpellCooldown, 100 - bonus, false);
  // Clears what the first cast left, so that the second one starts from a ready spell.
  frost.SetCoolDown(0);
  spells().StartSpell(&frost);
  EXPECT_LE(frost.GetCoolDown(), 0);

  // 3.9 s away from a 7 s cooldown leaves 4 s; a day away leaves none.
  frost.SetCoolDown(7);
  // The 3.9 s count as 3 whole seconds, so 7 - 3 = 4 remain.
  spells().AdjustForOfflineTime(3.9);
  EXPECT_EQ(frost.GetCoolDown(), 4);
  // The cooldown stops at 0 here, unlike the mine timers, which run on below zero.
  spells().AdjustForOfflineTime(86400);
  EXPECT_EQ(frost.GetCoolDown(), 0);
}

// The spell's value is its number of bolts. With 0 there is nothing to fire, yet the spell must
// still end by itself and not stay active; the checks at 1.9 s and 2.1 s bracket that end.
TEST_F(Spells, StormOfNoBoltsShowsTheCloudForTwoSeconds) {
  OnRoad(false);
  Research& thunder = Spell(1);
  Unlock(thunder.researchID);
  thunder.effectValue[0] = 0;
  const int64_t before = spells().missilesFired;
  spells().StartSpell(&thunder);
  EXPECT_TRUE(spells().cloud->activeSelf());
  Seconds(1.9);
  EXPECT_TRUE(spells().IsSpellActive(ResearchID::GoodSpellThunder));
  Seconds(0.2);
  EXPECT_FALSE(spells().IsSpellActive(ResearchID::GoodSpellThunder));
  EXPECT_EQ(spells().missilesFired, before) << "no bolt, no damage";

  // With bolts: one every 0.2 s after the first second.
  thunder.effectValue[0] = 3;
  thunder.SetCoolDown(0);
  spells().StartSpell(&thunder);
  Seconds(1.5);
  // The bolts fall at 1.2, 1.4 and 1.6 s, so two are out after 1.5 s and the third follows in the
  // next stretch.
  EXPECT_EQ(spells().missilesFired, before + 2);
  Seconds(1.5);
  EXPECT_EQ(spells().missilesFired, before + 3);
}

// The active flag and the freeze are shared by overlapping casts, not counted per cast. The first
// frost runs from 0 to 4 s and the second starts at 2 s, yet at 4.1 s both are cleared although
// the second cast is not 4 s old.
TEST_F(Spells, OverlappingCastsFirstToEndClearsTheFlagAndThaws) {
  OnRoad(false);
  Dummy();
  Research& frost = Spell(2);
  Unlock(frost.researchID);
  frost.effectValue[0] = 4;
  spells().StartSpell(&frost);
  EXPECT_TRUE(em().frozen);
  Seconds(2);
  frost.SetCoolDown(0);
  spells().StartSpell(&frost);  // a second frost while the first runs
  Seconds(2.1);
  EXPECT_FALSE(spells().IsSpellActive(ResearchID::GoodSpellFrost)) << "the first frost's end clears it";
  EXPECT_FALSE(em().frozen);
}

TEST_F(Spells, SoulCountIsFixedWhenTheBlastStarts) {
  OnRoad(true);
  Dummy();
  Research& soul = Spell(1);
  Unlock(soul.researchID);
  // Counted before the cast: one soul more than the list of unlocked heroes. The hire below
  // lengthens that list but must not add a soul.
  const int32_t souls = static_cast<int32_t>(em().GetListOfUnlockedHeroes(true).size()) + 1;
  const int64_t before = spells().missilesFired;
  spells().StartSpell(&soul);
  gm().SetGold(1e12, true);
  em().evilPlayers[1]->Unlock(false);  // a member hired during the blast
  // Half a second for each soul and a margin: two souls would get 1.6 s.
  Seconds(0.5 * souls + 0.6);
  EXPECT_EQ(spells().missilesFired - before, souls);
  EXPECT_FALSE(spells().IsSpellActive(ResearchID::EvilSpellSoulBlast));
}

// The missiles of the fireball, the storm and the soul blast: their share of the army's
// damage per second, raised by each spell's own bonus.
TEST_F(Spells, MissileSpellsHitForTheirShareOfTheArmysDamageAndTheirBonus) {
  // The fireball's 300 and the soul blast's 40 are percentages of the army's damage per second.
  // With the 50 % bonus added below, they give 3.0 × 1.5 = 4.5 and 0.4 × 1.5 = 0.6 times that
  // damage.
  struct Case {
    const char* name;
    bool evil;
    int32_t order;
    BonusID bonus;
    double effect;  // the spell's value at its level
    double factor;  // the missile's damage per unit of the army's damage per second
  };
  for (const Case c : {Case{"fireball", false, 0, BonusID::BonusFireball, 300, 3.0 * 1.5},
                       Case{"storm", false, 1, BonusID::BonusThunderbolt, 2, 2.0 * 1.5},
                       Case{"soul blast", true, 1, BonusID::BonusSoulSplit, 40, 0.4 * 1.5}}) {
    SCOPED_TRACE(c.name);
    OnRoad(c.evil);
    Dummy();
    gm().SetGold(1e12, c.evil);
    (c.evil ? em().evilPlayers : em().goodPlayers)[1]->Unlock(false);
    // The refresh and one frame let the newly hired member take effect before the army's damage is
    // read.
    gm().RaiseRefreshGame();
    Frames(1);
    Research& spell = Spell(c.order);
    Unlock(spell.researchID);
    spell.effectValue[0] = c.effect;
    gm().bonusManager->IncreaseBonusAmount(c.bonus, 50, c.evil);
    const double dps = em().GetTotalDPS(c.evil);
    ASSERT_GT(dps, 0);
    const int64_t before = spells().missilesFired;
    spells().StartSpell(&spell);
    // Stops at the first missile. The limit of 2 s leaves room for the storm, whose first bolt
    // comes more than a second after the cast.
    ASSERT_TRUE(RunUntil([&] { return spells().missilesFired > before; }, 2));
    double damage = 0;
    // The templates that missiles are copied from are in the scene too; their damage is not that
    // of a shot and would spoil the maximum.
    for (Projectile* p : scene().FindComponents<Projectile>())
      if (!p->gameObject().IsTemplate()) damage = std::max(damage, p->damage);
    EXPECT_NEAR(damage, dps * c.factor, 1e-9 * dps);
  }
}

TEST_F(Spells, GiantAddsTheArmysDamageToEachTapWhileItLasts) {
  OnRoad(true);
  PlayerEntity* main = em().GetPrimaryPlayer();
  gm().SetGold(1e12, true);
  em().evilPlayers[1]->Unlock(false);
  gm().RaiseRefreshGame();
  Frames(1);
  // Looked up again after the refresh, so the checks below do not lean on the earlier pointer.
  main = em().GetPrimaryPlayer();
  const double dps = em().GetTotalDPS(true);
  ASSERT_GT(dps, 0);
  const double tap = main->GetDamage();
  Research& giant = Spell(2);
  Unlock(giant.researchID);
  spells().StartSpell(&giant);
  EXPECT_NEAR(main->GetDamage(), tap + dps, 1e-9 * (tap + dps));
  // The giant's value is its duration in seconds. Once it is over, a tap must be back at its old
  // damage, with nothing of the bonus left behind.
  Seconds(giant.effectValue[0] + 0.1);
  EXPECT_DOUBLE_EQ(main->GetDamage(), tap);
}

TEST_F(Spells, AutoTapTapsByItselfForTenCycles) {
  OnRoad(true);
  Dummy();
  Research& autoTap = Spell(0);
  Unlock(autoTap.researchID);
  autoTap.effectValue[0] = 4;
  // A tap of the main character raises this counter up to 5, so it can prove that taps happened
  // but not how many.
  const int32_t taps0 = save().GetSaveData("Tutorial");
  spells().StartSpell(&autoTap);
  // Ten cycles of one second: still active at 9.8 s, over at 10.2 s.
  Seconds(9.8);
  EXPECT_TRUE(spells().IsSpellActive(ResearchID::EvilSpellAutoTap));
  Seconds(0.4);
  EXPECT_FALSE(spells().IsSpellActive(ResearchID::EvilSpellAutoTap));
  EXPECT_GT(save().GetSaveData("Tutorial"), taps0) << "the main character tapped";
}

// Reset takes the unlock and the levels but leaves the running 20 s, so a prestige does not make a
// spell ready early.
TEST_F(Spells, PrestigeLocksTheSpellsAndKeepsTheirCooldowns) {
  OnRoad(false);
  Unlock(ResearchID::GoodSpellFireBall, 3);
  Spell(0).SetCoolDown(20);
  spells().Reset();
  EXPECT_FALSE(Spell(0).IsUnlocked());
  EXPECT_EQ(Spell(0).GetLevel(), 0);
  EXPECT_EQ(Spell(0).GetCoolDown(), 20);
}

// --- Mines --------------------------------------------------------------------------------

class Mines : public ResearchFixture {};

// A mine is ready when its timer is at or below zero. Collecting pays first and then sets the full
// wait in seconds, 43200 for gold; a call while the timer runs returns false and pays nothing.
TEST_F(Mines, NewGameBothReadyCollectingStartsTheWait) {
  StartAt(50, true);
  EXPECT_LE(rm().GetGoldMineTime(), 0);
  EXPECT_LE(rm().GetGemMineTime(), 0);
  const double gold = gm().GetGold(), load = gm().GetGoldForMine();
  EXPECT_TRUE(rm().CollectGoldMine());
  EXPECT_DOUBLE_EQ(gm().GetGold(), gold + load);
  EXPECT_EQ(rm().GetGoldMineTime(), 43200);
  EXPECT_FALSE(rm().CollectGoldMine()) << "running: nothing";
  EXPECT_DOUBLE_EQ(gm().GetGold(), gold + load);
  Seconds(3.5);
  EXPECT_EQ(rm().GetGoldMineTime(), 43197);

  // The speed line halves the wait set by the next collecting: 86400 to 43200 s for gems, 43200 to
  // 21600 s for gold.
  Unlock(ResearchID::EvilPitsMineSpeed);
  const int32_t gems = gm().GetGems();
  EXPECT_TRUE(rm().CollectGemMine());
  EXPECT_EQ(rm().GetGemMineTime(), 43200);
  EXPECT_EQ(gm().GetGems(), gems + 10);
  // The gold mine is still running from the first collecting; a zero timer makes it ready again.
  rm().SaveGoldMineTime(0);
  EXPECT_TRUE(rm().CollectGoldMine());
  EXPECT_EQ(rm().GetGoldMineTime(), 21600);
}

TEST_F(Mines, TwoDaysAwayLeaveTheTimerNegativeAndCollectingSetsTheFullWait) {
  StartAt(50, true);
  rm().SaveGemMineTime(3600);
  ReopenAfter(3 * 86400);  // counted as two days at most
  // Of the three days, 172800 s are counted, which leaves 3600 - 172800 = -169200.
  EXPECT_EQ(rm().GetGemMineTime(), 3600 - 172800);
  EXPECT_TRUE(rm().CollectGemMine());
  // The time below zero is not credited to the next load: the wait starts at the full day.
  EXPECT_EQ(rm().GetGemMineTime(), 86400);
}

// --- The temple, the curses and the soldiers ---------------------------------------------

class Rooms : public ResearchFixture {};

// The piles are visible in the curses room alone of the two places visited, and the number of
// stones follows the saved level: level 3 lights stones 0 to 2.
TEST_F(Rooms, TempleShowsOneStonePerLevelAndTheCurseOnTop) {
  StartAt(5, true);
  level().StopMoving();
  Unlock(ResearchID::EvilCursesPoison, 3);
  TravelTo(LocationID::EvilCurses);
  Temple* temple = scene().Find("Temple")->GetComponent<Temple>();
  ASSERT_NE(temple, nullptr);
  EXPECT_TRUE(temple->piles->ActiveInHierarchy());
  int shown = 0;
  for (size_t i = 0; i < temple->stack1.size(); ++i) {
    EXPECT_EQ(temple->stack1[i]->activeSelf(), i < 3) << i;
    shown += temple->stack1[i]->activeSelf();
  }
  EXPECT_EQ(shown, 3);
  EXPECT_FLOAT_EQ(temple->curse1->transform.localPosition.y, 1.5f);
  EXPECT_TRUE(temple->curse1->activeSelf());
  EXPECT_FALSE(temple->curse2->activeSelf()) << "a locked curse shows no emblem";
  // A level gained in the temple shows at once.
  save().SaveData("EvilCursesPoisonLevel", 4);
  // The level was written straight into the save, so this call is what makes the temple look at it
  // again.
  rm().UpgradeResearchOrSpell();
  EXPECT_TRUE(temple->stack1[3]->activeSelf());
  TravelTo(LocationID::EvilMain);
  EXPECT_FALSE(temple->piles->ActiveInHierarchy());
}

TEST_F(Rooms, CurseRollsSheepNeverOnABossAndTheCurseBonusRaisesTheChance) {
  StartAt(50, true);
  level().StopMoving();
  // Only the sheep: its chance is E × (1 + curses/100) against a roll from [0, 100).
  Unlock(ResearchID::EvilCursesSheep, 0);
  Research& sheep = Line(ResearchID::EvilCursesSheep);
  sheep.effectValue[0] = 20;
  // The bonuses are recalculated before the extra is added, so each run starts from a known total.
  // Every roll gets a fresh enemy, because one that has turned stays a sheep and would be counted
  // again.
  auto sheepShare = [&](bool boss, double curseBonus) {
    gm().bonusManager->CalculateBonuses();
    gm().bonusManager->IncreaseBonusAmount(BonusID::BonusChanceOfCurses, curseBonus, true);
    int sheeps = 0;
    for (int i = 0; i < 400; ++i) {
      em().DestroyEnemies();
      EnemyEntity* e = em().AddEnemy(3, 0, 0, false, EnemyID::None);
      e->boss = boss;
      rm().RollCurses(*e);
      sheeps += e->sheep;
    }
    return sheeps / 400.0;
  };
  EXPECT_EQ(sheepShare(true, 0), 0) << "a boss is never a sheep";
  // With a value of 20 the chances are 20 × (1 + 0/100) = 20 % and 20 × (1 + 150/100) = 50 %. Over
  // 400 rolls the spread is about 0.02 and 0.025, so the tolerances are close to three times that.
  const double plain = sheepShare(false, 0), cursed = sheepShare(false, 150);
  EXPECT_NEAR(plain, 0.20, 0.06);
  EXPECT_NEAR(cursed, 0.50, 0.07);
}

TEST_F(Rooms, EvilTapsRollTheCursesGoodTapsDoNot) {
  for (bool evil : {false, true}) {
    StartAt(50, evil);
    level().StopMoving();
    // The curse is opened in both runs with a certain hit, so the army alone decides whether the
    // tap poisons.
    Unlock(ResearchID::EvilCursesPoison, 0);
    Line(ResearchID::EvilCursesPoison).effectValue[0] = 100;  // every tap poisons
    em().DestroyEnemies();
    EnemyEntity* e = em().AddEnemy(3, 0, 0, false, EnemyID::None);
    e->indestructable = true;
    em().MainPlayerTap();
    EXPECT_EQ(e->poisonCount > 0, evil) << (evil ? "Evil" : "Good");
  }
}

TEST_F(Rooms, ArcherPerkRaisesTheArrowsDamage) {
  StartAt(50, false);
  level().StopMoving();
  gm().SetGold(1e12, false);
  em().goodPlayers[1]->Unlock(false);
  gm().RaiseRefreshGame();
  Frames(1);
  save().SaveData("GoodArmyArchersLevel", 1);
  EnemyEntity& target = *em().AddEnemy(3, 0, 0, false, EnemyID::None);
  target.indestructable = true;
  // Returns the damage of the strongest missile in the scene once the archer has shot, with the
  // given bonus on top of recalculated ones.
  auto arrowDamage = [&](double archerBonus) {
    gm().bonusManager->CalculateBonuses();
    gm().bonusManager->IncreaseBonusAmount(BonusID::BonusArcherDamage, archerBonus, false);
    const int64_t before = rm().shotsFired;
    // The archer shoots once each interval of his line.
    EXPECT_TRUE(RunUntil([&] { return rm().shotsFired > before; }, Line(ResearchID::GoodArmyArchers).effectValue[0] + 0.2));
    double damage = 0;
    for (Projectile* p : scene().FindComponents<Projectile>()) damage = std::max(damage, p->damage);
    return damage;
  };
  const double dps = em().GetTotalDPS(false);
  const double plain = arrowDamage(0);
  // An arrow carries a quarter of the army's damage per second; a bonus of 100 doubles that,
  // measured against the same army figure.
  EXPECT_NEAR(plain, dps * 0.25, 1e-9 * dps);
  Seconds(6);  // the arrow lands and goes
  EXPECT_NEAR(arrowDamage(100), dps * 0.25 * 2, 1e-9 * dps);
}

}  // namespace
}  // namespace hs::test
