// The shop place's stall shows the item and the potion of the day, each gone once bought,
// in both armies, and nothing of it off the shop.
#include <gtest/gtest.h>

#include "journey/location.h"
#include "panels/panels_fixture.h"
#include "platform/render/sprite.h"
#include "progression/item.h"
#include "progression/reward.h"
#include "ui/item_ui.h"

namespace hs::test {
namespace {

using namespace item_paths;
constexpr const char* kYes = "Canvas/ConfirmUI/Window/Yes";

class ShopShelfTest : public PanelsFixture {
 protected:
  // The picture drawn at `path` of the stall, or "" when nothing is drawn there.
  std::string Drawn(const char* path) {
    GameObject* o = scene().Find(path);
    const SpriteRenderer* sr = o ? o->GetComponent<SpriteRenderer>() : nullptr;
    return sr && sr->IsDrawn() ? sr->sprite : "";
  }
};

TEST_F(ShopShelfTest, TheStallShowsTheOffersOfTheDayUntilEachIsBought) {
  for (const bool evil : {false, true}) {
    SCOPED_TRACE(evil ? "evil" : "good");
    StartAt(5, evil);
    level().movement = false;
    gm().SetGold(1e40, evil);
    gm().SetGems(40);
    Frames(1);
    EXPECT_EQ(Drawn("Shop/Item"), "") << "the road has no stall";
    Location* place = level().FindLocationById(evil ? LocationID::EvilShop : LocationID::GoodShop);
    ASSERT_TRUE(place);
    place->UnlockLocation();
    level().Travel(place);
    Seconds(2.5);
    const Reward* item = gm().itemManager->GetRewardOfTheDay(false);
    const Reward* potion = gm().itemManager->GetRewardOfTheDay(true);
    ASSERT_TRUE(item && item->rewardItem && potion && potion->rewardItem);
    EXPECT_EQ(Drawn("Shop/Item"), item->rewardItem->itemIcon);
    EXPECT_EQ(Drawn("Shop/Potion"), potion->rewardItem->itemIcon);

    ASSERT_TRUE(Press(kShopItem));
    ASSERT_TRUE(Press(kYes));
    Frames(1);
    EXPECT_EQ(Drawn("Shop/Item"), "") << "the bought item leaves the counter";
    EXPECT_EQ(Drawn("Shop/Potion"), potion->rewardItem->itemIcon);
    ASSERT_TRUE(Press(kShopPotion));
    ASSERT_TRUE(Press(kYes));
    Frames(1);
    EXPECT_EQ(Drawn("Shop/Potion"), "");
  }
}

}  // namespace
}  // namespace hs::test
