// Skins from the seasonal chest: the counter reward is the look its texts name, and a skin,
// wherever it is shown (the opening scene, the seasonal rewards, the claim dialog), stands
// as its own rig.
#include <gtest/gtest.h>

#include "combat/player_entity.h"
#include "combat/skeleton.h"
#include "journey/location.h"
#include "panels/panels_fixture.h"
#include "platform/render/sprite.h"
#include "progression/chest.h"
#include "progression/reward.h"
#include "ui/chest_ui.h"
#include "ui/ui_character_icon.h"

namespace hs::test {
namespace {

using namespace chest_paths;
constexpr const char* kYes = "Canvas/ConfirmUI/Window/Yes";
constexpr const char* kDialogRig = "Canvas/ConfirmUI/Window/Core/Character";

std::string PortraitPart(GameObject* portrait, RigPart part) {
  auto* icon = portrait ? portrait->GetComponent<UICharacterIcon>() : nullptr;
  return icon ? icon->Shown(part) : "<no portrait>";
}
std::string RigPart_(const Skeleton* rig, RigPart part) {
  const SpriteRenderer* sr = rig ? rig->Part(part) : nullptr;
  return sr ? sr->sprite : "<no part>";
}

class ChestSkinTest : public PanelsFixture {
 protected:
  Chest& chest() { return *gm().chestManager->seasonalChest; }
  void AtTheSeasonalPlace(bool evil) {
    StartAt(5, evil);
    level().movement = false;
    gm().currentSeasonalEvent = SeasonalEvent::Xmas2016;
    TravelTo(evil ? LocationID::EvilSeasonal : LocationID::GoodSeasonal);
  }
  const Skeleton* AltLook(EntityID hero, int32_t n) {
    const PlayerEntity* p = em().FindPlayerByEntity(hero);
    return p && n < static_cast<int32_t>(p->altSkins.size()) ? p->altSkins[static_cast<size_t>(n)].GetSkeleton() : nullptr;
  }
  void ExpectRig(const std::string& path, const Skeleton* look) {
    ASSERT_NE(look, nullptr);
    ASSERT_TRUE(Visible(path)) << path;
    for (RigPart part : {RigPart::Head, RigPart::Helm, RigPart::Body})
      EXPECT_EQ(PortraitPart(At(path), part), RigPart_(look, part)) << path;
  }
};

TEST_F(ChestSkinTest, TheCounterRewardIsTheAngelItsTextsNameAndItIsGivenOnce) {
  AtTheSeasonalPlace(false);
  const Reward& counter = *chest().chestCounterReward;
  ASSERT_EQ(counter.rewardType, RewardType::Skin);
  PlayerEntity* hero = em().FindPlayerByEntity(counter.rewardPlayerEntity);
  ASSERT_TRUE(hero);
  ASSERT_EQ(hero->altSkins.at(static_cast<size_t>(counter.rewardAltSkinNumber)).altSkinName, "天使艾梅");

  // One chest short of the counter: the last one is opened through the tab.
  chest().SetChestCounter(counter.costAmount - 1);
  chest().SetChestAmount(1);
  Frames(1);
  ASSERT_TRUE(Press(kChestOpen));
  ASSERT_TRUE(RunUntil([&] { return DialogShows(NotificationType::ViewReward); }, 5));
  ASSERT_TRUE(Press(kYes));
  Frames(1);

  ASSERT_TRUE(Press(kChestCounter));
  ASSERT_TRUE(DialogShows(NotificationType::ClaimReward));
  EXPECT_EQ(TextAt("Canvas/ConfirmUI/Window/Core/Name"), "天使艾梅 Skin");
  ExpectRig(kDialogRig, AltLook(EntityID::GoodSorceress, 1));
  ASSERT_TRUE(Press(kYes));
  Frames(1);
  EXPECT_TRUE(hero->IsAltSkinUnlocked(counter.rewardAltSkinNumber));

  // Afterwards the counter only shows what was won.
  ASSERT_TRUE(Press(kChestCounter));
  ASSERT_TRUE(DialogShows(NotificationType::ViewReward));
  EXPECT_EQ(TextAt("Canvas/ConfirmUI/Window/Core/Desc"), "天使艾梅皮肤已解锁。");
}

TEST_F(ChestSkinTest, ASkinRisesOutOfTheChestAsItsOwnRigAndTheSeasonalSkinShowsItsRig) {
  AtTheSeasonalPlace(false);
  const Reward* skin = nullptr;
  for (const Reward* r : chest().rewards)
    if (r->rewardType == RewardType::Skin) skin = r;
  ASSERT_TRUE(skin) << "the chest holds a skin";
  // The chest drew the skin: the opening scene shows it, not a generic figure.
  gm().OpenChest(skin);
  Frames(1);
  ASSERT_TRUE(Visible(kOpener));
  ExpectRig(std::string(kOpener) + "/Reward/Rig", AltLook(skin->rewardPlayerEntity, skin->rewardAltSkinNumber));
  EXPECT_FALSE(Visible(std::string(kOpener) + "/Reward/Character"));
  ASSERT_TRUE(RunUntil([&] { return DialogShows(NotificationType::ViewReward); }, 5));
  ExpectRig(kDialogRig, AltLook(skin->rewardPlayerEntity, skin->rewardAltSkinNumber));
  ASSERT_TRUE(Press(kYes));
  Frames(1);

  // The seasonal rewards: the page with the Evil demon's skin shows that skin's rig.
  ASSERT_TRUE(Press(kChestRewards));
  Frames(1);
  const auto& list = gm().chestManager->seasonalRewards;
  size_t at = 0;
  while (at < list.size() && list[at]->rewardType != RewardType::Skin) ++at;
  ASSERT_LT(at, list.size());
  for (size_t page = 0; page < at / 2; ++page) {
    ASSERT_TRUE(Press("Canvas/CoreUI/Main/Header/NextPage"));
    Frames(1);
  }
  const std::string entry = kSeasonalEntry[at % 2];
  ExpectRig(entry + "/Medal/Rig", AltLook(list[at]->rewardPlayerEntity, list[at]->rewardAltSkinNumber));
  EXPECT_FALSE(Visible(entry + "/Medal/Character"));
  // The Evil skin faces left, as its army walks.
  EXPECT_LT(At(entry + "/Medal/Rig")->transform.localScale.x, 0);
}

}  // namespace
}  // namespace hs::test
