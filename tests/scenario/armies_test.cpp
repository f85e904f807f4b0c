// A player builds up both armies: levels for the main hero, the first hire, levels and a
// rank for it, the army swap, a hire with gems and the premium hero, and a restart. Gold,
// damage and the bonus tables are checked against values worked out from the shipped
// prices and damages.
#include <gtest/gtest.h>

#include "journey/level_manager.h"
#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "journey/bonus_manager.h"
#include "support/game_fixture.h"

namespace hs {
namespace {

using test::GameFixture;

const HeroRecord& Shipped(const Game& g, EntityID id) {
  for (const auto* army : {&g.content().heroes.good, &g.content().heroes.evil})
    for (const HeroRecord& h : *army)
      if (h.id == id) return h;
  throw std::runtime_error("no such hero");
}

double Pow(float m, int n) {
  double r = 1;
  for (int i = 0; i < n; ++i) r *= static_cast<double>(m);
  return r;
}

TEST_F(GameFixture, BothArmiesAreBuiltUpThroughThePlayersOperations) {
  StartGame();
  Frames(1);
  EntityManager& em = *gm().entityManager;
  BonusManager& bonuses = *gm().bonusManager;
  const HeroRecord hero = Shipped(*game, EntityID::GoodMain);
  const HeroRecord adventurer = Shipped(*game, EntityID::GoodAdventurer);
  // The hand computations below take the shipped numbers these heroes have now.
  ASSERT_EQ(adventurer.ranks[1].bonus, BonusID::BonusDPS);
  ASSERT_EQ(adventurer.race, CreatureRace::Human);
  ASSERT_EQ(adventurer.creatureClass, CreatureClass::Melee);
  ASSERT_EQ(adventurer.gender, CreatureGender::Male);
  for (int b = 0; b < kBonusCount; ++b) ASSERT_EQ(bonuses.GetGoodBonus(static_cast<BonusID>(b)), 0) << b;

  // Gold from the first kills: three levels for the main hero and 20,000 to spare.
  const double mainLevels = hero.hirePrice * 0.5 * (1 + Pow(1.28f, 1) + Pow(1.28f, 2));
  const double start = mainLevels + 20000;
  gm().AddGold(start);
  PlayerEntity& main = *em.GetPrimaryPlayer();
  for (int i = 0; i < 3; ++i) main.Upgrade();
  double gold = start - mainLevels;
  EXPECT_DOUBLE_EQ(gm().GetGold(), gold);
  EXPECT_EQ(main.GetLevel(), 3);
  EXPECT_DOUBLE_EQ(main.GetDamage(), hero.baseDamage * Pow(1.23f, 3));

  // The first member: hired with gold (the hire dialog's confirmation), then levelled to 10.
  PlayerEntity& member = *em.GetNextPlayerCharacter();
  ASSERT_EQ(member.entityID, EntityID::GoodAdventurer);
  member.Unlock(false);
  gold -= adventurer.hirePrice;
  EXPECT_TRUE(member.gameObject().activeSelf());
  for (int level = 0; level < 9; ++level) {
    member.Upgrade();
    gold -= adventurer.hirePrice * 0.5 * Pow(1.30f, level);
  }
  EXPECT_EQ(member.GetLevel() + 1, 10);
  EXPECT_NEAR(gm().GetGold(), gold, 1e-9 * start);
  const double memberDps = adventurer.baseDamage * Pow(1.23f, 9) / static_cast<double>(adventurer.attackSpeed);
  EXPECT_DOUBLE_EQ(em.GetTotalDPS(false), memberDps);

  // Its first rank: the gold goes, the bonus lands in the Good table only.
  ASSERT_TRUE(member.CanRankUp());
  member.RankUp();
  gold -= adventurer.ranks[1].goldCost;
  EXPECT_NEAR(gm().GetGold(), gold, 1e-9 * start);
  EXPECT_DOUBLE_EQ(bonuses.GetGoodBonus(BonusID::BonusDPS), adventurer.ranks[1].amount);
  EXPECT_DOUBLE_EQ(bonuses.GetEvilBonus(BonusID::BonusDPS), 0);
  const double rankedDps = memberDps * (1 + adventurer.ranks[1].amount / 100);
  EXPECT_DOUBLE_EQ(em.GetTotalDPS(false), rankedDps);
  // The main hero's tap takes a share of the army: T / 25 + T / 2500 x L.
  EXPECT_DOUBLE_EQ(main.GetDamage(), hero.baseDamage * Pow(1.23f, 3) + rankedDps / 25 + rankedDps / 2500 * 3);

  // The army swap: the Evil army's own gold, heroes and table.
  save().SaveData("VillainMode", 1);
  gm().levelManager->SetMainLocation();
  gm().RaiseRefreshGame();
  EXPECT_EQ(em.GetPrimaryPlayer()->entityID, EntityID::EvilMain);
  EXPECT_EQ(gm().GetGold(), 0);
  EXPECT_EQ(bonuses.GetBonus(BonusID::BonusDPS), 0);
  // Each army's damage comes from its own table: seen from the Evil side, the Good
  // member keeps its rank bonus (the battle compares the two armies).
  EXPECT_DOUBLE_EQ(em.GetTotalDPS(false), rankedDps);

  // The next villain hired with gems, then the premium villain bought.
  const HeroRecord cyclops = Shipped(*game, EntityID::EvilCyclops);
  const int32_t gems = gm().GetGems();
  em.UnlockNextPlayerCharacter();
  EXPECT_EQ(gm().GetGems(), gems - cyclops.gemPrice);
  const double cyclopsDps = cyclops.baseDamage / static_cast<double>(cyclops.attackSpeed);
  EXPECT_DOUBLE_EQ(em.GetTotalDPS(true), cyclopsDps);

  gm().AddGems(500 - gm().GetGems());
  em.PurchaseEntity();
  EXPECT_EQ(gm().GetGems(), 0);
  em.ResetPlayers();  // the look chooser and the refreshes rebuild the line-up
  PlayerEntity* minotaur = em.FindActivePlayerEntityByID(EntityID::EvilMinotaur);
  ASSERT_NE(minotaur, nullptr);
  EXPECT_TRUE(minotaur->gameObject().activeSelf());
  // Half the rest of the army (at level 0) plus 10, whatever the bonuses.
  const double speed = static_cast<double>(Shipped(*game, EntityID::EvilMinotaur).attackSpeed);
  const double minotaurDps = (cyclopsDps * 0.5 / speed + 10) / speed;
  EXPECT_DOUBLE_EQ(minotaur->GetDPS(), minotaurDps);
  EXPECT_DOUBLE_EQ(em.GetTotalDPS(true), cyclopsDps + minotaurDps);

  // Time passes; then the player comes back another day.
  game->RunFor(3);
  CloseGame();
  StartGame(7);
  Frames(1);
  EntityManager& again = *gm().entityManager;
  EXPECT_TRUE(gm().IsInVillainMode());
  EXPECT_NE(again.FindActivePlayerEntityByID(EntityID::EvilMinotaur), nullptr);
  EXPECT_DOUBLE_EQ(again.GetTotalDPS(true), cyclopsDps + minotaurDps);
  EXPECT_DOUBLE_EQ(again.GetTotalDPS(false), rankedDps);
  EXPECT_DOUBLE_EQ(gm().bonusManager->GetGoodBonus(BonusID::BonusDPS), adventurer.ranks[1].amount)
      << "the first frame rebuilt the tables from the saved ranks";
  EXPECT_NEAR(save().GetSaveDataDouble("GoodGold"), gold, 1e-9 * start);
  EXPECT_EQ(again.FindPlayerByEntity(EntityID::GoodAdventurer)->GetRankNumber(), 1);
}

}  // namespace
}  // namespace hs
