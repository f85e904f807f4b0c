// Research lines: prices and currencies, countdowns and their gem price, linked lines,
// time away, and the bonus tables they feed.
#include <gtest/gtest.h>

#include "core/notices.h"
#include "progression/message_manager.h"
#include "research_fixture.h"

namespace hs::test {
namespace {

// Checks the research rules by calling the lines and managers directly, without the screen. Every
// test starts from a fresh Good game at 50 m that has been stopped, then sets the wallet, the
// saved levels or the line's own tables before it acts. Results are read back from the line, the
// wallet, the bonus tables and the notices. A purchase goes from the cost check to a countdown,
// and only the end of that countdown changes the level and the bonuses.
class ResearchRules : public ResearchFixture {
 protected:
  void SetUp() override {
    ResearchFixture::SetUp();
    StartAt(50);
    level().StopMoving();
  }
};

// The price rounds up to whole blocks of 180 s and is at least one gem: 180 s cost 1, 181 s cost
// 2, 361 s cost 3, and 0 s still cost 1.
TEST_F(ResearchRules, GemPriceIsOneForEachStartedThreeMinutes) {
  Research& r = Line(ResearchID::GoodHomeGreatHall);
  struct Case {
    int32_t left, gems;
  } cases[] = {{181, 2}, {180, 1}, {1, 1}, {361, 3}, {0, 1}};
  for (const Case& c : cases) {
    r.SetCurrentResearchTime(c.left);
    EXPECT_EQ(ResearchManager::CalculateGemCost(&r), c.gems) << c.left << " s left";
  }
}

TEST_F(ResearchRules, TheSecondResearcherHalvesCountdownsTowardZero) {
  Research& r = Line(ResearchID::GoodHomeCourtyard);
  Unlock(ResearchID::GoodHomeCourtyard);
  // The line is unlocked at level 0, so entry 0 is the time for the step to level 1. The odd
  // number shows the rounding: 301 / 2 gives 150.
  r.researchTime[0] = 301;
  EXPECT_EQ(r.GetResearchTotalTime(), 301);
  Unlock(ResearchID::GoodLabResearch);
  EXPECT_EQ(r.GetResearchTotalTime(), 150);
  r.researchTime[0] = 1;  // halved to nothing: bought at once rather than never
  gm().SetGold(1e12, false);
  r.Upgrade();
  EXPECT_EQ(r.GetLevel(), 1);
  EXPECT_FALSE(r.IsResearching());
}

TEST_F(ResearchRules, BuyingPaysInTheLinesCurrencyAndStartsItsCountdown) {
  Research& hall = Line(ResearchID::GoodHomeGreatHall);
  // One gold short of the price, the largest whole shortfall that must still be refused.
  gm().SetGold(hall.unlockCost - 1, false);
  int dialogs = 0;
  CostsType missing = CostsType::None;
  gm().notices.notification.Subscribe([&](const NotificationRequest& r) {
    ++dialogs;
    missing = r.cost;
  });
  hall.Unlock();
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(missing, CostsType::Gold);
  EXPECT_FALSE(hall.IsResearching());
  EXPECT_DOUBLE_EQ(gm().GetGold(), hall.unlockCost - 1) << "nothing is taken";

  gm().SetGold(hall.unlockCost, false);
  hall.Unlock();
  EXPECT_DOUBLE_EQ(gm().GetGold(), 0);
  // Paying only sets the countdown. The unlock and the bonus wait for its end, so code that needs
  // the effect has to ask IsUnlocked, not whether the price was paid.
  EXPECT_EQ(hall.GetCurrentResearchTime(), hall.unlockResearchTime);
  EXPECT_FALSE(hall.IsUnlocked()) << "unlocked only when the countdown ends";
  EXPECT_EQ(gm().bonusManager->GetGoodBonus(BonusID::BonusBossGold), 0);
}

TEST_F(ResearchRules, BossPointPriceIsComparedWholeAndTakenTruncated) {
  Research& r = Line(ResearchID::GoodHomeTreasury);
  r.unlockCost = 2.5;
  gm().SetEarnedGoodBossPoints(2);
  // ResearchCostChecks also pays: when it returns true the price is already gone, so a second call
  // would charge again. When it returns false the points are untouched.
  EXPECT_FALSE(r.ResearchCostChecks()) << "2.5 is more than 2";
  EXPECT_EQ(gm().GetEarnedGoodBossPoints(), 2);
  gm().SetEarnedGoodBossPoints(3);
  EXPECT_TRUE(r.ResearchCostChecks());
  // The comparison uses the full 2.5, but whole points are taken: 3 - 2 leaves 1.
  EXPECT_EQ(gm().GetEarnedGoodBossPoints(), 1) << "2.5 takes 2";
}

TEST_F(ResearchRules, LinkedLineWaitsAndTakesNothing) {
  gm().SetGold(1e12, false);
  Research& hall = Line(ResearchID::GoodHomeGreatHall);
  Research& kitchens = Line(ResearchID::GoodHomeKitchens);
  hall.Unlock();
  ASSERT_TRUE(hall.IsResearching());
  std::vector<NotificationType> asked;
  gm().notices.notification.Subscribe([&](const NotificationRequest& r) { asked.push_back(r.kind); });
  // Read after the hall has been paid for, so that any later difference could only come from the
  // kitchens.
  const double gold = gm().GetGold();
  kitchens.Unlock();
  EXPECT_EQ(asked, std::vector<NotificationType>{NotificationType::ResearchActive});
  EXPECT_DOUBLE_EQ(gm().GetGold(), gold);
  EXPECT_FALSE(kitchens.IsResearching());
}

TEST_F(ResearchRules, CountdownTicksOnceASecondThenCompletesWithItsMessageAndEvent) {
  gm().SetGold(1e12, false);
  Research& hall = Line(ResearchID::GoodHomeGreatHall);
  int raised = 0;
  rm().upgradeResearchOrSpell.Subscribe([&] { ++raised; });
  hall.Unlock();
  const int32_t t = hall.GetCurrentResearchTime();
  // Half a second short of the end, one tick is still to come: with t = 10, 9.5 s hold nine ticks
  // and leave 1. The next full second crosses the last tick.
  Seconds(t - 0.5);
  EXPECT_FALSE(hall.IsUnlocked());
  EXPECT_EQ(hall.GetCurrentResearchTime(), 1);
  Seconds(1);
  EXPECT_TRUE(hall.IsUnlocked());
  // The event is raised at completion, once for the unlock and once more for the level below, and
  // not at the purchase.
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(gm().messageManager->messages.back(), hall.researchName + " Complete");

  hall.Upgrade();
  Seconds(hall.GetCurrentResearchTime() + 0.5);
  EXPECT_EQ(hall.GetLevel(), 1);
  EXPECT_EQ(raised, 2);
  // The effect table is indexed by level, with entry 0 for a line that is unlocked but has no
  // level yet.
  EXPECT_DOUBLE_EQ(gm().bonusManager->GetGoodBonus(BonusID::BonusBossGold), hall.effectValue[1]);
  EXPECT_DOUBLE_EQ(gm().bonusManager->GetEvilBonus(BonusID::BonusBossGold), 0) << "a Good line";
}

TEST_F(ResearchRules, SpeedUpPaysGemsAndFinishes) {
  gm().SetGold(1e12, false);
  Research& hall = Line(ResearchID::GoodHomeGreatHall);
  hall.Unlock();
  // 400 s are two full blocks of 180 s and a started third, hence 3 gems. Two gems must leave both
  // the wallet and the countdown as they were.
  hall.SetCurrentResearchTime(400);
  gm().SetGems(2);
  EXPECT_FALSE(rm().SpeedResearch(&hall)) << "400 s cost 3 gems";
  EXPECT_TRUE(hall.IsResearching());
  EXPECT_EQ(gm().GetGems(), 2);
  gm().SetGems(3);
  EXPECT_TRUE(rm().SpeedResearch(&hall));
  EXPECT_EQ(gm().GetGems(), 0);
  EXPECT_TRUE(hall.IsUnlocked());
  EXPECT_FALSE(rm().SpeedResearch(&hall)) << "nothing left to speed up";
}

TEST_F(ResearchRules, CountdownThatRanOutWhileClosedCompletesAtStartUp) {
  gm().SetGold(1e12, false);
  Line(ResearchID::GoodHomeGreatHall).Unlock();
  // Kept as a plain number, because reopening destroys the game and every Research reference into
  // it. The line is looked up again afterwards.
  const int32_t hall = Line(ResearchID::GoodHomeGreatHall).GetCurrentResearchTime();
  // The first frames are held back so that the subscription below is in place before the overdue
  // countdown completes. Otherwise the event would be missed.
  ReopenAfter(hall + 50, false);
  int raised = 0;
  rm().upgradeResearchOrSpell.Subscribe([&] { ++raised; });
  Frames(1);
  EXPECT_EQ(raised, 1) << "completed by the first frame";
  Research& h = Line(ResearchID::GoodHomeGreatHall);
  EXPECT_TRUE(h.IsUnlocked());
  EXPECT_LT(h.GetCurrentResearchTime(), 0) << "left negative: idle until the next start";
  EXPECT_FALSE(h.IsResearching());
  const auto& messages = gm().messageManager->messages;
  EXPECT_NE(std::find(messages.begin(), messages.end(), h.researchName + " Complete"), messages.end());
  // The next level-up sets the countdown afresh.
  h.Upgrade();
  EXPECT_EQ(h.GetCurrentResearchTime(), h.researchTime[0]);
}

TEST_F(ResearchRules, LevelTextsAndNextTexts) {
  Research& lab = Line(ResearchID::GoodLabResearch);
  EXPECT_EQ(lab.GetNext(), "解锁");
  Unlock(ResearchID::GoodLabResearch);
  // This line has a single level, so the unlock already is its maximum: there is no next step and
  // the cost reads 0.
  EXPECT_EQ(lab.GetNext(), "最高级");
  EXPECT_EQ(lab.GetCost(), 0);
  Research& archers = Line(ResearchID::GoodArmyArchers);
  EXPECT_EQ(archers.GetNext(), "雇佣");
  EXPECT_EQ(Line(ResearchID::EvilPitsMineGold).GetNext(), "Capture");
  Unlock(ResearchID::EvilCursesPoison, 2);
  // At level 2 the text announces the effect of level 3, which is entry 3 of the table.
  EXPECT_EQ(Line(ResearchID::EvilCursesPoison).GetNext(), "下一个: " + FormatNumberN(Line(ResearchID::EvilCursesPoison).effectValue[3], 1) + "%");
  Research& hall = Line(ResearchID::GoodHomeGreatHall);
  Unlock(ResearchID::GoodHomeGreatHall);
  EXPECT_EQ(hall.GetNext(), "下一个: +40%");
  EXPECT_EQ(hall.GetDesc(), "击败BOSS获得的金币+0%");
}

// What each line says it does, with an effect of 12 at its level.
TEST_F(ResearchRules, DescriptionsNameTheirEffect) {
  const std::pair<ResearchID, const char*> cases[] = {
      {ResearchID::GoodSpellFireBall, "发射一个巨大的火球对单个敌人造成 12% 总伤害."},
      {ResearchID::GoodSpellThunder, "召唤风暴并施放 12 雷电。 雷电造成 200% 的总伤害。"},
      {ResearchID::EvilSpellSoulBlast, "为你的军队中的每个成员发射一个灵魂。 每个灵魂占 12% 总伤害"},
      {ResearchID::EvilSpellAutoTap, "麦克斯利用他内心的怒火，每秒进行 12 次自动攻击，持续 10<size=25>s</size>."},
      {ResearchID::GoodHomeTreasury, "所有金币的获得+12%，耶!"},
      {ResearchID::GoodHomeThroneRoom, "一场战斗的胜利奖励成为 12% 心。"},
      {ResearchID::EvilHomeSecretChamber, "一场战斗的胜利奖励变为 12% 骷髅头。"},
      {ResearchID::EvilHomeDungeons, "+12% 的几率造成致命一击"},
      {ResearchID::GoodArmyArchers, "他每 12 秒发射一次箭。 一支箭会造成 25% 的总伤害。"},
      {ResearchID::GoodArmyPotioneers, "她每 12 秒投掷一次药水。 药水造成 150% 的总伤害"},
      {ResearchID::GoodArmyCatapulteers, "他每 12 秒投射一次石头。 一块石头会造成 1,000% 的总伤害。"},
      {ResearchID::EvilCursesPoison, "12% 的几率在点击的时候触发中毒，中毒每秒造成 200% 的总伤害。"},
      {ResearchID::EvilCursesSheep, "12% 的几率在点击的时候“变羊”, 降低敌人生命值 25% 。"},
      {ResearchID::EvilCursesFreeze, "12% 的几率在点击的时候冰冻敌人。冰冻的敌人受到双倍伤害"},
      {ResearchID::EvilPitsMineSpeed, "事实证明，人类的矿井需要更好地被锁起来。 将两次采矿时间减少 50%。"},
      {ResearchID::GoodLabResearch, "聘请另一位研究人员。 所有研究和雇用时间减半。"},
  };
  for (const auto& [id, text] : cases) {
    Research& line = Line(id);
    // Every level gets the same effect, so the text does not depend on the level the line stands
    // at. The table keeps its length, one entry per level. Texts without a 12, such as the lab's,
    // are fixed and must ignore the effect.
    line.effectValue.assign(line.effectValue.size(), 12);
    EXPECT_EQ(line.GetDesc(), text) << ResearchName(id);
  }
  // The long lines reach effects far past a million: written as gold is, not as "1.4e+16".
  Research& courtyard = Line(ResearchID::GoodHomeCourtyard);
  courtyard.effectValue.assign(courtyard.effectValue.size(), 1.4e16);
  EXPECT_EQ(courtyard.GetDesc(), "总伤害+" + GameClass::ConvertNumberToNiceNumber(1.4e16) + "%");
  EXPECT_EQ(courtyard.GetDesc().find('e'), std::string::npos) << courtyard.GetDesc();
}

// The cannon's switch and the damage bonuses of the soldiers' shots and of the spells each have a
// line that feeds them, in the table of the army whose rule reads them.
TEST_F(ResearchRules, SoldiersCannonAndSpellBonusesEachHaveALine) {
  struct Case {
    BonusID bonus;
    bool evil;
  };
  const Case cases[] = {{BonusID::BonusCannonball, true},       {BonusID::BonusSoulSplit, true},
                        {BonusID::BonusFireArrows, false},      {BonusID::BonusPotioneerDamage, false},
                        {BonusID::BonusCatapulteerDamage, false}, {BonusID::BonusFireball, false},
                        {BonusID::BonusThunderbolt, false}};
  BonusManager& bonuses = *gm().bonusManager;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NameIn<BonusID>(BonusIDNames(), c.bonus)));
    Research* line = nullptr;
    for (Research* r : rm().allResearch)
      if (r->bonusID == c.bonus) line = r;
    ASSERT_NE(line, nullptr) << "no line feeds it";
    EXPECT_EQ(c.evil ? bonuses.GetEvilBonus(c.bonus) : bonuses.GetGoodBonus(c.bonus), 0) << "locked: nothing";
    // Unlock writes the save directly and then recalculates the bonuses; without that second step
    // the tables would still hold 0.
    Unlock(line->researchID);
    // Level 0 must already give something here, unlike the great hall, whose effect at level 0 is
    // +0%.
    EXPECT_GT(c.evil ? bonuses.GetEvilBonus(c.bonus) : bonuses.GetGoodBonus(c.bonus), 0) << "on from the unlock";
    EXPECT_EQ(c.evil ? bonuses.GetGoodBonus(c.bonus) : bonuses.GetEvilBonus(c.bonus), 0) << "only its own army";
    EXPECT_FALSE(line->GetDesc().empty());
  }
}

}  // namespace
}  // namespace hs::test
