// The perk offer: a tower on the road opens it, its buttons take a perk or pay for a new
// draw, and the army walks on once a perk is taken.
#include "panels_fixture.h"
#include "progression/perk.h"
#include "ui/perk_ui.h"

namespace hs::test {
namespace {

using namespace panel_paths;

class PerkOffer : public PanelsFixture {
 protected:
  PerkManager& perks() { return *gm().perkManager; }
  // Walks the army from 48 metres until the tower at 50 has stopped it.
  void ReachTower(bool evil) {
    StartAt(48, evil);
    em().DestroyEnemies();
    EnemyEntity* e = em().AddEnemy(5, 0, 0, false, EnemyID::None);
    e->indestructable = false;
    e->SetDead();  // the group is empty: the tower is due
    ASSERT_TRUE(em().GetFirstActiveEnemy() && em().GetFirstActiveEnemy()->IsTower());
    ASSERT_TRUE(RunUntil([&] { return ui().activeUI == ui().perkUI; }, 30)) << "the tower never opened the offer";
  }
  std::string Child(const char* path, const char* child) { return std::string(path) + "/" + child; }
};

TEST_F(PerkOffer, TheTowersOfferShowsTwoPerksAndTheFirstIsTakenByItsButton) {
  for (const bool evil : {false, true}) {
    SCOPED_TRACE(evil ? "Evil" : "Good");
    ReachTower(evil);
    EnemyEntity* tower = em().GetFirstActiveEnemy();
    ASSERT_FALSE(level().isMoving);
    ASSERT_NE(dynamic_cast<PerkUI*>(ui().perkUI), nullptr) << "the scene's stand-in is replaced";
    EXPECT_EQ(At("Canvas/PerkUIPlaceholder"), nullptr) << "and gone";
    ASSERT_TRUE(Visible(kPerk1) && Visible(kPerk2) && Visible(kPerkRefresh));
    EXPECT_FALSE(hud().gameObject().activeSelf()) << "the offer is the one panel shown";

    Perk* first = perks().GetPerk(1);
    Perk* second = perks().GetPerk(2);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(TextAt(Child(kPerk1, "Name")), first->perkName);
    EXPECT_EQ(TextAt(Child(kPerk1, "Desc")), first->perkDesc);
    EXPECT_EQ(TextAt(Child(kPerk2, "Name")), second->perkName);
    EXPECT_EQ(TextAt(Child(kPerk2, "Desc")), second->perkDesc);
    // The perk's own picture, or the stock perk icon while that picture is not drawn yet.
    const std::string icon = SpriteAt(Child(kPerk1, "Medal/Icon"));
    EXPECT_TRUE(icon == first->perkIcon || icon == "ui/icon/perks") << icon;
    EXPECT_TRUE(Pressable(kPerk1) && Pressable(kPerk2));

    const double before = gm().GetDistance();
    ASSERT_TRUE(Press(kPerk1));
    EXPECT_TRUE(first->IsUnlocked(evil));
    EXPECT_FALSE(second->IsUnlocked(evil));
    EXPECT_FALSE(first->IsUnlocked(!evil)) << "only the army in play takes it";
    EXPECT_TRUE(ui().IsCoreUIActive());
    EXPECT_FALSE(Visible(kPerkUI));
    EXPECT_TRUE(tower->IsGhosted()) << "the tower goes";
    EXPECT_EQ(perks().GetProposedPerk(1), PerkID::None) << "the offers are used up";
    EXPECT_TRUE(level().isMoving);
    Seconds(1);
    EXPECT_GT(gm().GetDistance(), before) << "the army walks on";
  }
}

TEST_F(PerkOffer, RefreshAsksForFifteenGemsAndDrawsAnew) {
  struct Case { int32_t gems; bool paid; };
  for (const Case c : {Case{14, false}, Case{15, true}, Case{40, true}}) {
    SCOPED_TRACE(c.gems);
    ReachTower(false);
    gm().SetGems(c.gems);
    Perk* a = perks().GetPerk(1);
    Perk* b = perks().GetPerk(2);
    // Owned behind the panel's back: a new draw can offer neither again.
    save().SaveData(PerkName(a->perkID) + "UnlockedGood", 1);
    save().SaveData(PerkName(b->perkID) + "UnlockedGood", 1);

    ASSERT_TRUE(Press(kPerkRefresh));
    ASSERT_TRUE(DialogShows(NotificationType::RefreshPerks));
    ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/Yes"));
    if (!c.paid) {
      EXPECT_TRUE(DialogShows(NotificationType::NotEnoughCurrency));
      EXPECT_EQ(gm().GetGems(), 14);
      EXPECT_EQ(perks().GetProposedPerk(1), a->perkID) << "nothing is drawn without paying";
      ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/No"));
      EXPECT_EQ(ui().activeUI, ui().perkUI) << "back to the offer";
      EXPECT_EQ(TextAt(Child(kPerk1, "Name")), a->perkName);
      EXPECT_FALSE(Pressable(kPerk1)) << "an offer the army owns cannot be taken again";
      continue;
    }
    EXPECT_EQ(gm().GetGems(), c.gems - 15);
    ASSERT_EQ(ui().activeUI, ui().perkUI) << "back to the offer, drawn anew";
    Perk* first = perks().GetPerk(1);
    ASSERT_TRUE(first);
    EXPECT_NE(first, a);
    EXPECT_NE(first, b);
    EXPECT_EQ(TextAt(Child(kPerk1, "Name")), first->perkName);
    EXPECT_EQ(TextAt(Child(kPerk2, "Name")), perks().GetPerk(2)->perkName);
    EXPECT_TRUE(Pressable(kPerk1));
  }
}

}  // namespace
}  // namespace hs::test
