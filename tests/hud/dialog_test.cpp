/*
 * Opens the confirm dialog in its various kinds and checks the texts, the buttons and where each
 * press leads. The tests first set up the state a dialog depends on, such as the army flag, gems
 * or kills, then show it through ShowNotification or a button on the main screen, and press its
 * buttons by path. Prices are tried at the exact amount and one gem below, where the dialog gives
 * way to the one about missing currency. The quest badge, the shared icons and the handling of a
 * hero object that has been destroyed are covered as well.
 */
#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "hud_fixture.h"
#include "progression/quest_manager.h"
#include "platform/ui/image.h"

namespace hs::test {
namespace {

constexpr const char* kWin = "Canvas/ConfirmUI/Window/";
// Paths given to W are relative to the dialog's window: W("Yes") becomes
// "Canvas/ConfirmUI/Window/Yes".
std::string W(const char* rest) { return std::string(kWin) + rest; }

// 49 gems is one short of the paid swap's price of 50, so pressing Swap replaces the swap dialog
// with the one about missing gems. The NewPlayerButton flag has to be 1 for the paid button to
// show.
TEST_F(HudFixture, NotEnoughGemsOpenedFromTheSwapDialogReturnsToTheHud) {
  save().SaveData("NewPlayerButton", 1);
  gm().SetGems(49);
  ASSERT_TRUE(Press("Canvas/CoreUI/Row/Swap/Button"));
  ASSERT_TRUE(DialogShows(NotificationType::SwapArmies));
  EXPECT_EQ(TextAt(W("Core/Name")), "交换军队?");
  EXPECT_EQ(TextAt(W("Core/Desc")), "先杀死 " + std::to_string(gm().GetKillCountTarget()) + " 个敌人");
  EXPECT_FALSE(At(W("Yes"))->GetComponent<UiButton>()->interactable) << "too few kills";
  EXPECT_TRUE(Visible(W("Swap")));
  EXPECT_TRUE(Visible(W("No")));
  EXPECT_EQ(TextAt(W("Currency/Amount")), "49");

  ASSERT_TRUE(Press(W("Swap")));
  ASSERT_TRUE(DialogShows(NotificationType::NotEnoughCurrency));
  EXPECT_EQ(TextAt(W("Core/Name")), "钻石不足");
  EXPECT_EQ(TextAt(W("Core/Desc")), "你没有足够的钻石，想要得到更多吗?");
  EXPECT_EQ(TextAt(W("Confirm")), "获得更多?");
  EXPECT_TRUE(Visible(W("No")));
  ASSERT_TRUE(Press(W("No")));
  EXPECT_TRUE(ui().IsCoreUIActive()) << "back to the main screen, not to the swap dialog";
}

// The dialog is shown twice, before and after the kill target is met. With the flag at 0 the paid
// button stays hidden both times, while enough kills make Yes pressable and change the description
// to the bonus.
TEST_F(HudFixture, SwapDialogWithoutTheNewPlayerFlagHasNoPaidSwapAndReadyArmiesSeeTheBonus) {
  save().SaveData("NewPlayerButton", 0);
  ui().ShowNotification(NotificationType::SwapArmies);
  EXPECT_FALSE(Visible(W("Swap")));
  gm().SetKillCount(gm().GetKillCountTarget());
  ui().ShowNotification(NotificationType::SwapArmies);
  EXPECT_TRUE(At(W("Yes"))->GetComponent<UiButton>()->interactable);
  // The expected percentage adds 0.2 to the swap modifier before multiplying by 100, so a modifier
  // of 0.1 would read as 30. The 0.2 starts as a float and is widened to double; writing it as a
  // plain double could alter the rounding.
  EXPECT_EQ(TextAt(W("Core/Desc")),
            "两个军队一起 +" + FormatNumberN((gm().GetSwapModifier() + static_cast<double>(0.2f)) * 100, 0) +
                "% <size=25>秒伤</size>");
  EXPECT_FALSE(Visible(W("Swap")));
}

class PerkRefreshDialog : public HudFixture, public ::testing::WithParamInterface<int> {};

// Runs with 14 and 15 gems around the price of 15. With 14, Yes takes nothing and leads to the
// missing currency dialog; with 15 it leaves 0 gems and closes.
TEST_P(PerkRefreshDialog, ClosesOnlyWhenTheRefreshWasAffordable) {
  const int gems = GetParam();
  gm().SetGems(gems);
  ui().ShowNotification(NotificationType::RefreshPerks);
  EXPECT_EQ(TextAt(W("General/Desc")), "刷新您的福利");
  EXPECT_EQ(TextAt(W("Confirm")), "刷新?");
  EXPECT_TRUE(Visible(W("Cost")));
  EXPECT_EQ(TextAt(W("Cost/Anchor/Amount")), "15");
  EXPECT_EQ(At(W("Cost"))->GetComponent<UiImage>()->sprite, dialog().gemBackerSprite);
  ASSERT_TRUE(Press(W("Yes")));
  if (gems < 15) {
    EXPECT_TRUE(DialogShows(NotificationType::NotEnoughCurrency));
    EXPECT_EQ(gm().GetGems(), gems);
    // Declining here brings the short case back to the main screen too, so the last check holds
    // for both amounts.
    ASSERT_TRUE(Press(W("No")));
  } else {
    EXPECT_EQ(gm().GetGems(), gems - 15);
  }
  EXPECT_TRUE(ui().IsCoreUIActive());
}

INSTANTIATE_TEST_SUITE_P(Gems, PerkRefreshDialog, ::testing::Values(14, 15));

// One row per dialog kind. The path is relative to the dialog's window, and noButton also decides
// where Yes is expected to sit.
struct KindCase {
  NotificationType kind;
  const char* path;   // where the kind's text shows
  const char* text;
  bool noButton;
};

class DialogKinds : public HudFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(DialogKinds, LayOutTheirTextAndButtons) {
  const KindCase& c = GetParam();
  ui().ShowNotification(c.kind);
  EXPECT_EQ(TextAt(W(c.path)), c.text);
  // Cuts the path at its first slash, so "General/Desc" becomes "General". This checks that the
  // whole block is shown, besides the text being right. A path without a slash would be used
  // whole.
  EXPECT_TRUE(Visible(W(std::string(c.path).substr(0, std::string(c.path).find('/')).c_str())));
  EXPECT_EQ(Visible(W("No")), c.noButton);
  // The Yes button sits alone in the middle, or on the left beside the others.
  EXPECT_FLOAT_EQ(At(W("Yes"))->GetComponent<Widget>()->anchoredPosition.x, c.noButton ? -185.0f : 0.0f);
  // Yes must end on the main screen for each row, whether or not the kind also offers No. A new
  // row whose Yes opens another panel would fail here.
  ASSERT_TRUE(Press(W("Yes")));
  EXPECT_TRUE(ui().IsCoreUIActive());
}

// Battle, RefreshItemShop and DPSBoost offer a No button; the other four only inform and have Yes
// alone in the middle.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DialogKinds,
    ::testing::Values(KindCase{NotificationType::BeatenByBoss, "General/Desc", "你被BOSS击败了", false},
                      KindCase{NotificationType::Battle, "General/Desc", "声望之战!\n\n所有金币、英雄和法术将被重置", true},
                      KindCase{NotificationType::RankLevel, "General/Desc", "你的英雄必须是更高的等级", false},
                      KindCase{NotificationType::NoCodes, "General/Desc", "不是有效的兑换码，最好再试一次。", false},
                      KindCase{NotificationType::DuplicateCode, "General/Desc", "您已经认领了此兑换码。", false},
                      KindCase{NotificationType::RefreshItemShop, "General/Desc", "立即刷新商店", true},
                      KindCase{NotificationType::DPSBoost, "General/Desc",
                               "观看视频可将两个军队的 DPS 提高 +50%，持续 4 小时", true}));

// Each dialog is shown over the previous one without closing it, so the checks also prove that the
// sayings and the adviser of the earlier kind are switched off again.
TEST_F(HudFixture, NegativeKindsShowTheNegativeSayingsOfTheArmy) {
  ui().ShowNotification(NotificationType::BeatenByBoss);
  EXPECT_TRUE(Visible(W("Sayings/GoodNegative")));
  EXPECT_FALSE(Visible(W("Sayings/GoodPositive")));
  EXPECT_TRUE(Visible(W("Adviser")));
  ui().ShowNotification(NotificationType::Battle);
  EXPECT_TRUE(Visible(W("Sayings/GoodPositive")));
  EXPECT_FALSE(Visible(W("Sayings/GoodNegative")));
  ui().ShowNotification(NotificationType::DPSBoost);
  EXPECT_FALSE(Visible(W("Adviser"))) << "the boost offers hide the adviser";
}

// The last argument of ShowNotification tells the two sources of gold apart: false for time away,
// true for gold earned while with the other army. Only the first offers the doubling video and its
// caption.
TEST_F(HudFixture, OfflineGoldOffersTheDoubleOnlyForTimeAway) {
  ui().ShowNotification(NotificationType::OfflineGold, 12345.0, false);
  EXPECT_EQ(TextAt(W("Core/Name")), GameClass::ConvertNumberToNiceNumber(12345));
  EXPECT_EQ(TextAt(W("Core/Desc")), "您在离线时获得了这些");
  EXPECT_EQ(TextAt(W("Confirm")), "观看视频双倍获取?");
  EXPECT_TRUE(Visible(W("Double")));
  EXPECT_TRUE(At(W("Double"))->GetComponent<UiButton>()->interactable);
  // No second button needs to be No for this: with Double on show, Yes moves left to -185 just as
  // it does beside No.
  EXPECT_FLOAT_EQ(At(W("Yes"))->GetComponent<Widget>()->anchoredPosition.x, -185.0f);
  ASSERT_TRUE(Press(W("Double")));
  EXPECT_TRUE(DialogShows(NotificationType::OfflineGold)) << "the video plays over it; the dialog stays";
  EXPECT_TRUE(Visible("Canvas/AdvertVideo"));
  // The video is closed first, so the second dialog is pressed with nothing lying over it.
  ASSERT_TRUE(Press("Canvas/AdvertVideo/Close"));

  ui().ShowNotification(NotificationType::OfflineGold, 500.0, true);
  EXPECT_EQ(TextAt(W("Core/Desc")), "这是你和其他军队在一起时赢得的");
  EXPECT_FALSE(Visible(W("Double")));
  EXPECT_FALSE(Visible(W("Confirm")));
  ASSERT_TRUE(Press(W("Yes")));
  EXPECT_TRUE(ui().IsCoreUIActive());
}

// The same currency has a different name for each army. The flag is written to the save without
// restarting the game, and the next ShowNotification already follows it, showing the 7 points as a
// balance.
TEST_F(HudFixture, NotEnoughBossPointsShowsTheBalanceOnlyForTheEvilArmy) {
  ui().ShowNotification(NotificationType::NotEnoughCurrency, CostsType::BossPoints);
  EXPECT_EQ(TextAt(W("Core/Name")), "红心不够");
  EXPECT_FALSE(Visible(W("Currency")));
  save().SaveData("VillainMode", 1);
  gm().SetEarnedEvilBossPoints(7);
  ui().ShowNotification(NotificationType::NotEnoughCurrency, CostsType::BossPoints);
  EXPECT_EQ(TextAt(W("Core/Name")), "头骨不足");
  EXPECT_TRUE(Visible(W("Currency")));
  EXPECT_EQ(TextAt(W("Currency/Amount")), "7");
  EXPECT_TRUE(Visible(W("Sayings/EvilNegative")));
}

// Follows the whole chain from the perk offer: Refresh asks for confirmation, Yes finds too few
// gems, and the next Yes opens the bundles. The later steps rely on the gem count set here, so
// their order matters.
TEST_F(HudFixture, ShortOfGemsYesOpensTheBundleScreenWhichHasAWayBack) {
  // Short of gems in the perk offer: Yes leads to the bundles on offer, never to an empty screen.
  ui().SetActivePanel(ui().perkUI);
  // 3 gems is below the refresh price of 15, which sends the confirmation on to the missing
  // currency dialog.
  gm().SetGems(3);
  ASSERT_TRUE(Press("Canvas/PerkUI/Window/Refresh"));
  ASSERT_TRUE(DialogShows(NotificationType::RefreshPerks));
  ASSERT_TRUE(Press(W("Yes")));
  ASSERT_TRUE(DialogShows(NotificationType::NotEnoughCurrency));
  ASSERT_TRUE(Press(W("Yes")));
  ASSERT_EQ(ui().activeUI, ui().mtxUI);
  Frames(1);
  EXPECT_TRUE(Visible("Canvas/MTXUI/Window/Bundle/Title"));
  ASSERT_TRUE(Press("Canvas/MTXUI/Window/Close"));
  // Other currencies close the dialog: back to the panel it was opened from.
  ui().SetActivePanel(ui().perkUI);
  // Gold has no bundle to lead to, so Yes only closes. Starting from the perk offer instead of the
  // main screen shows that the dialog remembers where it was opened.
  ui().ShowNotification(NotificationType::NotEnoughCurrency, CostsType::Gold);
  EXPECT_EQ(TextAt(W("Core/Desc")), "通过杀死你的敌人获得更多");
  ASSERT_TRUE(Press(W("Yes")));
  EXPECT_EQ(ui().activeUI, ui().perkUI) << "closing returns to the panel it was opened from";

  // The gem button opens the bundle screen, which says what it has and closes.
  ui().ShowCoreUI();
  save().SaveData("NewPlayerButton", 1);
  Seconds(0.2);
  ASSERT_TRUE(Press("Canvas/CoreUI/Top/GemButton"));
  ASSERT_EQ(ui().activeUI, ui().mtxUI);
  Frames(1);
  EXPECT_TRUE(Visible("Canvas/MTXUI/Window/Bundle/Title"));
  EXPECT_FALSE(Visible("Canvas/MTXUI/Window/Note"));
  // Still the 3 gems set at the start: none of the dialogs on the way has spent any.
  EXPECT_EQ(TextAt("Canvas/MTXUI/Window/Gems/Amount"), "3");
  ASSERT_TRUE(Press("Canvas/MTXUI/Window/Close"));
  EXPECT_TRUE(ui().IsCoreUIActive());
}

// Calls the layout methods directly on one open dialog. A kind has to be shown first, and each
// call must undo what the one before it left, such as a hidden icon or a moved anchor.
TEST_F(HudFixture, CostPanelFormatsWinsAndStepsWithoutIcon) {
  ConfirmUI& d = dialog();
  ui().ShowNotification(NotificationType::RefreshPerks);
  // Wins and steps carry their unit as small text after the number instead of an icon, so the
  // amount is centred at 0. Gold further down brings the icon back and shifts the anchor to -20.
  d.UpdateCostPanel(3, CostsType::Wins);
  EXPECT_EQ(TextAt(W("Cost/Anchor/Amount")), "3 <size=20>战斗</size>");
  EXPECT_FALSE(Visible(W("Cost/Icon")));
  EXPECT_FLOAT_EQ(At(W("Cost/Anchor"))->GetComponent<Widget>()->anchoredPosition.x, 0.0f);
  d.UpdateCostPanel(40, CostsType::Steps);
  EXPECT_EQ(TextAt(W("Cost/Anchor/Amount")), "40 <size=20>米</size>");
  d.UpdateCostPanel(250, CostsType::Gold);
  EXPECT_TRUE(Visible(W("Cost/Icon")));
  EXPECT_FLOAT_EQ(At(W("Cost/Anchor"))->GetComponent<Widget>()->anchoredPosition.x, -20.0f);
  EXPECT_EQ(At(W("Cost"))->GetComponent<UiImage>()->sprite, d.coinBackerSprite);
  d.UpdateCostPanel(0, CostsType::None);
  EXPECT_FALSE(Visible(W("Cost")));
  // The caption's place: beside a price, or further right with three buttons.
  d.UpdateButtons(true, true, false, CostsType::None);
  EXPECT_FLOAT_EQ(At(W("Confirm"))->GetComponent<Widget>()->anchoredPosition.x, 190.0f);
  EXPECT_FLOAT_EQ(At(W("Confirm"))->GetComponent<Widget>()->anchoredPosition.y, -170.0f);
  d.UpdateButtons(true, true, false, CostsType::Gems);
  EXPECT_FLOAT_EQ(At(W("Confirm"))->GetComponent<Widget>()->anchoredPosition.x, 125.0f);
  EXPECT_FLOAT_EQ(At(W("Confirm"))->GetComponent<Widget>()->anchoredPosition.y, -140.0f);
}

// These kinds fill neither text block, yet Yes must remain and work, or the player would be stuck.
// Each pass ends on the main screen, so the next kind starts from there.
TEST_F(HudFixture, EmptyKindsCloseWithTheirYesButton) {
  for (NotificationType kind : {NotificationType::EventTokenAd, NotificationType::None, NotificationType::ClaimCode}) {
    ui().ShowNotification(kind);
    EXPECT_FALSE(Visible(W("Core")));
    EXPECT_FALSE(Visible(W("General")));
    EXPECT_FALSE(Visible(W("No")));
    ASSERT_TRUE(Press(W("Yes")));
    EXPECT_TRUE(ui().IsCoreUIActive());
  }
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

// The badge is hidden until a quest is active. One frame is run after the quest is set so that the
// main screen can pick up the change before the badge is read.
TEST_F(HudFixture, QuestBadgeOpensTheQuestRecapOfTheArmy) {
  EXPECT_FALSE(Visible("Canvas/CoreUI/Row/Quest"));
  QuestManager& quests = *gm().questManager;
  quests.SetRandomQuest(false);
  ASSERT_TRUE(quests.IsQuestActive());
  Frames(1);
  ASSERT_TRUE(Visible("Canvas/CoreUI/Row/Quest"));
  EXPECT_EQ(TextAt("Canvas/CoreUI/Row/Quest/Target"), "0/" + std::to_string(quests.GetQuestTarget()));
  // The swap region makes room for the badge.
  EXPECT_FLOAT_EQ(At("Canvas/CoreUI/Row/Swap")->GetComponent<Widget>()->anchoredPosition.x,
                  hud().GetButton("NewPlayer") != 0 ? 145.0f : 245.0f);
  ASSERT_TRUE(Press("Canvas/CoreUI/Row/Quest/Button"));
  ASSERT_TRUE(DialogShows(NotificationType::QuestRecap));
  EXPECT_EQ(TextAt(std::string(kWin) + "Core/Name"), "你的任务");
  EXPECT_EQ(TextAt(std::string(kWin) + "Core/Desc"), "伊万，我命令你杀 " + std::to_string(quests.GetQuestTarget()) + " 个人");
  // The quest is drawn at random, so the expected line follows the reward it got: 0 means damage,
  // anything else means gold.
  EXPECT_EQ(TextAt(std::string(kWin) + "Core/Stat1"), quests.GetQuestReward() != 0 ? "+15% 金币" : "+15% 秒伤");
  ASSERT_TRUE(Press(std::string(kWin) + "Yes"));
  EXPECT_TRUE(ui().IsCoreUIActive());
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

// Boss points are the one currency here whose icon changes with the army, from heart to skull, as
// soon as the flag is saved. Badges exist for ranks 1 to 10, and 0, 11 and -1 test the values just
// outside and a negative one.
TEST_F(HudFixture, SharedIconsFollowTheCurrencyAndTheArmy) {
  EXPECT_EQ(ui().GetCostIcon(CostsType::Gold), ui().coinSprite);
  EXPECT_EQ(ui().GetCostIcon(CostsType::BossPoints), ui().heartSprite);
  EXPECT_EQ(ui().GetCostIcon(CostsType::Wins), "");
  EXPECT_EQ(ui().GetCostIcon(CostsType::ChestCount), "");
  save().SaveData("VillainMode", 1);
  EXPECT_EQ(ui().GetCostIcon(CostsType::BossPoints), ui().skullSprite);
  EXPECT_EQ(ui().GetRankSprite(0), "") << "no badge before the first rank";
  EXPECT_EQ(ui().GetRankSprite(1), "ui/rank/rank_1");
  EXPECT_EQ(ui().GetRankSprite(10), "ui/rank/rank_10");
  EXPECT_EQ(ui().GetRankSprite(11), "");
  EXPECT_EQ(ui().GetRankSprite(-1), "");
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

class BattleDistanceDialog : public HudFixture, public ::testing::WithParamInterface<int> {};

// Runs with 249 and 250 gems around the price of 250. The short case must leave the battle number
// at 3; the other sets it to 0 and takes the full price.
TEST_P(BattleDistanceDialog, ClosesOnlyWhenTheResetWasAffordable) {
  const int gems = GetParam();
  level().SetBattleNumber(3);  // a battle distance of 500: worth resetting
  gm().SetGems(gems);
  ui().ShowNotification(NotificationType::RefreshBattleDistance);
  EXPECT_EQ(TextAt(std::string(kWin) + "General/Desc"), "将您的战斗距离重置为 300");
  EXPECT_EQ(TextAt(std::string(kWin) + "Cost/Anchor/Amount"), "250");
  ASSERT_TRUE(Press(std::string(kWin) + "Yes"));
  if (gems < 250) {
    EXPECT_TRUE(DialogShows(NotificationType::NotEnoughCurrency));
    EXPECT_EQ(level().GetBattleNumber(), 3);
  } else {
    EXPECT_TRUE(ui().IsCoreUIActive());
    EXPECT_EQ(level().GetBattleNumber(), 0);
    EXPECT_EQ(gm().GetGems(), gems - 250);
  }
}

INSTANTIATE_TEST_SUITE_P(Gems, BattleDistanceDialog, ::testing::Values(249, 250));

// The free way to swap, with the kill count exactly on its target. The dialog must be gone right
// after the press, but the army is checked only 2.5 seconds later, because the swap takes time to
// finish. The count is then back at 0, so the next swap has to be earned again.
TEST_F(HudFixture, SwapDialogSwapsTheArmyWhenEnoughEnemiesFell) {
  gm().SetKillCount(gm().GetKillCountTarget());
  ASSERT_TRUE(Press("Canvas/CoreUI/Row/Swap/Button"));
  ASSERT_TRUE(DialogShows(NotificationType::SwapArmies));
  ASSERT_TRUE(Press(std::string(kWin) + "Yes"));
  EXPECT_FALSE(DialogShows(NotificationType::SwapArmies));
  Seconds(2.5);
  EXPECT_TRUE(GameClass::InVillainMode());
  EXPECT_EQ(gm().GetKillCount(), 0);
}

// Exactly 50 gems is enough and leaves 0. No kills are set up here: the payment takes their place.
TEST_F(HudFixture, PaidSwapTakesFiftyGems) {
  save().SaveData("NewPlayerButton", 1);
  gm().SetGems(50);
  ui().ShowNotification(NotificationType::SwapArmies);
  ASSERT_TRUE(Press(std::string(kWin) + "Swap"));
  Seconds(2.5);
  EXPECT_TRUE(GameClass::InVillainMode());
  EXPECT_EQ(gm().GetGems(), 0);
}

// A hire question asked and declined, then the road rebuilt (travel, a swap): the next
// dialog must not lay itself out from the hero object that is gone.
TEST_F(HudFixture, TheNextDialogForgetsAHeroWhoseObjectIsGone) {
  // The hero is kept as a raw pointer across the rebuild. Once its object is destroyed, the
  // pointer may only be compared, not followed.
  EntityManager& em = *gm().entityManager;
  PlayerEntity* hero = em.GetPlayerEntityByOrder(1);
  ASSERT_NE(hero, nullptr);
  ui().ShowNotification(NotificationType::UnlockHero, hero);
  EXPECT_EQ(TextAt(W("Core/Name")), hero->GetEntityName());
  ASSERT_TRUE(Press(W("No")));
  // The rebuild alone is not enough for this test: a frame has to end before the old hero is
  // really destroyed, and only then is the stored pointer a stale one.
  em.RefreshGame();
  game->Frame();  // the old line-up is destroyed at the end of this frame
  ASSERT_NE(em.GetPlayerEntityByOrder(1), hero) << "the line-up was rebuilt with new objects";
  ui().ShowNotification(NotificationType::Battle);
  // The Battle kind has no use for a hero, but showing it must still drop the stale pointer, since
  // the dialog outlives the line-up.
  EXPECT_EQ(dialog().storedPlayerEntity, nullptr);
  EXPECT_TRUE(DialogShows(NotificationType::Battle));
  ASSERT_TRUE(Press(W("No")));
  // A hero still on the road stays stored.
  PlayerEntity* now = em.GetPlayerEntityByOrder(1);
  // The opposite case guards against clearing too much: a living hero must stay stored, as the
  // dialog takes its name from it.
  ui().ShowNotification(NotificationType::UnlockHero, now);
  EXPECT_EQ(dialog().storedPlayerEntity, now);
  EXPECT_EQ(TextAt(W("Core/Name")), now->GetEntityName());
}

}  // namespace
}  // namespace hs::test
