/*
 * Shows purchasable bundles and leads the player through buying one. BundleIAP is the card that
 * draws one bundle; the bundle screen, the event-bundle tab and the news panel each hold one and
 * give it an entry, which the card resolves through GetIAPItem. The screen pages through the
 * BundleManager's current offer by index, and its buy button opens a checkout panel whose confirm
 * button makes the purchase. Cards outside the screen do not buy by themselves: OpenCheckout shows
 * the screen, turns it to their entry and opens the same checkout. Panels refresh from Update when
 * their watch reports a change.
 */
#include "ui/mtx_ui.h"

#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "core/game_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "combat/player_entity.h"
#include "combat/skeleton.h"
#include "progression/chest.h"
#include "progression/item.h"
#include "progression/reward.h"
#include "progression/weekly_event.h"
#include "services/bundles.h"
#include "ui/army_look.h"
#include "ui/core_ui.h"
#include "ui/event_ui.h"
#include "ui/hud_pulse.h"
#include "ui/item_dialogs.h"
#include "ui/ui_character_icon.h"
#include "ui/effects.h"
#include "ui/ui_builder.h"
#include "ui/ui_manager.h"
#include "ui/widget_set.h"

namespace hs {

using namespace ui_look;
using widget_set::Show;
using widget_set::Write;

namespace {
// Goes through the static game manager, so free functions and button callbacks without a component
// can use it too. Null while there is no game manager, which callers must expect.
BundleManager* Bundles() {
  GameManager* gm = GameManager::gameManager;
  return gm ? gm->bundleManager : nullptr;
}
}  // namespace

// --- One bundle ---------------------------------------------------------------------------

std::string BundleRewardLabel(const Reward& r) {
  // Counted rewards read as amount and unit, so 500 gems give "500 钻石". Rewards that name a thing
  // give its name, or an empty string when the item, hero or look cannot be found. Any kind not
  // listed here has no label.
  switch (r.rewardType) {
    case RewardType::Gem: return FormatNumberN(r.rewardAmount, 0) + " 钻石";
    case RewardType::Heart: return FormatNumberN(r.rewardAmount, 0) + " 红心";
    case RewardType::Skull: return FormatNumberN(r.rewardAmount, 0) + " 骷髅";
    case RewardType::EventTokens: return FormatNumberN(r.rewardAmount, 0) + " 代币";
    case RewardType::Chest:
      // A missing chest drops only its name; the amount and the word for chest remain.
      return FormatNumberN(r.rewardAmount, 0) + " 个" + (r.rewardChest ? r.rewardChest->chestName : std::string()) + "宝箱";
    case RewardType::Item: return r.rewardItem ? r.rewardItem->itemName : "";
    case RewardType::NewCharacter: {
      const PlayerEntity* hero = r.GetRewardPlayer();
      return hero ? "英雄: " + hero->GetEntityName() : "";
    }
    case RewardType::Skin: {
      const PlayerEntity* hero = r.GetRewardPlayer();
      // A look belongs to a hero, so the hero is resolved first and the skin number is looked up
      // among that hero's looks.
      const AltSkin* look = hero ? hero->GetAltSkinByNumber(r.rewardAltSkinNumber) : nullptr;
      return look ? "外观: " + look->altSkinName : "";
    }
    default: return "";
  }
}

// iapItem is an entry of the offer, and GetIAPItem gives the bundle it stands for at the moment.
// Either step may yield null, and the card then has nothing to show.
const IAPItem* BundleIAP::Shown() const { return iapItem ? iapItem->GetIAPItem() : nullptr; }

bool BundleIAP::IsLocked() const {
  const IAPItem* item = Shown();
  // A card with no bundle counts as not locked.
  return item && item->AlreadyUnlocked();
}

void BundleIAP::UpdatePanel() {
  const IAPItem* item = Shown();
  // The card hides itself when it has no bundle, so owners can pass a null entry without a check
  // of their own.
  gameObject().SetActive(item != nullptr);
  if (!item) return;
  const bool owned = item->AlreadyUnlocked();
  // An owned bundle stays visible but cannot be pressed, and its price gives way to the owned
  // text.
  if (mtxButton) mtxButton->interactable = !owned;
  Write(mtxPrice, owned ? "已拥有" : item->price);
  // Two rewards sit apart, one or three in a row from the middle.
  if (item->rewards.size() == 2 && rewardAnchors.size() >= 2) {
    // With two rewards the places stand at -120 and 120; the third is hidden by UpdateRewardIcons.
    rewardAnchors[0]->GetComponent<Widget>()->anchoredPosition = {-120, 0};
    rewardAnchors[1]->GetComponent<Widget>()->anchoredPosition = {120, 0};
  } else {
    // The same card shows one bundle after another, so the default places -220, 0 and 220 are
    // restored each time. Otherwise the second place would stay at 120 after a bundle of two.
    for (size_t i = 0; i < rewardAnchors.size(); ++i)
      rewardAnchors[i]->GetComponent<Widget>()->anchoredPosition = {-220.0f + 220.0f * static_cast<float>(i), 0};
    // A single reward moves to the middle, on top of the second place, which is hidden because it
    // has no reward.
    if (item->rewards.size() == 1 && !rewardAnchors.empty()) rewardAnchors[0]->GetComponent<Widget>()->anchoredPosition = {0, 0};
  }
  Write(title, item->title);
  Write(desc, item->desc);
  Write(promotionalText, item->promotionalText);
  // The card takes its army's frame: its lines take the ink that reads on it.
  const bool evil = armyInk && InVillainMode();
  // Compact cards are built without a description, so desc may be null here.
  for (UiText* t : {title, desc})
    if (t) t->color = evil ? army_look::kEvilInk : army_look::kGoodInk;
  if (promotionalText) promotionalText->color = evil ? army_look::kEvilSideInk : Color{0.55f, 0.2f, 0.0f, 1};
  UpdateRewardIcons();
}

void BundleIAP::UpdateRewardIcons() {
  const IAPItem* item = Shown();
  for (size_t i = 0; i < rewardIcons.size(); ++i) {
    // Places past the end of the reward list get null and hide. A card has three places, so a
    // fourth reward would not be drawn.
    const Reward* r = item && i < item->rewards.size() ? item->rewards[i] : nullptr;
    // Anchors are indexed by the loop over rewardIcons, so the two lists must have the same
    // length. BuildBundleCard pushes to both in step.
    Show(rewardAnchors[i], r != nullptr);
    if (!r) continue;
    GameObject* icon = rewardIcons[i];
    // A hero or a look stands as its own rig; everything else as its flat picture.
    const bool character = r->rewardType == RewardType::Skin || r->rewardType == RewardType::NewCharacter;
    // Null for a reward that is no character, and also when its look is missing. In both cases the
    // flat picture is used.
    const Skeleton* look = character ? RewardSkeleton(*r) : nullptr;
    UICharacterIcon* rig = i < rewardRigs.size() ? rewardRigs[i] : nullptr;
    if (rig) {
      // The rig is switched off as well as on, since this place may have shown a character in the
      // previous bundle.
      rig->gameObject().SetActive(look != nullptr);
      if (look) {
        rig->SetImage(look);
        rig->FaceLeft(RewardFacesLeft(*r));
      }
    }
    if (GameObject* flat = icon->FindChild("Icon")) {
      const std::string sprite = r->GetRewardIcon();
      // The flat picture gives way only when there is both a look and a rig to draw it; with
      // either missing it stays.
      flat->SetActive(!(look && rig));
      // A reward without an icon name falls back to the heroes icon, so the place is not left with
      // the previous bundle's picture.
      if (auto* img = flat->GetComponent<UiImage>()) img->sprite = sprite.empty() ? "ui/icon/heroes" : sprite;
    }
    // This lookup needs the "Amount" child that BuildBundleCard gives every place; keep the name
    // the same in both functions.
    Write(icon->FindChild("Amount")->GetComponent<UiText>(), BundleRewardLabel(*r));
  }
}

// Builds an empty card; iapItem and UpdatePanel fill it later. A compact card has smaller texts
// and buttons and no description. onBuy receives the card itself, so one callback can read
// whichever entry the card holds at the press.
BundleIAP* BuildBundleCard(Builder& b, GameObject* parent, const std::string& name, Vec2 size, Vec2 pos, bool compact,
                           std::function<void(BundleIAP*)> onBuy) {
  const Art good = Art::For(false);
  GameObject* card = b.Box(parent, name, size, pos);
  b.Sliced(card, good.slot, 26, 0.12f);
  auto* w = card->AddComponent<BundleIAP>();
  const float scale = compact ? 0.75f : 1.0f;
  w->title = b.Text(b.Box(card, "Title", {size.x - 60, 70 * scale}, {0, -20 * scale}, {0.5f, 1}, {0.5f, 1}), "", 48 * scale, kInk);
  w->promotionalText = b.Text(b.Box(card, "Promo", {size.x - 60, 44 * scale}, {0, -86 * scale}, {0.5f, 1}, {0.5f, 1}), "",
                              30 * scale, {0.55f, 0.2f, 0.0f, 1});
  GameObject* row = b.Box(card, "Rewards", {640, 190}, {0, compact ? 0.0f : 40.0f});
  // The three places span 640 units: -220 - 100 to 220 + 100. Scaled, that is 544 on the full card
  // and 480 on a compact one.
  const float rowScale = compact ? scale : 0.85f;  // three rewards clear the page arrows
  row->transform.localScale = {rowScale, rowScale, 1};
  for (int i = 0; i < 3; ++i) {
    GameObject* anchor = b.Box(row, "Reward" + std::to_string(i + 1), {200, 190}, {-220.0f + 220.0f * i, 0});
    b.Rounded(anchor, {1, 0.93f, 0.72f, 0.9f}, 24);
    // UpdateRewardIcons finds "Icon" by name, and its picture here is only a start value.
    b.Icon(anchor, "Icon", "ui/icon/gems", 110, {0, 25});
    UICharacterIcon* rig = BuildCharacterIcon(b, anchor, "Rig", 130, {0, 25});
    rig->gameObject().SetActive(false);
    b.Text(b.Box(anchor, "Amount", {190, 50}, {0, -60}), "", 26, kInk);
    // One object serves as both place and icon. The lists are kept apart, but moving or hiding an
    // entry of one affects the other.
    w->rewardAnchors.push_back(anchor);
    w->rewardIcons.push_back(anchor);
    w->rewardRigs.push_back(rig);
  }
  if (!compact) w->desc = b.Text(b.Box(card, "Desc", {size.x - 60, 100}, {0, -110}), "", 30, kInk);
  const Vec2 buySize = compact ? Vec2{240, 76} : Vec2{300, 96};
  GameObject* buy = b.Button(card, "Buy", buySize, {0, compact ? 18.0f : 30.0f}, {0.5f, 0}, good.green, "", "",
                             [w, onBuy] {
                               if (onBuy) onBuy(w);
                             }, 34);
  // With the pivot at the button's bottom middle, the offset of 18 or 30 is the gap between the
  // button and the card's lower edge.
  buy->GetComponent<Widget>()->pivot = {0.5f, 0};
  w->mtxButton = buy->GetComponent<UiButton>();
  w->mtxPrice = b.Label(b.Fill(buy, "Price", 6), "", compact ? 28 : 34);
  return w;
}

// --- The screen ---------------------------------------------------------------------------

const IAPItem* MTXUI::Shown() const {
  const BundleManager* bundles = Bundles();
  const std::vector<const IAPItem*> offer = bundles ? bundles->OnOffer() : std::vector<const IAPItem*>{};
  // The empty offer is dealt with first, because the remainder below would divide by zero.
  if (offer.empty()) return nullptr;
  // The offer can shrink while a later page is open. The remainder keeps the index inside it: page
  // 4 with 3 bundles shows number 4 % 3 = 1. panelNumber must not be negative, since the cast
  // would make it huge.
  return offer[static_cast<size_t>(panelNumber) % offer.size()];
}

bool MTXUI::SelectBundle(const IAPItem* entry) {
  const BundleManager* bundles = Bundles();
  if (!bundles || !entry) return false;
  const std::vector<const IAPItem*> offer = bundles->OnOffer();
  // Entries are matched by pointer, so the caller has to pass one taken from the BundleManager. If
  // it is not on offer the page stays where it was and the answer is false, but the panel is still
  // refreshed.
  bool found = false;
  for (size_t i = 0; i < offer.size(); ++i)
    if (offer[i] == entry) panelNumber = static_cast<int32_t>(i), found = true;
  UpdatePanel();
  return found;
}

void MTXUI::ShowBundlePanel(int32_t modifier) {
  const BundleManager* bundles = Bundles();
  const auto n = bundles ? static_cast<int32_t>(bundles->OnOffer().size()) : 0;
  panelNumber += modifier;
  // Paging wraps at both ends. With 3 bundles, one step on from 2 gives 3 and so 0, and one step
  // back from 0 gives -1 and so 2. With none on offer the index rests at 0.
  if (panelNumber >= n) panelNumber = 0;
  if (panelNumber < 0) panelNumber = n > 0 ? n - 1 : 0;
  UpdatePanel();
}

void MTXUI::UpdatePanel() {
  const GameManager* gm = GetGameManager();
  if (gm) Write(gemAmount, ConvertNumberToNiceNumber(gm->GetGems()));
  ApplyArmyLook(Root(), InVillainMode());
  const IAPItem* item = Shown();
  if (bundle) {
    // The card gets the entry and resolves it itself. A null entry hides the card, and the note
    // below takes its place.
    bundle->iapItem = item;
    bundle->UpdatePanel();
  }
  if (emptyNote) emptyNote->gameObject().SetActive(item == nullptr);
  const BundleManager* bundles = Bundles();
  const size_t n = bundles ? bundles->OnOffer().size() : 0;
  // Uses the same remainder as Shown(), so number and card agree: index 4 of 3 reads "2/3". A
  // non-null item means n is at least 1.
  Write(pageText, item ? std::to_string(static_cast<size_t>(panelNumber) % n + 1) + "/" + std::to_string(n) : "");
  // The checkout texts are written even while the checkout is hidden, so opening it later is just
  // a matter of showing it.
  if (const IAPItem* sold = item ? item->GetIAPItem() : nullptr) {
    Write(checkoutTitle, sold->title);
    Write(checkoutPrice, sold->price);
  }
}

void MTXUI::Update() {
  GameManager* gm = GetGameManager();
  // IsShown comes before the watch, so the watch is not asked while the screen is hidden.
  if (gm && IsShown() && watch_.Changed(gm->notices, {Shown::Bundles, Shown::Currency, Shown::Events})) UpdatePanel();
}

void MTXUI::PressBuy() {
  const IAPItem* item = Shown();
  const IAPItem* sold = item ? item->GetIAPItem() : nullptr;
  // An owned bundle is refused here too, because OpenCheckout calls this directly without passing
  // through the card's button.
  if (!sold || sold->AlreadyUnlocked()) return;
  // Refreshed before the checkout appears, so its title and price belong to the bundle now shown.
  UpdatePanel();
  Show(checkout, true);
  Show(closeButton, false);  // the checkout's own button closes it first
}

void MTXUI::ConfirmPurchase() {
  Show(checkout, false);
  Show(closeButton, true);
  // The checkout stores no bundle of its own; the current page decides what is bought. While open
  // it fills the window and blocks presses, which keeps the page arrows out of reach.
  const IAPItem* item = Shown();
  if (BundleManager* bundles = Bundles(); bundles && item) bundles->Purchase(*item);
  // Refreshed after the purchase so the gem count and the owned state are up to date at once.
  UpdatePanel();
}

void MTXUI::CancelPurchase() {
  // Undoes what PressBuy switched. The page and the bundle stay as they were.
  Show(checkout, false);
  Show(closeButton, true);
}

void MTXUI::ReturnToGame() {
  UIManager* ui = GetUIManager();
  if (!ui) return;
  // The checkout is closed on the way out as well, so the screen does not open on it next time.
  Show(checkout, false);
  Show(closeButton, true);
  // In the main location, when the first active enemy is a tower and a perk panel exists, leaving
  // goes to that panel. In every other case it goes to the main screen.
  if (IsMainLocation()) {
    const EntityManager* em = GetEntityManager();
    const EnemyEntity* first = em ? em->GetFirstActiveEnemy() : nullptr;
    if (first && first->IsTower() && ui->perkUI) {
      ui->SetActivePanel(ui->perkUI);
      return;
    }
  }
  ui->ShowCoreUI();
}

// --- The event-bundle tab ------------------------------------------------------------------

void EventInAppUI::UpdatePanel() {
  const BundleManager* bundles = Bundles();
  const IAPItem* entry = bundles ? bundles->WeeklyEventIAP() : nullptr;
  if (bundlePanel) {
    bundlePanel->iapItem = entry;
    bundlePanel->UpdatePanel();
  }
  const WeeklyEventManager* events = GetWeeklyEventManager();
  const WeeklyEvent* e = events ? events->GetActiveWeeklyEvent() : nullptr;
  // The same two conditions that make the card show itself, so either the card or the note is
  // visible.
  const bool offered = entry && entry->GetIAPItem();
  Show(noBundle, !offered);
  Write(eventTitle, e ? "本周活动: " + e->eventTitle : "");
  // Forgetting the shown second makes UpdateTime write its text even if the second has not
  // changed.
  shownSeconds_ = -1;
  UpdateTime();
}

void EventInAppUI::UpdateTime() {
  const WeeklyEventManager* events = GetWeeklyEventManager();
  if (!events) return;
  const int32_t seconds = events->TimeToNextUpdate();
  // Runs every frame; the text is rebuilt only when the second changes.
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  Write(timeText, "限时: " + GameManager::ConvertIntToTime(seconds, 25, false));
}

void EventInAppUI::Update() {
  const GameManager* gm = GetGameManager();
  if (!gm) return;
  // The card and the event title wait for a change, while the countdown below is checked each
  // time.
  if (watch_.Changed(gm->notices, {Shown::Events, Shown::Bundles, Shown::Mode})) UpdatePanel();
  UpdateTime();
}

void OpenBundleScreen(const IAPItem* entry) {
  GameManager* gm = GameManager::gameManager;
  UIManager* ui = gm ? gm->uiManager : nullptr;
  if (!ui) return;
  ui->ShowMTXUI();
  // The UI manager holds the screen under a more general type, hence the cast. A null entry still
  // opens the screen, on the page it last had.
  if (auto* screen = dynamic_cast<MTXUI*>(ui->mtxUI); screen && entry) screen->SelectBundle(entry);
}

void OpenCheckout(const IAPItem* entry) {
  GameManager* gm = GameManager::gameManager;
  UIManager* ui = gm ? gm->uiManager : nullptr;
  auto* screen = ui ? dynamic_cast<MTXUI*>(ui->mtxUI) : nullptr;
  // Unlike OpenBundleScreen, a null entry opens nothing, so callers may pass the result of a
  // lookup unchecked.
  if (!screen || !entry) return;
  ui->ShowMTXUI();
  // The checkout opens only if the entry is on offer; otherwise the player is left on the bundle
  // screen. PressBuy in turn ignores a bundle already owned.
  if (screen->SelectBundle(entry)) screen->PressBuy();
}

MTXUI* BuildMTXUI(Builder& b, GameObject* canvas) {
  GameObject* root = b.Fill(canvas, "MTXUI");
  root->SetActive(false);
  b.Rounded(root, {0.02f, 0.01f, 0.05f, 0.62f}, 0);
  // The dark backdrop covers the whole canvas and takes presses, so nothing behind the window
  // reacts.
  root->GetComponent<Widget>()->blocksPresses = true;
  auto* panel = root->AddComponent<MTXUI>();
  const Art good = Art::For(false);

  GameObject* win = b.Box(root, "Window", {780, 980});
  b.Sliced(win, good.panel, 40, 0.1f);
  win->GetComponent<Widget>()->blocksPresses = true;
  panel->expandable = win->AddComponent<Expandable>();
  panel->expandable->neverConstantlyExpands = true;
  panel->expandable->speed = 14;

  GameObject* header = b.Band(win, "Header", 1, 96, -14);
  header->GetComponent<Widget>()->sizeDelta = {-60, 96};
  b.Sliced(header, good.header, 26, 0.1f);
  b.Label(b.Box(header, "Title", {560, 80}), "礼包", 44);

  GameObject* gems = b.Box(win, "Gems", {220, 56}, {0, 350});
  b.Rounded(gems, kShade, 28);
  b.Icon(gems, "Icon", "ui/icon/gems", 44, {28, 0}, {0, 0.5f});
  panel->gemAmount = b.Label(b.Box(gems, "Amount", {150, 52}, {60, 0}, {0, 0.5f}, {0, 0.5f}), "0", 32, TextAlignX::Left);

  // The bundle card.
  panel->bundle = BuildBundleCard(b, win, "Bundle", {680, 560}, {0, 20}, false, [panel](BundleIAP*) { panel->PressBuy(); });

  b.Button(win, "Prev", {90, 90}, {-330, 20}, {0.5f, 0.5f}, good.button, "ui/icon/arrow_left", "",
           [panel] { panel->ShowBundlePanel(-1); });
  b.Button(win, "Next", {90, 90}, {330, 20}, {0.5f, 0.5f}, good.button, "ui/icon/arrow_right", "",
           [panel] { panel->ShowBundlePanel(1); });
  panel->pageText = b.Label(b.Box(win, "Page", {200, 50}, {0, -290}), "", 30);

  panel->emptyNote = b.Text(b.Box(win, "Note", {640, 160}, {0, 10}), "现在没有礼包出售。\n击败BOSS和完成成就可以获得钻石。", 32, kInk);

  panel->closeButton = b.Button(win, "Close", {240, 96}, {0, 50}, {0.5f, 0}, good.red, "", "关闭", [panel] { panel->ReturnToGame(); }, 32);
  panel->closeButton->GetComponent<Widget>()->pivot = {0.5f, 0};

  // The checkout stand-in's confirm panel.
  GameObject* co = b.Fill(win, "Checkout");
  b.Rounded(co, {0.05f, 0.04f, 0.08f, 0.9f}, 30);
  // Blocks the window's arrows and buy button while the checkout is open.
  co->GetComponent<Widget>()->blocksPresses = true;
  GameObject* box = b.Box(co, "Box", {660, 560});
  b.Rounded(box, {1, 0.97f, 0.9f, 1}, 30);
  b.Text(b.Box(box, "StandIn", {600, 120}, {0, -30}, {0.5f, 1}, {0.5f, 1}), "测试商店 (替身)\n这里不会真正付款", 36,
         {0.7f, 0.1f, 0.1f, 1});
  panel->checkoutTitle = b.Text(b.Box(box, "Title", {600, 70}, {0, 60}), "", 44, kInk);
  panel->checkoutPrice = b.Text(b.Box(box, "Price", {600, 60}, {0, -10}), "", 40, kInk);
  GameObject* ok = b.Button(box, "Confirm", {240, 90}, {-140, 40}, {0.5f, 0}, good.green, "", "确认购买",
                            [panel] { panel->ConfirmPurchase(); }, 30);
  ok->GetComponent<Widget>()->pivot = {0.5f, 0};
  // Named "Close" like the window's own button: the Escape shortcut looks for that name, so it
  // cancels the checkout while this is open.
  GameObject* no = b.Button(box, "Close", {240, 90}, {140, 40}, {0.5f, 0}, good.red, "", "取消",
                            [panel] { panel->CancelPurchase(); }, 30);
  no->GetComponent<Widget>()->pivot = {0.5f, 0};
  co->SetActive(false);
  panel->checkout = co;
  return panel;
}

namespace {

EventInAppUI* BuildEventInAppTab(Builder& b, GameObject* tabs) {
  GameObject* root = b.Fill(tabs, "EventInApp");
  auto* tab = root->AddComponent<EventInAppUI>();
  tab->tabName = "活动礼包";
  tab->eventTitle = b.Text(b.Box(root, "Event", {480, 50}, {-130, 205}), "", 32, kInk, TextAlignX::Left);
  tab->timeText = b.Text(b.Box(root, "Time", {280, 44}, {240, 205}), "", 22, kInk);
  // The callback captures nothing and reads the entry from the card, so it follows whichever event
  // bundle UpdatePanel set last.
  tab->bundlePanel = BuildBundleCard(b, root, "Bundle", {660, 400}, {-70, -30}, true, [](BundleIAP* card) {
    OpenCheckout(card->iapItem);
  });
  GameObject* none = b.Box(root, "NoBundle", {700, 120}, {-60, -30});
  b.Text(none, "本周没有活动礼包。", 34, kInk);
  none->SetActive(false);
  tab->noBundle = none;
  root->SetActive(false);
  return tab;
}

}  // namespace

void AttachBundlePanels(Builder& b, CoreUI& hud, GameObject* tabs) {
  // Without a tab area nothing is added, not even the news card.
  if (!tabs) return;
  const Art good = Art::For(false);
  // The callbacks below keep this pointer, so the HUD has to outlive the buttons.
  CoreUI* h = &hud;
  EventInAppUI* eventBundle = BuildEventInAppTab(b, tabs);
  hud.eventInAppUI = eventBundle;
  // Back to the event from its bundle, and from the event to its bundle.
  GameObject* back = b.Button(&eventBundle->gameObject(), "Event", {110, 110}, {-60, 0}, {1, 0.5f}, good.button,
                              "ui/icon/events", "", [h] { h->PressEventTab(); });
  hud.themedButtons.push_back(back->GetComponent<UiImage>());
  // The event and seasonal tabs must already be in the tab area when this runs. A tab not found is
  // skipped and gets no bundle button.
  if (GameObject* event = tabs->FindChild("Event")) {
    GameObject* o = b.Button(event, "Bundle", {130, 84}, {115, -186}, {0.5f, 0.5f}, good.button, "ui/icon/gift", "礼包",
                             [h] { h->PressEventInAppTab(); }, 24);
    hud.themedButtons.push_back(o->GetComponent<UiImage>());
  }
  // The seasonal tab leads to the seasonal bundle while one is on offer.
  if (GameObject* seasonal = tabs->FindChild("Seasonal")) {
    GameObject* o = b.Button(seasonal, "Bundle", {100, 100}, {-50, -130}, {1, 0.5f}, good.button, "ui/icon/gift", "", [] {
      const BundleManager* bundles = Bundles();
      // Looked up at the press, not while building, so the button follows the current offer. With
      // no seasonal bundle the entry is null and the press does nothing.
      OpenCheckout(bundles ? bundles->SeasonalIAP() : nullptr);
    });
    hud.themedButtons.push_back(o->GetComponent<UiImage>());
  }
  // The news panel's bundle card: the running event's own bundle.
  if (GameManager* gm = hud.GetGameManager())
    if (auto* news = gm->uiManager ? dynamic_cast<NewsUI*>(gm->uiManager->newsUI) : nullptr)
      if (GameObject* win = news->gameObject().FindChild("Window"))
        if ((news->bundlePanel = BuildBundleCard(b, win, "Bundle", {720, 330}, {0, -250}, true, [](BundleIAP* card) {
               // Takes the card's entry at the press, the same way as the event tab, and ends in
               // the bundle screen's checkout.
               OpenCheckout(card->iapItem);
             })))
          news->bundlePanel->armyInk = false;  // the news window keeps one look
}

}  // namespace hs
