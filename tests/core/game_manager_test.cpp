// The game manager: first start, the first frame, pending messages, periodic flushes.
#include <gtest/gtest.h>

#include <fstream>

#include "journey/level_manager.h"
#include "support/game_fixture.h"
#include "ui/ui_manager.h"

namespace hs {
namespace {

using test::GameFixture;

// Follows the game from its first start through the first frame to its regular saves. StartGame
// only builds the game; the set-up steps run inside the first frame, so tests prepare state before
// or after that frame depending on what they check. Later tests show how waiting messages are
// released one at a time and when values reach the disk. Starting again within a test continues
// from the same save file.
TEST_F(GameFixture, NewPlayerGetsGemsSoundAndAnIdOnlyOnce) {
  StartGame();
  EXPECT_EQ(gm().GetGems(), 100);
  EXPECT_EQ(save().GetSaveData("music"), 1);
  EXPECT_EQ(save().GetSaveData("sound"), 1);
  const int32_t id = save().GetSaveData("CustomID");
  EXPECT_NE(id, 0);
  EXPECT_FALSE(gm().IsInVillainMode()) << "the Good army is played first";

  gm().AddGems(-30);
  StartGame(2);  // a second start from the saved file
  EXPECT_EQ(gm().GetGems(), 70);
  EXPECT_EQ(save().GetSaveData("CustomID"), id);
}

TEST_F(GameFixture, FirstFrameRunsItsStepsInOrderAndStartsTheGame) {
  StartGame();
  EXPECT_FALSE(GameClass::IsGameStarted());
  Frames(1);
  EXPECT_TRUE(GameClass::IsGameStarted());
  // The whole list is compared, so a moved, added or dropped step fails. The order carries
  // meaning: RecoverBossFight takes metres off the distance, for example, so LoadDistances has to
  // come before it.
  const std::vector<std::string> expected{"PressLocations",
                                          "SetMainLocation",
                                          "LoadDistances",
                                          "InitializeLevelManager",
                                          "StartRoutines",
                                          "RecoverBossFight",
                                          "InitializeEntityManager",
                                          "InitializeConversationManager",
                                          "InitializeSpellManager",
                                          "InitializeResearchManager",
                                          "InitializeAchievementManager",
                                          "InitializeItemManager",
                                          "InitializeWeeklyEvents",
                                          "CheckSeasonalEvent",
                                          "RefreshGame",
                                          "ShowCoreUI",
                                          "CalculateBonuses",
                                          "StartGame",
                                          "ReportVictories",
                                          "OfflineEarnings",
                                          "StartMessageRoutine",
                                          "PrimaryHeroPostUnlockChecks",
                                          "DailyRefresh",
                                          "LegacyPurchases",
                                          "TryToShowMessage"};
  EXPECT_EQ(gm().FirstFrameTrace(), expected);
  EXPECT_TRUE(gm().uiManager->IsCoreUIActive());
}

TEST_F(GameFixture, RefreshGameIsRaisedOnTheFirstFrame) {
  StartGame();
  int refreshes = 0;
  // Subscribed before any frame has run, because the event is raised in the first one and a later
  // subscriber would miss it.
  Subscription sub(gm().refreshGame, [&] { ++refreshes; });
  Frames(3);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(GameFixture, GameLeftDuringABossFightResumesTwentyFiveMetresBack) {
  StartGame();
  Frames(1);
  gm().goodDistance = 130.5;  // saved when the game closes
  // With BossMode left in the save, the next start sees a fight that was never finished.
  save().SaveData("BossMode", 1);
  StartGame();
  Frames(1);
  // 130.5 - 25 = 105.5 is stored exactly. The live distance has already walked one frame, about
  // 0.008 metres, hence the tolerance in the next check.
  EXPECT_DOUBLE_EQ(save().GetSaveDataDouble("GoodDistance"), 105.5);
  EXPECT_NEAR(gm().GetDistance(), 105.5, 0.01) << "then the army walks on";
  EXPECT_EQ(save().GetSaveData("BossMode"), 0);
  // The boss-defeat notification is the first thing the player sees.
  EXPECT_EQ(gm().uiManager->activeUI, gm().uiManager->confirmUI);
  EXPECT_EQ(gm().uiManager->confirmUI->notificationType, NotificationType::BeatenByBoss);
}

TEST_F(GameFixture, PendingMessagesAppearOnConsecutiveFramesInOrder) {
  StartGame();
  UIManager& ui = *gm().uiManager;
  // Everything is made pending before the first frame, so the order of appearance comes from the
  // game and not from the order of these lines.
  gm().offlineGoldMessage = 1234;
  gm().armySwappedMessage = true;
  gm().showBossMessage = true;
  gm().showWeeklyEventNews = true;

  Frames(1);  // the first frame shows the offline gold
  ASSERT_EQ(ui.activeUI, ui.confirmUI);
  EXPECT_EQ(ui.confirmUI->notificationType, NotificationType::OfflineGold);
  EXPECT_EQ(ui.confirmUI->storedValue, 1234);
  // The swapped army gets no dialog of its own here: the offline gold dialog opens with its stored
  // flag set, and the boss message comes next.
  EXPECT_TRUE(ui.confirmUI->storedBool);

  Frames(5);  // nothing else while the dialog is open
  EXPECT_EQ(ui.confirmUI->notificationType, NotificationType::OfflineGold);

  ui.confirmUI->ReturnToGame();
  EXPECT_TRUE(ui.IsCoreUIActive());
  Frames(1);
  ASSERT_EQ(ui.activeUI, ui.confirmUI);
  EXPECT_EQ(ui.confirmUI->notificationType, NotificationType::BeatenByBoss);

  ui.confirmUI->ReturnToGame();
  Frames(1);
  EXPECT_EQ(ui.activeUI, ui.newsUI);
  EXPECT_TRUE(gm().shownNews);

  // The news is a panel, not a dialog, so it is closed by making the core panel active again.
  ui.SetActivePanel(ui.coreUI);
  Frames(3);
  EXPECT_TRUE(ui.IsCoreUIActive()) << "nothing more is pending";
}

TEST_F(GameFixture, PendingMessageWaitsWhileAnotherPanelIsOpen) {
  StartGame();
  Frames(1);  // the first frame marks the news as shown (no new weekly event)
  UIManager& ui = *gm().uiManager;
  ui.SetActivePanel(ui.playerUI);
  gm().showBossMessage = true;
  Frames(10);
  EXPECT_EQ(ui.activeUI, ui.playerUI);
  // The message is held back, not lost: its flag stays set until the core panel is active again,
  // and showing it clears the flag.
  EXPECT_TRUE(gm().showBossMessage);
  ui.SetActivePanel(ui.coreUI);
  Frames(1);
  EXPECT_EQ(ui.confirmUI->notificationType, NotificationType::BeatenByBoss);
  EXPECT_FALSE(gm().showBossMessage);
}

// What the file on disk holds right now.
int32_t GemsOnDisk(const std::filesystem::path& file) {
  // A separate store reads the file afresh, so the result does not include values the running game
  // still holds only in memory.
  PreferenceStore disk(file);
  disk.Load();
  return disk.GetInt("Gems");
}

TEST_F(GameFixture, StoreIsFlushedEveryFifteenSecondsAndOnPause) {
  StartGame();
  Frames(1);
  gm().SetGems(555);
  // With the frame already run, this is still short of 15 seconds. The next 0.2 seconds cross the
  // mark and trigger the write.
  game->RunFor(14.9);
  EXPECT_NE(GemsOnDisk(SavePath()), 555);
  game->RunFor(0.2);
  EXPECT_EQ(GemsOnDisk(SavePath()), 555);

  gm().SetGems(556);
  // Pausing writes at once, without waiting for the next interval, and so does closing below.
  game->Pause(true);
  EXPECT_EQ(GemsOnDisk(SavePath()), 556);
  game->Pause(false);

  gm().SetGems(557);
  game->Close();
  EXPECT_EQ(GemsOnDisk(SavePath()), 557);
}

TEST_F(GameFixture, DistancesAreSavedEverySecond) {
  StartGame();
  Frames(1);
  // With the army standing still, the value saved a second later must be exactly the one assigned.
  gm().levelManager->StopMoving();
  gm().goodDistance = 42.25;
  game->RunFor(1.0);
  EXPECT_DOUBLE_EQ(save().GetSaveDataDouble("GoodDistance"), 42.25);
}

TEST_F(GameFixture, OneGameManagerAtATime) {
  StartGame();
  GameManager* first = &gm();
  EXPECT_EQ(GameClass::GetGameManager(), first);
  CloseGame();
  EXPECT_EQ(GameClass::GetGameManager(), nullptr);
  StartGame();
  // Only the presence of a manager is checked. The first one is gone, and a new object could be
  // given the same address.
  EXPECT_NE(GameClass::GetGameManager(), nullptr);
}

}  // namespace
}  // namespace hs
