/*
 * Offers the game's bundles one at a time, with paging, a checkout step and the way back to the
 * game. panelNumber selects the bundle; MTXUI::UpdatePanel looks it up through Shown, hands it to
 * the one BundleIAP card and writes the checkout's texts from the same item. Buying goes from
 * PressBuy, which only opens the checkout, to ConfirmPurchase, which passes the bundle to the
 * manager and redraws. The card and the checkout are built once and refilled for whichever bundle
 * is selected.
 */
#include "ui/mtx_ui.h"

#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "core/game_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "services/bundles.h"
#include "ui/army_look.h"
#include "ui/effects.h"
#include "ui/ui_builder.h"
#include "ui/ui_manager.h"
#include "ui/widget_set.h"

namespace hs {

using namespace ui_look;
using widget_set::Show;
using widget_set::Write;

namespace {
// Looked up on each call instead of being stored, so callers must handle null before the game
// manager or its bundles exist.
BundleManager* Bundles() {
  GameManager* gm = GameManager::gameManager;
  return gm ? gm->bundleManager : nullptr;
}
}  // namespace

// --- One bundle ---------------------------------------------------------------------------

bool BundleIAP::IsLocked() const { return iapItem && iapItem->GetIAPItem()->AlreadyUnlocked(); }

void BundleIAP::UpdatePanel() {
  const IAPItem* item = iapItem ? iapItem->GetIAPItem() : nullptr;
  // With no bundle to sell the card hides itself, and the screen shows its empty note instead.
  gameObject().SetActive(item != nullptr);
  if (!item) return;
  const bool owned = item->AlreadyUnlocked();
  if (mtxButton) mtxButton->interactable = !owned;
  Write(mtxPrice, owned ? "已拥有" : item->price);
  // Two rewards sit apart, one or three in a row from the middle.
  if (item->rewards.size() == 2 && rewardAnchors.size() >= 2) {
    rewardAnchors[0]->GetComponent<Widget>()->anchoredPosition = {-120, 0};
    rewardAnchors[1]->GetComponent<Widget>()->anchoredPosition = {120, 0};
  } else {
    // The same anchors serve every bundle, so their positions are set again each time: -220, 0 and
    // 220 for the three that are built. Otherwise the spacing of a two-reward bundle would carry
    // over.
    for (size_t i = 0; i < rewardAnchors.size(); ++i)
      rewardAnchors[i]->GetComponent<Widget>()->anchoredPosition = {-220.0f + 220.0f * static_cast<float>(i), 0};
    // A single reward uses the first anchor, which the loop has just put at -220, so it is moved
    // to the middle.
    if (item->rewards.size() == 1 && !rewardAnchors.empty()) rewardAnchors[0]->GetComponent<Widget>()->anchoredPosition = {0, 0};
  }
  Write(title, item->title);
  Write(desc, item->desc);
  Write(promotionalText, item->promotionalText);
  // The card takes its army's frame: its lines take the ink that reads on it.
  const bool evil = InVillainMode();
  for (UiText* t : {title, desc})
    if (t) t->color = evil ? army_look::kEvilInk : army_look::kGoodInk;
  if (promotionalText) promotionalText->color = evil ? army_look::kEvilSideInk : Color{0.55f, 0.2f, 0.0f, 1};
  UpdateRewardIcons();
}

// Anchors beyond the bundle's rewards are hidden, and rewards beyond the icons are not drawn.
// rewardAnchors is indexed by the icon's number, so it must be at least as long as rewardIcons;
// BuildMTXUI adds to both together.
void BundleIAP::UpdateRewardIcons() {
  const IAPItem* item = iapItem ? iapItem->GetIAPItem() : nullptr;
  for (size_t i = 0; i < rewardIcons.size(); ++i) {
    const bool shown = item && i < item->rewards.size();
    Show(rewardAnchors[i], shown);
    if (!shown) continue;
    const BundleReward& r = item->rewards[i];
    GameObject* icon = rewardIcons[i];
    // The children named Icon and Amount are used without a null check, so an anchor must be built
    // with both names.
    if (auto* img = icon->FindChild("Icon")->GetComponent<UiImage>())
      img->sprite = r.kind == "Gems" ? "ui/icon/gems" : r.kind == "GoldDoubler" ? "ui/icon/gold" : "ui/icon/question";
    // A kind other than gems or the gold doubler shows its raw name beside the question-mark icon.
    Write(icon->FindChild("Amount")->GetComponent<UiText>(),
          r.kind == "Gems" ? FormatNumberN(r.amount, 0) + " 钻石" : r.kind == "GoldDoubler" ? "双倍金币" : r.kind);
  }
}

// --- The screen ---------------------------------------------------------------------------

const IAPItem* MTXUI::Shown() const {
  const BundleManager* bundles = Bundles();
  if (!bundles || bundles->bundles.empty()) return nullptr;
  // The remainder keeps the index valid if the list has become shorter since panelNumber was set:
  // 5 with three bundles gives entry 2. It relies on panelNumber not being negative, which
  // ShowBundlePanel ensures.
  return &bundles->bundles[static_cast<size_t>(panelNumber) % bundles->bundles.size()];
}

void MTXUI::ShowBundlePanel(int32_t modifier) {
  const BundleManager* bundles = Bundles();
  const auto n = bundles ? static_cast<int32_t>(bundles->bundles.size()) : 0;
  panelNumber += modifier;
  // Wraps at both ends. With three bundles, stepping on from 2 gives 3 and so 0, and stepping back
  // from 0 gives -1 and so 2. An empty list ends at 0 either way.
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
    // Set before the card's UpdatePanel, which reads everything from this pointer. Null is passed
    // on as well, so the card can hide.
    bundle->iapItem = item;
    bundle->UpdatePanel();
  }
  if (emptyNote) emptyNote->gameObject().SetActive(item == nullptr);
  const BundleManager* bundles = Bundles();
  // A non-null item came out of the bundle list, so `bundles` is non-null whenever it is
  // dereferenced here.
  Write(pageText, item ? std::to_string(panelNumber + 1) + "/" + std::to_string(bundles->bundles.size()) : "");
  if (item) {
    Write(checkoutTitle, item->title);
    Write(checkoutPrice, item->price);
  }
}

void MTXUI::Update() {
  GameManager* gm = GetGameManager();
  // The watch is asked only while the panel is shown, so a hidden screen does no redrawing.
  if (gm && IsShown() && watch_.Changed(gm->notices, {Shown::Bundles, Shown::Currency})) UpdatePanel();
}

void MTXUI::PressBuy() {
  const IAPItem* item = Shown();
  if (!item || item->AlreadyUnlocked()) return;
  // Redraws first so that the checkout opens with the title and price of the bundle now selected.
  UpdatePanel();
  Show(checkout, true);
  Show(closeButton, false);  // the checkout's own button closes it first
}

void MTXUI::ConfirmPurchase() {
  Show(checkout, false);
  Show(closeButton, true);
  // The bundle is looked up again instead of being remembered from PressBuy. The open checkout
  // covers the window and blocks presses, so the paging buttons can't change the selection in
  // between.
  const IAPItem* item = Shown();
  if (BundleManager* bundles = Bundles(); bundles && item) bundles->Purchase(*item);
  // Redraws after the purchase so that the card picks up the new owned state and the gem count.
  UpdatePanel();
}

void MTXUI::CancelPurchase() {
  Show(checkout, false);
  Show(closeButton, true);
}

void MTXUI::ReturnToGame() {
  UIManager* ui = GetUIManager();
  if (!ui) return;
  // Resets the checkout on the way out, so the screen next opens on the card with its close button
  // visible.
  Show(checkout, false);
  Show(closeButton, true);
  if (IsMainLocation()) {
    const EntityManager* em = GetEntityManager();
    const EnemyEntity* first = em ? em->GetFirstActiveEnemy() : nullptr;
    // At the main location with a tower as the first active enemy, closing leads to the perk
    // panel. In any other case, or without a perk panel, it leads to the core UI.
    if (first && first->IsTower() && ui->perkUI) {
      ui->SetActivePanel(ui->perkUI);
      return;
    }
  }
  ui->ShowCoreUI();
}

MTXUI* BuildMTXUI(Builder& b, GameObject* canvas) {
  GameObject* root = b.Fill(canvas, "MTXUI");
  root->SetActive(false);
  b.Rounded(root, {0.02f, 0.01f, 0.05f, 0.62f}, 0);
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
  GameObject* card = b.Box(win, "Bundle", {680, 560}, {0, 20});
  b.Sliced(card, good.slot, 26, 0.12f);
  auto* w = card->AddComponent<BundleIAP>();
  w->title = b.Text(b.Box(card, "Title", {620, 70}, {0, -20}, {0.5f, 1}, {0.5f, 1}), "", 48, kInk);
  w->promotionalText = b.Text(b.Box(card, "Promo", {620, 44}, {0, -90}, {0.5f, 1}, {0.5f, 1}), "", 30, {0.55f, 0.2f, 0.0f, 1});
  GameObject* row = b.Box(card, "Rewards", {640, 190}, {0, 40});
  // Same centres as the three-in-a-row case in BundleIAP::UpdatePanel; anchors 200 wide at steps
  // of 220 leave gaps of 20.
  for (int i = 0; i < 3; ++i) {
    GameObject* anchor = b.Box(row, "Reward" + std::to_string(i + 1), {200, 190}, {-220.0f + 220.0f * i, 0});
    b.Rounded(anchor, {1, 0.93f, 0.72f, 0.9f}, 24);
    b.Icon(anchor, "Icon", "ui/icon/gems", 110, {0, 25});
    b.Text(b.Box(anchor, "Amount", {190, 50}, {0, -60}), "", 28, kInk);
    // One object serves as both anchor and icon holder, which keeps the two lists equal in length.
    w->rewardAnchors.push_back(anchor);
    w->rewardIcons.push_back(anchor);
  }
  w->desc = b.Text(b.Box(card, "Desc", {620, 100}, {0, -110}), "", 30, kInk);
  GameObject* buy = b.Button(card, "Buy", {300, 96}, {0, 30}, {0.5f, 0}, good.green, "", "", [panel] { panel->PressBuy(); }, 34);
  buy->GetComponent<Widget>()->pivot = {0.5f, 0};
  w->mtxButton = buy->GetComponent<UiButton>();
  // The button is made with an empty label, and this text takes its place so that UpdatePanel can
  // switch it between the price and the owned mark.
  w->mtxPrice = b.Label(b.Fill(buy, "Price", 6), "", 34);
  panel->bundle = w;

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
  GameObject* no = b.Button(box, "Close", {240, 90}, {140, 40}, {0.5f, 0}, good.red, "", "取消",
                            [panel] { panel->CancelPurchase(); }, 30);
  no->GetComponent<Widget>()->pivot = {0.5f, 0};
  co->SetActive(false);
  panel->checkout = co;
  return panel;
}

}  // namespace hs
