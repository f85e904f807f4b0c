/*
 * Draws the weekly event in three places: the reward cards, the event tab and the news panel.
 * AttachEventPanels builds the tab and the panel and hands their pointers to the HUD and the
 * screen manager. From then on each UpdatePanel asks WeeklyEventManager for the active event,
 * writes its texts and gives every card one reward. A card's rewardNumber has to be set before
 * UpdateRewardIcon, because the card looks up its claimed and next state by that number. The tab
 * redraws from Update when a watched notice changes; the press handlers only call on a manager.
 */
#include "ui/event_ui.h"

#include "core/game_manager.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "progression/reward.h"
#include "progression/weekly_event.h"
#include "services/bundles.h"
#include "ui/mtx_ui.h"
#include "ui/core_ui.h"
#include "ui/effects.h"
#include "ui/hud_pulse.h"
#include "ui/ui_builder.h"
#include "ui/ui_manager.h"
#include "ui/widget_set.h"

namespace hs {

using widget_set::Show;
using widget_set::Write;

// --- The reward widget ------------------------------------------------------------------------

void RewardIcon::HideIcons() {
  Show(rewardIcon ? &rewardIcon->gameObject() : nullptr, false);
  Show(rewardCharacterIcon, false);
}

// Null hides the whole card and leaves its old texts in place, unseen. Otherwise the picture and
// title come first, then the price, and last the ladder state, which applies only to rewards
// priced in event tokens.
void RewardIcon::UpdateRewardIcon(const Reward* reward) {
  // Stored even when null, so that PressViewButton cannot open a reward the card no longer shows.
  activeReward = reward;
  gameObject().SetActive(reward != nullptr);
  if (!reward) return;
  const bool character = reward->rewardType == RewardType::Skin || reward->rewardType == RewardType::NewCharacter;
  const std::string icon = reward->GetRewardIcon();
  if (rewardIcon) rewardIcon->sprite = icon;
  // The flat picture and the character figure exclude each other. A reward that is no character
  // and has an empty icon name shows neither.
  Show(rewardIcon ? &rewardIcon->gameObject() : nullptr, !character && !icon.empty());
  Show(rewardCharacterIcon, character);
  Write(rewardName, reward->GetTitle());
  if (showClaimed) Show(rewardClaimed, reward->IsUnlocked());
  // A card without a price ends here: its claimed mark can come only from IsUnlocked above, and
  // its pulse stays as it was.
  if (!showCost) {
    Show(costHolder, false);
    return;
  }
  Show(costHolder, true);
  if (costIcon)
    if (const UIManager* ui = GetUIManager()) costIcon->sprite = ui->GetCostIcon(reward->costType);
  Write(costAmount, ConvertNumberToNiceNumber(reward->GetCost()));
  if (reward->costType != CostsType::EventTokens) return;
  const WeeklyEventManager* events = GetWeeklyEventManager();
  const bool claimed = events && events->IsEventRewardClaimed(rewardNumber);
  // For a token reward the ladder decides. This replaces the mark set from IsUnlocked, and it
  // applies even when showClaimed is false.
  Show(rewardClaimed, claimed);
  Show(costIcon ? &costIcon->gameObject() : nullptr, !claimed);
  const bool next = events && rewardNumber == events->GetWeeklyEventReward();
  // Only one tier can pulse: the next one in the ladder, unclaimed and affordable. At a cost of 50
  // it pulses with 50 tokens and stays still with 49.
  if (pulse) pulse->SetPulsing(!claimed && next && reward->GetCost() <= events->GetWeeklyEventAmount());
}

void RewardIcon::PressViewButton() {
  GameManager* gm = GetGameManager();
  if (!gm || !activeReward) return;
  NotificationRequest r{NotificationType::ViewReward};
  r.reward = activeReward;
  gm->notices.ShowNotification(r);
}

// --- The event tab --------------------------------------------------------------------------

void EventUI::UpdatePanel() {
  // Without an event the texts are blanked, each card gets null and hides itself, and the claim
  // button goes, while the token count is still written.
  const WeeklyEventManager* events = GetWeeklyEventManager();
  const WeeklyEvent* e = events ? events->GetActiveWeeklyEvent() : nullptr;
  Show(noEvent, e == nullptr);
  Write(title, e ? e->eventTitle : "");
  Write(desc, e ? e->eventDesc : "");
  Write(amountForAction, e ? e->eventAmountForAction : "");
  Write(tokens, ConvertNumberToNiceNumber(events ? events->GetWeeklyEventAmount() : 0));
  const std::string icon = events ? events->GetWeeklyEventCurrencyIcon() : std::string();
  for (UiImage* i : {currencyIcon, currencyIcon2})
    if (i) i->sprite = icon.empty() ? "ui/icon/event_token" : icon;
  for (int32_t k = 0; k < kTiers; ++k) {
    RewardIcon* w = rewardIcons[static_cast<size_t>(k)];
    if (!w) continue;
    w->rewardNumber = k;
    w->UpdateRewardIcon(e ? e->GetEventRewardByNumber(k) : nullptr);
  }
  if (claimButton) {
    // Enabled while prizes remain, whether or not the tokens suffice; the pulse on a tier is what
    // shows that it can be paid.
    claimButton->interactable = e && !e->AllPrizesClaimed();
    Show(&claimButton->gameObject(), e != nullptr);
  }
  // Forgets the last count so that UpdateTime does not take its early exit for an unchanged second
  // and writes the text again.
  shownSeconds_ = -1;
  UpdateTime();
}

// Runs every frame but formats the text only when the whole second differs from the one on show.
void EventUI::UpdateTime() {
  const WeeklyEventManager* events = GetWeeklyEventManager();
  if (!events) return;
  const int32_t seconds = events->TimeToNextUpdate();
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  Write(timeText, "下次活动: " + GameManager::ConvertIntToTime(seconds, 25, false));
}

void EventUI::Update() {
  const GameManager* gm = GetGameManager();
  if (!gm) return;
  // The full redraw waits for a change in one of these four topics; the clock below has to run
  // regardless.
  if (watch_.Changed(gm->notices, {Shown::Events, Shown::Rewards, Shown::Items, Shown::Mode})) UpdatePanel();
  UpdateTime();
}

void EventUI::PressClaim() {
  // Nothing is redrawn here. The tab follows through the watch in Update.
  if (WeeklyEventManager* events = GetWeeklyEventManager()) events->ClaimReward();
}

// --- The news panel -------------------------------------------------------------------------

void NewsUI::ShowMainPanel() {
  UIMaster::ShowMainPanel();
  if (expandable) {
    // Starts the window at half size and lets Expandable ease it to full size. At speed 14 and 60
    // frames per second a step covers 14/60, about 0.23, of the remaining way: 0.5, then about
    // 0.62.
    expandable->Target().transform.localScale = {0.5f, 0.5f, 1};
    expandable->Expand();
  }
}

void NewsUI::UpdatePanel() {
  const WeeklyEventManager* events = GetWeeklyEventManager();
  const WeeklyEvent* e = events ? events->GetActiveWeeklyEvent() : nullptr;
  Write(title, e ? e->eventTitle : "新闻");
  Write(desc, e ? e->eventDesc : "这周没有活动, 继续你的征程吧!");
  // The three cards show ladder places 2, 3 and 4, counted from 0, which are the last three of the
  // tab's five tiers.
  for (int32_t k = 0; k < 3; ++k) {
    RewardIcon* w = rewardIcons[static_cast<size_t>(k)];
    if (!w) continue;
    w->rewardNumber = k + 2;
    w->UpdateRewardIcon(e ? e->GetEventRewardByNumber(k + 2) : nullptr);
  }
  if (bundlePanel) {
    const GameManager* gm = GetGameManager();
    const BundleManager* bundles = gm ? gm->bundleManager : nullptr;
    // The item is set before the bundle card redraws, and is null when there is no bundle manager.
    // BuildNewsUI leaves bundlePanel null, so the news also works without that card.
    bundlePanel->iapItem = bundles ? bundles->WeeklyEventIAP() : nullptr;
    bundlePanel->UpdatePanel();
  }
}

void NewsUI::PressClose() {
  if (UIManager* ui = GetUIManager()) ui->ShowCoreUI();
}

// --- Building -------------------------------------------------------------------------------

using namespace ui_look;

// Builds the card empty; UpdateRewardIcon fills it. The whole card is the button, and its handler
// keeps a plain pointer to the RewardIcon on the same object.
RewardIcon* BuildRewardIcon(Builder& b, GameObject* parent, const std::string& name, float x, float y, bool showCost,
                            bool showClaimed) {
  const Art good = Art::For(false);
  GameObject* o = b.Box(parent, name, {160, 200}, {x, y});
  b.Rounded(o, {1, 0.98f, 0.92f, 0.62f}, 22);
  auto* w = o->AddComponent<RewardIcon>();
  w->showCost = showCost, w->showClaimed = showClaimed;
  o->AddComponent<UiButton>()->onClick.Subscribe([w] { w->PressViewButton(); });
  w->pulse = o->AddComponent<HudPulse>();
  w->pulse->amount = 0.06f;
  GameObject* medal = b.Box(o, "Medal", {96, 96}, {0, 40});
  b.Rounded(medal, {1, 0.93f, 0.72f, 0.9f}, 48);
  w->rewardIcon = b.Icon(medal, "Icon", "", 84, {0, 0});
  // Lies exactly over the flat icon in the medal, which works because UpdateRewardIcon shows at
  // most one of the two.
  w->rewardCharacterIcon = &b.Icon(medal, "Character", "ui/icon/heroes", 84, {0, 0})->gameObject();
  w->rewardName = b.Text(b.Box(o, "Name", {150, 40}, {0, -26}), "", 22, kInk);
  GameObject* cost = b.Box(o, "Cost", {130, 42}, {0, -70});
  b.Rounded(cost, kShade, 21);
  w->costIcon = b.Icon(cost, "Icon", "", 32, {22, 0}, {0, 0.5f});
  w->costAmount = b.Label(b.Box(cost, "Amount", {80, 38}, {-10, 0}, {1, 0.5f}, {1, 0.5f}), "", 24);
  w->costHolder = cost;
  GameObject* tick = b.Box(o, "Claimed", {70, 70}, {-8, -8}, {1, 1}, {1, 1});
  b.Image(tick, "ui/icon/tick")->preserveAspect = true;
  tick->SetActive(false);
  w->rewardClaimed = tick;
  return w;
}

namespace {

// The object names given here are part of the paths in event_paths, so renaming one breaks its
// lookup.
EventUI* BuildEventTab(Builder& b, GameObject* tabs, CoreUI& hud) {
  const Art good = Art::For(false);
  GameObject* root = b.Fill(tabs, "Event");
  auto* tab = root->AddComponent<EventUI>();
  tab->tabName = "活动";
  tab->title = b.Text(b.Box(root, "Title", {520, 50}, {-130, 190}), "", 36, kInk, TextAlignX::Left);
  tab->desc = b.Text(b.Box(root, "Desc", {520, 64}, {-130, 136}), "", 24, {0.35f, 0.22f, 0.1f, 1}, TextAlignX::Left);
  GameObject* pill = b.Box(root, "Tokens", {170, 64}, {310, 190});
  b.Rounded(pill, kShade, 32);
  tab->currencyIcon = b.Icon(pill, "Icon", "ui/icon/event_token", 48, {32, 0}, {0, 0.5f});
  tab->tokens = b.Label(b.Box(pill, "Amount", {110, 56}, {-10, 0}, {1, 0.5f}, {1, 0.5f}), "", 32);
  tab->timeText = b.Text(b.Box(root, "Time", {250, 40}, {285, 136}), "", 18, kInk);
  // Centres run from -320 to 320 in steps of 160. The cards are 160 wide, so the scale of 0.85
  // below makes them 136 and opens gaps of 24.
  for (int32_t k = 0; k < EventUI::kTiers; ++k)
    tab->rewardIcons[static_cast<size_t>(k)] =
        BuildRewardIcon(b, root, "Tier" + std::to_string(k + 1), -320 + 160.0f * static_cast<float>(k), -20, true, true);
  for (RewardIcon* w : tab->rewardIcons)
    if (w) w->gameObject().transform.localScale = {0.85f, 0.85f, 1};
  GameObject* action = b.Box(root, "Action", {440, 64}, {-175, -186});
  b.Rounded(action, {1, 1, 1, 0.35f}, 20);
  tab->currencyIcon2 = b.Icon(action, "Icon", "ui/icon/event_token", 44, {30, 0}, {0, 0.5f});
  tab->amountForAction = b.Text(b.Box(action, "Text", {360, 56}, {64, 0}, {0, 0.5f}, {0, 0.5f}), "", 28, kInk,
                                TextAlignX::Left);
  GameObject* claim = b.Box(root, "Claim", {210, 84}, {290, -186});
  b.Sliced(claim, good.green, 18, 0.12f);
  tab->claimButton = claim->AddComponent<UiButton>();
  tab->claimButton->onClick.Subscribe([tab] { tab->PressClaim(); });
  claim->AddComponent<HudPulse>();
  b.Label(b.Box(claim, "Label", {220, 60}), "领取", 34);
  GameObject* none = b.Box(root, "NoEvent", {700, 120});
  b.Text(none, "这周没有活动。", 34, kInk);
  none->SetActive(false);
  tab->noEvent = none;
  (void)hud;
  // The tab starts closed, as do the other tabs of the HUD.
  root->SetActive(false);
  return tab;
}

NewsUI* BuildNewsUI(Builder& b, GameObject* canvas) {
  const Art good = Art::For(false);
  GameObject* root = b.Fill(canvas, "NewsUI");
  root->SetActive(false);
  b.Rounded(root, {0.02f, 0.01f, 0.05f, 0.55f}, 0);
  // The dimmed backdrop fills the canvas and holds back presses meant for the screens behind it.
  root->GetComponent<Widget>()->blocksPresses = true;
  auto* panel = root->AddComponent<NewsUI>();
  GameObject* win = b.Box(root, "Window", {800, 1120}, {0, 0});
  b.Sliced(win, good.panel, 40, 0.1f);
  win->GetComponent<Widget>()->blocksPresses = true;
  auto* pop = win->AddComponent<Expandable>();
  pop->neverConstantlyExpands = true;
  pop->speed = 14;
  panel->expandable = pop;
  GameObject* header = b.Band(win, "Header", 1, 96, -14);
  header->GetComponent<Widget>()->sizeDelta = {-60, 96};
  b.Sliced(header, good.header, 26, 0.1f);
  b.Label(b.Box(header, "Caption", {560, 80}), "本周活动", 44);
  panel->title = b.Text(b.Box(win, "Title", {700, 60}, {0, 400}), "", 44, kInk);
  panel->desc = b.Text(b.Box(win, "Desc", {680, 110}, {0, 320}), "", 30, {0.35f, 0.22f, 0.1f, 1});
  // Reward1 to Reward3 stand at -200, 0 and 200. They are built without showClaimed, yet a token
  // reward still gets its mark from the ladder.
  for (int32_t k = 0; k < 3; ++k)
    panel->rewardIcons[static_cast<size_t>(k)] =
        BuildRewardIcon(b, win, "Reward" + std::to_string(k + 1), -200 + 200.0f * static_cast<float>(k), 140, true, false);
  b.Button(win, "Close", {260, 90}, {0, 60}, {0.5f, 0}, good.green, "", "出发!", [panel] { panel->PressClose(); }, 34);
  return panel;
}

}  // namespace

void AttachEventPanels(Scene& scene, Builder& b, UIManager& screens, GameObject* canvas, GameObject* tabs, CoreUI& hud) {
  hud.eventUI = BuildEventTab(b, tabs, hud);
  UIManager* ui = &screens;
  if (GameObject* old = canvas->FindChild("NewsUI")) {
    // Destruction is deferred, so the old panel gives up its name first; otherwise a lookup of
    // "NewsUI" could still find it beside the new one.
    old->name = "NewsUIPlaceholder";
    old->SetActive(false);
    scene.Destroy(old);
  }
  NewsUI* news = BuildNewsUI(b, canvas);
  // Compared before newsUI is overwritten. If the old panel is the active screen, activeUI has to
  // move along or it would point to a destroyed object.
  if (ui->activeUI == ui->newsUI) ui->activeUI = news;
  ui->newsUI = news;
}

}  // namespace hs
