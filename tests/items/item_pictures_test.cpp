// Offscreen pictures of the items and shop tabs and the claim dialog, written next to the
// test binary for a look (the docs keep copies). HS_EVIL=1 draws the Evil army's.
#include <cstdlib>

#include "journey/location.h"
#include "panels/panels_fixture.h"
#include "platform/render/screenshot.h"
#include "progression/item.h"
#include "ui/item_ui.h"

namespace hs::test {
namespace {

class ItemPictures : public PanelsFixture {
 protected:
  void Shot(const std::string& name) {
    const std::string path = std::string(HS_TEST_BINARY_DIR) + "/" + name + ".png";
    EXPECT_TRUE(SaveScreenshot(game->engine(), path)) << path;
  }
  bool Evil() const { return std::getenv("HS_EVIL") != nullptr; }
  void Busy(bool evil) {
    gm().SetGold(98765432, evil);
    gm().SetGems(1250);
  }
};

TEST_F(ItemPictures, ItemsTab) {
  const bool evil = Evil();
  StartAt(260, evil);
  level().movement = false;
  Busy(evil);
  const ItemManager& items = *gm().itemManager;
  for (Item* i : evil ? items.evilAllItems : items.goodAllItems) {
    if (i->IsConsumable()) i->SetItemQuantity(3, evil);
    if (i->itemID == ItemID::TapDamageCommon || i->itemID == ItemID::OfflineGoldCommon) i->Unlock(evil);
  }
  Seconds(0.5);
  ASSERT_TRUE(Press(item_paths::kItemButton));
  Seconds(0.5);
  ASSERT_TRUE(Visible(item_paths::kItemEntry[3]));
  Shot("items_tab");
}

TEST_F(ItemPictures, ShopTabAndClaimDialog) {
  const bool evil = Evil();
  StartAt(5, evil);
  level().movement = false;
  Location* shop = level().FindLocationById(evil ? LocationID::EvilShop : LocationID::GoodShop);
  ASSERT_TRUE(shop);
  shop->UnlockLocation();
  level().Travel(shop);
  Seconds(3);
  if (!ui().IsCoreUIActive()) ui().confirmUI->ReturnToGame();
  Busy(evil);
  Seconds(1);
  ASSERT_TRUE(Visible(item_paths::kShopItem));
  Shot("shop_tab");
  ASSERT_TRUE(Press(item_paths::kShopItem));
  Seconds(0.5);
  ASSERT_TRUE(DialogShows(NotificationType::ClaimReward));
  Shot("dialog_claim_item");
}

}  // namespace
}  // namespace hs::test
