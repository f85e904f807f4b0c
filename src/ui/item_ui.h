// The items tab (the army in play's owned items, four a page, potions used from their
// dialog) and the shop tab (the army in play's item and potion of the day, the paid
// refresh and the time to the next daily refresh). Both re-read the game when its items,
// rewards, currencies or army moved on.
#pragma once
#include <array>
#include <string>

#include "core/notices.h"
#include "ui/ui_tab.h"

namespace hs {

class UiText;
class UiImage;
class UiButton;
class Item;
class Reward;
class Scene;
class CoreUI;
namespace ui_look {
struct Builder;
}

// "Both" for an item that feeds both armies, else the army word of `evil`.
std::string ItemSideText(const Item& item, bool evil, const char* evilWord, const char* goodWord);

// One entry of the items tab.
class ItemButton : public Cloneable<ItemButton, GameClass> {
 public:
  UiImage* itemIcon = nullptr;
  UiText *itemName = nullptr, *itemDesc = nullptr, *itemRarity = nullptr, *itemQuantity = nullptr;
  UiText* sideText = nullptr;
  GameObject* useButton = nullptr;  // the use mark; hidden for passive items
  Item* item = nullptr;

  // Owned item `number` of the army in play; an entry without one hides.
  void Initialize(int32_t number);
  void UpdateButton();
  // An item the army in play owns opens its dialog; anything else does nothing.
  void PressButton();
};

class ItemUI : public Cloneable<ItemUI, UITab> {
 public:
  static constexpr int32_t kPerPage = 4;
  std::array<ItemButton*, kPerPage> itemButtons{};
  GameObject* emptyText = nullptr;  // shown while the army owns no item

  int32_t GetMaxPageNumber() const override;
  void SetButtons() override;
  void UpdatePanel() override;
  void Update() override;

 private:
  StaleWatch watch_;
};

// One slot of the shop: the item or the potion of the day.
class ShopButton : public Cloneable<ShopButton, GameClass> {
 public:
  bool potion = false;
  UiImage* itemIcon = nullptr;
  UiText *itemName = nullptr, *itemDesc = nullptr, *itemRarity = nullptr, *sideText = nullptr;
  GameObject* costHolder = nullptr;
  UiImage* costIcon = nullptr;
  UiText* costAmount = nullptr;
  GameObject* boughtHolder = nullptr;
  UiText* boughtText = nullptr;  // "已购买" / "已拥有" / the potion's bought text
  UiButton* button = nullptr;
  std::string potionBoughtText = "今日已售罄";
  const Reward* reward = nullptr;

  void Initialize();
  void UpdateButton();
  // An offer still for sale opens its claim dialog.
  void PressButton();
};

class ShopUI : public Cloneable<ShopUI, UITab> {
 public:
  ShopButton* itemSlot = nullptr;
  ShopButton* potionSlot = nullptr;
  UiButton* refreshButton = nullptr;
  UiText* refreshTime = nullptr;  // the time to the next daily refresh

  int32_t GetMaxPageNumber() const override { return 0; }
  void SetButtons() override;
  void UpdatePanel() override;
  void UpdateTime() override;
  void Update() override;
  void PressRefresh();

 private:
  StaleWatch watch_;
  int32_t shownSeconds_ = -1;
};

// The shop place's stall: the icons of the item and the potion of the day stand on its
// counter, each gone once bought. Read every frame; drawn only at the army's shop.
class Shop : public Cloneable<Shop, GameClass> {
 public:
  GameObject* itemPicture = nullptr;    // objects with a SpriteRenderer
  GameObject* potionPicture = nullptr;
  void LateUpdate() override;
};

// Where the tabs' widgets stand, for the autoplayer and the tests to press.
namespace item_paths {
inline constexpr const char* kItemsTab = "Canvas/CoreUI/Main/Tabs/Items";
inline constexpr const char* kItemsEmpty = "Canvas/CoreUI/Main/Tabs/Items/Empty";
inline constexpr const char* kItemEntry[4] = {"Canvas/CoreUI/Main/Tabs/Items/Entry1", "Canvas/CoreUI/Main/Tabs/Items/Entry2",
                                              "Canvas/CoreUI/Main/Tabs/Items/Entry3", "Canvas/CoreUI/Main/Tabs/Items/Entry4"};
inline constexpr const char* kItemButton = "Canvas/CoreUI/Boosts/Item";  // the HUD's items button
inline constexpr const char* kShopTab = "Canvas/CoreUI/Main/Tabs/Shop";
inline constexpr const char* kShopItem = "Canvas/CoreUI/Main/Tabs/Shop/Item";
inline constexpr const char* kShopPotion = "Canvas/CoreUI/Main/Tabs/Shop/Potion";
inline constexpr const char* kShopRefresh = "Canvas/CoreUI/Main/Tabs/Shop/Refresh";
inline constexpr const char* kShopTime = "Canvas/CoreUI/Main/Tabs/Shop/Time";
}  // namespace item_paths

// Adds the items and shop tabs to the HUD's tab area (the HUD's items button opens the
// items tab).
void AttachItemTabs(ui_look::Builder& b, GameObject* tabs, CoreUI& hud);

}  // namespace hs
