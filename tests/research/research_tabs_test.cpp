// The castle rooms' tabs, the HUD's spell buttons and the speed-up dialog, pressed and
// read the way a player does.
#include <gtest/gtest.h>

#include "combat/enemy_entity.h"
#include "combat/player_entity.h"
#include "combat/projectile.h"
#include "platform/render/sprite.h"
#include "research_fixture.h"
#include "ui/hero_ui.h"

namespace hs::test {
namespace {

namespace P = research_paths;

// Plays the rooms' tabs through presses and reads texts, sprites and buttons back from the canvas,
// so the interface and the rules behind it are tested together. Most tests travel to a room, open
// its menu, set the wallet and buy, then let frames or seconds pass before reading. The walk is
// stopped first, so the army stays where the test put it. The last test carries a purchase from
// the Evil home out to the road, where it has to change the fight.
class ResearchTabs : public ResearchFixture {
 protected:
  // Takes the part of the path below the shown line. It hides the base fixture's Line(ResearchID),
  // which is out of reach here without naming the base class.
  std::string Line(const char* text) { return TextAt(std::string(P::kResearchLine) + text); }
};

TEST_F(ResearchTabs, LabLineCountsDownAndIsFinishedForGems) {
  StartAt(5);
  level().StopMoving();
  TravelTo(LocationID::GoodLab);
  ASSERT_TRUE(Press(P::kLabMenu));
  Frames(1);
  EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Title"), "实验室");
  EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Page"), "1/5");
  EXPECT_EQ(Line(P::kName), "时空法术");
  // A locked line already shows the level it is about to reach, so 1 of 10 rather than 0.
  EXPECT_EQ(Line(P::kLevel), "<size=25>Lvl </size>1/10");
  EXPECT_EQ(Line(P::kNext), "解锁");
  EXPECT_EQ(Line(P::kSide), "Both");
  EXPECT_EQ(Line(P::kTimeTitle), "时间");
  EXPECT_FALSE(Visible(P::kResearchSpeedUp));

  gm().SetGold(1e9, false);
  ASSERT_TRUE(Press(P::kResearchBuy));
  Frames(1);
  EXPECT_TRUE(Visible(P::kResearchSpeedUp));
  EXPECT_EQ(Line(P::kActivity), "研究...");
  EXPECT_FALSE(Visible(std::string(P::kResearchLine) + P::kPrice));
  // The countdown starts at 120 s, which is within one block of three minutes and so costs one
  // gem. Two seconds later 118 s are left, the figure the line and the dialog both have to show.
  EXPECT_EQ(Line(P::kSpeedUpPrice), "-1");
  Seconds(2);
  EXPECT_EQ(Line(P::kTime), GameManager::ConvertIntToTime(118, 20, false)) << "the time follows the countdown";

  gm().SetGems(5);
  ASSERT_TRUE(Press(P::kResearchSpeedUp));
  ASSERT_TRUE(DialogShows(NotificationType::SpeedUpResearch));
  EXPECT_EQ(TextAt("Canvas/ConfirmUI/Window/General/Desc"),
            "剩余" + GameManager::ConvertIntToTime(118, 30, false) + ", 立即完成时空法术?");
  ASSERT_TRUE(Press(HeroPaths::kDialogYes));
  Frames(1);
  EXPECT_TRUE(ui().IsCoreUIActive());
  // 5 gems less the one quoted on the button.
  EXPECT_EQ(gm().GetGems(), 4);
  EXPECT_EQ(Line(P::kNext), "下一个: -5%");
  EXPECT_FALSE(Visible(P::kResearchSpeedUp));
}

TEST_F(ResearchTabs, SecondLineOfTheRoomAsksToWaitAndTheSingleLevelLineReadsOneOfOne) {
  StartAt(5);
  level().StopMoving();
  TravelTo(LocationID::GoodLab);
  ASSERT_TRUE(Press(P::kLabMenu));
  gm().SetGold(1e9, false);
  // Gold and boss points are both plentiful, so only the running first line can be the reason for
  // the refusal.
  gm().SetEarnedGoodBossPoints(50);
  ASSERT_TRUE(Press(P::kResearchBuy));  // the first line counts down
  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Header/NextPage"));
  Frames(1);
  EXPECT_EQ(Line(P::kName), "慢速技术");
  ASSERT_TRUE(Press(P::kResearchBuy));
  ASSERT_TRUE(DialogShows(NotificationType::ResearchActive));
  EXPECT_EQ(TextAt("Canvas/ConfirmUI/Window/General/Desc"), "你一次只能研究一项技术 " + level().FindLocationById(LocationID::GoodLab)->locationName + "。");
  EXPECT_EQ(gm().GetEarnedGoodBossPoints(), 50) << "nothing taken";
  ASSERT_TRUE(Press(HeroPaths::kDialogYes));
  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Header/NextPage"));
  Frames(1);
  EXPECT_EQ(Line(P::kLevel), "<size=25>Lvl </size>1/1");
}

TEST_F(ResearchTabs, SpellPageOnTheRoadAndTheHudButtonsCast) {
  StartAt(50);
  level().StopMoving();
  EXPECT_FALSE(Visible("Canvas/CoreUI/Spells/Spell1")) << "no spell yet";
  ASSERT_TRUE(Press(P::kSpellMenu));
  Frames(1);
  EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Title"), "技能");
  EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Page"), "1/1") << "only the first spell to unlock";
  EXPECT_EQ(Line(P::kName), "火球术");
  EXPECT_EQ(Line(P::kTimeTitle), "冷却");
  EXPECT_FALSE(Visible(std::string(P::kResearchLine) + P::kActivity));

  gm().SetGold(1e9, false);
  // A spell has no countdown: one frame after the purchase its button is on the HUD, and the page
  // count grows because the next locked spell is now listed too.
  ASSERT_TRUE(Press(P::kResearchBuy));
  Frames(1);
  EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Page"), "1/2") << "the next spell to unlock";
  ASSERT_TRUE(Visible("Canvas/CoreUI/Spells/Spell1"));
  EXPECT_FALSE(Visible("Canvas/CoreUI/Spells/Spell2"));
  EXPECT_EQ(SpriteAt("Canvas/CoreUI/Spells/Spell1/Icon"), "ui/spell/fireball");
  EXPECT_TRUE(Pressable("Canvas/CoreUI/Spells/Spell1"));

  ASSERT_TRUE(Press("Canvas/CoreUI/Spells/Spell1"));
  Frames(1);
  EXPECT_FALSE(Pressable("Canvas/CoreUI/Spells/Spell1"));
  EXPECT_EQ(TextAt("Canvas/CoreUI/Spells/Spell1/Cooldown"), GameManager::ConvertIntToTime(60, 20, true));
  // The cooldown is 60 s. The button has to become pressable and its text empty together, once
  // that time is over.
  Seconds(60);
  EXPECT_TRUE(Pressable("Canvas/CoreUI/Spells/Spell1"));
  EXPECT_EQ(TextAt("Canvas/CoreUI/Spells/Spell1/Cooldown"), "");

  TravelTo(LocationID::GoodHome);
  EXPECT_FALSE(Visible("Canvas/CoreUI/Spells")) << "off the road";
  // The same menu button opens the spells on the road and the research at home, so its path stays
  // the same while its label changes.
  EXPECT_EQ(TextAt(std::string(P::kSpellMenu) + "/Label"), "研究");
}

TEST_F(ResearchTabs, BarracksHiresAndHomeShowsTwoLinesAPage) {
  StartAt(5);
  level().StopMoving();
  TravelTo(LocationID::GoodBarracks);
  ASSERT_TRUE(Press(P::kBarracksMenu));
  Frames(1);
  EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Title"), "兵营");
  // Hired people are shown as a bare count in brackets, not as a level out of a maximum.
  EXPECT_EQ(Line(P::kLevel), "(0)");
  EXPECT_EQ(Line(P::kNext), "雇佣");
  gm().SetGold(1e9, false);
  ASSERT_TRUE(Press(P::kResearchBuy));
  Frames(1);
  EXPECT_EQ(Line(P::kActivity), "雇佣...");

  TravelTo(LocationID::GoodHome);
  ASSERT_TRUE(Press(P::kSpellMenu));
  Frames(1);
  // Two lines to a page and five lines make three pages: 2 + 2 + 1.
  EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Page"), "1/3");
  EXPECT_EQ(TextAt(std::string(P::kHomeLine[0]) + P::kName), "大殿");
  EXPECT_EQ(TextAt(std::string(P::kHomeLine[1]) + P::kName), "厨房");
  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Header/NextPage"));
  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Header/NextPage"));
  Frames(1);
  EXPECT_EQ(TextAt(std::string(P::kHomeLine[0]) + P::kName), "庭院");
  EXPECT_FALSE(Visible(P::kHomeLine[1])) << "five lines: the last page holds one";
}

TEST_F(ResearchTabs, MineTabCollectsAndCountsDown) {
  StartAt(5, true);
  level().StopMoving();
  TravelTo(LocationID::EvilPit);
  EXPECT_TRUE(Visible(P::kMineTab)) << "the pit opens its mines";
  EXPECT_EQ(TextAt(std::string(P::kGoldCollect) + "/Time"), "收集");
  EXPECT_EQ(TextAt(std::string(P::kGemMine) + "/Desc"), "每 24<size=25>小时</size> 获得一次钻石运输");
  // Remembered before collecting, so the check holds whatever the game starts with.
  const int32_t gems = gm().GetGems();
  ASSERT_TRUE(Press(P::kGemCollect));
  Frames(1);
  EXPECT_EQ(gm().GetGems(), gems + 10);
  EXPECT_FALSE(Pressable(P::kGemCollect));
  // Collecting restarts the full 24 hours, 86400 s. After 61 s the text must stand for 86339 s,
  // which shows that it follows the clock.
  EXPECT_EQ(TextAt(std::string(P::kGemCollect) + "/Time"), GameManager::ConvertIntToTime(86400, 20, false));
  Seconds(61);
  EXPECT_EQ(TextAt(std::string(P::kGemCollect) + "/Time"), GameManager::ConvertIntToTime(86400 - 61, 20, false));
  // The pit's own research: the prisoners.
  ASSERT_TRUE(Press(P::kSpellMenu));
  Frames(1);
  EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Title"), "矿区");
  EXPECT_EQ(Line(P::kNext), "Capture");
}

TEST_F(ResearchTabs, CannonBoughtAtTheEvilHomeFiresOnTheRoad) {
  // The cannon carries the Good army's damage: hire a Good member, then play the Evil army.
  StartAt(50, false);
  gm().SetGold(1e12, false);
  em().goodPlayers[1]->Unlock(false);
  Frames(1);
  save().SaveData("VillainMode", 1);
  // The army in play is changed through the save, so the value has to be flushed before the game
  // starts again and reads it.
  game->store().Flush();
  StartGame();
  Frames(2);
  level().StopMoving();
  em().DestroyEnemies();
  EnemyEntity* target = em().AddEnemy(3, 0, 0, false, EnemyID::None);
  // The target has to outlive the long waits, otherwise the cannon might have nothing to shoot at.
  target->indestructable = true;
  // Counts only cannonballs that are active in the scene, so inactive ones do not count as shots.
  auto cannonballs = [&] {
    int n = 0;
    for (Projectile* p : scene().FindComponents<Projectile>())
      if (p->gameObject().ActiveInHierarchy() && p->projectile && p->projectile->sprite == "projectile/cannonball") ++n;
    return n;
  };
  // Longer than the 50 s allowed for the first shot further down, so silence here means that there
  // is no cannon, not that it is still loading.
  Seconds(51);
  EXPECT_EQ(cannonballs(), 0) << "no cannon before its line";

  TravelTo(LocationID::EvilHome);
  ASSERT_TRUE(Press(P::kSpellMenu));
  // Two page turns lead to the third page, where the cannon is the second line.
  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Header/NextPage"));
  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Header/NextPage"));
  Frames(1);
  const std::string line = P::kHomeLine[1];
  ASSERT_EQ(TextAt(line + P::kName), "大炮");
  EXPECT_EQ(TextAt(line + P::kSide), "Evil");
  gm().SetGold(1e9, true);
  // The gems pay for the speed-up, so the test need not wait for the countdown.
  gm().SetGems(10);
  ASSERT_TRUE(Press(P::kHomeBuy[1]));
  Frames(1);
  ASSERT_TRUE(Press(line + "/SpeedUp"));
  ASSERT_TRUE(DialogShows(NotificationType::SpeedUpResearch));
  ASSERT_TRUE(Press(HeroPaths::kDialogYes));
  Frames(1);
  EXPECT_EQ(TextAt(line + P::kNext), "最高级");
  EXPECT_GT(gm().bonusManager->GetEvilBonus(BonusID::BonusCannonball), 0);
  EXPECT_EQ(gm().bonusManager->GetGoodBonus(BonusID::BonusCannonball), 0) << "the Evil army's cannon";

  TravelTo(LocationID::EvilMain);
  level().StopMoving();
  // The enemies are cleared and the target set up again after the trip to the castle, so that the
  // shot has a known enemy ahead.
  em().DestroyEnemies();
  target = em().AddEnemy(3, 0, 0, false, EnemyID::None);
  target->indestructable = true;
  // This is the damage of the Good army, although the Evil army is in play. It must be above 0, or
  // the check of 20 times its value would prove nothing.
  const double goodDps = em().GetTotalDPS(false);
  ASSERT_GT(goodDps, 0);
  ASSERT_TRUE(RunUntil([&] { return cannonballs() > 0; }, 50));
  for (Projectile* p : scene().FindComponents<Projectile>())
    if (p->projectile && p->projectile->sprite == "projectile/cannonball") {
      // The tolerance scales with the damage: at 50 per second the ball must carry 1000, give or
      // take 5e-8.
      EXPECT_NEAR(p->damage, 20 * goodDps, 1e-9 * goodDps);
    }
}

}  // namespace
}  // namespace hs::test
