// Hero damage with every factor, prices, buying levels, hiring, ranks and the prestige reset.
#include <gtest/gtest.h>

#include <functional>

#include "combat/hero_fixture.h"
#include "progression/achievement_manager.h"

namespace hs {
namespace {

using test::HeroFixture;

// One row of the damage table: the hero's race, gender and class are fixed when it is built, while
// `setUp` runs later, after the hero is hired and a first army sum has been taken. `expected` is
// the damage of a hero with base damage 10.
struct DamageCase {
  const char* name;
  CreatureRace race;
  CreatureGender gender;
  CreatureClass creatureClass;
  // Takes the base fixture because Damage is declared only below. The rows cast it down to Damage,
  // which holds because the loop passes the running Damage test itself.
  std::function<void(HeroFixture&, PlayerEntity&)> setUp;
  double expected;
};

// Public forwarders for the table's lambdas. SetBonus is protected in HeroFixture, so a lambda
// that holds the fixture only as a reference to a base type could not call it.
class Damage : public HeroFixture {
 public:
  void Set(BonusID id, double v) { SetBonus(id, v); }
  SaveManager& Save() { return save(); }
  GameManager& Gm() { return gm(); }
};

// Runs each row on its own hero and compares three results: the hero's damage, its damage per
// second and the army total. Most rows change a single factor against the base of 10, so a failure
// points at that factor.
TEST_F(Damage, MemberDamageTakesEveryFactor) {
  using R = CreatureRace;
  using G = CreatureGender;
  using C = CreatureClass;
  const DamageCase cases[] = {
      {"level 0", R::Human, G::Male, C::Melee, [](auto&, auto&) {}, 10},
      {"level 3: 1.23^3", R::Human, G::Male, C::Melee, [](auto&, PlayerEntity& p) { p.SetLevel(3); },
       18.60867086568834},
      {"two swaps and prestige 2", R::Human, G::Male, C::Melee,
       [](HeroFixture& f, auto&) {
         // The expected digits fit 10 x (1 + 0.3 + 0.4) = 17, so the two shares are added
         // together. Multiplied with each other they would give 10 x 1.3 x 1.4 = 18.2.
         static_cast<Damage&>(f).Gm().SetKillCountAmount(2);
         static_cast<Damage&>(f).Save().SaveData("Prestige", 2);
       },
       17.000000178813934},
      {"BonusDPS 50", R::Human, G::Male, C::Melee, [](HeroFixture& f, auto&) { static_cast<Damage&>(f).Set(BonusID::BonusDPS, 50); }, 15},
      {"BonusDPS 50 and quest level 2", R::Human, G::Male, C::Melee,
       [](HeroFixture& f, auto&) {
         // The digits fit 10 x (1 + 0.5 + 0.3) = 18: the quest's share is added to the BonusDPS
         // share. The tail after 18 comes from 0.3 held in single precision.
         static_cast<Damage&>(f).Set(BonusID::BonusDPS, 50);
         static_cast<Damage&>(f).Save().SaveData("GoodQuestDPSBoost", 2);
       },
       18.00000011920929},
      {"advert damage boost", R::Human, G::Male, C::Melee,
       [](HeroFixture& f, auto&) { static_cast<Damage&>(f).Save().SaveData("DPSTime", 100); }, 15},
      {"tap damage is for the main hero only", R::Human, G::Male, C::Melee,
       [](HeroFixture& f, auto&) { static_cast<Damage&>(f).Set(BonusID::BonusTapDamage, 100); }, 10},
      {"goblin", R::Goblin, G::Male, C::Melee, [](HeroFixture& f, auto&) { static_cast<Damage&>(f).Set(BonusID::BonusGoblinDamage, 20); }, 12},
      {"orc", R::Orc, G::Male, C::Melee, [](HeroFixture& f, auto&) { static_cast<Damage&>(f).Set(BonusID::BonusOrcDamage, 20); }, 12},
      {"undead", R::Undead, G::Male, C::Melee, [](HeroFixture& f, auto&) { static_cast<Damage&>(f).Set(BonusID::BonusUndeadDamage, 20); }, 12},
      {"a human gains no race bonus", R::Human, G::Male, C::Melee,
       [](HeroFixture& f, auto&) { static_cast<Damage&>(f).Set(BonusID::BonusOrcDamage, 20); }, 10},
      {"female", R::Human, G::Female, C::Melee, [](HeroFixture& f, auto&) { static_cast<Damage&>(f).Set(BonusID::BonusGirlPower, 30); }, 13},
      {"male", R::Human, G::Male, C::Melee, [](HeroFixture& f, auto&) { static_cast<Damage&>(f).Set(BonusID::BonusBoyPower, 30); }, 13},
      {"a female gains nothing from boy power", R::Human, G::Female, C::Melee,
       [](HeroFixture& f, auto&) { static_cast<Damage&>(f).Set(BonusID::BonusBoyPower, 30); }, 10},
      {"melee", R::Human, G::Male, C::Melee, [](HeroFixture& f, auto&) { static_cast<Damage&>(f).Set(BonusID::BonusMelee, 40); }, 14},
      {"ranged", R::Human, G::Male, C::Ranged, [](HeroFixture& f, auto&) { static_cast<Damage&>(f).Set(BonusID::BonusRanger, 40); }, 14},
      {"magic", R::Human, G::Male, C::Magic, [](HeroFixture& f, auto&) { static_cast<Damage&>(f).Set(BonusID::BonusMagic, 40); }, 14},
      {"every factor at once", R::Goblin, G::Female, C::Magic,
       [](HeroFixture& f, auto&) {
         auto& d = static_cast<Damage&>(f);
         // Bonuses of different kinds multiply: +100% gives 2, +50% gives 1.5, +10% gives 1.1 and
         // +20% gives 1.2, so 10 becomes 39.6. Adding the percentages would give only 28.
         d.Set(BonusID::BonusDPS, 100);
         d.Set(BonusID::BonusGoblinDamage, 50);
         d.Set(BonusID::BonusGirlPower, 10);
         d.Set(BonusID::BonusMagic, 20);
       },
       10 * 2 * 1.5 * 1.1 * 1.2},
      {"599.9 m: no snow boost yet", R::Human, G::Male, C::Melee,
       [](HeroFixture& f, auto&) {
         static_cast<Damage&>(f).Set(BonusID::SnowZoneBoost, 40);
         static_cast<Damage&>(f).Gm().goodDistance = 599.9;
       },
       10},
      {"600 m: snow boost", R::Human, G::Male, C::Melee,
       [](HeroFixture& f, auto&) {
         static_cast<Damage&>(f).Set(BonusID::SnowZoneBoost, 40);
         // The border itself belongs to the snow zone: 600 gives 10 x 1.4 = 14, while 599.9 in the
         // row above still gives 10.
         static_cast<Damage&>(f).Gm().goodDistance = 600;
       },
       14},
  };
  // Each row takes the next entity id, so the level and hire mark saved under the previous hero's
  // keys do not carry over to the new one.
  EntityID id = EntityID::GoodAdventurer;
  for (const DamageCase& c : cases) {
    // A fresh hero and fresh state per case.
    for (int32_t b = 0; b < kBonusCount; ++b) SetBonus(static_cast<BonusID>(b), 0);
    // The game is started once per test, not once per row, so saved values and counters must be
    // put back by hand. A new row that changes some other shared value needs a reset here too, or
    // it will leak into the rows after it.
    save().SaveData("Prestige", 0);
    save().SaveData("DPSTime", 0);
    save().SaveData("GoodQuestDPSBoost", 0);
    gm().SetKillCountAmount(0);
    gm().goodDistance = 0;
    PlayerEntity* p = Make(Record(id, 10, c.race, c.gender, c.creatureClass));
    id = static_cast<EntityID>(static_cast<int32_t>(id) + 1);
    // The army's sum is kept between calls: taken before the change, it must follow it.
    em->goodPlayers = {p};
    // The army total counts hired members only, so without this the sum before the change would
    // not be 10.
    Hire(p);
    EXPECT_DOUBLE_EQ(em->GetTotalDPS(false), 10) << c.name << " (before)";
    c.setUp(*this, *p);
    EXPECT_DOUBLE_EQ(p->GetDamage(), c.expected) << c.name;
    EXPECT_DOUBLE_EQ(p->GetDPS(), c.expected) << c.name << " (one attack a second)";
    EXPECT_DOUBLE_EQ(em->GetTotalDPS(false), c.expected) << c.name << " (the army's kept sum)";
  }
}

TEST_F(Damage, AlternativeLookMultipliesDamageWhileWorn) {
  HeroRecord r = Record(EntityID::GoodKnight, 10);
  // Look 0 is the plain one, and look 1 carries the bonus of 12.5 percent: 10 x 1.125 = 11.25.
  r.altSkins = {{"骑士", "", 0, ""}, {"黄金骑士", "金光闪闪", 12.5f, "good_knight_gold"}};
  PlayerEntity* p = Make(r);
  EXPECT_DOUBLE_EQ(p->GetDamage(), 10);
  // Unlocking also puts the look on: damage, name and description change without a call to
  // SwapSkin.
  p->UnlockAltSkin(1);
  EXPECT_DOUBLE_EQ(p->GetDamage(), 11.25);
  EXPECT_EQ(p->GetEntityName(), "黄金骑士");
  EXPECT_EQ(p->GetPlayerDesc(), "金光闪闪");
  EXPECT_EQ(p->GetActiveAltSkin()->GetAltBonusDesc(), "+12.5% DPS");
  // A worn number past the looks: the base name and no bonus.
  p->SetCurrentSkinNumber(2);
  EXPECT_EQ(p->GetActiveAltSkin(), nullptr);
  EXPECT_DOUBLE_EQ(p->GetDamage(), 10);
  EXPECT_EQ(p->GetEntityName(), "GoodKnight");
  EXPECT_EQ(p->GetAltSkinByNumber(-1), nullptr);
  EXPECT_EQ(p->GetAltSkinByNumber(2), nullptr);
  // Looks that are not owned cannot be worn; look 0 always can.
  p->SwapSkin(0);
  EXPECT_EQ(p->GetCurrentSkinNumber(), 0);
  // Takes back the ownership gained above, so the swap to look 1 must be refused and look 0 stays
  // worn.
  save().SaveData(p->Key("AltSkin1Unlocked"), 0);
  p->SwapSkin(1);
  EXPECT_EQ(p->GetCurrentSkinNumber(), 0);
}

TEST_F(Damage, MainHeroAddsTheArmysDamageAndTakesTheTapBonus) {
  PlayerEntity* main = Make(Record(EntityID::GoodMain, 20));
  PlayerEntity* member = Make(Record(EntityID::GoodAdventurer, 8));
  em->goodPlayers = {main, member};
  // With nobody hired the army's part T is 0, which leaves the main hero's own 20.
  EXPECT_DOUBLE_EQ(main->GetDamage(), 20) << "no member hired";
  Hire(member);
  main->SetLevel(2);
  // 20 x 1.23^2 + T / 25 + T / 2500 x L with T = 8.
  EXPECT_DOUBLE_EQ(main->GetDamage(), 30.584400938415534);
  // The tap bonus doubles the whole sum, the army's part included: 30.5844 x 2 = 61.1688. The
  // member's own 8 is not touched by it.
  SetBonus(BonusID::BonusTapDamage, 100);
  SetBonus(BonusID::BonusDPS, 0);
  EXPECT_DOUBLE_EQ(main->GetDamage(), 61.16880187683107);
  EXPECT_DOUBLE_EQ(em->GetTotalDPS(false), 8) << "the main hero is not part of the army's damage";
}

// The premium hero's damage is worked out from the army's sum without purchased heroes, so it can
// be read before the purchase, but it joins the full total only afterwards.
TEST_F(Damage, PremiumHeroIsHalfTheArmyAndIgnoresBonuses) {
  PlayerEntity* main = Make(Record(EntityID::GoodMain, 20));
  PlayerEntity* member = Make(Record(EntityID::GoodAdventurer, 8));
  HeroRecord r = Record(EntityID::GoodNinja, 1);
  r.purchased = false;
  PlayerEntity* ninja = Make(r);
  em->goodPlayers = {main, member, ninja};
  Hire(member);
  SetBonus(BonusID::BonusMelee, 100);
  SetBonus(BonusID::BonusDPS, 100);
  // The member's own damage takes its bonuses: 8 x 2 x 2 = 32 a second.
  ASSERT_DOUBLE_EQ(em->GetTotalDPSWithoutPurchase(false), 32);
  ninja->SetLevel(10);
  // At level 10 this is 32 x 0.6 + 10 = 29.2. The two +100% bonuses reach the premium hero only
  // through the army's 32 and do not multiply its result again. The long constant is 0.6 in single
  // precision, needed for the comparison to hold.
  EXPECT_DOUBLE_EQ(ninja->GetDamage(), 32 * 0.6000000238418579 + 10);
  EXPECT_EQ(em->GetTotalDPS(false), 32) << "not bought yet";

  gm().SetGems(600);
  // The call names no hero; here it acts on GoodNinja. It takes 600 - 100 = 500 gems and both
  // marks the hero as purchased and unlocks it.
  em->PurchaseEntity();
  EXPECT_EQ(gm().GetGems(), 100);
  EXPECT_TRUE(ninja->IsPlayerPurchased());
  EXPECT_TRUE(ninja->IsUnlocked());
  EXPECT_DOUBLE_EQ(em->GetTotalDPS(false), 32 + ninja->GetDPS());
  EXPECT_DOUBLE_EQ(em->GetTotalDPSWithoutPurchase(false), 32);
  em->PurchaseEntity();
  EXPECT_EQ(gm().GetGems(), 100) << "already bought: no gems taken";
}

TEST_F(Damage, PremiumPurchaseWithTooFewGemsShowsTheDialogAndChangesNothing) {
  // One gem below the price of 500.
  gm().SetGems(499);
  em->PurchaseEntity();
  EXPECT_TRUE(DialogShows(NotificationType::NotEnoughCurrency));
  EXPECT_EQ(dialog().storedCostType, static_cast<int32_t>(CostsType::Gems));
  EXPECT_EQ(gm().GetGems(), 499);
  // No hero is built in this test, so the one looked up is the started game's own GoodNinja.
  EXPECT_FALSE(em->FindPlayerByEntity(EntityID::GoodNinja)->IsPlayerPurchased());
}

TEST_F(Damage, LevelPricesFromLevelZeroOn) {
  PlayerEntity* main = Make(Record(EntityID::GoodMain, 20));
  PlayerEntity* member = Make(Record(EntityID::GoodAdventurer, 8));
  EXPECT_DOUBLE_EQ(main->GetUpgradeCost(), 50);
  EXPECT_DOUBLE_EQ(member->GetUpgradeCost(), 50);
  EXPECT_DOUBLE_EQ(member->GetCost(), 100) << "not hired: the hire price";
  main->SetLevel(3);
  member->SetLevel(3);
  // Hiring switches GetCost from the record's hire price of 100 to the price of the next level.
  // The level alone does not do that.
  Hire(member);
  EXPECT_DOUBLE_EQ(main->GetUpgradeCost(), 104.85759296875014);    // 50 x 1.28^3
  EXPECT_DOUBLE_EQ(member->GetUpgradeCost(), 109.84998791217848);  // 50 x 1.30^3
  EXPECT_DOUBLE_EQ(member->GetCost(), member->GetUpgradeCost());
}

TEST_F(Damage, UpgradeBuysOneLevelOnlyWhenTheGoldSuffices) {
  PlayerEntity* p = Make(Record(EntityID::GoodAdventurer, 8));
  Hire(p);
  // Just below the level 0 price of 50: neither the level nor the gold may change. The exact price
  // further down is enough and leaves 0.
  gm().SetGold(49.99, false);
  p->Upgrade();
  EXPECT_EQ(p->GetLevel(), 0);
  EXPECT_DOUBLE_EQ(gm().GetGold(), 49.99);
  gm().SetGold(50, false);
  p->Upgrade();
  EXPECT_EQ(p->GetLevel(), 1);
  EXPECT_DOUBLE_EQ(gm().GetGold(), 0);
}

TEST_F(Damage, HiringWithGoldOrGems) {
  PlayerEntity* a = Make(Record(EntityID::GoodAdventurer, 8));
  PlayerEntity* b = Make(Record(EntityID::GoodKnight, 8));
  // One short of the record's hire price of 100. Unlock(false) pays in gold, Unlock(true) in gems.
  gm().SetGold(99, false);
  a->Unlock(false);
  EXPECT_FALSE(a->IsUnlocked()) << "too little gold: nothing happens";
  EXPECT_FALSE(gm().uiManager->activeUI == gm().uiManager->confirmUI) << "and nothing is shown";
  gm().SetGold(150, false);
  a->Unlock(false);
  EXPECT_TRUE(a->IsUnlocked());
  EXPECT_DOUBLE_EQ(gm().GetGold(), 50);
  a->Unlock(false);
  EXPECT_DOUBLE_EQ(gm().GetGold(), 50) << "a hired hero is not paid for twice";

  // One short of the gem price of 30. Unlike the refusal for gold above, this one opens the
  // dialog.
  gm().SetGems(29);
  b->Unlock(true);
  EXPECT_TRUE(DialogShows(NotificationType::NotEnoughCurrency));
  EXPECT_EQ(dialog().storedCostType, static_cast<int32_t>(CostsType::Gems));
  EXPECT_FALSE(b->IsUnlocked());
  gm().SetGems(30);
  b->Unlock(true);
  EXPECT_TRUE(b->IsUnlocked());
  EXPECT_EQ(gm().GetGems(), 0);
}

TEST_F(Damage, RankUpNeedsTheLevelAndTheGoldAndStopsAtTheLastRank) {
  PlayerEntity* p = Make(Record(EntityID::GoodAdventurer, 8, CreatureRace::Human, CreatureGender::Male,
                                CreatureClass::Melee, {BonusID::BonusDPS, BonusID::BonusGold}));
  // The army lists are replaced so that no other hero's ranks enter the bonus sum checked below:
  // rank 1 alone must give exactly 10.
  em->goodPlayers = {p};
  em->evilPlayers.clear();
  Hire(p);
  // More than rank 1 costs, so the refusal that follows can come only from the level.
  gm().SetGold(1000, false);
  p->SetLevel(8);  // shows level 9; rank 1 needs 10
  EXPECT_FALSE(p->CanRankUp());
  p->RankUp();
  EXPECT_TRUE(DialogShows(NotificationType::RankLevel));
  EXPECT_EQ(p->GetRankNumber(), 0);

  // Now the level suffices, as stored level 9 shows as 10, and the gold is one short of rank 1's
  // price of 100, so the dialog changes to the currency one.
  p->SetLevel(9);
  gm().SetGold(99, false);
  EXPECT_FALSE(p->CanRankUp());
  p->RankUp();
  EXPECT_TRUE(DialogShows(NotificationType::NotEnoughCurrency));
  EXPECT_EQ(dialog().storedCostType, static_cast<int32_t>(CostsType::Gold));

  gm().SetGold(100, false);
  EXPECT_TRUE(p->CanRankUp());
  p->RankUp();
  EXPECT_EQ(p->GetRankNumber(), 1);
  EXPECT_DOUBLE_EQ(gm().GetGold(), 0);
  EXPECT_DOUBLE_EQ(gm().bonusManager->GetBonus(BonusID::BonusDPS), 10) << "taking a rank recalculates the bonuses";

  // Far above the level 20 that rank 2 needs. Rank 2 costs 200 and the further attempt costs
  // nothing, which is why exactly 200 is missing from the gold at the end.
  p->SetLevel(50);
  gm().SetGold(1e9, false);
  p->RankUp();
  EXPECT_EQ(p->GetRankNumber(), 2);
  EXPECT_FALSE(p->CanRankUp()) << "the last rank, however rich";
  p->RankUp();
  EXPECT_EQ(p->GetRankNumber(), 2);
  EXPECT_DOUBLE_EQ(gm().GetGold(), 1e9 - 200);
  EXPECT_EQ(p->GetAllRankDescription(), "<color=#3BFF85FF>rank 1</color>\n<color=#3BFF85FF>rank 2</color>");
}

TEST_F(Damage, RankDescriptionsMarkTheRanksTaken) {
  PlayerEntity* p = Make(Record(EntityID::GoodAdventurer, 8));
  save().SaveData(p->Key("Rank"), 2);
  EXPECT_EQ(p->GetAllRankDescription(),
            "<color=#3BFF85FF>rank 1</color>\n<color=#3BFF85FF>rank 2</color>\nrank 3\nrank 4\nrank 5");
  // With rank 2 held, the argument 1 gives rank 3, so it is not an absolute rank number.
  EXPECT_EQ(p->GetRankDescription(1), "rank 3");
  EXPECT_EQ(p->GetRankDescription(9), "") << "past the last rank";
}

TEST_F(Damage, RankBonusesCountForHiredHeroesOnly) {
  PlayerEntity* main = Make(Record(EntityID::GoodMain, 20));
  PlayerEntity* hired = Make(Record(EntityID::GoodAdventurer, 8));
  PlayerEntity* locked = Make(Record(EntityID::GoodKnight, 8));
  PlayerEntity* unranked = Make(Record(EntityID::GoodRanger, 8));
  PlayerEntity* evil = Make(Record(EntityID::EvilCyclops, 8));
  em->goodPlayers = {main, hired, locked, unranked};
  em->evilPlayers = {evil};
  Hire(hired);
  // Hired but without a rank, so this hero must add nothing to the sums.
  Hire(unranked);
  Hire(evil);
  save().SaveData(hired->Key("Rank"), 3);    // DPS 10, Gold 10, DPS 10
  save().SaveData(locked->Key("Rank"), 3);   // not hired: nothing
  save().SaveData(evil->Key("Rank"), 1);     // DPS 10 for the Evil army
  // A stored rank past the arrays (damaged or from older content) counts the ranks there are.
  save().SaveData(main->Key("Rank"), 99);
  BonusManager& b = *gm().bonusManager;
  b.CalculateBonuses();
  // The main hero's 99 counts as its five ranks: DPS 20, gold 20, tap damage 10. The hired
  // member's three ranks add DPS 20 and gold 10. The main hero counts although this test never
  // calls Hire for it.
  EXPECT_DOUBLE_EQ(b.GetGoodBonus(BonusID::BonusDPS), 20 + 20);
  EXPECT_DOUBLE_EQ(b.GetGoodBonus(BonusID::BonusGold), 10 + 20);
  EXPECT_DOUBLE_EQ(b.GetGoodBonus(BonusID::BonusTapDamage), 10);
  EXPECT_DOUBLE_EQ(b.GetEvilBonus(BonusID::BonusDPS), 10);
  EXPECT_DOUBLE_EQ(b.GetEvilBonus(BonusID::BonusGold), 0);

  // Switching armies reads the other table at once, without a recalculation.
  const int before = b.recalculations;
  EXPECT_DOUBLE_EQ(b.GetBonus(BonusID::BonusDPS), 40);
  // VillainMode chooses the table that GetBonus reads, so the result drops from the Good army's 40
  // to the Evil army's 10 while the counter stands still.
  save().SaveData("VillainMode", 1);
  EXPECT_DOUBLE_EQ(b.GetBonus(BonusID::BonusDPS), 10);
  EXPECT_EQ(b.recalculations, before);
}

TEST_F(Damage, PrestigeResetLocksOrdinaryHeroesButKeepsRanksAndPremium) {
  PlayerEntity* main = Make(Record(EntityID::GoodMain, 20));
  PlayerEntity* member = Make(Record(EntityID::GoodAdventurer, 8));
  HeroRecord r = Record(EntityID::GoodNinja, 1);
  r.purchased = false;
  PlayerEntity* ninja = Make(r);
  em->goodPlayers = {main, member, ninja};
  em->evilPlayers.clear();
  for (PlayerEntity* p : em->goodPlayers) {
    Hire(p);
    p->SetLevel(40);
    // Rank 2 gives each hero DPS 10 and gold 10, so all three together would make 30 of each.
    save().SaveData(p->Key("Rank"), 2);
  }
  save().SaveData(ninja->Key("Purchased"), 1);
  member->UnlockAltSkin(1);
  em->Reset();
  // The bonus tables hold the sums of the last calculation, so one is run after the reset, before
  // they are read against the new hire states.
  gm().bonusManager->CalculateBonuses();
  for (PlayerEntity* p : em->goodPlayers) {
    EXPECT_EQ(p->GetLevel(), 0) << p->entityName;
    EXPECT_EQ(p->GetRankNumber(), 2) << p->entityName;
  }
  EXPECT_TRUE(main->IsUnlocked()) << "hired again by the reset";
  EXPECT_FALSE(member->IsUnlocked());
  EXPECT_TRUE(ninja->IsUnlocked());
  EXPECT_TRUE(ninja->IsPlayerPurchased());
  EXPECT_EQ(member->GetCurrentSkinNumber(), 1);
  // The locked member's ranks stop counting; the main hero's and the premium's remain.
  EXPECT_DOUBLE_EQ(gm().bonusManager->GetGoodBonus(BonusID::BonusDPS), 20);
  // Main hero and premium hero give 10 each; 30 would mean that the locked member still counts.
  EXPECT_DOUBLE_EQ(gm().bonusManager->GetGoodBonus(BonusID::BonusGold), 20);
}

TEST_F(Damage, LevelsFeedTheLevelAchievements) {
  // Uses the started game's own knight, because Record sets no level achievement on the heroes it
  // describes.
  PlayerEntity* knight = em->FindPlayerByEntity(EntityID::GoodKnight);
  Achievement* a = gm().achievementManager->FindAchievementByID(knight->levelAchievement);
  // Stops the test here if no achievement is found, as the lines below use the pointer and its
  // first goal.
  ASSERT_NE(a, nullptr);
  ASSERT_FALSE(a->goals.empty());
  // The shown level is the stored one plus 1. For a goal of 10, stored level 8 shows as 9 and
  // falls short, while 9 shows as 10 and completes it.
  knight->SetLevel(static_cast<int32_t>(a->goals[0]) - 2);
  EXPECT_FALSE(a->IsAchievementCompleted());
  knight->SetLevel(static_cast<int32_t>(a->goals[0]) - 1);  // shown level = goal
  EXPECT_TRUE(a->IsAchievementCompleted());
}

}  // namespace
}  // namespace hs
