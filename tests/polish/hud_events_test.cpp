// The road's event and seasonal medallions: shown once the army may play them, with the
// running event's picture and the token balance, the row making room, and a press that
// takes the army to its event ground.
#include <gtest/gtest.h>

#include "journey/location.h"
#include "panels/panels_fixture.h"
#include "progression/message_manager.h"
#include "progression/quest_manager.h"
#include "progression/weekly_event.h"

namespace hs::test {
namespace {

class HudEventsTest : public PanelsFixture {
 protected:
  WeeklyEventManager& events() { return *gm().weeklyEventManager; }
  float X(const std::string& path) {
    GameObject* o = At(path);
    return o ? o->GetComponent<Widget>()->anchoredPosition.x : -1e9f;
  }
  void Unlock(LocationID id) { level().FindLocationById(id)->UnlockLocation(); }
  LocationID Here() { return level().activeLocation->locationID; }
};

TEST_F(HudEventsTest, TheEventMedallionShowsTheRunningEventAndItsTokensInBothArmies) {
  struct Case { bool evil; WeeklyEventType type; const char* picture; };
  for (const Case c : {Case{false, WeeklyEventType::BossKills, "ui/event/boss_kills"},
                       Case{true, WeeklyEventType::Distance, "ui/event/distance"},
                       Case{false, WeeklyEventType::Battles, "ui/event/battles"}}) {
    SCOPED_TRACE(c.picture);
    StartAt(5, c.evil);
    level().movement = false;
    save().SaveData("StoredWeeklyEvent", static_cast<int32_t>(c.type));
    Frames(2);
    // No event ground open yet: no medallion, and the swap button keeps the row's end.
    EXPECT_FALSE(Visible("Canvas/CoreUI/Row/Event"));
    EXPECT_FLOAT_EQ(X("Canvas/CoreUI/Row/Swap"), 345);
    Unlock(c.evil ? LocationID::EvilEvent : LocationID::GoodEvent);
    Frames(2);
    ASSERT_TRUE(Visible("Canvas/CoreUI/Row/Event"));
    EXPECT_EQ(SpriteAt("Canvas/CoreUI/Row/Event/Button/Icon"), c.picture);
    EXPECT_EQ(TextAt("Canvas/CoreUI/Row/Event/Balance/Amount"), "0");
    // Before the bundle button is had, the medallion takes the row's end.
    EXPECT_FLOAT_EQ(X("Canvas/CoreUI/Row/Event"), 345);
    EXPECT_FLOAT_EQ(X("Canvas/CoreUI/Row/Swap"), 245);
    EXPECT_FALSE(Visible("Canvas/CoreUI/Row/Seasonal"));
    // A token of the running event reaches the readout on the next frame.
    events().GetActiveWeeklyEvent()->subAmountToCheck = 0;
    events().UpdateEvent(0, 1, c.type);
    events().UpdateEvent(0, 1, c.type);
    Frames(1);
    EXPECT_EQ(TextAt("Canvas/CoreUI/Row/Event/Balance/Amount"), "2");
  }
}

TEST_F(HudEventsTest, TheSeasonalMedallionJoinsWhileASeasonalEventRunsAndShowsItsCurrency) {
  StartAt(5);
  level().movement = false;
  gm().currentSeasonalEvent = SeasonalEvent::None;  // a build without a seasonal event
  Unlock(LocationID::GoodEvent);
  Unlock(LocationID::GoodBarracks);
  Frames(2);
  EXPECT_FALSE(Visible("Canvas/CoreUI/Row/Seasonal"));
  // With a seasonal event running, the next boss earns its currency.
  gm().currentSeasonalEvent = SeasonalEvent::Xmas2016;
  gm().IncreaseSeasonCurrency(3);
  Unlock(LocationID::GoodBarracks);
  Frames(2);
  ASSERT_TRUE(Visible("Canvas/CoreUI/Row/Seasonal"));
  EXPECT_EQ(SpriteAt("Canvas/CoreUI/Row/Seasonal/Button/Icon"), "ui/event/seasonal");
  EXPECT_EQ(TextAt("Canvas/CoreUI/Row/Seasonal/Balance/Amount"), "3");
  // The row from the right: seasonal, event, then the swap region; none covers another.
  EXPECT_FLOAT_EQ(X("Canvas/CoreUI/Row/Seasonal"), 345);
  EXPECT_FLOAT_EQ(X("Canvas/CoreUI/Row/Event"), 245);
  EXPECT_FLOAT_EQ(X("Canvas/CoreUI/Row/Swap"), 145);
  // With the bundle button at the end and a quest running, each moves one place left.
  save().SaveData("NewPlayerButton", 2);
  gm().questManager->SetRandomQuest(false);
  Frames(2);
  ASSERT_TRUE(Visible("Canvas/CoreUI/Row/Quest"));
  EXPECT_FLOAT_EQ(X("Canvas/CoreUI/Row/Seasonal"), 245);
  EXPECT_FLOAT_EQ(X("Canvas/CoreUI/Row/Event"), 145);
  EXPECT_FLOAT_EQ(X("Canvas/CoreUI/Row/Quest"), 45);
  EXPECT_FLOAT_EQ(X("Canvas/CoreUI/Row/Swap"), -55);
}

TEST_F(HudEventsTest, APressTakesTheArmyToItsEventGroundOrSaysWhyNot) {
  StartAt(5, true);
  level().movement = false;
  save().SaveData("StoredWeeklyEvent", static_cast<int32_t>(WeeklyEventType::EnemyKills));
  Unlock(LocationID::GoodEvent);  // only the other army's ground is open
  Frames(2);
  ASSERT_TRUE(Visible("Canvas/CoreUI/Row/Event"));
  ASSERT_TRUE(Press("Canvas/CoreUI/Row/Event/Button"));
  EXPECT_TRUE(RunUntil([&] { return Visible("Canvas/CoreUI/Message") && TextAt("Canvas/CoreUI/Message/Text") ==
                                                                       "这支军队还没有解锁这个地方"; }, 10));
  EXPECT_EQ(Here(), LocationID::EvilMain);
  Unlock(LocationID::EvilEvent);
  Frames(1);
  ASSERT_TRUE(Press("Canvas/CoreUI/Row/Event/Button"));
  ASSERT_TRUE(RunUntil([&] { return Here() == LocationID::EvilEvent; }, 5));
  Seconds(1.5);
  // There the event place's menu button wears the same medallion, and the road's is gone.
  EXPECT_FALSE(Visible("Canvas/CoreUI/Row/Event"));
  EXPECT_EQ(SpriteAt("Canvas/CoreUI/Menu/Event/Event/Icon"), "ui/event/enemy_kills");
}

}  // namespace
}  // namespace hs::test
