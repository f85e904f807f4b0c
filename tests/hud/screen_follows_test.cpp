// The screen follows the game: what the game changes shows on the frame of the change or
// the next, with no refresh asked for by anyone.
#include "hud_fixture.h"

#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "journey/location.h"
#include "progression/quest_manager.h"

namespace hs::test {
namespace {

class ScreenFollows : public HudFixture {
 protected:
  // A game whose Good army has walked `distance` metres, standing on its road.
  void StartAt(double distance) {
    gm().SetGoodDistance(distance);
    save().SaveDataDouble("GoodDistance", distance);
    save().SaveData("BossMode", 0);
    game->store().Flush();
    StartGame();
    Frames(2);
  }
  // Kills the first enemy in line the way a hit does.
  EnemyEntity* KillFirst() {
    EnemyEntity* e = em().GetFirstActiveEnemy();
    if (!e) return nullptr;
    e->indestructable = false;
    e->DamageEntity(e->GetTempHealth() * 10 + 1, false);
    return e;
  }
};

TEST_F(ScreenFollows, SwapCounterCountsEachKillOnTheNextFrame) {
  StartAt(10);
  const std::string target = std::to_string(gm().GetKillCountTarget());
  EXPECT_EQ(TextAt("Canvas/CoreUI/Row/Swap/Progress"), "0/" + target);
  ASSERT_NE(KillFirst(), nullptr);
  Frames(1);
  EXPECT_EQ(TextAt("Canvas/CoreUI/Row/Swap/Progress"), "1/" + target);
  ASSERT_NE(KillFirst(), nullptr);
  Frames(1);
  EXPECT_EQ(TextAt("Canvas/CoreUI/Row/Swap/Progress"), "2/" + target);
}

TEST_F(ScreenFollows, BossApproachFightAndDeathShowAsTheyHappen) {
  StartAt(99);
  // Clear the road until the boss stands in line.
  for (int i = 0; i < 20 && !gm().IsInBossMode(); ++i) {
    KillFirst();
    Frames(1);
  }
  ASSERT_TRUE(gm().IsInBossMode());
  EnemyEntity* boss = em().GetFirstActiveEnemy();
  ASSERT_TRUE(boss && boss->IsBoss());

  // Walking up to it: the mode line says so, the wallets stay out of the way.
  ASSERT_TRUE(RunUntil([&] { return level().IsMoving(); }, 3));
  Frames(1);
  EXPECT_TRUE(Visible("Canvas/CoreUI/Mode"));
  EXPECT_EQ(TextAt("Canvas/CoreUI/Mode"), "接近BOSS");
  EXPECT_FALSE(Visible("Canvas/CoreUI/Top"));

  // The fight: the bar with the boss's name, its countdown and its health.
  ASSERT_TRUE(RunUntil([&] { return gm().bossFight; }, 30));
  Frames(1);
  EXPECT_FALSE(Visible("Canvas/CoreUI/Mode"));
  ASSERT_TRUE(Visible("Canvas/CoreUI/Boss"));
  EXPECT_EQ(TextAt("Canvas/CoreUI/Boss/Name"), boss->entityName);
  EXPECT_EQ(TextAt("Canvas/CoreUI/Boss/Time/Text"), GameManager::ConvertIntToTime(gm().bossCountDown, 30, true));
  auto fill = [&] { return At("Canvas/CoreUI/Boss/Health/Fill")->GetComponent<Widget>()->anchorMax.x; };
  EXPECT_FLOAT_EQ(fill(), 1.0f);
  boss->DamageEntity(boss->GetMaxHealth() * 0.25, false);
  Frames(1);
  EXPECT_NEAR(fill(), boss->GetTempHealth() / boss->GetMaxHealth(), 1e-4);
  EXPECT_LT(fill(), 0.8f);
  Seconds(1.05);
  EXPECT_EQ(TextAt("Canvas/CoreUI/Boss/Time/Text"), GameManager::ConvertIntToTime(gm().bossCountDown, 30, true))
      << "the countdown ticks on screen";

  // Its death brings the wallets back on the next frame (behind the perk offer when a
  // tower stands right after the boss).
  KillFirst();
  Frames(1);
  EXPECT_FALSE(At("Canvas/CoreUI/Boss")->activeSelf());
  EXPECT_TRUE(At("Canvas/CoreUI/Top")->activeSelf());
  if (ui().activeUI == ui().perkUI) {
    ASSERT_TRUE(Press("Canvas/PerkUI/Window/Perk1"));
  }
  Frames(1);
  EXPECT_TRUE(ui().IsCoreUIActive());
  EXPECT_FALSE(Visible("Canvas/CoreUI/Boss"));
  EXPECT_TRUE(Visible("Canvas/CoreUI/Top"));
}

TEST_F(ScreenFollows, QuestBadgeCountsTheTargetsAndLeavesWithTheLastOne) {
  StartAt(10);
  QuestManager& quests = *gm().questManager;
  quests.SetRandomQuest(false);
  Frames(1);
  ASSERT_TRUE(Visible("Canvas/CoreUI/Row/Quest"));
  const int32_t target = quests.GetQuestTarget();
  const auto kind = static_cast<EnemyID>(quests.GetQuestKillTarget());
  EXPECT_EQ(TextAt("Canvas/CoreUI/Row/Quest/Target"), "0/" + std::to_string(target));

  auto killOneOfThem = [&] {
    em().DestroyEnemies();
    EnemyEntity* e = em().AddEnemy(5, 0, 0, false, kind);
    e->indestructable = false;
    e->DamageEntity(e->GetTempHealth() + 1, false);
  };
  killOneOfThem();
  Frames(1);
  EXPECT_EQ(TextAt("Canvas/CoreUI/Row/Quest/Target"), "1/" + std::to_string(target));
  for (int i = 1; i < target; ++i) killOneOfThem();
  Frames(1);
  EXPECT_FALSE(quests.IsQuestActive());
  EXPECT_FALSE(Visible("Canvas/CoreUI/Row/Quest")) << "the finished quest leaves the screen at once";
}

TEST_F(ScreenFollows, OrderedBattleLocksTheScreenAndTheLinesCloseIn) {
  // Both armies can fight: the battlefield is open and each side has a line.
  Location* field = level().FindLocationById(LocationID::GoodBattle);
  field->UnlockLocation();
  ASSERT_TRUE(Press("Canvas/CoreUI/Menu/Travel"));
  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Tabs/Travel/GoodMap/GoodBattle/Button"));
  Seconds(2.5);
  ASSERT_EQ(level().activeLocation, field);
  ASSERT_FALSE(em().battleGoodPlayers.empty());
  PlayerEntity* fighter = em().battleGoodPlayers.front();
  const float startX = fighter->gameObject().Position().x;

  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Tabs/Battle/Fight"));
  ASSERT_TRUE(DialogShows(NotificationType::Battle));
  ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/Yes"));
  ASSERT_TRUE(level().IsCharging());
  Frames(1);
  EXPECT_FALSE(Visible("Canvas/CoreUI/Main")) << "no tab while the battle runs";
  EXPECT_FALSE(Visible("Canvas/CoreUI/Menu")) << "no menu button either";
  EXPECT_FALSE(Press("Canvas/CoreUI/Menu/Travel"));

  // Travel asked for any other way during the charge and the fight is refused.
  level().Travel(level().FindLocationById(LocationID::GoodMain));
  Seconds(2.5);
  EXPECT_EQ(level().activeLocation, field);
  EXPECT_NE(fighter->gameObject().Position().x, startX) << "the line charged";
  EXPECT_NEAR(fighter->gameObject().Position().x, fighter->battlePosition.x, 0.2f);
  EXPECT_FALSE(Visible("Canvas/CoreUI/Menu"));
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

TEST_F(HudFixture, RoomButtonsOpenTheirResearch) {
  struct Case {
    LocationID place;
    const char* button;
    const char* title;
  };
  for (const Case& c : {Case{LocationID::GoodLab, "Canvas/CoreUI/Menu/Lab/Research", "实验室"},
                        Case{LocationID::GoodBarracks, "Canvas/CoreUI/Menu/Barracks/Research", "兵营"}}) {
    SCOPED_TRACE(c.button);
    level().SetLocation(level().FindLocationById(c.place));
    Frames(1);
    ASSERT_TRUE(Press(c.button));
    Frames(1);
    EXPECT_EQ(hud().activeTab, hud().researchUI);
    EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Title"), c.title);
    EXPECT_TRUE(Visible("Canvas/CoreUI/Main/Tabs/Research/Line")) << "the room's first line, not an empty tab";
  }
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

TEST_F(HudFixture, TheDialogPopsInFromHalfAndTheHudFromNinetyNinePercent) {
  ui().ShowNotification(NotificationType::SwapArmies);
  GameObject* window = At("Canvas/ConfirmUI/Window");
  Frames(1);
  EXPECT_LT(window->transform.localScale.x, 0.75f) << "it starts at half its size";
  EXPECT_GT(window->transform.localScale.x, 0.5f) << "and grows";
  Seconds(0.6);
  EXPECT_NEAR(window->transform.localScale.x, 1.0f, 0.01f);

  ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/No"));
  ASSERT_TRUE(ui().IsCoreUIActive());
  GameObject* hud = At("Canvas/CoreUI");
  EXPECT_GE(hud->transform.localScale.x, 0.99f);
  EXPECT_LT(hud->transform.localScale.x, 1.0f) << "the main screen pops in from 0.99";
  Seconds(0.6);
  EXPECT_NEAR(hud->transform.localScale.x, 1.0f, 0.001f);
}

}  // namespace
}  // namespace hs::test
