// The hero detail panel, opened from a row's portrait and pressed through its paths.
#include <gtest/gtest.h>

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "combat/skeleton.h"
#include "hud/hud_fixture.h"
#include "platform/ui/button.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "ui/ui_character_icon.h"
#include "ui/hero_ui.h"
#include "ui/player_ui.h"

namespace hs::test {
namespace {

using P = HeroPaths;
// Drives the hero detail panel through its widget paths: opening and closing it, buying ranks,
// reading the rank history and choosing looks. Each test starts with the first hero's panel open,
// because SetUp goes through the hero tab and the first portrait. Most expected texts are read
// from the hero entity, so the checks compare the screen with the game's own data. Whenever a
// press opens the panel, Open() must follow before the next press in it. State written straight to
// the save or to the looks needs a stale notice and a frame before the panel shows it.
constexpr const char* kWin = "Canvas/PlayerUI/Window/";

class PlayerPanelTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    ASSERT_TRUE(Press(P::kHeroTab));
    ASSERT_TRUE(Press(P::kPortrait[0]));
    ASSERT_EQ(ui().activeUI, ui().playerUI);
    Open();
  }
  // The panel pops in from half its size; a finger lifted while it still grows has moved
  // off the button it went down on.
  void Open() {
    ASSERT_EQ(ui().activeUI, ui().playerUI);
    // Works only straight after the press that opened the panel: the scale starts at 0.5 and must
    // still be below 0.9. Called once the growth has ended, this check fails.
    EXPECT_LT(At(P::kPlayerUI)->FindChild("Window")->transform.localScale.x, 0.9f);
    Seconds(0.6);
  }
  EntityManager& em() { return *gm().entityManager; }
  PlayerUI& panel() { return *static_cast<PlayerUI*>(ui().playerUI); }
  // Asks the panel each time, so it stays right after the line-up is rebuilt, while a reference
  // kept from before does not.
  PlayerEntity& Shown() { return *panel().Hero(); }
  std::string Win(const std::string& rest) { return TextAt(std::string(kWin) + rest); }
  UiButton& ButtonAt(const std::string& path) { return *At(path)->GetComponent<UiButton>(); }
  float WidthAt(const std::string& rest) { return At(std::string(kWin) + rest)->GetComponent<Widget>()->sizeDelta.x; }
};

TEST_F(PlayerPanelTest, ShowsTheHeroOfThePortraitAndClosesToTheGame) {
  PlayerEntity* main = em().GetPrimaryPlayer();
  EXPECT_EQ(&Shown(), main);
  EXPECT_EQ(Win("Header/Name"), main->GetEntityName());
  EXPECT_EQ(Win("Class"), main->playerClass);
  EXPECT_EQ(Win("Desc"), main->GetPlayerDesc());
  EXPECT_EQ(Win("Side"), "只影响正义");
  // The portrait must carry the very picture that the hero's rig on the road has for its head.
  EXPECT_EQ(panel().characterIcon->Shown(RigPart::Head), main->GetSkeleton()->head()->sprite);
  ASSERT_TRUE(Press(P::kClose));
  EXPECT_TRUE(ui().IsCoreUIActive());

  // The second row's portrait shows that hero, even before it is hired.
  ASSERT_TRUE(Press(P::kPortrait[1]));
  Open();
  EXPECT_EQ(&Shown(), em().GetPlayerEntityByOrder(1));
}

TEST_F(PlayerPanelTest, RankPurchaseAndTheLastRank) {
  PlayerEntity& hero = Shown();
  const int32_t n = static_cast<int32_t>(hero.ranks.size());
  // The test reads rank entries 1 and 2. Entry 0 stands for no rank, so the first rank to buy is
  // entry 1.
  ASSERT_GE(n, 3);
  ASSERT_EQ(hero.GetRankNumber(), 0);
  EXPECT_FALSE(At(std::string(kWin) + "Ranks/Current/Icon")->activeSelf()) << "no badge before the first rank";
  EXPECT_EQ(Win("Ranks/Level"), "Lvl " + std::to_string(hero.ranksLevel[1]));
  EXPECT_EQ(Win("Ranks/Cost"), GameClass::ConvertNumberToNiceNumber(hero.ranksGoldCost[1]));
  EXPECT_EQ(Win("Ranks/Desc"), hero.ranksDescription[1]);

  // Too low a level, then too little gold: each explains itself and nothing is taken.
  struct Refusal {
    int32_t level;
    double gold;
    NotificationType kind;
  };
  const double price = hero.ranksGoldCost[1];
  // Levels are stored one below the number shown. If rank 1 asks for level 10, a stored 8 is shown
  // as 9 and refused for its level, while a stored 9 is enough and only the gold, one short,
  // stands in the way.
  for (const Refusal& r : {Refusal{hero.ranksLevel[1] - 2, price, NotificationType::RankLevel},
                           Refusal{hero.ranksLevel[1] - 1, price - 1, NotificationType::NotEnoughCurrency}}) {
    hero.SetLevel(r.level);
    gm().SetGold(r.gold, false);
    ASSERT_TRUE(Press(P::kNextRank));
    EXPECT_TRUE(DialogShows(r.kind));
    EXPECT_EQ(hero.GetRankNumber(), 0);
    EXPECT_EQ(gm().GetGold(), r.gold);
    ASSERT_TRUE(Press(P::kDialogYes));
    EXPECT_EQ(ui().activeUI, ui().playerUI) << "the dialog returns to the hero panel";
  }
  // The hero still has the sufficient level set by the second refusal, so the exact price is all
  // that was missing and the purchase leaves 0.
  gm().SetGold(price, false);
  ASSERT_TRUE(Press(P::kNextRank));
  EXPECT_EQ(hero.GetRankNumber(), 1);
  EXPECT_EQ(gm().GetGold(), 0);
  EXPECT_TRUE(At(std::string(kWin) + "Ranks/Current/Icon")->activeSelf());
  EXPECT_EQ(At(std::string(kWin) + "Ranks/Current/Icon")->GetComponent<UiImage>()->sprite, ui().GetRankSprite(1));
  EXPECT_EQ(At(std::string(kWin) + "Ranks/Next/Icon")->GetComponent<UiImage>()->sprite, ui().GetRankSprite(2));
  EXPECT_EQ(Win("Ranks/Level"), "Lvl " + std::to_string(hero.ranksLevel[2]));
  EXPECT_EQ(Win("Ranks/Desc"), hero.ranksDescription[2]);

  // The last valid rank is n - 1, since the list also counts the entry for no rank.
  hero.SetRankNumber(n - 1);
  Frames(1);
  EXPECT_EQ(Win("Ranks/Level"), "最大值");
  EXPECT_EQ(Win("Ranks/Cost"), "N/A");
  EXPECT_EQ(Win("Ranks/Desc"), "英雄达到最高排行等级");
  EXPECT_FALSE(At(std::string(kWin) + "Ranks/Next/Icon")->activeSelf());
  EXPECT_FALSE(ButtonAt(P::kNextRank).interactable);
  // Plenty of gold leaves the reached maximum as the only reason for the purchase to fail.
  gm().SetGold(1e30, false);
  // The result of the press is not checked, as the button is disabled; what matters is that the
  // rank stays.
  Press(P::kNextRank);
  EXPECT_EQ(hero.GetRankNumber(), n - 1);
}

TEST_F(PlayerPanelTest, RankHistoryListsEveryRankAndReturnsToTheHero) {
  PlayerEntity& hero = Shown();
  hero.SetRankNumber(2);
  ASSERT_TRUE(Press(P::kRankHistory));
  ASSERT_TRUE(DialogShows(NotificationType::RankHistory));
  EXPECT_TRUE(Visible("Canvas/ConfirmUI/Window/Rank"));
  EXPECT_FALSE(Visible("Canvas/ConfirmUI/Window/Core"));
  EXPECT_FALSE(Visible(P::kDialogNo));
  const std::string lines = TextAt("Canvas/ConfirmUI/Window/Rank/Desc");
  EXPECT_EQ(lines, hero.GetAllRankDescription());
  // Ranks already reached are wrapped in green. Rank 2 is the current one and must be wrapped,
  // while rank 3 must not be. The hero therefore needs at least four rank entries.
  EXPECT_NE(lines.find("<color=#3BFF85FF>" + hero.ranksDescription[2] + "</color>"), std::string::npos);
  EXPECT_EQ(lines.find("<color=#3BFF85FF>" + hero.ranksDescription[3]), std::string::npos);
  ASSERT_TRUE(Press(P::kDialogYes));
  // Leaving the dialog makes the panel pop in again, so the wait is needed before Close is
  // pressed.
  Open();
  EXPECT_EQ(&Shown(), &hero);
  ASSERT_TRUE(Press(P::kClose));
  EXPECT_TRUE(ui().IsCoreUIActive());
}

TEST_F(PlayerPanelTest, LookChooserSizesAndWearsLooks) {
  PlayerEntity* hero = &Shown();
  // Entry 0 is the default look. The widget paths count from 1, so P::Look(2) belongs to
  // altSkins[1], whose save key also carries the number 1.
  ASSERT_EQ(hero->altSkins.size(), 2u) << "the main hero has one look besides the default";
  EXPECT_FLOAT_EQ(WidthAt("LookPanel/Inner"), 350);
  EXPECT_FLOAT_EQ(WidthAt("LookPanel/Outer"), 380);
  EXPECT_FLOAT_EQ(At(P::kLooks)->GetComponent<Widget>()->anchoredPosition.x, 0);
  EXPECT_EQ(TextAt(P::Look(1) + "/Bonus"), "无");
  EXPECT_EQ(TextAt(P::Look(2) + "/Bonus"), hero->altSkins[1].GetAltBonusDesc());
  EXPECT_FALSE(Visible(P::Look(3)));
  EXPECT_FALSE(ButtonAt(P::Look(1)).interactable) << "the look worn now";
  EXPECT_FALSE(ButtonAt(P::Look(2)).interactable) << "not owned";
  EXPECT_TRUE(Visible(P::Look(2) + "/Lock"));
  EXPECT_FALSE(Visible(P::Look(1) + "/Lock"));

  // Owned: it can be worn, which rebuilds the line-up around the same hero.
  save().SaveData(hero->Key("AltSkin1Unlocked"), 1);  // a look won, as a reward gives it
  // Before :: the compiler ignores functions in name lookup, so this is the notice type and not
  // the fixture's Shown() method.
  gm().notices.MarkStale(Shown::Heroes);
  Frames(1);
  EXPECT_FALSE(Visible(P::Look(2) + "/Lock"));
  ASSERT_TRUE(ButtonAt(P::Look(2)).interactable);
  // The id and the name are copied before the press, because the rebuild destroys the entity they
  // are read from.
  const EntityID id = hero->entityID;
  const std::string lookName = hero->altSkins[1].altSkinName;
  ASSERT_TRUE(Press(P::Look(2)));  // the line-up is rebuilt: `hero` is gone after this frame
  hero = nullptr;
  EXPECT_EQ(Shown().GetCurrentSkinNumber(), 1);
  EXPECT_EQ(&Shown(), em().FindActivePlayerEntityByID(id));
  // A look without a name of its own leaves the hero's name in the header.
  EXPECT_EQ(Win("Header/Name"), lookName.empty() ? Shown().GetEntityName() : lookName);
  EXPECT_TRUE(ButtonAt(P::Look(1)).interactable);
  EXPECT_FALSE(ButtonAt(P::Look(2)).interactable);
  Frames(2);  // the old line-up goes at the end of the frame; the panel keeps its hero
  EXPECT_EQ(Shown().entityID, id);
}

TEST_F(PlayerPanelTest, LookPanelWidthsByNumberOfLooks) {
  struct Case {
    size_t looks;
    float inner, outer, holderX;
  };
  // Each further look widens both frames by 120, and the outer one stays 30 wider than the inner:
  // 350 and 380, then 470 and 500, then 590 and 620. The holder shifts to -70 from three looks on.
  for (const Case c : {Case{2, 350, 380, 0}, Case{3, 470, 500, -70}, Case{4, 590, 620, -70}}) {
    SCOPED_TRACE(c.looks);
    PlayerEntity& hero = Shown();
    // Extra looks are copies of the last one. The cases go upwards, so the list only grows and the
    // first case leaves it as it is.
    hero.altSkins.resize(c.looks, hero.altSkins.back());
    gm().notices.MarkStale(Shown::Heroes);  // the hero's looks changed
    Frames(1);
    ASSERT_TRUE(Visible("Canvas/PlayerUI/Window/LookPanel"));
    EXPECT_FLOAT_EQ(WidthAt("LookPanel/Inner"), c.inner);
    EXPECT_FLOAT_EQ(WidthAt("LookPanel/Outer"), c.outer);
    EXPECT_FLOAT_EQ(At(P::kLooks)->GetComponent<Widget>()->anchoredPosition.x, c.holderX);
  }
  // A hero without looks has no chooser.
  ASSERT_TRUE(Press(P::kClose));
  ASSERT_TRUE(Press(P::kPortrait[1]));
  Open();
  ASSERT_TRUE(Shown().altSkins.empty());
  EXPECT_FALSE(Visible("Canvas/PlayerUI/Window/LookPanel"));
  EXPECT_FALSE(Visible(P::Look(1)));
}

}  // namespace
}  // namespace hs::test
