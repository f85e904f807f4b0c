// The hero tab pressed and held like a player does it, through its widget paths.
#include <gtest/gtest.h>

#include <vector>

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "hud/hud_fixture.h"
#include "platform/ui/button.h"
#include "ui/hero_ui.h"
#include "ui/hud_pulse.h"

namespace hs::test {
namespace {

using P = HeroPaths;

class HeroTabTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    ASSERT_TRUE(Press(P::kHeroTab));
    ASSERT_EQ(hud().activeTab, hud().heroUI);
  }
  EntityManager& em() { return *gm().entityManager; }
  PlayerEntity& Hero(int i) { return *em().GetPlayerEntityByOrder(i); }
  HeroUI& tab() { return *static_cast<HeroUI*>(hud().heroUI); }
  // The hire's saved state, with the notice the game gives when it changes heroes.
  void Hire(int i) {
    save().SaveData(Hero(i).Key("Unlocked"), 1);
    gm().notices.MarkStale(Shown::Heroes);
  }
  // One frame: the screen reads what moved.
  void NextFrame() { Frames(1); }
  std::string Cost(int row) { return TextAt(std::string(P::kRow[row]) + P::kRowCost); }
  UiButton& Buy(int row) { return *At(P::kBuy[row])->GetComponent<UiButton>(); }
  Vec2 ScreenPoint(const std::string& path) {
    const Engine& e = game->engine();
    return PlaceWidget(*At(path), e.screenWidth, e.screenHeight)->ScreenCenter();
  }
};

TEST_F(HeroTabTest, RowsListTheHiredHeroesAndTheFirstOneNotHired) {
  ASSERT_TRUE(Hero(0).IsUnlocked());
  ASSERT_FALSE(Hero(1).IsUnlocked());
  EXPECT_TRUE(Visible(P::kRow[0]));
  EXPECT_TRUE(Visible(P::kRow[1]));
  EXPECT_FALSE(Visible(P::kRow[2]));
  EXPECT_EQ(TextAt(std::string(P::kRow[0]) + P::kRowName), Hero(0).GetEntityName());
  EXPECT_EQ(TextAt(std::string(P::kRow[1]) + P::kRowName), Hero(1).GetEntityName());
  EXPECT_EQ(TextAt(std::string(P::kRow[0]) + P::kRowLevel), "<size=25>lvl </size>" + std::to_string(Hero(0).GetLevel() + 1));
  EXPECT_EQ(TextAt(std::string(P::kRow[0]) + P::kRowDPS),
            "<size=25>伤害 </size>" + GameClass::ConvertNumberToNiceNumber(Hero(0).GetDamage()));
  EXPECT_EQ(TextAt(std::string(P::kRow[1]) + P::kRowDPS),
            "<size=25>秒伤 </size>" + GameClass::ConvertNumberToNiceNumber(Hero(1).GetDPS()));
  EXPECT_EQ(tab().GetMaxPageNumber(), 0);
  EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Title"), "英雄");

  // Three hired: a second page holds the fourth hero, and the pages stop at it.
  Hire(1), Hire(2);
  NextFrame();
  EXPECT_TRUE(Visible(P::kRow[2]));
  EXPECT_EQ(tab().GetMaxPageNumber(), 1);
  ASSERT_TRUE(Press(P::kNextPage));
  ASSERT_TRUE(Press(P::kNextPage));
  EXPECT_EQ(tab().pageNumber, 1);
  EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Page"), "2/2");
  EXPECT_EQ(TextAt(std::string(P::kRow[0]) + P::kRowName), Hero(3).GetEntityName());
  EXPECT_FALSE(Visible(P::kRow[1]));
  ASSERT_TRUE(Press(P::kPrevPage));
  EXPECT_EQ(tab().pageNumber, 0);

  // Hiring turns the page on only for the premium hero, and lists the next hero at once.
  PlayerEntity* premium = em().GetPurchasableCharacter();
  ASSERT_NE(premium, nullptr);
  Hero(3).UnlockPostChecks();
  EXPECT_EQ(tab().pageNumber, 0);
  ASSERT_TRUE(Press(P::kNextPage));
  EXPECT_TRUE(Visible(P::kRow[1])) << "the fifth hero follows the hired fourth";
  ASSERT_TRUE(Press(P::kPrevPage));
  premium->UnlockPostChecks();
  EXPECT_EQ(tab().pageNumber, 1);

  // The Evil army's tab is titled for villains and lists its own heroes.
  gm().SetGems(100);
  gm().ChangeArmyCheat();
  Seconds(2.5);
  ASSERT_TRUE(GameClass::InVillainMode());
  if (!ui().IsCoreUIActive()) dialog().ReturnToGame();  // the offline-gold news of the other army
  ASSERT_TRUE(Press(P::kHeroTab));
  EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Title"), "Villains");
  EXPECT_EQ(TextAt(std::string(P::kRow[0]) + P::kRowName), em().GetPrimaryPlayer()->GetEntityName());
  EXPECT_LT(At(std::string(P::kPortrait[0]) + "/Figure")->transform.localScale.x, 0) << "villains face left, as on the road";
}

// What the buy button shows and does for each state of the hero and the gold.
TEST_F(HeroTabTest, PricesAndPressesByGold) {
  struct Case {
    const char* what;
    bool hired;
    double goldOverPrice;  // gold = price + this
    bool red, pressable;
    bool rowPulses;  // a hero that can be hired calls for attention
    int levelsGained;
    NotificationType dialog;  // None: the HUD stays
  };
  const Case cases[] = {
      {"hired, exactly the price", true, 0, false, true, false, 1, NotificationType::None},
      {"hired, one short", true, -1, true, false, false, 0, NotificationType::None},
      {"not hired, short", false, -1, true, true, false, 0, NotificationType::NotEnoughCurrency},
      {"not hired, exactly the price", false, 0, false, true, true, 0, NotificationType::UnlockHero},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartGame();
    Frames(2);
    level().movement = false;
    ASSERT_TRUE(Press(P::kHeroTab));
    const int row = c.hired ? 0 : 1;
    PlayerEntity& hero = Hero(row);
    ASSERT_EQ(hero.IsUnlocked(), c.hired);
    const double price = hero.GetCost();
    gm().SetGold(price + c.goldOverPrice, false);  // the currency event refreshes the prices
    const std::string nice = GameClass::ConvertNumberToNiceNumber(price);
    EXPECT_EQ(Cost(row), c.red ? "<color=#FF3D3DFF>-" + nice + "</color>" : "-" + nice);
    EXPECT_EQ(Buy(row).interactable, c.pressable);
    EXPECT_EQ(At(P::kRow[row])->GetComponent<HudPulse>()->pulsing, c.rowPulses);
    const int level0 = hero.GetLevel();
    const double gold0 = gm().GetGold();
    Press(P::kBuy[row]);
    EXPECT_EQ(hero.GetLevel() - level0, c.levelsGained);
    if (c.dialog == NotificationType::None) {
      EXPECT_TRUE(ui().IsCoreUIActive());
    } else {
      EXPECT_TRUE(DialogShows(c.dialog));
    }
    if (c.dialog == NotificationType::NotEnoughCurrency) {
      EXPECT_EQ(dialog().storedCostType, static_cast<int32_t>(CostsType::Gold));
    }
    if (c.levelsGained) {
      EXPECT_EQ(gm().GetGold(), 0);
      EXPECT_EQ(TextAt(std::string(P::kRow[row]) + P::kRowLevel), "<size=25>lvl </size>" + std::to_string(level0 + 2));
    }
    if (c.dialog == NotificationType::UnlockHero) {
      EXPECT_EQ(dialog().storedPlayerEntity, &hero);
      EXPECT_EQ(gm().GetGold(), gold0) << "nothing is paid before the question is answered";
      ASSERT_TRUE(Press(P::kDialogYes));
      EXPECT_TRUE(hero.IsUnlocked());
      EXPECT_EQ(gm().GetGold(), 0);
      EXPECT_TRUE(ui().IsCoreUIActive());
      EXPECT_TRUE(Visible(P::kRow[2])) << "the next hero is listed once this one is hired";
    }
  }
}

TEST_F(HeroTabTest, HoldingBuysFasterAndFasterAndWaitsForGold) {
  PlayerEntity& hero = Hero(0);
  gm().SetGold(1e30, false);
  const double dt = 0.002;
  Engine& engine = game->engine();
  const Vec2 at = ScreenPoint(P::kBuy[0]);
  engine.pointer().Press(at);
  std::vector<double> buys;
  int last = hero.GetLevel();
  double t = 0;
  auto run = [&](double seconds) {
    for (const double end = t + seconds; t < end - 1e-9;) {
      game->Frame(dt);
      t += dt;
      if (hero.GetLevel() != last) {
        EXPECT_EQ(hero.GetLevel(), last + 1) << "one level per purchase";
        last = hero.GetLevel();
        buys.push_back(t);
      }
    }
  };
  run(3.0);
  ASSERT_TRUE(Buy(0).IsHeld());
  // 0.5 s, then each wait 10 % shorter: 0.45, 0.405, 0.3645 ...
  ASSERT_GE(buys.size(), 7u);
  double expected = 0.5, prev = 0;
  for (size_t i = 0; i < buys.size(); ++i) {
    EXPECT_NEAR(buys[i] - prev, expected, dt + 1e-6) << "purchase " << i + 1;
    prev = buys[i];
    expected *= 0.9;
  }
  EXPECT_LE(buys.size(), 8u);

  // Gold runs short: the hold keeps counting, and the level comes on the first frame the
  // gold suffices.
  gm().SetGold(0, false);
  const size_t before = buys.size();
  run(1.0);
  EXPECT_EQ(buys.size(), before);
  gm().SetGold(1e30, false);
  run(dt);
  EXPECT_EQ(buys.size(), before + 1);

  // A long hold settles at one purchase every 0.05 s.
  run(6.0);
  const auto& row = *tab().upgradeButton1;
  EXPECT_FLOAT_EQ(row.speed, UpgradeButton::kFastestHold);
  EXPECT_NEAR(buys.back() - buys[buys.size() - 2], 0.05, dt + 1e-6);

  // Letting go starts over; the release over the button is also a press of it.
  const int held = hero.GetLevel();
  engine.pointer().Release(at);
  game->Frame(dt);
  EXPECT_FALSE(row.buttonHeld);
  EXPECT_FLOAT_EQ(row.speed, UpgradeButton::kFirstHold);
  EXPECT_FLOAT_EQ(row.timeMouseDown, 0);
  EXPECT_EQ(hero.GetLevel(), held + 1);
  run(1.0);
  EXPECT_EQ(hero.GetLevel(), held + 1) << "no purchases once let go";
}

TEST_F(HeroTabTest, LettingGoWhileTheGoldIsShortEndsTheHold) {
  PlayerEntity& hero = Hero(0);
  gm().SetGold(1e30, false);
  Engine& engine = game->engine();
  const Vec2 at = ScreenPoint(P::kBuy[0]);
  engine.pointer().Press(at);
  game->RunFor(0.6);
  ASSERT_EQ(hero.GetLevel(), 1);
  gm().SetGold(0, false);
  ASSERT_FALSE(Buy(0).interactable);
  engine.pointer().Release(at);
  game->Frame();
  gm().SetGold(1e30, false);
  game->RunFor(2.0);
  EXPECT_EQ(hero.GetLevel(), 1) << "no purchases without the finger";
  EXPECT_FALSE(tab().upgradeButton1->buttonHeld);
}

TEST_F(HeroTabTest, APressThatIsNotHeldLongBuysOnceAndAHireIsNotHeld) {
  PlayerEntity& hero = Hero(1);
  gm().SetGold(1e30, false);
  Engine& engine = game->engine();
  const Vec2 at = ScreenPoint(P::kBuy[1]);
  engine.pointer().Press(at);
  game->RunFor(2.0);
  EXPECT_FALSE(hero.IsUnlocked()) << "holding a hero not yet hired buys nothing";
  engine.pointer().Release(at);
  game->Frame();
  EXPECT_TRUE(DialogShows(NotificationType::UnlockHero));
}

}  // namespace
}  // namespace hs::test
