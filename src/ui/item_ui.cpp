/*
 * Fills the items tab and the shop tab of the HUD, sets the day's offers on the shop's counter,
 * and builds the widgets for all three. The build functions wire widgets into components once and
 * leave entries and cards inactive; the components later fetch items and rewards from the
 * ItemManager and show or hide themselves by what they get. Both tabs refill from Update when
 * their watch reports a change, while the shop's countdown is checked in every Update. A press on
 * an entry or card changes nothing itself: it sends a notification request whose dialog takes
 * over.
 */
#include "ui/item_ui.h"

#include "core/game_manager.h"
#include "journey/location.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "progression/item.h"
#include "progression/reward.h"
#include "ui/core_ui.h"
#include "ui/ui_builder.h"
#include "ui/ui_manager.h"
#include "ui/widget_set.h"

namespace hs {

using widget_set::Show;
using widget_set::Write;

// affectsBoth is tested first, so such an item reads "Both" whichever army and words are passed.
// The caller picks the words: the items tab passes single characters for its small pill, the shop
// passes "Evil" and "Good".
std::string ItemSideText(const Item& item, bool evil, const char* evilWord, const char* goodWord) {
  if (item.affectsBoth) return "Both";
  return evil ? evilWord : goodWord;
}

// --- Items tab ------------------------------------------------------------------------------

void ItemButton::Initialize(int32_t number) {
  const ItemManager* items = GetItemManager();
  // A number past the last owned item is expected on a part-filled page. Storing the null also
  // clears the item of the previous page, so a press finds nothing to open.
  item = items ? items->GetItemByOrder(number) : nullptr;
  gameObject().SetActive(item != nullptr);
  if (item) UpdateButton();
}

void ItemButton::UpdateButton() {
  if (!item) return;
  const bool evil = InVillainMode();
  if (itemIcon) itemIcon->sprite = item->itemIcon;
  Write(itemName, item->itemName);
  Write(itemDesc, item->GetDesc());
  Write(itemRarity, item->GetRarityText());
  // Only consumables carry a count, such as x3. Other items get an empty size tag, which
  // overwrites a count left by the item this entry showed before.
  Write(itemQuantity, item->IsConsumable() ? "<size=30>x</size>" + std::to_string(item->GetItemQuantity(evil))
                                           : "<size=35></size>");
  Write(sideText, ItemSideText(*item, evil, "坏", "好"));
  // This hides just the mark. The press handler sits on the whole row, so a passive item still
  // opens its dialog.
  Show(useButton, item->itemType != ItemType::Passive);
}

void ItemButton::PressButton() {
  GameManager* gm = GetGameManager();
  // The entry keeps its item from the last fill, so ownership is asked again at the press, for the
  // army in play now.
  if (!gm || !item || !item->IsOwned(InVillainMode())) return;
  NotificationRequest r{NotificationType::ItemInformation};
  r.item = item;
  gm->notices.ShowNotification(r);
}

int32_t ItemUI::GetMaxPageNumber() const {
  const ItemManager* items = GetItemManager();
  // The result is the zero-based index of the last page, not a count: 5 items give 5 / 4 = 1, so
  // pages 0 and 1. Without a manager it is 0, which keeps the clamp in Update on the first page.
  return items ? items->GetAcitveItemNumber() / kPerPage : 0;
}

void ItemUI::SetButtons() {
  // Entries count on from the page's first item: slot 1 of page 2 asks for item 2 * 4 + 1 = 9,
  // counted from 0.
  for (int32_t k = 0; k < kPerPage; ++k)
    if (ItemButton* b = itemButtons[static_cast<size_t>(k)]) b->Initialize(pageNumber * kPerPage + k);
  const ItemManager* items = GetItemManager();
  // Item 0 stands for the whole list, so the note depends on owning nothing at all and not on the
  // page being empty.
  Show(emptyText, !items || !items->GetItemByOrder(0));
}

void ItemUI::UpdatePanel() { SetButtons(); }

void ItemUI::Update() {
  const GameManager* gm = GetGameManager();
  if (!gm || !watch_.Changed(gm->notices, {Shown::Items, Shown::Mode})) return;
  // The list can shrink under an open page, for example when the army in play changes. The page is
  // pulled back before the entries are filled, or they would all ask past the end and hide.
  if (pageNumber > GetMaxPageNumber()) pageNumber = GetMaxPageNumber();
  SetButtons();
}

// --- Shop tab -------------------------------------------------------------------------------

void Shop::LateUpdate() {
  const Location* here = GetLocation();
  const bool atShop =
      here && (here->locationID == LocationID::GoodShop || here->locationID == LocationID::EvilShop);
  const ItemManager* items = GetItemManager();
  for (const bool potion : {false, true}) {
    GameObject* o = potion ? potionPicture : itemPicture;
    if (!o) continue;
    // Away from the shop nothing stands on the counter: the offer is not even looked up.
    const Reward* r = atShop && items ? items->GetRewardOfTheDay(potion) : nullptr;
    // r can be non-null only when items is, so items needs no test of its own here. A reward
    // without an item leaves the counter place empty.
    const bool shown = r && r->rewardItem && !items->ItemOfTheDayBought(potion);
    // The picture is set before the object is switched on, so it does not appear with an earlier
    // offer's icon.
    if (shown)
      if (auto* sr = o->GetComponent<SpriteRenderer>()) sr->sprite = r->rewardItem->itemIcon;
    // This runs every frame, so SetActive is called only when the state really changes.
    if (o->activeSelf() != shown) o->SetActive(shown);
  }
}

void ShopButton::Initialize() {
  const ItemManager* items = GetItemManager();
  // The reward is fetched anew on every fill because the day's offer can be replaced. The slot
  // keeps just the pointer, and hides when there is no reward or the reward holds no item.
  reward = items ? items->GetRewardOfTheDay(potion) : nullptr;
  gameObject().SetActive(reward != nullptr && reward->rewardItem != nullptr);
  if (reward && reward->rewardItem) UpdateButton();
}

void ShopButton::UpdateButton() {
  if (!reward || !reward->rewardItem) return;
  const Item& item = *reward->rewardItem;
  const bool evil = InVillainMode();
  if (itemIcon) itemIcon->sprite = item.itemIcon;
  Write(itemName, item.itemName);
  Write(itemDesc, item.GetDesc());
  Write(itemRarity, item.GetRarityText());
  // The side comes from the reward, not from the army in play, which is used below only for
  // ownership.
  Write(sideText, ItemSideText(item, reward->IsItemSideEvil(), "Evil", "Good"));
  const ItemManager* items = GetItemManager();
  const bool bought = items && items->ItemOfTheDayBought(potion);
  // An empty soldText means the offer is for sale; the holders and the button below all follow
  // from it. Ownership counts for the item slot alone: a potion already owned can be bought again
  // unless today's was bought.
  std::string soldText;
  if (potion && bought) soldText = potionBoughtText;
  else if (!potion && bought) soldText = "已购买";
  else if (!potion && item.IsOwned(evil)) soldText = "已拥有";
  // The price and the sold text stand at the same place on the card, so exactly one of the two
  // holders is shown.
  Show(costHolder, soldText.empty());
  Show(boughtHolder, !soldText.empty());
  Write(boughtText, soldText);
  if (costIcon)
    if (const UIManager* ui = GetUIManager()) costIcon->sprite = ui->GetCostIcon(reward->costType);
  Write(costAmount, ConvertNumberToNiceNumber(reward->GetCost()));
  // A slot bought today, or an item already owned, is sold out until the next refresh.
  if (button) button->interactable = soldText.empty();
}

void ShopButton::PressButton() {
  GameManager* gm = GetGameManager();
  // UpdateButton keeps the sale state in interactable, and this reads it back so a sold-out slot
  // opens no dialog. A slot without a button skips that test.
  if (!gm || !reward || (button && !button->interactable)) return;
  NotificationRequest r{NotificationType::ClaimReward};
  r.reward = reward;
  gm->notices.ShowNotification(r);
}

void ShopUI::SetButtons() {
  for (ShopButton* s : {itemSlot, potionSlot})
    if (s) s->Initialize();
}

void ShopUI::UpdatePanel() {
  // The slots come first, then the countdown, which writes nothing if its second is already on
  // screen.
  SetButtons();
  UpdateTime();
}

void ShopUI::UpdateTime() {
  const GameManager* gm = GetGameManager();
  if (!gm) return;
  const int32_t seconds = gm->GetTimeToNextRefresh();
  // Called every frame, but the text is rebuilt only when the second changes. shownSeconds_ starts
  // at -1, so the first real time is written.
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  Write(refreshTime, "刷新: " + GameManager::ConvertIntToTime(seconds, 30, false));
}

void ShopUI::Update() {
  const GameManager* gm = GetGameManager();
  if (!gm) return;
  if (watch_.Changed(gm->notices, {Shown::Items, Shown::Rewards, Shown::Currency, Shown::Mode})) SetButtons();
  UpdateTime();
}

void ShopUI::PressRefresh() {
  // This only starts the refresh. The slots are not refilled here; Update does that once its watch
  // sees the items or rewards move on.
  if (ItemManager* items = GetItemManager()) items->StartRefreshItemOfTheDay();
}

// --- Building -------------------------------------------------------------------------------

namespace {

using namespace ui_look;

ItemButton* BuildItemEntry(Builder& b, GameObject* tab, int32_t k) {
  const Art good = Art::For(false);
  // The names Entry1 to Entry4 are part of the paths in item_paths and must match them. Rows are
  // 108 high at steps of 116, which leaves a gap of 8: k = 0 to 3 gives y = 174, 58, -58 and -174.
  GameObject* row = b.Box(tab, "Entry" + std::to_string(k + 1), {830, 108}, {0, 174 - 116.0f * static_cast<float>(k)});
  b.Rounded(row, {1, 0.98f, 0.92f, 0.62f}, 22);
  auto* entry = row->AddComponent<ItemButton>();
  // The button and the entry are components of the same row, so the whole row is the press area
  // and "Use" needs no button of its own.
  row->AddComponent<UiButton>()->onClick.Subscribe([entry] { entry->PressButton(); });
  GameObject* medal = b.Box(row, "Medal", {90, 90}, {14, 0}, {0, 0.5f}, {0, 0.5f});
  b.Rounded(medal, {1, 0.93f, 0.72f, 0.9f}, 45);
  entry->itemIcon = b.Icon(medal, "Icon", "", 80, {0, 0});
  entry->itemName = b.Text(b.Box(row, "Name", {380, 44}, {120, 24}, {0, 0.5f}, {0, 0.5f}), "", 32, kInk, TextAlignX::Left);
  entry->itemDesc = b.Text(b.Box(row, "Desc", {420, 56}, {120, -22}, {0, 0.5f}, {0, 0.5f}), "", 22,
                           {0.1f, 0.42f, 0.18f, 1}, TextAlignX::Left);
  entry->itemRarity = b.Text(b.Box(row, "Rarity", {120, 36}, {-180, 26}, {1, 0.5f}, {1, 0.5f}), "", 24, kInk);
  GameObject* side = b.Box(row, "SidePill", {80, 36}, {-200, -24}, {1, 0.5f}, {1, 0.5f});
  b.Rounded(side, kShade, 18);
  entry->sideText = b.Label(b.Fill(side, "Side", 2), "", 22);
  GameObject* use = b.Box(row, "Use", {150, 84}, {-16, 0}, {1, 0.5f}, {1, 0.5f});
  b.Sliced(use, good.green, 18, 0.12f);
  entry->itemQuantity = b.Label(b.Box(use, "Quantity", {140, 40}, {0, 18}), "", 34);
  b.Label(b.Box(use, "Label", {140, 32}, {0, -22}), "使用", 24);
  entry->useButton = use;
  // The row stays hidden until Initialize finds an item for it.
  row->SetActive(false);
  return entry;
}

ItemUI* BuildItemsTab(Builder& b, GameObject* tabs) {
  GameObject* root = b.Fill(tabs, "Items");
  auto* tab = root->AddComponent<ItemUI>();
  tab->tabName = "物品";
  for (int32_t k = 0; k < ItemUI::kPerPage; ++k) tab->itemButtons[static_cast<size_t>(k)] = BuildItemEntry(b, root, k);
  GameObject* empty = b.Box(root, "Empty", {760, 160});
  b.Text(empty, "你还没有物品。\n去商店看看今日的物品, 或者赢得战斗获得胜利物品!", 32, kInk);
  tab->emptyText = empty;
  root->SetActive(false);
  return tab;
}

ShopButton* BuildShopSlot(Builder& b, GameObject* tab, const char* name, float x, bool potion, const char* ribbon) {
  const Art good = Art::For(false);
  GameObject* card = b.Box(tab, name, {410, 390}, {x, 40});
  b.Rounded(card, {1, 0.98f, 0.92f, 0.62f}, 22);
  auto* slot = card->AddComponent<ShopButton>();
  // Initialize and UpdateButton choose the offer and the sold texts by this flag, so it is set
  // before the slot is first filled.
  slot->potion = potion;
  slot->button = card->AddComponent<UiButton>();
  slot->button->onClick.Subscribe([slot] { slot->PressButton(); });
  card->AddComponent<HudPulse>()->amount = 0.04f;
  GameObject* band = b.Box(card, "Ribbon", {300, 46}, {0, -14}, {0.5f, 1}, {0.5f, 1});
  b.Rounded(band, {0.2f, 0.12f, 0.06f, 0.85f}, 23);
  b.Label(b.Fill(band, "Title", 4), ribbon, 26)->color = kGold;
  GameObject* medal = b.Box(card, "Medal", {130, 130}, {0, 82});
  b.Rounded(medal, {1, 0.93f, 0.72f, 0.9f}, 65);
  slot->itemIcon = b.Icon(medal, "Icon", "", 112, {0, 0});
  slot->itemRarity = b.Text(b.Box(card, "Rarity", {120, 34}, {-130, 100}), "", 22, kInk);
  slot->sideText = b.Text(b.Box(card, "Side", {120, 34}, {130, 100}), "", 22, kInk);
  slot->itemName = b.Text(b.Box(card, "Name", {380, 46}, {0, -8}), "", 34, kInk);
  slot->itemDesc = b.Text(b.Box(card, "Desc", {370, 70}, {0, -62}), "", 24, {0.1f, 0.42f, 0.18f, 1});
  GameObject* cost = b.Box(card, "Cost", {220, 70}, {0, -146});
  b.Sliced(cost, good.green, 18, 0.12f);
  slot->costIcon = b.Icon(cost, "Icon", "", 48, {36, 0}, {0, 0.5f});
  slot->costAmount = b.Label(b.Box(cost, "Amount", {150, 56}, {-12, 0}, {1, 0.5f}, {1, 0.5f}), "", 32);
  slot->costHolder = cost;
  // Same offset as "Cost" above: the two swap places in UpdateButton, so moving one means moving
  // the other.
  GameObject* sold = b.Box(card, "Bought", {260, 70}, {0, -146});
  b.Rounded(sold, {0.16f, 0.5f, 0.22f, 0.9f}, 35);
  slot->boughtText = b.Label(b.Fill(sold, "Text", 6), "", 30);
  slot->boughtHolder = sold;
  sold->SetActive(false);
  card->SetActive(false);
  return slot;
}

ShopUI* BuildShopTab(Builder& b, GameObject* tabs, CoreUI& hud) {
  const Art good = Art::For(false);
  GameObject* root = b.Fill(tabs, "Shop");
  auto* tab = root->AddComponent<ShopUI>();
  tab->tabName = "商店";
  // Cards are 410 wide and centred at -216 and 216, so their inner edges lie at -11 and 11 with a
  // gap of 22 between them.
  tab->itemSlot = BuildShopSlot(b, root, "Item", -216, false, "今日物品");
  tab->potionSlot = BuildShopSlot(b, root, "Potion", 216, true, "今日药水");
  GameObject* time = b.Box(root, "Time", {480, 60}, {-170, -200});
  b.Rounded(time, kShade, 30);
  tab->refreshTime = b.Label(b.Fill(time, "Text", 6), "", 28);
  GameObject* refresh = b.Box(root, "Refresh", {300, 76}, {260, -200});
  b.Sliced(refresh, good.button, 18, 0.12f);
  tab->refreshButton = refresh->AddComponent<UiButton>();
  tab->refreshButton->onClick.Subscribe([tab] { tab->PressRefresh(); });
  refresh->AddComponent<HudPulse>();
  hud.themedButtons.push_back(refresh->GetComponent<UiImage>());
  b.Icon(refresh, "Swap", "ui/icon/swap", 48, {40, 0}, {0, 0.5f});
  b.Label(b.Box(refresh, "Label", {120, 56}, {74, 0}, {0, 0.5f}, {0, 0.5f}), "刷新", 30, TextAlignX::Left);
  b.Icon(refresh, "Gem", "ui/icon/gems", 40, {-70, 0}, {1, 0.5f});
  // The price shown is the ItemManager's own constant, so label and rule cannot drift apart.
  b.Label(b.Box(refresh, "Cost", {60, 50}, {-16, 0}, {1, 0.5f}, {1, 0.5f}), std::to_string(ItemManager::kRefreshCost), 28);
  root->SetActive(false);
  return tab;
}

}  // namespace

void AttachItemTabs(Builder& b, GameObject* tabs, CoreUI& hud) {
  // The stall of the shop place stands right of the place's centre; its counter top is
  // where the two pictures stand, in front of the place's picture.
  GameObject* stall = b.scene.CreateObject("Shop");
  // The component sits on the stall and not on the pictures: the stall stays active, so LateUpdate
  // can switch a hidden picture back on.
  auto* shop = stall->AddComponent<Shop>();
  for (const bool potion : {false, true}) {
    GameObject* o = b.scene.CreateObject(potion ? "Potion" : "Item", stall);
    // The pictures stand 1.1 apart and are 0.8 wide, so 0.3 stays free between them.
    o->transform.localPosition = {potion ? -0.65f : -1.75f, 1.68f, 0};
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->size = {0.8f, 0.8f};
    sr->pivot = {0.5f, 0};  // standing on the counter
    sr->sortingLayer = -10;  // the scenery's layer, over the place's picture
    sr->sortingOrder = 5;
    o->SetActive(false);
    (potion ? shop->potionPicture : shop->itemPicture) = o;
  }
  hud.itemUI = BuildItemsTab(b, tabs);
  hud.shopUI = BuildShopTab(b, tabs, hud);
}

}  // namespace hs
