// The quest giver stops the road and asks its question. When something else takes the screen
// before the yes (a video's reward returning to the game, another dialog), the army must not
// stand before the giver for good: a returning video asks again, anything else sends the giver
// off with its quest given.
#include "adverts_fixture.h"
#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "journey/level_manager.h"
#include "progression/quest_manager.h"

namespace hs::test {
namespace {

class QuestGiverQuestion : public AdvertsFixture {
 protected:
  // The road at 23 metres with the quest giver walking up to the army, until it asks.
  void GiverAsks() {
    StartOnRoad([&] { save().SaveDataDouble("GoodDistance", 23); });
    em().DestroyEnemies();
    em().AddQuestGiver(4, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return DialogShows(NotificationType::Quest); }, 20));
    giver_ = em().GetFirstActiveEnemy();
    ASSERT_TRUE(giver_ && giver_->enemyID == EnemyID::QuestGiver);
    ASSERT_FALSE(level().isMoving);
  }
  // The giver has gone and ordinary enemies come up the road again.
  void RoadGoesOn() {
    EXPECT_TRUE(giver_->IsGhosted());
    EXPECT_TRUE(gm().questManager->IsQuestActive()) << "the quest stays given";
    ASSERT_TRUE(RunUntil([&] {
      const EnemyEntity* first = em().GetFirstActiveEnemy();
      return first && !first->IsGameEvent();
    }, 20));
    EXPECT_TRUE(ui().IsCoreUIActive());
  }
  EnemyEntity* giver_ = nullptr;
};

TEST_F(QuestGiverQuestion, AVideoEndingOverTheQuestionAsksItAgain) {
  GiverAsks();
  // A boost video asked for earlier ends now, and its reward brings the player back.
  ads().ShowRewardAd(AdType::DPSBoost);
  Frames(1);
  ASSERT_TRUE(VideoPlaying());
  WatchToTheEnd();
  EXPECT_GT(Key("DPSTime"), 0);
  ASSERT_TRUE(DialogShows(NotificationType::Quest)) << "the question again, not the bare road";
  EXPECT_FALSE(giver_->IsGhosted());
  ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/Yes"));
  Frames(2);
  RoadGoesOn();
}

TEST_F(QuestGiverQuestion, TheMainScreenInPlaceOfTheQuestionSendsTheGiverOff) {
  GiverAsks();
  gm().notices.RequestScreen(ScreenRequest::MainScreen);
  Frames(2);
  RoadGoesOn();
}

TEST_F(QuestGiverQuestion, AnotherDialogInPlaceOfTheQuestionSendsTheGiverOff) {
  GiverAsks();
  gm().notices.ShowNotification(NotificationType::DPSBoost);
  Frames(2);
  ASSERT_TRUE(DialogShows(NotificationType::DPSBoost));
  EXPECT_TRUE(giver_->IsGhosted());
  ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/No") || Press("Canvas/ConfirmUI/Window/Close"));
  Frames(2);
  RoadGoesOn();
}

}  // namespace
}  // namespace hs::test
