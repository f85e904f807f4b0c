/*
 * Shows the active chest, the seasonal rewards and the scene of a chest being opened, and builds
 * the widgets for all three. The tabs pass presses on to the chest manager or raise a
 * notification, and redraw when their watch reports a change. The opening scene hangs on the game
 * manager's openChest event instead: it shows the reward, lets it rise for three seconds, resets
 * itself and then raises the notice to view the reward.
 */
#include "ui/chest_ui.h"

#include "core/game_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "progression/chest.h"
#include "progression/reward.h"
#include "ui/core_ui.h"
#include "ui/event_ui.h"
#include "ui/item_dialogs.h"
#include "ui/item_ui.h"
#include "ui/ui_character_icon.h"
#include "ui/ui_builder.h"
#include "ui/ui_manager.h"
#include "ui/widget_set.h"

namespace hs {

using widget_set::Show;
using widget_set::Write;

namespace {

// A skin or hero reward as its own rig, or the generic figure when its rig is missing.
void ShowRewardCharacter(const Reward* reward, UICharacterIcon* rig, GameObject* figure) {
  // A null reward is no character, so both the rig and the figure hide. CloseRoutine relies on
  // this to clear the scene.
  const bool character =
      reward && (reward->rewardType == RewardType::Skin || reward->rewardType == RewardType::NewCharacter);
  const Skeleton* look = character ? RewardSkeleton(*reward) : nullptr;
  if (rig) {
    rig->gameObject().SetActive(look != nullptr);
    if (look) {
      rig->SetImage(look);
      rig->FaceLeft(RewardFacesLeft(*reward));
    }
  }
  // The figure stands in for a character without a rig or without a widget to draw it, so rig and
  // figure are never shown together.
  Show(figure, character && (!look || !rig));
}

}  // namespace

// --- The chest tab --------------------------------------------------------------------------

std::string ChestUI::GetTabName() const {
  const ChestManager* chests = GetChestManager();
  const Chest* c = chests ? chests->GetActiveChest() : nullptr;
  return c ? c->chestName : "Chest";
}

// Without a chest manager or an active chest every field is still written, with empty text, an
// empty picture or zero, so nothing of an earlier chest stays on screen.
void ChestUI::UpdatePanel() {
  const ChestManager* chests = GetChestManager();
  const Chest* c = chests ? chests->GetActiveChest() : nullptr;
  const UIManager* ui = GetUIManager();
  if (costIcon) costIcon->sprite = c && ui ? ui->GetCostIcon(c->costType) : "";
  Write(costText, c ? c->GetCostAsText() : "");
  Write(amountText, ConvertNumberToNiceNumber(c ? c->GetChestAmount() : 0));
  if (chestIcon) chestIcon->sprite = c ? c->chestIcon : "";
  // A chest without a counter reward gets an empty text. Otherwise the count stands against the
  // reward's cost amount, such as "3/10".
  const Reward* counter = c ? c->chestCounterReward : nullptr;
  Write(counterText, counter ? std::to_string(c->GetChestCounter()) + "/" + std::to_string(counter->costAmount) : "");
  // Slots beyond the chest's reward list receive null: with 4 rewards, the slots from index 4 on.
  for (size_t k = 0; k < rewardIcons.size(); ++k)
    if (RewardIcon* w = rewardIcons[k]) w->UpdateRewardIcon(c && k < c->rewards.size() ? c->rewards[k] : nullptr);
}

void ChestUI::Update() {
  const GameManager* gm = GetGameManager();
  if (gm && watch_.Changed(gm->notices, {Shown::Rewards, Shown::Currency, Shown::Items, Shown::Heroes, Shown::Location}))
    UpdatePanel();
}

// This press and the two below redraw nothing themselves. The panel follows through the notices
// that Update watches.
void ChestUI::PressBuy() {
  if (ChestManager* chests = GetChestManager()) chests->BuyChest();
}
void ChestUI::PressOpen() {
  if (ChestManager* chests = GetChestManager()) chests->OpenChest();
}
void ChestUI::PressCounter() {
  if (ChestManager* chests = GetChestManager()) chests->CheckCounterChestReward();
}

// --- The seasonal rewards tab ---------------------------------------------------------------

void SeasonalRewardButton::Initialize(int32_t number) {
  const ChestManager* chests = GetChestManager();
  // Because one branch is a temporary, the list is a copy that lives as long as this reference.
  // What the card keeps is an element of it, a pointer to the reward, and not a reference into the
  // copy.
  const auto& list = chests ? chests->seasonalRewards : std::vector<Reward*>{};
  // A last page that is not full asks for numbers past the end: with 5 rewards, number 5 gives
  // null and its card hides.
  reward = number >= 0 && number < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(number)] : nullptr;
  gameObject().SetActive(reward != nullptr);
  if (reward) UpdateButton();
}

void SeasonalRewardButton::UpdateButton() {
  if (!reward) return;
  const bool skin = reward->rewardType == RewardType::Skin || reward->rewardType == RewardType::NewCharacter;
  const std::string picture = reward->GetRewardIcon();
  if (icon) icon->sprite = picture;
  // Skins and heroes are drawn by the rig or the figure below, so the flat icon is left to other
  // rewards that have a picture.
  Show(icon ? &icon->gameObject() : nullptr, !skin && !picture.empty());
  ShowRewardCharacter(reward, characterRig, character);
  Write(rewardName, reward->GetTitle());
  Write(rewardDesc, reward->GetDesc());
  // Stays empty for a reward without an item, which clears the side left by the card's previous
  // reward.
  std::string side;
  if (const Item* item = reward->rewardItem) side = ItemSideText(*item, reward->IsItemSideEvil(), "Evil", "Good");
  Write(sideText, side);
  const bool owned = reward->IsUnlocked();
  Show(claimedText ? &claimedText->gameObject() : nullptr, owned);
  Show(costHolder, !owned);
  // PressButton reads this flag again, so it decides both the look of the button and whether a
  // press counts.
  if (claimButton) claimButton->interactable = !owned && reward->CanAfford();
  // The cost box is hidden for an owned reward, so its icon and text need no update.
  if (owned) return;
  const UIManager* ui = GetUIManager();
  if (costIcon) {
    costIcon->sprite = ui ? ui->GetCostIcon(reward->costType) : "";
    costIcon->gameObject().SetActive(!costIcon->sprite.empty());
  }
  const double cost = reward->GetCost();
  // A price in steps carries its unit in smaller letters. The unit text is chosen from the cost
  // cut to a whole number.
  if (reward->costType == CostsType::Steps)
    Write(costText, ConvertNumberToNiceNumber(cost) + " <size=20>" + GetStepsText(static_cast<int32_t>(cost)) + "</size>");
  else
    Write(costText, ConvertNumberToNiceNumber(cost));
}

// Claims nothing by itself: it raises the claim notification with the reward attached. A reward
// that was owned or too dear at the last redraw stops at the interactable check.
void SeasonalRewardButton::PressButton() {
  GameManager* gm = GetGameManager();
  if (!gm || !reward || (claimButton && !claimButton->interactable)) return;
  NotificationRequest r{NotificationType::ClaimReward};
  r.reward = reward;
  gm->notices.ShowNotification(r);
}

int32_t SeasonalUI::GetMaxPageNumber() const {
  const ChestManager* chests = GetChestManager();
  const auto n = chests ? static_cast<int32_t>(chests->seasonalRewards.size()) : 0;
  // Dividing count - 1 keeps a list that exactly fills its pages from adding an empty one. An
  // empty list still has page 0.
  return n > 0 ? (n - 1) / kPerPage : 0;
}

void SeasonalUI::SetButtons() {
  for (int32_t k = 0; k < kPerPage; ++k)
    if (SeasonalRewardButton* b = rewardButtons[static_cast<size_t>(k)]) b->Initialize(pageNumber * kPerPage + k);
}

void SeasonalUI::Update() {
  const GameManager* gm = GetGameManager();
  if (!gm) return;
  // Distance prices: a claim may become possible with every metre walked.
  const auto metres = static_cast<int64_t>(gm->GetDistance());
  const bool walked = metres != shownMetres_;
  shownMetres_ = metres;
  // The watch stands first so that it is asked on every frame. Behind the walked test, the short
  // circuit would skip it whenever a new metre was reached.
  if (watch_.Changed(gm->notices, {Shown::Rewards, Shown::Currency, Shown::Items, Shown::Heroes, Shown::Mode}) || walked)
    SetButtons();
}

// --- The opening ----------------------------------------------------------------------------

void ChestOpener::Start() {
  if (Widget* w = rewardHolder ? rewardHolder->GetComponent<Widget>() : nullptr) {
    // The resting place is read from the built widget before an opening moves it. Built at y -180,
    // the reward aims for 160.
    originalTargetPosition = {w->anchoredPosition.x, w->anchoredPosition.y, 0};
    rewardTargetPosition = originalTargetPosition;
    rewardTargetPosition.y += 340;  // canvas units: the reward rises out of the chest
  }
  // Only the scene is hidden, not the opener's own object, which has to stay active to hear the
  // openChest event.
  if (holder) holder->SetActive(false);
}

void ChestOpener::OnEnable() {
  GameManager* gm = GetGameManager();
  // The flag prevents a second subscription. Without a game manager it stays false, so a later
  // enable can try again.
  if (listening_ || !gm) return;
  token_ = gm->openChest.Subscribe([this](const Reward* r) { Show(r); });
  listening_ = true;
}

void ChestOpener::OnDisable() {
  if (!listening_) return;
  // The handler holds a pointer to this opener, so it has to go when the opener is disabled. The
  // flag is cleared even when the game manager no longer exists.
  if (GameManager* gm = GetGameManager()) gm->openChest.Unsubscribe(token_);
  listening_ = false;
}

void ChestOpener::Show(const Reward* reward) {
  if (!reward) return;
  if (chestImage) chestImage->sprite = openChest;
  const std::string picture = reward->GetRewardIcon();
  if (rewardIcon) {
    rewardIcon->sprite = picture;
    rewardIcon->gameObject().SetActive(!picture.empty());
  }
  ShowRewardCharacter(reward, rewardRig, rewardCharacter);
  if (UIManager* ui = GetUIManager()) ui->HidePanels();
  // An opening that follows another closely finds the reward halfway up, so it starts again from
  // its resting place.
  PlaceReward(originalTargetPosition);
  // The qualified name is needed because the member Show hides the helper of the same name.
  widget_set::Show(holder, true);
  opened = true;
  currentDuration = 0;
  // A close still waiting from the previous opening would otherwise end this one before its three
  // seconds are over.
  StopAllRoutines();
  StartRoutine("CloseRoutine", CloseRoutine(reward));
}

void ChestOpener::Update() {
  Widget* w = rewardHolder ? rewardHolder->GetComponent<Widget>() : nullptr;
  if (!opened || !w) return;
  Vec2& p = w->anchoredPosition;
  // Each frame covers this share of the distance left. It starts at 0 and grows with time, to 0.05
  // after one second and 0.15 after three, so the reward sets off gently. The cap keeps it from
  // overshooting the target.
  const float f = std::min(1.0f, currentDuration * 0.05f);
  p.x += (rewardTargetPosition.x - p.x) * f;
  p.y += (rewardTargetPosition.y - p.y) * f;
  currentDuration += static_cast<float>(DeltaTime());
}

void ChestOpener::PlaceReward(Vec3 at) {
  if (Widget* w = rewardHolder ? rewardHolder->GetComponent<Widget>() : nullptr) w->anchoredPosition = {at.x, at.y};
}

// Runs three seconds after Show and puts the scene back for the next opening. The reward is kept
// as a bare pointer across the wait, so it must outlive it.
Routine ChestOpener::CloseRoutine(const Reward* reward) {
  co_await Wait(3.0);
  // Cleared first so that Update no longer moves the reward that is put back below.
  opened = false;
  if (rewardIcon) rewardIcon->gameObject().SetActive(false);
  ShowRewardCharacter(nullptr, rewardRig, rewardCharacter);
  PlaceReward(originalTargetPosition);
  if (chestImage) chestImage->sprite = closedChest;
  widget_set::Show(holder, false);
  // The notice comes last, when the scene that covers the canvas and blocks presses is already
  // hidden.
  if (GameManager* gm = GetGameManager()) {
    NotificationRequest r{NotificationType::ViewReward};
    r.reward = reward;
    gm->notices.ShowNotification(r);
  }
}

// --- Building -------------------------------------------------------------------------------

namespace {

using namespace ui_look;

// Gives the tab's buttons one common size, anchor and caption size; the caller chooses place,
// frame, icon, caption and action.
GameObject* TabButton(Builder& b, GameObject* root, const char* name, Vec2 at, const std::string& sprite, const char* icon,
                      const char* caption, std::function<void()> click) {
  return b.Button(root, name, {200, 84}, at, {0.5f, 0.5f}, sprite, icon, caption, std::move(click), 26);
}

ChestUI* BuildChestTab(Builder& b, GameObject* tabs, CoreUI& hud) {
  const Art good = Art::For(false);
  GameObject* root = b.Fill(tabs, "Chest");
  auto* tab = root->AddComponent<ChestUI>();
  GameObject* stage = b.Box(root, "Stage", {150, 150}, {-340, 130});
  b.Rounded(stage, {1, 0.93f, 0.72f, 0.9f}, 75);
  tab->chestIcon = b.Icon(stage, "Icon", "ui/icon/chest", 130, {0, 0});
  GameObject* price = b.Box(root, "Price", {230, 60}, {-150, 170});
  b.Rounded(price, kShade, 30);
  tab->costIcon = b.Icon(price, "Icon", "", 44, {30, 0}, {0, 0.5f});
  tab->costText = b.Label(b.Box(price, "Amount", {160, 54}, {-12, 0}, {1, 0.5f}, {1, 0.5f}), "", 28);
  GameObject* held = b.Box(root, "Held", {230, 60}, {-150, 96});
  b.Rounded(held, kShade, 30);
  b.Icon(held, "Icon", "ui/icon/chest", 44, {30, 0}, {0, 0.5f});
  tab->amountText = b.Label(b.Box(held, "Amount", {160, 54}, {-12, 0}, {1, 0.5f}, {1, 0.5f}), "", 28);
  TabButton(b, root, "Buy", {90, 170}, good.green, "", "购买", [tab] { tab->PressBuy(); });
  TabButton(b, root, "Open", {90, 80}, good.button, "", "打开", [tab] { tab->PressOpen(); });
  // Built without a caption, because the live count from UpdatePanel is laid over the button
  // instead.
  GameObject* counter = TabButton(b, root, "Counter", {310, 170}, good.button, "", "", [tab] { tab->PressCounter(); });
  b.Icon(counter, "Gift", "ui/icon/gift", 44, {40, 0}, {0, 0.5f});
  tab->counterText = b.Label(b.Box(counter, "Amount", {120, 50}, {-16, 0}, {1, 0.5f}, {1, 0.5f}), "", 28);
  // The click handler outlives this call and keeps the main screen's address, so the main screen
  // must live as long as the button.
  CoreUI* h = &hud;
  TabButton(b, root, "Rewards", {310, 80}, good.button, "", "节日奖励", [h] { h->PressSeasonalTab(); });
  // The icons stand 122 apart starting at -366, which puts the fourth at 0.
  for (int32_t k = 0; k < ChestUI::kContents; ++k)
    tab->rewardIcons[static_cast<size_t>(k)] =
        BuildRewardIcon(b, root, "Content" + std::to_string(k + 1), -366 + 122.0f * static_cast<float>(k), -110, false, true);
  for (RewardIcon* w : tab->rewardIcons)
    if (w) w->gameObject().transform.localScale = {0.75f, 0.75f, 1};
  root->SetActive(false);
  return tab;
}

SeasonalRewardButton* BuildSeasonalEntry(Builder& b, GameObject* tab, const char* name, float x) {
  const Art good = Art::For(false);
  GameObject* card = b.Box(tab, name, {360, 470}, {x, 0});
  b.Rounded(card, {1, 0.98f, 0.92f, 0.62f}, 22);
  auto* entry = card->AddComponent<SeasonalRewardButton>();
  GameObject* medal = b.Box(card, "Medal", {150, 150}, {0, 120});
  b.Rounded(medal, {1, 0.93f, 0.72f, 0.9f}, 75);
  entry->icon = b.Icon(medal, "Icon", "", 130, {0, 0});
  // Icon, figure and rig share one place on the medal, and UpdateButton decides which of them is
  // seen.
  entry->character = &b.Icon(medal, "Character", "ui/icon/heroes", 130, {0, 0})->gameObject();
  entry->characterRig = BuildCharacterIcon(b, medal, "Rig", 140, {0, 0});
  entry->characterRig->gameObject().SetActive(false);
  entry->sideText = b.Text(b.Box(card, "Side", {100, 34}, {120, 190}), "", 22, kInk);
  entry->rewardName = b.Text(b.Box(card, "Name", {340, 50}, {0, 10}), "", 34, kInk);
  entry->rewardDesc = b.Text(b.Box(card, "Desc", {330, 80}, {0, -56}), "", 24, {0.1f, 0.42f, 0.18f, 1});
  GameObject* claim = b.Box(card, "Claim", {240, 84}, {0, -164});
  b.Sliced(claim, good.green, 18, 0.12f);
  entry->claimButton = claim->AddComponent<UiButton>();
  entry->claimButton->onClick.Subscribe([entry] { entry->PressButton(); });
  claim->AddComponent<HudPulse>();
  // The cost box and the claimed text lie on the same button. UpdateButton shows one and hides the
  // other, depending on whether the reward is owned.
  GameObject* cost = b.Box(claim, "Cost", {220, 70});
  entry->costIcon = b.Icon(cost, "Icon", "", 44, {30, 0}, {0, 0.5f});
  entry->costText = b.Label(b.Box(cost, "Amount", {150, 60}, {-10, 0}, {1, 0.5f}, {1, 0.5f}), "", 30);
  entry->costHolder = cost;
  entry->claimedText = b.Label(b.Box(claim, "Claimed", {220, 60}), "已领取", 30);
  card->SetActive(false);
  return entry;
}

SeasonalUI* BuildSeasonalTab(Builder& b, GameObject* tabs, CoreUI& hud) {
  const Art good = Art::For(false);
  GameObject* root = b.Fill(tabs, "Seasonal");
  auto* tab = root->AddComponent<SeasonalUI>();
  tab->tabName = "节日奖励";
  // With cards 360 wide, centres at -245 and 140 leave a gap of 25. The pair sits left of the
  // middle, which leaves room for the chest button at the right edge.
  tab->rewardButtons[0] = BuildSeasonalEntry(b, root, "Reward1", -245);
  tab->rewardButtons[1] = BuildSeasonalEntry(b, root, "Reward2", 140);
  CoreUI* h = &hud;
  b.Button(root, "Chest", {100, 100}, {-50, 0}, {1, 0.5f}, good.button, "ui/icon/chest", "", [h] { h->PressChestTab(); });
  root->SetActive(false);
  return tab;
}

ChestOpener* BuildOpener(Builder& b, GameObject* canvas) {
  GameObject* root = b.Fill(canvas, "ChestOpener");
  auto* opener = root->AddComponent<ChestOpener>();
  GameObject* scene = b.Fill(root, "Scene");
  b.Rounded(scene, {0.02f, 0.01f, 0.05f, 0.6f}, 0);
  // Keeps presses from reaching the widgets behind the scene while a chest is open.
  scene->GetComponent<Widget>()->blocksPresses = true;
  GameObject* chest = b.Box(scene, "Chest", {300, 300}, {0, -220});
  opener->chestImage = b.Image(chest, "ui/icon/chest");
  opener->chestImage->preserveAspect = true;
  GameObject* reward = b.Box(scene, "Reward", {200, 200}, {0, -180});
  opener->rewardIcon = b.Icon(reward, "Icon", "", 180, {0, 0});
  opener->rewardCharacter = &b.Icon(reward, "Character", "ui/icon/heroes", 180, {0, 0})->gameObject();
  opener->rewardRig = BuildCharacterIcon(b, reward, "Rig", 200, {0, 0});
  opener->rewardRig->gameObject().SetActive(false);
  opener->rewardHolder = reward;
  opener->holder = scene;
  return opener;
}

}  // namespace

// The main screen keeps pointers to both tabs. The opener is not handed to it, since it is reached
// through the openChest event, and it is left out when there is no canvas to put it on.
void AttachChestTabs(Scene& scene, Builder& b, GameObject* canvas, GameObject* tabs, CoreUI& hud) {
  (void)scene;
  hud.chestUI = BuildChestTab(b, tabs, hud);
  hud.seasonalUI = BuildSeasonalTab(b, tabs, hud);
  if (canvas) BuildOpener(b, canvas);
}

}  // namespace hs
