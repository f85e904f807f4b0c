// The heroes on screen: the line-up, hiring the next hero, the look cheats, refreshes and
// the army battle line-ups.
#include <gtest/gtest.h>

#include <set>

#include "journey/level_manager.h"
#include "combat/cheat_id.h"
#include "combat/hero_fixture.h"
#include "journey/location.h"
#include "platform/render/animator.h"
#include "platform/render/sprite.h"

namespace hs {
namespace {

using test::HeroFixture;

// Checks where heroes stand, which of them are visible, what they wear and how the battle lines
// form and shrink. Tests change the save data or the active location first and then rebuild with
// ResetPlayers or RaiseRefreshGame, because the line-up is made from that state. A rebuild
// replaces the objects in activePlayers, so pointers into it must be fetched again, whereas the
// heroes in the army lists serve as the lasting source. Battles use their own lists: one for the
// fighters still standing and a persistent one that also keeps the fallen.
Vec3 At(const PlayerEntity* p) { return p->gameObject().Position(); }

TEST_F(HeroFixture, GoodLineUpStandsInThreeStaggeredRows) {
  ASSERT_GE(em->activePlayers.size(), 4u);
  // Each place is 0.4 further back than the last, while the row cycles through 0, -1 and -2. The
  // fourth hero is therefore in the first row again, at x = -1.2.
  const float xs[] = {0, -0.4f, -0.8f, -1.2f};
  const float ys[] = {0, -1, -2, 0};
  for (size_t i = 0; i < 4; ++i) {
    const PlayerEntity* p = em->activePlayers[i];
    EXPECT_FLOAT_EQ(At(p).x, xs[i]) << i;
    EXPECT_FLOAT_EQ(At(p).y, ys[i]) << i;
    EXPECT_EQ(p->GetEntityNumber(), static_cast<int32_t>(i + 1));
    EXPECT_EQ(p->gameObject().transform.localEulerAngles.y, 0) << "heroes face the road in hero mode";
  }
  EXPECT_EQ(em->GetPrimaryPlayer()->entityID, EntityID::GoodMain);
  // Orders count from 0, so the size of the list is the first order past the end. Entity numbers,
  // checked above, count from 1.
  EXPECT_EQ(em->GetPlayerEntityByOrder(static_cast<int32_t>(em->activePlayers.size())), nullptr);
}

TEST_F(HeroFixture, VillainLineUpMirrorsTheGoodOne) {
  // The mode is stored before the location is set and the refresh raised, since the refresh is
  // what rebuilds the line-up for the Evil army.
  save().SaveData("VillainMode", 1);
  gm().levelManager->SetMainLocation();
  gm().RaiseRefreshGame();
  ASSERT_GE(em->activePlayers.size(), 3u);
  EXPECT_EQ(em->GetPrimaryPlayer()->entityID, EntityID::EvilMain);
  EXPECT_FLOAT_EQ(At(em->activePlayers[1]).x, 0.4f);
  EXPECT_FLOAT_EQ(At(em->activePlayers[2]).x, 0.8f);
  EXPECT_EQ(em->GetPrimaryPlayer()->gameObject().transform.localEulerAngles.y, 180);
}

TEST_F(HeroFixture, BoughtHeroesStandInLineHiddenUntilHired) {
  // The premium hero is not bought: it has no place; everyone else has one.
  EXPECT_EQ(em->FindActivePlayerEntityByID(EntityID::GoodNinja), nullptr);
  // Everyone who is bought gets an object and a place, hired or not; being hired only decides
  // whether the object is active.
  EXPECT_EQ(em->activePlayers.size(), em->goodPlayers.size() - 1);
  EXPECT_EQ(em->GetAcitveHeroNumber(), 1) << "only the main hero is hired";
  PlayerEntity* next = em->GetNextPlayerCharacter();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->entityID, EntityID::GoodAdventurer);
  EXPECT_FALSE(next->gameObject().activeSelf());
  EXPECT_TRUE(em->GetPrimaryPlayer()->gameObject().activeSelf());

  // Hiring with gems: the hero appears in its place at once.
  gm().SetGems(next->gemCost);
  em->UnlockNextPlayerCharacter();
  EXPECT_TRUE(next->IsUnlocked());
  EXPECT_TRUE(next->gameObject().activeSelf());
  EXPECT_EQ(gm().GetGems(), 0);
  EXPECT_EQ(em->GetAcitveHeroNumber(), 2);
  EXPECT_EQ(em->GetNextPlayerCharacter()->entityID, EntityID::GoodKnight);

  // The premium hero takes its place in the line-up at the next rebuild.
  gm().SetGems(500);
  em->PurchaseEntity();
  // Buying does not touch the current line-up. Code that needs the premium hero's object has to
  // wait for a rebuild.
  EXPECT_EQ(em->FindActivePlayerEntityByID(EntityID::GoodNinja), nullptr);
  em->ResetPlayers();
  const PlayerEntity* ninja = em->FindActivePlayerEntityByID(EntityID::GoodNinja);
  ASSERT_NE(ninja, nullptr);
  // The number is a place in the line, not a count of visible heroes: only three are hired at this
  // point, yet the ninja stands twelfth behind the hidden ones.
  EXPECT_EQ(ninja->GetEntityNumber(), 12);
  EXPECT_TRUE(ninja->gameObject().activeSelf());
}

TEST_F(HeroFixture, NextHeroWithTooFewGemsShowsTheDialog) {
  gm().SetGems(0);
  em->UnlockNextPlayerCharacter();
  EXPECT_TRUE(DialogShows(NotificationType::NotEnoughCurrency));
  EXPECT_EQ(em->GetAcitveHeroNumber(), 1);
}

TEST_F(HeroFixture, RefreshRebuildsEveryHeroObject) {
  // The old addresses are only compared and never followed, because the refresh may have destroyed
  // the objects behind them.
  std::set<const GameObject*> before;
  for (const PlayerEntity* p : em->activePlayers) before.insert(&p->gameObject());
  gm().RaiseRefreshGame();
  Frames(1);
  ASSERT_FALSE(em->activePlayers.empty());
  for (const PlayerEntity* p : em->activePlayers) EXPECT_FALSE(before.count(&p->gameObject()));
  // Hidden heroes are counted too, as activePlayers holds them as well. The match also means that
  // the heroes kept in the army lists are not among the scene's objects.
  size_t onScreen = 0;
  for (const auto& o : game->engine().scene().objects())
    if (o->GetComponent<PlayerEntity>()) ++onScreen;
  EXPECT_EQ(onScreen, em->activePlayers.size()) << "the old heroes are gone";
}

TEST_F(HeroFixture, AwayFromTheRoadOnlyTheMainHeroWalks) {
  PlayerEntity* adventurer = em->FindPlayerByEntity(EntityID::GoodAdventurer);
  // Hired first, so that the adventurer's absence below comes from the location and not from its
  // being locked.
  Hire(adventurer);
  Location* home = game->engine().scene().CreateObject("Home")->AddComponent<Location>();
  home->locationID = LocationID::GoodHome;
  home->startPosition = {2.5f, -0.5f, 0};
  gm().SetActiveLocation(home);
  gm().RaiseRefreshGame();
  const PlayerEntity* primary = em->GetPrimaryPlayer();
  EXPECT_TRUE(primary->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(At(primary).x, 2.5f);
  EXPECT_FLOAT_EQ(At(primary).y, -0.5f);
  EXPECT_EQ(primary->gameObject().transform.localEulerAngles.y, 180) << "turned the other way away from the road";
  // The adventurer still has its place in the line-up; it is only made inactive.
  EXPECT_FALSE(em->FindActivePlayerEntityByID(EntityID::GoodAdventurer)->gameObject().activeSelf());
  EXPECT_TRUE(em->battleGoodPlayers.empty());
}

// Two ways of applying the cheats are covered: a rebuild that reads the flags, and ApplyCheats,
// which changes the existing heroes in place. That is why p and rig stay usable through the second
// half.
TEST_F(HeroFixture, LookCheatsScaleTheHeroesAndDressTheirRigs) {
  save().SaveData("CheatBigHeadActive", 1);
  save().SaveData("CheatTinyActive", 1);
  save().SaveData("CheatCrownActive", 1);
  save().SaveData("CheatFurriesActive", 1);
  save().SaveData("CheatStarwarsActive", 1);
  em->ResetPlayers();
  const PlayerEntity* p = em->GetPrimaryPlayer();
  const Skeleton* rig = p->GetSkeleton();
  EXPECT_EQ(rig->head()->transform().localScale, (Vec3{2, 2, 2}));
  EXPECT_TRUE(p->tiny);
  EXPECT_EQ(p->gameObject().transform.localScale, (Vec3{0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(p->growSize, (Vec3{0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(rig->Part(RigPart::Helm)->sprite, em->cheatLooks.crown) << "the crown wins over the animals";
  const auto& sabers = em->cheatLooks.lightsabers;
  // The test accepts any sprite from the list, as it does for the animal heads below, so it does
  // not rely on which one is chosen.
  EXPECT_NE(std::find(sabers.begin(), sabers.end(), rig->Part(RigPart::MainItem)->sprite), sabers.end());

  // With the crown off, the animal cheat, which was on all along, gets the helm. Head size and
  // body scale must also return to 1, so ApplyCheats has to undo effects and not only add them.
  save().SaveData("CheatCrownActive", 0);
  save().SaveData("CheatBigHeadActive", 0);
  save().SaveData("CheatTinyActive", 0);
  save().SaveData("CheatCheekyModeActive", 1);
  em->ApplyCheats();
  const auto& animals = em->cheatLooks.furries;
  EXPECT_NE(std::find(animals.begin(), animals.end(), rig->Part(RigPart::Helm)->sprite), animals.end());
  EXPECT_EQ(rig->Part(RigPart::Body)->sprite, rig->cheekyTop);
  EXPECT_EQ(rig->Part(RigPart::Legs)->sprite, rig->cheekyBottom);
  // Guards the two comparisons above, which would also hold if the sprite and the cheeky look were
  // both empty.
  EXPECT_FALSE(rig->cheekyTop.empty());
  EXPECT_EQ(rig->head()->transform().localScale, (Vec3{1, 1, 1}));
  EXPECT_FALSE(p->tiny);
  EXPECT_EQ(p->gameObject().transform.localScale, (Vec3{1, 1, 1}));

  // Every cheat off: the hero's own look again, hurt face hidden.
  for (const char* c : {"CheatCheekyModeActive", "CheatFurriesActive", "CheatStarwarsActive"}) save().SaveData(c, 0);
  em->ApplyCheats();
  // Parts and backups share the RigPart index. A part without a backup sprite must be switched
  // off, or a cheat's sprite could stay visible on a slot the hero's own look leaves empty.
  for (size_t i = 0; i < rig->parts.size(); ++i) {
    ASSERT_NE(rig->parts[i], nullptr) << i;
    if (rig->backups[i].empty()) {
      EXPECT_FALSE(rig->parts[i]->enabled()) << i;
    } else {
      EXPECT_EQ(rig->parts[i]->sprite, rig->backups[i]) << i;
      EXPECT_EQ(rig->parts[i]->enabled(), i != static_cast<size_t>(RigPart::HurtFace)) << i;
    }
  }
}

TEST_F(HeroFixture, WornLookShowsAfterTheLineUpIsRebuilt) {
  PlayerEntity* main = em->FindPlayerByEntity(EntityID::GoodMain);
  ASSERT_TRUE(main->DoesHeroHaveAlternativeSkin());
  ASSERT_GE(main->altSkins.size(), 2u);
  // Wearing a look is recorded on the hero in the army list; the rig on screen shows it after the
  // rebuild that follows.
  main->UnlockAltSkin(1);
  em->ResetPlayers();
  const Skeleton* rig = em->GetPrimaryPlayer()->GetSkeleton();
  const Skeleton* look = main->altSkins[1].GetSkeleton();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(rig->Part(RigPart::Body)->sprite, look->Part(RigPart::Body)->sprite);
  // The backup holds the hero's own body sprite, so this proves that the look really replaced
  // something.
  EXPECT_NE(rig->Part(RigPart::Body)->sprite, rig->backups[static_cast<size_t>(RigPart::Body)]);
  EXPECT_EQ(em->GetPrimaryPlayer()->GetEntityName(), main->altSkins[1].altSkinName);
}

// Goes by more than hiring: only the knight is hired here, yet the adventurer is listed, and the
// Evil list holds the cyclops with nobody hired by the test. The main heroes are left out of both
// lists.
TEST_F(HeroFixture, UnlockedHeroListForTheSoulSpell) {
  Hire(em->FindPlayerByEntity(EntityID::GoodKnight));
  std::vector<EntityID> ids;
  for (const PlayerEntity* p : em->GetListOfUnlockedHeroes(false)) ids.push_back(p->entityID);
  EXPECT_EQ(ids, (std::vector<EntityID>{EntityID::GoodAdventurer, EntityID::GoodKnight}));
  ids.clear();
  for (const PlayerEntity* p : em->GetListOfUnlockedHeroes(true)) ids.push_back(p->entityID);
  EXPECT_EQ(ids, (std::vector<EntityID>{EntityID::EvilCyclops}));
}

// --- Battles -------------------------------------------------------------------------------

class Battle : public HeroFixture {
 protected:
  // Hires the first n heroes of an army's list, the main hero included, and stops early if the
  // list is shorter. Call it before OpenBattlefield, as the lines are formed during the refresh
  // there.
  void HireFirst(bool evil, size_t n) {
    const auto& list = em->Players(evil);
    for (size_t i = 0; i < n && i < list.size(); ++i) Hire(list[i]);
  }
  void OpenBattlefield() {
    Location* field = game->engine().scene().CreateObject("Battlefield")->AddComponent<Location>();
    field->locationID = LocationID::GoodBattle;
    gm().SetActiveLocation(field);
    gm().RaiseRefreshGame();
  }
};

TEST_F(Battle, LinesFormFacingEachOtherAndChargeTowardsTheMiddle) {
  HireFirst(true, 4);
  HireFirst(false, 3);
  OpenBattlefield();
  ASSERT_EQ(em->battleEvilPlayers.size(), 4u);
  ASSERT_EQ(em->battleGoodPlayers.size(), 3u);
  EXPECT_EQ(em->battleEvilPlayersPersistant.size(), 4u);
  const float evilX[] = {4, 4.4f, 4.8f, 5.2f};
  for (size_t k = 0; k < 4; ++k) {
    const PlayerEntity* p = em->battleEvilPlayers[k];
    EXPECT_FLOAT_EQ(At(p).x, evilX[k]);
    EXPECT_FLOAT_EQ(At(p).y, -static_cast<float>(k % 3));
    // The charge evens out the stagger: places 0, 1 and 2 start at 4, 4.4 and 4.8 and all end at
    // 2.3, while place 3 starts the next rank and ends at 5.2 - 1.7 = 3.5. The Good side meets
    // them at 1.7 in the same way.
    EXPECT_FLOAT_EQ(p->battlePosition.x, evilX[k] - 1.7f - 0.4f * static_cast<float>(k % 3));
    EXPECT_EQ(p->gameObject().transform.localEulerAngles.y, 180);
    EXPECT_TRUE(p->battler);
  }
  const float goodX[] = {0, -0.4f, -0.8f};
  for (size_t k = 0; k < 3; ++k) {
    const PlayerEntity* p = em->battleGoodPlayers[k];
    EXPECT_FLOAT_EQ(At(p).x, goodX[k]);
    EXPECT_FLOAT_EQ(p->battlePosition.x, goodX[k] + 1.7f + 0.4f * static_cast<float>(k % 3));
    EXPECT_EQ(p->gameObject().transform.localEulerAngles.y, 0);
  }

  // One charging frame moves a copy by the frame's share of the way.
  PlayerEntity* p = em->battleEvilPlayers[1];
  Frames(1);
  p->BattleCharge(true, false);
  const float dt = static_cast<float>(Game::kFixedStep);
  // The step is a share of the remaining distance, here (2.3 - 4.4) x dt, so a fighter slows down
  // as it gets closer.
  EXPECT_NEAR(At(p).x, 4.4f + (p->battlePosition.x - 4.4f) * dt, 1e-5);
  EXPECT_EQ(p->animator->GetFloat("VelocityX"), 3.0f);
  const float x = At(p).x;
  p->BattleCharge(true, true);
  EXPECT_EQ(At(p).x, x) << "no charge once the fight has begun";
  em->StopBattleMovement();
  EXPECT_EQ(p->animator->GetFloat("VelocityX"), 0.0f);

  // A refresh takes the battle copies away.
  gm().levelManager->SetMainLocation();
  gm().RaiseRefreshGame();
  EXPECT_TRUE(em->battleEvilPlayersPersistant.empty());
  EXPECT_TRUE(em->battleGoodPlayers.empty());
}

TEST_F(Battle, TheWinnerAlwaysKeepsOneFighter) {
  HireFirst(true, 5);
  HireFirst(false, 5);
  OpenBattlefield();
  const bool evilWins = em->EvilVictory();
  // References, not copies: the sizes checked below have to follow the manager's lists as
  // BattleDie removes fighters.
  auto& winners = evilWins ? em->battleEvilPlayers : em->battleGoodPlayers;
  auto& losers = evilWins ? em->battleGoodPlayers : em->battleEvilPlayers;
  ASSERT_EQ(winners.size(), 5u);
  // Far more calls than fighters: four of the five fall, and the remaining calls are refused
  // without reporting an empty line.
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(em->BattleDie(evilWins));
  EXPECT_EQ(winners.size(), 1u);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(em->BattleDie(!evilWins));
  EXPECT_TRUE(em->BattleDie(!evilWins)) << "the losing line is empty";
  EXPECT_TRUE(losers.empty());
  EXPECT_TRUE(em->BattleDie(!evilWins)) << "and stays so";
  size_t fallen = 0;
  for (const auto* side : {&em->battleGoodPlayersPersistant, &em->battleEvilPlayersPersistant})
    for (const PlayerEntity* p : *side) fallen += p->battleDie ? 1 : 0;
  // Four winners and five losers have fallen. They are counted in the persistent lists because the
  // fallen have left the battle lists.
  EXPECT_EQ(fallen, 9u);
}

TEST_F(Battle, EqualStrengthGivesTheVictoryToEvil) {
  // Nobody is hired beyond the main hero, which is not part of the army total, so both sides stand
  // at 0.
  EXPECT_DOUBLE_EQ(em->GetTotalDPS(true), em->GetTotalDPS(false));
  EXPECT_TRUE(em->EvilVictory());
}

TEST_F(Battle, AFallenFighterFadesAfterThreeToFiveSeconds) {
  HireFirst(false, 2);
  OpenBattlefield();
  Frames(1);
  PlayerEntity* p = em->battleGoodPlayers[1];
  // Called on the fighter itself and not through the manager, so the rule that spares the last
  // winner plays no part.
  p->BattleDie();
  EXPECT_EQ(p->animator->GetInteger("Health"), 0);
  // 2.9 seconds lies just before the earliest fade, and 2.9 + 2.2 = 5.1 just after the latest, so
  // the test holds for any delay in the range.
  game->RunFor(2.9);
  EXPECT_FALSE(p->battleFade);
  game->RunFor(2.2);
  ASSERT_TRUE(p->battleFade);
  // The fade: the head is gone on the first frame, the body fades over about a second.
  p->GetSkeleton()->t = 0;
  Frames(1);
  const Skeleton* rig = p->GetSkeleton();
  EXPECT_EQ(rig->head()->color.a, 0.0f);
  const float bodyAlpha = rig->Part(RigPart::Body)->color.a;
  EXPECT_GT(bodyAlpha, 0.9f);
  EXPECT_LT(bodyAlpha, 1.0f);
  game->RunFor(1.0);
  EXPECT_EQ(rig->Part(RigPart::Body)->color.a, 0.0f);
}

}  // namespace
}  // namespace hs
