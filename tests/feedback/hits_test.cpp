// What a hit shows over the road: the damage number, the critical popup, the curses'
// words, the health bar, the poison badge and the ice block.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "core/game_class.h"
#include "feedback_fixture.h"
#include "platform/render/sprite.h"
#include "ui/feedback/hit_feedback.h"

namespace hs::test {
namespace {

using HitFeedbackTest = FeedbackFixture;

constexpr Color kRed{1, 0, 0, 1};

// The expected number is the health the tap really took, read before and after it, so the test
// holds whatever the damage formula gives. The lowered critical chance keeps the tap ordinary: one
// text, in the small size, with no popup beside it.
TEST_F(HitFeedbackTest, ATapShowsItsDamageInRedOverTheEnemyUntilItHasFaded) {
  StartOnRoad(0);
  EnemyEntity& e = LoneEnemy();
  CriticalChance(-100);
  const double before = e.GetTempHealth();
  TapRoad();
  const double d = before - e.GetTempHealth();
  ASSERT_GT(d, 0);
  auto shown = FloatingTexts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "-" + GameClass::ConvertNumberToNiceNumber(d));
  EXPECT_EQ(shown[0].color.r, kRed.r);
  EXPECT_EQ(shown[0].color.g, 0);
  EXPECT_GE(shown[0].size, 35);
  EXPECT_LT(shown[0].size, 40);
  // Over the enemy's head, not at its feet.
  const Vec2 feet = CanvasPointOf(e.gameObject().Position());
  EXPECT_NEAR(shown[0].at.x, feet.x, 40);
  EXPECT_GT(shown[0].at.y, feet.y + 80);

  // The two waits lie on either side of the text's 1.7 s: at 1.0 s it is still there but faint, at
  // 1.0 + 0.8 = 1.8 s it has been removed.
  Seconds(1.0);
  shown = FloatingTexts();
  ASSERT_EQ(shown.size(), 1u) << "still fading after a second";
  EXPECT_LT(shown[0].color.a, 0.6f);
  Seconds(0.8);
  EXPECT_TRUE(FloatingTexts().empty()) << "gone after its 1.7 s";
}

TEST_F(HitFeedbackTest, ACriticalHitPopsUpOverTheHeroAndShowsALargeNumber) {
  StartOnRoad(0);
  LoneEnemy();
  CriticalChance(100000);
  TapRoad();
  auto shown = FloatingTexts();
  ASSERT_EQ(shown.size(), 2u);
  // The order of the two texts is not relied on: the popup is found by its word and the other is
  // taken as the number. If neither has the word, the second counts as the popup and the text
  // check below fails.
  const Shown* popup = shown[0].text == HitFeedback::kCriticalWord ? &shown[0] : &shown[1];
  const Shown* number = popup == &shown[0] ? &shown[1] : &shown[0];
  EXPECT_EQ(popup->text, HitFeedback::kCriticalWord);
  EXPECT_GE(number->size, 60);
  EXPECT_LT(number->size, 75);
  const Vec2 hero = CanvasPointOf(em().GetPrimaryPlayer()->gameObject().Position());
  EXPECT_NEAR(popup->at.x, hero.x, 40);
  EXPECT_GT(popup->at.y, hero.y);
  // It pulses out past full size, then is removed after 1.5 s.
  Seconds(0.1);
  EXPECT_GT(popup->object->transform.localScale.x, 1.05f);
  Seconds(1.5);
  // By now 0.1 + 1.5 = 1.6 s have passed. Only the popup has to be gone, since a damage number
  // lasts 1.7 s and may still be fading.
  for (const Shown& s : FloatingTexts()) EXPECT_NE(s.text, HitFeedback::kCriticalWord);
}

TEST_F(HitFeedbackTest, CursesShowTheirWordsOnceInTheirColours) {
  struct Case {
    const char* word;
    Color color;
    void (*curse)(EnemyEntity&);
  };
  const Case cases[] = {
      {"Sheepified", {1, 0, 1, 1}, [](EnemyEntity& e) { e.BecomeSheep(); }},
      {"Poisoned", {0, 1, 1, 1}, [](EnemyEntity& e) { e.PoisonEnemy(6, 1); }},
  };
  StartOnRoad(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EnemyEntity& e = LoneEnemy();
    Seconds(2);  // earlier texts have faded
    c.curse(e);
    Frames(1);
    auto shown = FloatingTexts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, c.word);
    EXPECT_EQ(shown[0].color.r, c.color.r);
    EXPECT_EQ(shown[0].color.g, c.color.g);
    EXPECT_EQ(shown[0].color.b, c.color.b);
    // The same curse again changes nothing and says nothing.
    c.curse(e);
    Frames(1);
    size_t words = 0;
    // The comparison adds 0 or 1. The first word is only two frames old and still on show, so a
    // repeated announcement would make the count 2.
    for (const Shown& s : FloatingTexts()) words += s.text == c.word;
    EXPECT_EQ(words, 1u);
  }
}

TEST_F(HitFeedbackTest, TheHealthBarFollowsTheEnemyAndGoesWithIt) {
  StartOnRoad(0);
  CriticalChance(-100);
  const double d = em().GetPrimaryPlayer()->GetDamage();
  // Health is set in units of one tap's damage: with criticals kept away, the first tap leaves two
  // thirds and the third one kills.
  EnemyEntity& e = LoneEnemy(3 * d);
  Frames(1);
  ASSERT_TRUE(Visible("Feedback/HealthBar"));
  Widget* fill = At("Feedback/HealthBar/Fill")->GetComponent<Widget>();
  EXPECT_FLOAT_EQ(fill->sizeDelta.x, 90);
  TapRoad();
  // The fraction is rounded before it is scaled: 2/3 becomes 0.67, and 0.67 x 90 = 60.3, where the
  // exact fraction would give 60.
  EXPECT_NEAR(fill->sizeDelta.x, 90 * 0.67f, 1e-3) << "two thirds left, to two decimals";
  // Over the enemy's head.
  const Vec2 bar = At("Feedback/HealthBar")->GetComponent<Widget>()->anchoredPosition;
  const Vec2 feet = CanvasPointOf(e.gameObject().Position());
  EXPECT_NEAR(bar.x, feet.x, 30);
  EXPECT_GT(bar.y, feet.y + 60);
  TapRoad();
  TapRoad();
  ASSERT_TRUE(e.IsDead());
  // The next group walks in with bars of its own; none stands over the body.
  for (GameObject* o : At("Feedback")->children()) {
    if (o->name == "HealthBar" && o->ActiveInHierarchy()) {
      // Hidden bars are passed over; a visible one must stand more than 60 canvas units to the
      // side of the body.
      EXPECT_GT(std::abs(o->GetComponent<Widget>()->anchoredPosition.x - CanvasPointOf(e.gameObject().Position()).x), 60)
          << "a bar over the dead enemy";
    }
  }
}

// The bars are for the eye: undrawn frames put them away, and the first drawn frame shows
// each enemy's bar over its head with its health.
TEST_F(HitFeedbackTest, HealthBarsFollowTheEnemiesOnDrawnFramesOnly) {
  StartOnRoad(0);
  CriticalChance(-100);
  const double d = em().GetPrimaryPlayer()->GetDamage();
  EnemyEntity& e = LoneEnemy(4 * d);
  Frames(1);
  ASSERT_TRUE(Visible("Feedback/HealthBar"));
  game->engine().SetDrawsFrames(false);
  // The hit lands while nothing is drawn, so the first drawn frame has to show health that changed
  // unseen: 4d - d leaves three quarters, and 0.75 x 90 = 67.5.
  TapRoad();
  Frames(2);
  EXPECT_FALSE(Visible("Feedback/HealthBar")) << "no frame was drawn to show it";
  game->engine().SetDrawsFrames(true);
  Frames(1);
  ASSERT_TRUE(Visible("Feedback/HealthBar"));
  EXPECT_NEAR(At("Feedback/HealthBar/Fill")->GetComponent<Widget>()->sizeDelta.x, 90 * 0.75f, 1e-3);
  const Vec2 bar = At("Feedback/HealthBar")->GetComponent<Widget>()->anchoredPosition;
  const Vec2 feet = CanvasPointOf(e.gameObject().Position());
  EXPECT_NEAR(bar.x, feet.x, 30);
  EXPECT_GT(bar.y, feet.y + 60);
}

TEST_F(HitFeedbackTest, BossesAndWalkersHaveNoHealthBarOverTheirHeads) {
  StartOnRoad(96);
  // With the lone enemy dead, the next active enemy at this point of the road is the boss, which
  // the assertion confirms before the bar is looked for.
  LoneEnemy().SetDead();
  ASSERT_TRUE(em().GetFirstActiveEnemy() && em().GetFirstActiveEnemy()->IsBoss());
  Frames(2);
  EXPECT_FALSE(Visible("Feedback/HealthBar"));
}

TEST_F(HitFeedbackTest, ThePoisonBadgeShowsWhileTicksAreLeftAndPulsesOnEachTick) {
  StartOnRoad(0);
  EnemyEntity& e = LoneEnemy();
  Frames(1);
  EXPECT_FALSE(Visible("Feedback/HealthBar/Poison"));
  e.PoisonEnemy(6, 10);
  Frames(1);
  ASSERT_TRUE(Visible("Feedback/HealthBar/Poison"));
  GameObject* badge = At("Feedback/HealthBar/Poison");
  // Just after the first tick (one second on) it has grown.
  RunUntil([&] { return e.poisonCount < 6; }, 1.2);
  // The count starts at 6, so the wait above ends on the first tick; a few frames more let the
  // pulse grow past 5 %.
  Frames(3);
  EXPECT_GT(badge->transform.localScale.x, 1.05f);
  // Long enough for the five ticks left, at one a second.
  Seconds(6);
  EXPECT_EQ(e.poisonCount, 0);
  EXPECT_FALSE(Visible("Feedback/HealthBar/Poison"));
}

TEST_F(HitFeedbackTest, AFrozenEnemyStandsInAnIceBlockUntilItThaws) {
  StartOnRoad(0);
  EnemyEntity& e = LoneEnemy();
  GameObject* ice = e.gameObject().FindChild("Ice");
  ASSERT_NE(ice, nullptr);
  EXPECT_FALSE(ice->ActiveInHierarchy());
  // The argument does not mean "thaw": after this call with false the ice block is expected to be
  // drawn, and the enemy to be free again 5.2 s later.
  e.SetFrozen(false);
  Frames(1);
  auto* block = ice->GetComponent<SpriteRenderer>();
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(block->IsDrawn());
  Seconds(5.2);
  EXPECT_FALSE(e.IsFrozen());
  EXPECT_FALSE(ice->ActiveInHierarchy());
}

}  // namespace
}  // namespace hs::test
