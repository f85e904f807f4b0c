// Pictures for docs/: the road with the event and seasonal medallions, and the chest
// counter's angel look in its claim dialog. Each checks what it draws before the shot.
#include <gtest/gtest.h>

#include "journey/location.h"
#include "panels/panels_fixture.h"
#include "platform/render/screenshot.h"
#include "progression/chest.h"
#include "ui/chest_ui.h"
#include "progression/weekly_event.h"

namespace hs::test {
namespace {

class PolishPictures : public PanelsFixture {
 protected:
  // Runs half a second of game time first, so the picture shows the state after those frames. A
  // failed save is reported but does not stop the test.
  void Shot(const std::string& name) {
    game->RunFor(0.5);
    const std::string path = std::string(HS_TEST_BINARY_DIR) + "/" + name + ".png";
    EXPECT_TRUE(SaveScreenshot(game->engine(), path)) << path;
  }
};

TEST_F(PolishPictures, RoadEventMedallions) {
  StartAt(230);
  level().movement = false;
  gm().currentSeasonalEvent = SeasonalEvent::Xmas2016;
  save().SaveData("StoredWeeklyEvent", static_cast<int32_t>(WeeklyEventType::BossKills));
  gm().weeklyEventManager->SaveWeeklyEventAmount(7);
  gm().IncreaseSeasonCurrency(4);
  // Each medallion depends on the army's unlocked places as well as on its event, so both places
  // are opened, and two frames pass before the row is checked.
  level().FindLocationById(LocationID::GoodEvent)->UnlockLocation();
  level().FindLocationById(LocationID::GoodBarracks)->UnlockLocation();
  Frames(2);
  ASSERT_TRUE(Visible("Canvas/CoreUI/Row/Event"));
  ASSERT_TRUE(Visible("Canvas/CoreUI/Row/Seasonal"));
  Shot("polish_road_events");
}

TEST_F(PolishPictures, AngelCounterClaim) {
  StartAt(5);
  level().movement = false;
  gm().currentSeasonalEvent = SeasonalEvent::Xmas2016;
  Location* place = level().FindLocationById(LocationID::GoodSeasonal);
  place->UnlockLocation();
  level().Travel(place);
  Seconds(2.5);
  // A dialog may be open on arrival; it is closed so that the chest tab can be pressed.
  if (!ui().IsCoreUIActive()) ui().confirmUI->ReturnToGame();
  Chest& chest = *gm().chestManager->seasonalChest;
  // Setting the counter straight to its cost makes the reward claimable without opening any
  // chests.
  chest.SetChestCounter(chest.chestCounterReward->costAmount);
  Frames(1);
  ASSERT_TRUE(Press(chest_paths::kChestCounter));
  // The claim is not confirmed, because that would close the dialog before the shot.
  ASSERT_TRUE(DialogShows(NotificationType::ClaimReward));
  ASSERT_TRUE(Visible("Canvas/ConfirmUI/Window/Core/Character"));
  Shot("polish_angel_claim");
}

}  // namespace
}  // namespace hs::test
