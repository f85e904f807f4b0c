// Walking, the tap rate, places and travel.
#include <gtest/gtest.h>

#include "data/location_content.h"
#include "journey/bonus_manager.h"
#include "journey/level_manager.h"
#include "support/game_fixture.h"

namespace hs {
namespace {

// A game whose level manager and places are built by the test.
class Journey : public test::GameFixture {
 protected:
  // Not owned by the fixture. SetUp points it at the scene's manager or at a component it adds
  // itself, so it is valid only after SetUp.
  LevelManager* lm = nullptr;
  std::vector<Location*> all;

  // StartGame has to come first because both the manager and the scene come from the running game.
  // A manager made here is also stored in gm(), so game code and test work on the same object.
  void SetUp() override {
    StartGame();
    // The scene's own level manager, if the scene builds one; else one made here.
    lm = gm().levelManager;
    if (!lm) {
      GameObject* o = game->engine().scene().CreateObject("TestLevelManager");
      lm = o->AddComponent<LevelManager>();
      gm().levelManager = lm;
    }
    // Places that came with the scene are kept. The data file is read only when the good list is
    // empty.
    if (lm->goodLocations.empty()) {
      const LocationContent c = LoadLocationContent(std::filesystem::path(HS_DATA_DIR));
      auto make = [&](const std::vector<LocationRecord>& records, std::vector<Location*>& into) {
        for (const auto& r : records) {
          auto* l = game->engine().scene().CreateObject(r.name)->AddComponent<Location>();
          l->locationID = r.id;
          l->locationDistance = r.distance;
          into.push_back(l);
        }
        // Second places are linked in a separate pass because a record may name a place further
        // down the list. FindLocationById can find it only once the whole army has been pushed,
        // and index i pairs record and place because there is one push per record.
        for (size_t i = 0; i < records.size(); ++i)
          if (records[i].second) into[i]->secondLocation = lm->FindLocationById(*records[i].second);
      };
      make(c.good, lm->goodLocations);
      make(c.evil, lm->evilLocations);
    }
    lm->SetMainLocation();
  }
  // Gives null for an id that no place has, so use it only with places known to exist.
  Location* Loc(LocationID id) { return lm->FindLocationById(id); }
  // One 2-second period with `taps` taps.
  void Period(int taps) {
    // All taps are registered before any time runs, so they count towards the period that the
    // following two seconds close. Calls must follow each other without other running time, or the
    // taps would straddle two periods.
    for (int i = 0; i < taps; ++i) lm->RegisterATap();
    game->RunFor(2.0);
  }
};

TEST_F(Journey, WalksHalfAMetrePerSecondOnlyOnTheRoad) {
  Frames(1);
  lm->Initialize();
  // Each frame while walking adds frame time x speed x 0.5, formed in single precision;
  // a frame spent standing (an enemy in the way) adds nothing.
  const double step = static_cast<double>(static_cast<float>(Game::kFixedStep) * 1.0f * 0.5f);
  int walked = 0;
  for (int i = 0; i < 120; ++i) {
    // Read before the frame, because the frame itself can change the flag and the step depends on
    // the state it started from.
    const bool walking = lm->IsMoving();
    const double d0 = gm().GetDistance();
    game->Frame();
    EXPECT_DOUBLE_EQ(gm().GetDistance() - d0, walking ? step : 0.0) << i;
    walked += walking;
  }
  // Without this check the loop would also pass for an army that never moved, since every
  // comparison would then be with 0.0.
  EXPECT_GT(walked, 30) << "the army walked part of the time at least";

  lm->StartMoving();
  // Set directly instead of through Travel, so the walking flag stays on and only the place can
  // hold the distance still.
  lm->activeLocation = Loc(LocationID::GoodHome);
  const double d0 = gm().GetDistance();
  game->RunFor(2.0);
  EXPECT_EQ(gm().GetDistance(), d0) << "no walking away from the road";
}

TEST_F(Journey, MovingEventFollowsTheFlag) {
  int raised = 0;
  Subscription sub(lm->moving, [&] { ++raised; });
  lm->StartMoving();
  lm->StartMoving();
  lm->StopMoving();
  lm->StopMoving();
  // Four calls but two changes: the first start and the first stop raise the event, the repeats do
  // not. The count also relies on the army standing at the outset; if it were already moving, only
  // one event would come.
  EXPECT_EQ(raised, 2);
}

TEST_F(Journey, SpeedBonusIsCappedAndDashOverrides) {
  BonusManager* b = gm().bonusManager;
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(lm->GetMoveSpeed(), 1.0f);
  // Amounts are percentages added to a base speed of 1.0, so 50 gives 1.5. Another 200 makes 250
  // in total, which would be 3.5 but is held at 2.0. Dash then gives a flat 3.0, above the cap and
  // not multiplied by the bonus.
  b->IncreaseBonusAmount(BonusID::BonusSpeed, 50, false);
  EXPECT_FLOAT_EQ(lm->GetMoveSpeed(), 1.5f);
  b->IncreaseBonusAmount(BonusID::BonusSpeed, 200, false);
  EXPECT_FLOAT_EQ(lm->GetMoveSpeed(), 2.0f);
  lm->dash = true;
  EXPECT_FLOAT_EQ(lm->GetMoveSpeed(), 3.0f);
}

TEST_F(Journey, ElevenTapsNeverStartDoubleModeTwelveDo) {
  lm->Initialize();
  Period(11);
  EXPECT_FALSE(lm->IsInDoubleMode());
  Period(12);
  EXPECT_TRUE(lm->IsInDoubleMode());
  EXPECT_TRUE(lm->doubleMode);
}

TEST_F(Journey, DoubleModeCountsDownFourThreeTwoOneZero) {
  lm->Initialize();
  std::vector<int> rewards;
  // The first period both starts the mode and leaves 4. Each later one takes one off, and the
  // fifth ends the mode although the tapping is still fast enough.
  for (int i = 0; i < 5; ++i) {
    Period(13);
    rewards.push_back(lm->tapReward);
  }
  EXPECT_EQ(rewards, (std::vector<int>{4, 3, 2, 1, 0}));
  EXPECT_FALSE(lm->doubleMode);
  // The cool-down keeps it from starting again for a while.
  Period(20);
  EXPECT_FALSE(lm->IsInDoubleMode());
}

// Double mode lasts five 2-second periods and can start again only after the cool-down
// of 15 periods: tapping fast all along starts it in periods 0 and 15.
TEST_F(Journey, FastTappingStartsDoubleModeEveryFifteenPeriods) {
  lm->Initialize();
  std::vector<int> starts;
  int last = 0;
  for (int i = 0; i < 32; ++i) {
    Period(12);
    // A start is recognised by the reward rising, from 0 to 4, since during the countdown it only
    // falls. With 32 periods, numbered 0 to 31, the third start at 30 still fits in.
    if (lm->tapReward > last) starts.push_back(i);
    last = lm->tapReward;
  }
  EXPECT_EQ(starts, (std::vector<int>{0, 15, 30}));
}

TEST_F(Journey, ASlowPeriodEndsDoubleModeAtOnce) {
  lm->Initialize();
  Period(12);
  ASSERT_TRUE(lm->doubleMode);
  // One tap under the threshold. The reward drops from 4 straight to 0 instead of counting on to
  // 3.
  Period(11);
  EXPECT_FALSE(lm->doubleMode);
  EXPECT_FALSE(lm->tripleMode);
  EXPECT_EQ(lm->tapReward, 0);
}

TEST_F(Journey, TripleModeNeedsTheBonus) {
  lm->Initialize();
  Period(12);
  // Sixteen taps are enough for triple mode only with the bonus, so here the manager stays out of
  // it. The same tap count is repeated after the bonus is given, leaving the bonus as the only
  // difference.
  Period(16);
  EXPECT_FALSE(lm->IsInTripleMode());
  EXPECT_EQ(lm->tapCoolDown, 14);

  gm().bonusManager->IncreaseBonusAmount(BonusID::BonusTripleDamage, 1, false);
  Period(16);
  EXPECT_TRUE(lm->IsInTripleMode());
  // The value is the same as one period earlier, so entering triple mode did not simply let the
  // cool-down run on by one.
  EXPECT_EQ(lm->tapCoolDown, 14);
}

TEST_F(Journey, BattleDistanceFollowsTheBattleNumber) {
  // Battles 0 to 2 share 300, and 3 and 4 share 500. The later samples fit 200 more per battle
  // past the fourth: 10 gives 500 + 6 x 200 = 1700.
  const std::pair<int, int> cases[] = {{0, 300}, {1, 300}, {2, 300}, {3, 500}, {4, 500}, {5, 700}, {10, 1700}};
  for (auto [battles, distance] : cases) {
    lm->SetBattleNumber(battles);
    EXPECT_EQ(lm->GetBattleDistance(), distance) << battles;
    // The battlefield's own distance must follow the battle number too, with no refresh call in
    // between.
    EXPECT_EQ(Loc(LocationID::GoodBattle)->GetLocationDistance(), distance);
  }
}

TEST_F(Journey, PlacesUnlockByDistanceWithTheirSecondPlace) {
  // Each army's places go by its own distance, so 250 on the good side must open nothing on the
  // evil side.
  gm().goodDistance = 250;
  gm().evilDistance = 99;
  lm->UnlockLocationsByDistance();
  EXPECT_TRUE(Loc(LocationID::GoodBarracks)->IsLocationUnlocked());
  EXPECT_TRUE(Loc(LocationID::GoodShop)->IsLocationUnlocked()) << "second place";
  EXPECT_TRUE(Loc(LocationID::GoodPrison)->IsLocationUnlocked());
  EXPECT_FALSE(Loc(LocationID::GoodBattle)->IsLocationUnlocked());
  EXPECT_FALSE(Loc(LocationID::GoodHome)->IsLocationUnlocked()) << "distance 0 is opened otherwise";
  EXPECT_FALSE(Loc(LocationID::EvilCurses)->IsLocationUnlocked());
  // Exactly the battle distance for no battles fought, which shows that reaching a distance is
  // enough and it need not be passed.
  gm().goodDistance = 300;
  lm->UnlockLocationsByDistance();
  EXPECT_TRUE(Loc(LocationID::GoodBattle)->IsLocationUnlocked()) << "the battlefield opens at the battle distance";
}

TEST_F(Journey, NextLocationIsTheNearestLockedOneAhead) {
  lm->RefreshLocationList();
  ASSERT_NE(lm->GetNextLocation(), nullptr);
  EXPECT_EQ(lm->GetNextLocation()->locationID, LocationID::GoodBarracks);
  for (Location* l : lm->goodLocations) l->UnlockLocation();
  // With nothing left to unlock the answer is null, so callers have to check for it.
  EXPECT_EQ(lm->GetNextLocation(), nullptr);
  EXPECT_EQ(lm->FindLocationById(static_cast<LocationID>(15)), nullptr);
  EXPECT_EQ(lm->GetLocationByDistance(200, false)->locationID, LocationID::GoodPrison);
}

TEST_F(Journey, TravelIsIgnoredDuringABossASwapOrAnotherTravel) {
  Frames(1);
  Location* home = Loc(LocationID::GoodHome);
  save().SaveData("BossMode", 1);
  lm->Travel(home);
  EXPECT_FALSE(lm->IsTravelling());
  save().SaveData("BossMode", 0);

  gm().swapping = true;
  lm->Travel(home);
  EXPECT_FALSE(lm->IsTravelling());
  gm().swapping = false;

  int refreshes = 0;
  Subscription sub(gm().refreshGame, [&] { ++refreshes; });
  // Only now are all three obstacles gone. The counter was subscribed just before, so it sees the
  // refreshes of this trip alone.
  lm->Travel(home);
  EXPECT_TRUE(lm->IsTravelling());
  lm->Travel(Loc(LocationID::GoodShop));  // ignored: already travelling
  // The place changes about one second in, halfway through the trip. After 1.05 seconds the army
  // is at home but still travelling, and after 2.05 the trip is over.
  game->RunFor(1.05);
  EXPECT_EQ(lm->activeLocation, home);
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(lm->IsTravelling());
  game->RunFor(1.0);
  EXPECT_FALSE(lm->IsTravelling());
}

TEST_F(Journey, ReturnHomeIsImmediate) {
  lm->ReturnHome();
  // Checked without running any time, so a return that went through the timed travel would fail
  // here.
  EXPECT_EQ(lm->activeLocation->locationID, LocationID::GoodHome);
}

TEST(LocationContent, ShippedPlacesAreComplete) {
  const LocationContent c = LoadLocationContent(std::filesystem::path(HS_DATA_DIR));
  EXPECT_EQ(c.good.size(), 10u);
  EXPECT_EQ(c.evil.size(), 10u);
}

TEST(LocationContent, FaultsNameTheirPath) {
  // Paths count records from zero, so a fault in the second record is under /good/1. The first
  // case has no good road either, yet the error must name the id, which means records are checked
  // before the road.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"good":[{"id":"EvilMain","name":"x","distance":0}],"evil":[]})", "/good/0/id: belongs to the Evil army"},
      {R"({"good":[{"id":"GoodMain","name":"x","distance":-1}],"evil":[]})", "/good/0/distance: must not be negative"},
      {R"({"good":[{"id":"GoodMain","name":"x","distance":0},{"id":"GoodMain","name":"y","distance":0}],"evil":[]})",
       "/good/1/id: listed twice"},
      {R"({"good":[{"id":"GoodMain","name":"x","distance":0,"second":"GoodLab"}],"evil":[]})",
       "/good/0/second: is not a place of the same army"},
      {R"({"good":[{"id":"GoodShop","name":"x","distance":0}],"evil":[]})", "/good: needs the army's road"},
  };
  for (auto [json, expected] : cases) {
    const auto doc = nlohmann::json::parse(json);
    try {
      LoadLocationContent(JsonNode(doc, "data/locations.json", ""));
      ADD_FAILURE() << json;
    } catch (const ContentError& e) {
      // Only part of the message is compared, so the text around the path and reason may change.
      // Parsing happens outside the try, so broken JSON in a case cannot pass for a content fault.
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace hs
