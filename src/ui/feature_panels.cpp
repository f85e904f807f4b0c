/*
 * Builds the perk offer and most of the HUD's feature tabs in code and wires them to the game.
 * AttachFeaturePanels drives it: it checks for the screen manager and the canvas, swaps in the
 * perk panel, builds the tabs one by one and stores each in its CoreUI field. Each builder creates
 * a hidden root, adds the panel component, and fills that component's pointers with the widgets it
 * makes. The texts left empty here are for the panels to write later. Button handlers capture a
 * plain pointer to their panel or entry, which therefore has to live as long as the button.
 */
#include "ui/comfort_ui.h"
#include "ui/feature_panels.h"

#include "core/game.h"
#include "core/game_manager.h"
#include "journey/level_manager.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "journey/powers.h"
#include "ui/achievements_ui.h"
#include "ui/battle_ui.h"
#include "ui/core_ui.h"
#include "ui/effects.h"
#include "ui/cheat_ui.h"
#include "ui/chest_ui.h"
#include "ui/event_ui.h"
#include "ui/gem_ui.h"
#include "ui/item_ui.h"
#include "ui/options_ui.h"
#include "ui/save_transfer_ui.h"
#include "ui/statistics_ui.h"
#include "ui/perk_ui.h"
#include "ui/prestige_ui.h"
#include "ui/research_ui.h"
#include "ui/sound_manager.h"
#include "ui/ui_character_icon.h"
#include "ui/unlock_character_ui.h"
#include "ui/ui_builder.h"
#include "ui/ui_manager.h"

namespace hs {

namespace {

using namespace ui_look;

// The scene's stand-in under `canvas` named `name`: renamed out of the way, hidden, and
// destroyed at the end of the frame.
void RetireStandIn(Scene& scene, GameObject* canvas, const char* name) {
  // Does nothing when the canvas has no such child. The rename comes first because the object
  // outlives this call, and its replacement takes the same name at once.
  if (GameObject* old = canvas->FindChild(name)) {
    old->name = std::string(name) + "Placeholder";
    old->SetActive(false);
    scene.Destroy(old);
  }
}

// A pressable framed object: sliced picture, button and pulse, no caption of its own.
UiButton* MakePressable(Builder& b, GameObject* o, const std::string& sprite, std::function<void()> onClick) {
  // Callers rely on the parts attached here: they fetch the UiImage and the HudPulse from the same
  // object afterwards to restyle the button or tune its pulse.
  b.Sliced(o, sprite, 18, 0.12f);
  auto* button = o->AddComponent<UiButton>();
  // An empty handler is not subscribed, since calling an empty std::function throws.
  if (onClick) button->onClick.Subscribe(std::move(onClick));
  o->AddComponent<HudPulse>();
  return button;
}

// --- The perk offer -----------------------------------------------------------------------

PerkButton* BuildPerkCard(Builder& b, GameObject* window, const char* name, int32_t number, float y) {
  // Builds one of the two offers. The number is kept in perkNumber, which tells the entry which
  // offer it stands for, and a press anywhere on the card goes to that entry.
  const Art good = Art::For(false);
  GameObject* card = b.Box(window, name, {700, 240}, {0, y});
  auto* entry = card->AddComponent<PerkButton>();
  entry->perkNumber = number;
  entry->button = MakePressable(b, card, good.slot, [entry] { entry->PressButton(); });

  GameObject* medal = b.Box(card, "Medal", {180, 180}, {30, 0}, {0, 0.5f}, {0, 0.5f});
  b.Rounded(medal, {1, 0.93f, 0.72f, 0.9f}, 90);
  // The ring is inset by 8 on each side: 180 - 16 = 164, and half of that is its corner radius of
  // 82, so it stays a circle inside the medal.
  GameObject* ring = b.Fill(medal, "Ring", 8);
  b.Rounded(ring, {0.55f, 0.33f, 0.12f, 0.35f}, 82);
  entry->perkIcon = b.Icon(medal, "Icon", "ui/icon/perks", 130, {0, 0});

  entry->perkName = b.Text(b.Box(card, "Name", {330, 64}, {232, 44}, {0, 0.5f}, {0, 0.5f}), "", 40, kInk,
                           TextAlignX::Left);
  entry->perkDesc = b.Text(b.Box(card, "Desc", {330, 90}, {232, -36}, {0, 0.5f}, {0, 0.5f}), "", 32,
                           {0.1f, 0.42f, 0.18f, 1}, TextAlignX::Left);

  // Only a picture with a caption. It has no button of its own, because the card around it takes
  // the press.
  GameObject* take = b.Box(card, "Take", {120, 120}, {-30, 0}, {1, 0.5f}, {1, 0.5f});
  b.Sliced(take, good.green, 18, 0.12f);
  b.Label(b.Box(take, "Label", {110, 50}), "选择", 32);
  // Shares its centre with the green tile: 30 + 60 and 35 + 55 both put it 90 units in from the
  // card's right edge. It stays hidden until the perk is owned.
  GameObject* owned = b.Box(card, "Owned", {110, 110}, {-35, 0}, {1, 0.5f}, {1, 0.5f});
  b.Image(owned, "ui/icon/tick")->preserveAspect = true;
  owned->SetActive(false);
  entry->ownedMark = owned;
  return entry;
}

// Builds the full-screen offer: a dimmed backdrop, a window with two cards, and the paid refresh
// button.
PerkUI* BuildPerkUI(Builder& b, GameObject* canvas) {
  GameObject* root = b.Fill(canvas, "PerkUI");
  root->SetActive(false);
  b.Rounded(root, {0.02f, 0.01f, 0.05f, 0.55f}, 0);
  // The backdrop and the window both block presses, so nothing behind the offer reacts while it is
  // open.
  root->GetComponent<Widget>()->blocksPresses = true;
  auto* panel = root->AddComponent<PerkUI>();
  const Art good = Art::For(false), evil = Art::For(true);
  // Both looks are stored in the panel, which also keeps the two images they belong to. The window
  // is built in the good look, and the panel can change sides without building anything again.
  panel->goodFrame = good.panel, panel->evilFrame = evil.panel;
  panel->goodHeader = good.header, panel->evilHeader = evil.header;

  GameObject* win = b.Box(root, "Window", {800, 860}, {0, -40});
  panel->windowFrame = b.Sliced(win, good.panel, 40, 0.1f);
  win->GetComponent<Widget>()->blocksPresses = true;
  panel->window = win;
  auto* pop = win->AddComponent<Expandable>();
  // Without the pulse routine the Expandable only eases to its target scale, which is what a
  // window popping in needs.
  pop->neverConstantlyExpands = true;
  pop->speed = 14;
  panel->expandable = pop;

  GameObject* header = b.Band(win, "Header", 1, 96, -14);
  header->GetComponent<Widget>()->sizeDelta = {-60, 96};
  panel->headerFrame = b.Sliced(header, good.header, 26, 0.1f);
  panel->title = b.Label(b.Box(header, "Title", {560, 80}), "选择一个福利", 44);
  b.Icon(header, "IconLeft", "ui/icon/perks", 64, {-250, 0});
  b.Icon(header, "IconRight", "ui/icon/perks", 64, {250, 0});
  b.Label(b.Box(win, "Hint", {700, 60}, {0, 272}), "古塔赐予你的军队一份力量, 直到下一场声望之战", 30);

  // The cards are 240 high and their centres 260 apart, which leaves a gap of 20. The third number
  // is the offer each one stands for.
  panel->perk1 = BuildPerkCard(b, win, "Perk1", 1, 120);
  panel->perk2 = BuildPerkCard(b, win, "Perk2", 2, -140);

  GameObject* refresh = b.Box(win, "Refresh", {380, 100}, {0, 40}, {0.5f, 0}, {0.5f, 0});
  panel->refreshButton = MakePressable(b, refresh, good.button, [panel] { panel->PressRefresh(); });
  b.Icon(refresh, "Swap", "ui/icon/swap", 56, {48, 0}, {0, 0.5f});
  b.Label(b.Box(refresh, "Label", {150, 60}, {84, 0}, {0, 0.5f}, {0, 0.5f}), "换一批", 32, TextAlignX::Left);
  GameObject* cost = b.Box(refresh, "Cost", {130, 64}, {-18, 0}, {1, 0.5f}, {1, 0.5f});
  b.Rounded(cost, kShade, 32);
  b.Icon(cost, "Gem", "ui/icon/gems", 44, {28, 0}, {0, 0.5f});
  // The amount shown until the panel writes another.
  panel->refreshCost = b.Label(b.Box(cost, "Amount", {70, 56}, {54, 0}, {0, 0.5f}, {0, 0.5f}), "15", 30, TextAlignX::Left);
  return panel;
}

// --- The gem hire tab -----------------------------------------------------------------------

// A card of the tab: frame, a ribbon with its title and the hero's portrait.
GameObject* BuildHeroCard(Builder& b, GameObject* tab, const char* name, float x, UiText*& ribbon,
                          UICharacterIcon*& portrait) {
  // Hands back two widgets through the reference parameters: the ribbon's label and the portrait.
  // The caller passes fields of its tab, so these are filled on return.
  const Art good = Art::For(false);
  GameObject* card = b.Box(tab, name, {410, 470}, {x, 0});
  b.Sliced(card, good.slot, 26, 0.12f);
  GameObject* band = b.Box(card, "Ribbon", {300, 46}, {0, -14}, {0.5f, 1}, {0.5f, 1});
  // The corner radius is half the height of 46, which rounds the ends fully.
  b.Rounded(band, {0.2f, 0.12f, 0.06f, 0.85f}, 23);
  ribbon = b.Label(b.Fill(band, "Title", 4), "", 26);
  ribbon->color = kGold;
  GameObject* stage = b.Box(card, "Stage", {170, 170}, {0, 92});
  b.Rounded(stage, {1, 0.93f, 0.72f, 0.9f}, 85);
  portrait = BuildCharacterIcon(b, stage, "Portrait", 160, {0, 0});
  return card;
}

// A buy button of the tab: a gem and the price in gems.
GameObject* BuildGemButton(Builder& b, GameObject* tab, const char* name, float x, const std::string& sprite,
                           UiText*& cost, std::function<void()> onClick) {
  // Sits on the tab and not on the hero's card, at the card's x, so hiding the returned object
  // removes the button and its price together. The price label comes back through `cost`.
  GameObject* o = b.Box(tab, name, {250, 84}, {x, -178});
  MakePressable(b, o, sprite, std::move(onClick));
  b.Icon(o, "Gem", "ui/icon/gems", 52, {44, 0}, {0, 0.5f});
  cost = b.Label(b.Box(o, "Cost", {150, 60}, {-22, 0}, {1, 0.5f}, {1, 0.5f}), "", 34);
  return o;
}

// The mark that takes a buy button's place once the hero is hired.
GameObject* BuildHiredMark(Builder& b, GameObject* card, const char* caption) {
  // Covers the same spot as the buy button: same size, and the card's centre (-216, 0) plus (0,
  // -178) gives the button's (-216, -178). Hidden at first; showing both at once would stack them.
  GameObject* o = b.Box(card, "Hired", {250, 84}, {0, -178});
  b.Rounded(o, {0.16f, 0.5f, 0.22f, 0.9f}, 42);
  b.Icon(o, "Tick", "ui/icon/tick", 56, {40, 0}, {0, 0.5f});
  b.Label(b.Box(o, "Label", {160, 60}, {-20, 0}, {1, 0.5f}, {1, 0.5f}), caption, 30);
  o->SetActive(false);
  return o;
}

// Builds two hero cards side by side, the premium hero on the left and the next one on the right,
// each with a buy button and a hired mark that share one place.
UnlockCharacterUI* BuildUnlockTab(Builder& b, GameObject* tabs, CoreUI& hud) {
  const Art good = Art::For(false);
  GameObject* root = b.Fill(tabs, "Unlock");
  auto* tab = root->AddComponent<UnlockCharacterUI>();
  tab->tabName = "监狱";

  // The cards are 410 wide and centred at -216 and 216, so 22 units stay free between them.
  GameObject* premium = BuildHeroCard(b, root, "Premium", -216, tab->premiumTitle, tab->characterIcon);
  tab->characterName = b.Text(b.Box(premium, "Name", {380, 50}, {0, -18}), "", 36, kInk);
  tab->characterDesc = b.Text(b.Box(premium, "Desc", {370, 84}, {0, -82}), "", 24, {0.35f, 0.22f, 0.1f, 1});
  tab->unlockedHolder = BuildHiredMark(b, premium, "已解放");

  GameObject* next = BuildHeroCard(b, root, "Next", 216, tab->nextTitle, tab->nextCharacterIcon);
  tab->nextCharacterName = b.Text(b.Box(next, "Name", {380, 50}, {0, -18}), "", 36, kInk);
  tab->nextCharacterDesc = b.Text(b.Box(next, "Desc", {370, 84}, {0, -82}), "", 24, {0.35f, 0.22f, 0.1f, 1});
  tab->nextUnlockedHolder = BuildHiredMark(b, next, "全部招募");

  // Built after the cards, whose lower parts they overlap.
  tab->costHolder = BuildGemButton(b, root, "BuyPremium", -216, good.green, tab->premiumCost, [tab] { tab->PressBuyPremium(); });
  tab->nextCostHolder = BuildGemButton(b, root, "BuyNext", 216, good.button, tab->nextCharacterCost, [tab] { tab->PressBuyNext(); });
  // Only the button with the general frame joins the HUD's themed buttons; the green one keeps its
  // look.
  hud.themedButtons.push_back(tab->nextCostHolder->GetComponent<UiImage>());
  root->SetActive(false);
  return tab;
}

// --- The achievements tab -------------------------------------------------------------------

AchievementsUI* BuildAchievementsTab(Builder& b, GameObject* tabs) {
  // Builds a fixed set of rows, one page's worth, and stores them by index in achievementButtons.
  // The rows carry no achievement yet, only empty texts.
  const Art good = Art::For(false);
  GameObject* root = b.Fill(tabs, "Achievements");
  auto* tab = root->AddComponent<AchievementsUI>();
  tab->tabName = "成就";
  for (int32_t k = 0; k < AchievementsUI::kPerPage; ++k) {
    // Rows are 146 high and 155 apart, leaving 9 between them: the first at 155, the second at 0,
    // a third at -155.
    GameObject* row = b.Box(root, "Entry" + std::to_string(k + 1), {830, 146}, {0, 155 - 155.0f * static_cast<float>(k)});
    b.Sliced(row, good.slot, 22, 0.12f);
    auto* entry = row->AddComponent<AchievementButton>();
    GameObject* medal = b.Box(row, "Medal", {108, 108}, {22, 0}, {0, 0.5f}, {0, 0.5f});
    b.Rounded(medal, {1, 0.93f, 0.72f, 0.9f}, 54);
    b.Icon(medal, "Icon", "ui/icon/achievements", 78, {0, 0});
    entry->descText = b.Text(b.Box(row, "Desc", {440, 70}, {146, 18}, {0, 0.5f}, {0, 0.5f}), "", 28, kInk,
                             TextAlignX::Left);
    entry->tierText = b.Text(b.Box(row, "Tier", {440, 40}, {146, -34}, {0, 0.5f}, {0, 0.5f}), "", 28, kInk,
                             TextAlignX::Left);
    GameObject* claim = b.Box(row, "Claim", {210, 100}, {-22, 0}, {1, 0.5f}, {1, 0.5f});
    entry->button = MakePressable(b, claim, good.green, [entry] { entry->PressButton(); });
    // These two were attached by MakePressable, so they can be fetched only after that call.
    entry->buttonImage = claim->GetComponent<UiImage>();
    entry->pulse = claim->GetComponent<HudPulse>();
    entry->pulse->amount = 0.08f;
    // Gem and tick lie at the same place on the button, so only one should be visible. The gem
    // shows first and the tick is hidden below.
    entry->gemIcon = &b.Icon(claim, "Gem", "ui/icon/gems", 52, {40, 0}, {0, 0.5f})->gameObject();
    entry->tick = &b.Icon(claim, "Tick", "ui/icon/tick", 60, {40, 0}, {0, 0.5f})->gameObject();
    entry->tick->SetActive(false);
    entry->rewardText = b.Label(b.Box(claim, "Reward", {130, 60}, {-14, 0}, {1, 0.5f}, {1, 0.5f}), "", 32);
    // The entry gets both frames for its button: green to claim, and the plain slot once claimed.
    entry->blankSprite = good.green;
    entry->claimedSprite = good.slot;
    tab->achievementButtons[static_cast<size_t>(k)] = entry;
  }
  root->SetActive(false);
  return tab;
}

// --- The battle tab -------------------------------------------------------------------------

BattleUI* BuildBattleTab(Builder& b, GameObject* tabs) {
  // Builds the two armies' cards with one loop body over a small table, so that both sides stay
  // alike except for name, colour, icon and position.
  const Art good = Art::For(false);
  GameObject* root = b.Fill(tabs, "Battle");
  auto* tab = root->AddComponent<BattleUI>();
  tab->tabName = "战斗";
  struct Side {
    const char* name;
    const char* title;
    float x;
    Color band;
    const char* points;
  };
  for (const Side& s : {Side{"Good", "正义之军", -222, {0.16f, 0.32f, 0.72f, 0.92f}, "ui/icon/hearts"},
                        Side{"Evil", "邪恶之军", 222, {0.6f, 0.1f, 0.12f, 0.92f}, "ui/icon/skulls"}}) {
    // The side is read from the sign of x: -222 is good, 222 is evil. Moving a card across the
    // middle would therefore also send its widgets to the other side's fields.
    const bool evil = s.x > 0;
    GameObject* card = b.Box(root, s.name, {390, 470}, {s.x, 0});
    b.Sliced(card, good.slot, 26, 0.12f);
    GameObject* band = b.Box(card, "Banner", {330, 50}, {0, -14}, {0.5f, 1}, {0.5f, 1});
    b.Rounded(band, s.band, 25);
    b.Label(b.Fill(band, "Title", 4), s.title, 30);
    GameObject* stage = b.Box(card, "Stage", {160, 160}, {0, 90});
    b.Rounded(stage, {1, 0.93f, 0.72f, 0.9f}, 80);
    UICharacterIcon* icon = BuildCharacterIcon(b, stage, "Portrait", 150, {0, 0});
    // The two armies face each other across the tab.
    if (evil) icon->gameObject().transform.localScale = {-1, 1, 1};
    GameObject* crown = b.Box(card, "Crown", {64, 64}, {-72, 140});
    b.Image(crown, "ui/icon/prestige")->preserveAspect = true;
    // Hidden until the panel has a winner to mark.
    crown->SetActive(false);
    UiText* outcome = b.Label(b.Box(card, "Outcome", {330, 64}, {0, -30}), "", 50);
    UiText* bonus = b.Text(b.Box(card, "Bonus", {360, 40}, {0, -82}), "", 26, {0.1f, 0.45f, 0.18f, 1});
    GameObject* pill = b.Box(card, "Points", {220, 64}, {0, -160});
    b.Rounded(pill, kShade, 32);
    b.Icon(pill, "Icon", s.points, 48, {30, 0}, {0, 0.5f});
    // Last widget of the card. The conditional expressions after it pick the field of the matching
    // side, one for each widget the panel updates later.
    UiText* points = b.Label(b.Box(pill, "Amount", {140, 56}, {-16, 0}, {1, 0.5f}, {1, 0.5f}), "", 32);
    (evil ? tab->evilIcon : tab->goodIcon) = icon;
    (evil ? tab->evilCrown : tab->goodCrown) = crown;
    (evil ? tab->evilOutcome : tab->goodOutcome) = outcome;
    (evil ? tab->evilBonus : tab->goodBonus) = bonus;
    (evil ? tab->evilBossPoints : tab->goodBossPoints) = points;
  }
  // The cards reach to 27 units from the middle (222 - 195), so the gap is 54. This disc of 96 and
  // the fight button of 150 lie over both cards, and are built after them.
  GameObject* vs = b.Box(root, "Versus", {96, 96}, {0, 40});
  b.Rounded(vs, {0.2f, 0.12f, 0.06f, 0.92f}, 48);
  UiText* versus = b.Label(b.Fill(vs, "Text"), "VS", 40);
  versus->color = kGold;
  tab->fightButton = b.Button(root, "Fight", {150, 84}, {0, -150}, {0.5f, 0.5f}, good.red, "ui/icon/battle", "开战",
                              [tab] { tab->PressFight(); }, 26);
  root->SetActive(false);
  return tab;
}

// --- The powers tab -------------------------------------------------------------------------

GemUI* BuildPowersTab(Builder& b, GameObject* tabs) {
  // Builds one row for each power from a table. The row's whole surface is the button, and the
  // price or the running mark stands at its right end.
  const Art good = Art::For(false);
  GameObject* root = b.Fill(tabs, "Powers");
  auto* tab = root->AddComponent<GemUI>();
  tab->tabName = "力量";
  struct Card {
    const char* name;
    const char* title;
    const char* icon;
    Color medal;
    int32_t price;
    void (GemUI::*press)();
  };
  // The order matters: a row's place is its index in buttons, descriptions, priceHolders and
  // runningMarks. The table needs exactly kPowers entries, since a missing one would be filled
  // with null names and a null handler.
  const Card cards[GemUI::kPowers] = {
      {"GoldRain", "金币雨", "ui/icon/gold", {1, 0.86f, 0.42f, 0.95f}, PowerManager::kGoldRainPrice, &GemUI::PressGoldRain},
      {"Doom", "末日火雨", "ui/icon/damage", {1, 0.62f, 0.45f, 0.95f}, PowerManager::kDoomPrice, &GemUI::PressDoom},
      {"Dash", "疾行", "ui/icon/distance", {0.7f, 0.86f, 1, 0.95f}, PowerManager::kDashPrice, &GemUI::PressDash},
  };
  for (int32_t k = 0; k < GemUI::kPowers; ++k) {
    const Card& c = cards[k];
    const size_t i = static_cast<size_t>(k);
    GameObject* row = b.Box(root, c.name, {830, 146}, {0, 155 - 155.0f * static_cast<float>(k)});
    // Copied out of the table because the handler outlives it: `cards` is gone when this function
    // returns, while the pointer to the member function stays valid.
    auto press = c.press;
    tab->buttons[i] = MakePressable(b, row, good.slot, [tab, press] { (tab->*press)(); });
    // Replaces the default strength of the pulse that MakePressable attached.
    row->GetComponent<HudPulse>()->amount = 0.04f;
    GameObject* medal = b.Box(row, "Medal", {112, 112}, {22, 0}, {0, 0.5f}, {0, 0.5f});
    b.Rounded(medal, c.medal, 56);
    // Inset by 6: 112 - 12 = 100, half of which is the radius of 50.
    GameObject* ring = b.Fill(medal, "Ring", 6);
    b.Rounded(ring, {0.55f, 0.33f, 0.12f, 0.3f}, 50);
    b.Icon(medal, "Icon", c.icon, 78, {0, 0});
    b.Text(b.Box(row, "Name", {440, 48}, {150, 30}, {0, 0.5f}, {0, 0.5f}), c.title, 36, kInk, TextAlignX::Left);
    tab->descriptions[i] = b.Text(b.Box(row, "Desc", {450, 64}, {150, -28}, {0, 0.5f}, {0, 0.5f}), "", 26,
                                  {0.1f, 0.42f, 0.18f, 1}, TextAlignX::Left);

    GameObject* price = b.Box(row, "Price", {196, 96}, {-24, 0}, {1, 0.5f}, {1, 0.5f});
    b.Sliced(price, good.green, 18, 0.12f);
    b.Icon(price, "Gem", "ui/icon/gems", 54, {42, 0}, {0, 0.5f});
    // Taken from PowerManager's constant through the table, so the label changes along with it.
    b.Label(b.Box(price, "Amount", {110, 60}, {-18, 0}, {1, 0.5f}, {1, 0.5f}), std::to_string(c.price), 36);
    tab->priceHolders[i] = price;
    // Same size and place as the price, so the panel has to show one and hide the other. Rows
    // start with the price visible.
    GameObject* running = b.Box(row, "Running", {196, 96}, {-24, 0}, {1, 0.5f}, {1, 0.5f});
    b.Rounded(running, {0.16f, 0.5f, 0.22f, 0.9f}, 48);
    b.Label(b.Fill(running, "Label", 6), "生效中", 32);
    running->SetActive(false);
    tab->runningMarks[i] = running;
  }
  root->SetActive(false);
  return tab;
}

// --- The prestige tab -----------------------------------------------------------------------

// A dark pill with an icon, an amount and a caption: one bonus of the prestige level.
UiText* BuildBonusPill(Builder& b, GameObject* card, const char* name, const char* icon, const char* caption, float y) {
  // Returns the amount's label, the only part that changes later; icon and caption are fixed. The
  // pills are 60 high and the caller sets them 72 apart, at -104 and -176.
  GameObject* pill = b.Box(card, name, {250, 60}, {0, y});
  b.Rounded(pill, kShade, 30);
  b.Icon(pill, "Icon", icon, 46, {30, 0}, {0, 0.5f});
  UiText* amount = b.Label(b.Box(pill, "Amount", {110, 52}, {62, 0}, {0, 0.5f}, {0, 0.5f}), "", 32, TextAlignX::Left);
  amount->color = {0.55f, 1, 0.6f, 1};
  b.Label(b.Box(pill, "Caption", {80, 52}, {-16, 0}, {1, 0.5f}, {1, 0.5f}), caption, 24, TextAlignX::Right);
  return amount;
}

// Builds three cards: the hero with the level and its bonuses on the left, the battle distance
// with its reset at the upper right, and the victory item below that.
PrestigeUI* BuildPrestigeTab(Builder& b, GameObject* tabs) {
  const Art good = Art::For(false);
  GameObject* root = b.Fill(tabs, "Prestige");
  auto* tab = root->AddComponent<PrestigeUI>();
  tab->tabName = "声望";
  // Kept in the tab so that it can put the question mark back; the item's icon starts with the
  // same picture.
  tab->questionMarkSprite = "ui/icon/question";

  // The army's first member with the prestige level and its two bonuses.
  GameObject* hero = b.Box(root, "Hero", {290, 470}, {-270, 0});
  b.Sliced(hero, good.slot, 26, 0.12f);
  GameObject* band = b.Box(hero, "Ribbon", {250, 46}, {0, -14}, {0.5f, 1}, {0.5f, 1});
  b.Rounded(band, {0.2f, 0.12f, 0.06f, 0.85f}, 23);
  b.Label(b.Fill(band, "Title", 4), "声望等级", 26)->color = kGold;
  GameObject* stage = b.Box(hero, "Stage", {160, 160}, {0, 96});
  b.Rounded(stage, {1, 0.93f, 0.72f, 0.9f}, 80);
  tab->characterIcon = BuildCharacterIcon(b, stage, "Portrait", 150, {0, 0});
  GameObject* crown = b.Box(hero, "Crown", {56, 56}, {-66, 150});
  b.Image(crown, "ui/icon/prestige")->preserveAspect = true;
  tab->prestigeLevelText = b.Label(b.Box(hero, "Level", {260, 64}, {0, -26}), "", 54);
  tab->prestigeLevelText->color = kGold;
  tab->goldBonusText = BuildBonusPill(b, hero, "GoldBonus", "ui/icon/gold", "金币", -104);
  tab->damageBonusText = BuildBonusPill(b, hero, "DamageBonus", "ui/icon/damage", "伤害", -176);

  // The battle distance and its paid reset.
  GameObject* battle = b.Box(root, "Battle", {530, 204}, {150, 133});
  // This card spans 31 to 235 in height and the item's card -235 to 21. Together, with a gap of
  // 10, they match the hero's card, which is 470 high.
  b.Sliced(battle, good.slot, 26, 0.12f);
  GameObject* medal = b.Box(battle, "Medal", {112, 112}, {22, 0}, {0, 0.5f}, {0, 0.5f});
  b.Rounded(medal, {0.98f, 0.72f, 0.62f, 0.95f}, 56);
  b.Icon(medal, "Icon", "ui/icon/battle", 76, {0, 0});
  b.Text(b.Box(battle, "Caption", {200, 40}, {148, 34}, {0, 0.5f}, {0, 0.5f}), "战斗距离", 28, kInk, TextAlignX::Left);
  tab->battleDistanceText = b.Text(b.Box(battle, "Distance", {200, 64}, {148, -20}, {0, 0.5f}, {0, 0.5f}), "", 50,
                                   {0.6f, 0.1f, 0.12f, 1}, TextAlignX::Left);
  // On the card's right end, a child of the tab itself so its path stays short.
  GameObject* reset = b.Box(root, "Reset", {170, 110}, {308, 133});
  // The button's right edge is at 308 + 85 = 393 and the card's at 150 + 265 = 415, so it sits 22
  // inside. Because it is no child of the card, moving the card means moving it too.
  tab->resetButton = MakePressable(b, reset, good.green, [tab] { tab->PressReset(); });
  b.Label(b.Box(reset, "Label", {150, 44}, {0, 18}), "重置", 32);
  b.Icon(reset, "Gem", "ui/icon/gems", 36, {-34, -24});
  // The label uses LevelManager's own constant, so the number on the button follows it.
  b.Label(b.Box(reset, "Cost", {90, 40}, {20, -24}), std::to_string(LevelManager::kResetDistanceCost), 28);

  // The victory item earned next.
  GameObject* item = b.Box(root, "Item", {530, 256}, {150, -107});
  b.Sliced(item, good.slot, 26, 0.12f);
  GameObject* itemMedal = b.Box(item, "Medal", {112, 112}, {22, 14}, {0, 0.5f}, {0, 0.5f});
  b.Rounded(itemMedal, {0.82f, 0.74f, 1, 0.95f}, 56);
  tab->itemIcon = b.Icon(itemMedal, "Icon", "ui/icon/question", 76, {0, 0});
  tab->itemRarity = b.Text(b.Box(item, "Rarity", {130, 36}, {12, -64}, {0, 0.5f}, {0, 0.5f}), "", 24,
                           {0.45f, 0.2f, 0.7f, 1});
  tab->itemName = b.Text(b.Box(item, "Name", {330, 48}, {148, 70}, {0, 0.5f}, {0, 0.5f}), "", 34, kInk, TextAlignX::Left);
  tab->itemDesc = b.Text(b.Box(item, "Desc", {220, 110}, {148, -8}, {0, 0.5f}, {0, 0.5f}), "", 24,
                         {0.35f, 0.22f, 0.1f, 1}, TextAlignX::Left);
  tab->itemActive = b.Text(b.Box(item, "Active", {330, 34}, {148, -92}, {0, 0.5f}, {0, 0.5f}), "", 22,
                           {0.1f, 0.45f, 0.18f, 1}, TextAlignX::Left);
  GameObject* claim = b.Box(item, "Claim", {150, 110}, {-22, -10}, {1, 0.5f}, {1, 0.5f});
  tab->itemButton = MakePressable(b, claim, good.button, [tab] { tab->PressItem(); });
  // Starts locked, and a press has no use before the panel has found an item that can be claimed.
  tab->itemButton->interactable = false;
  b.Icon(claim, "Crown", "ui/icon/prestige", 44, {0, 22});
  tab->victoriesText = b.Label(b.Box(claim, "Victories", {140, 44}, {0, -26}), "", 30);
  b.Label(b.Box(item, "Wins", {150, 32}, {-22, 66}, {1, 0.5f}, {1, 0.5f}), "胜利次数", 22);
  root->SetActive(false);
  return tab;
}

// --- The options tab ------------------------------------------------------------------------

// A square switch: its picture tells on from off, a small pill says which.
GameObject* BuildSwitch(Builder& b, GameObject* tab, const char* name, const char* caption, float x,
                        UiImage*& picture, UiText*& state, std::function<void()> onClick) {
  // Hands back the picture and the state text through the reference parameters. Both are empty
  // here, and the panel fills them from the setting, so a switch shows nothing definite before the
  // first update.
  const Art good = Art::For(false);
  GameObject* o = b.Box(tab, name, {255, 236}, {x, 104});
  MakePressable(b, o, good.slot, std::move(onClick));
  // Fetched from the object because MakePressable returns the button and not the pulse.
  o->GetComponent<HudPulse>()->amount = 0.05f;
  GameObject* disc = b.Box(o, "Disc", {136, 136}, {0, 24});
  b.Rounded(disc, {1, 0.93f, 0.72f, 0.9f}, 68);
  picture = b.Icon(disc, "Icon", "", 100, {0, 0});
  b.Text(b.Box(o, "Caption", {200, 44}, {0, -72}), caption, 32, kInk);
  GameObject* pill = b.Box(o, "State", {72, 42}, {-14, -14}, {1, 1}, {1, 1});
  b.Rounded(pill, kShade, 21);
  state = b.Label(b.Fill(pill, "Text", 2), "", 24);
  return o;
}

// Builds the boss card on the left, the two switches at the upper right and the credits button
// under the music switch.
OptionsUI* BuildOptionsTab(Builder& b, GameObject* tabs, CoreUI& hud) {
  const Art good = Art::For(false);
  GameObject* root = b.Fill(tabs, "Options");
  auto* tab = root->AddComponent<OptionsUI>();
  tab->tabName = "设置";
  // The tab holds both pictures of each switch and can change them without knowing how they were
  // built.
  tab->musicOnSprite = "ui/icon/music_on", tab->musicOffSprite = "ui/icon/music_off";
  tab->soundOnSprite = "ui/icon/sound_on", tab->soundOffSprite = "ui/icon/sound_off";

  // The boss the army is up against.
  GameObject* boss = b.Box(root, "Boss", {290, 470}, {-270, 0});
  b.Sliced(boss, good.slot, 26, 0.12f);
  GameObject* band = b.Box(boss, "Ribbon", {250, 46}, {0, -14}, {0.5f, 1}, {0.5f, 1});
  b.Rounded(band, {0.2f, 0.12f, 0.06f, 0.85f}, 23);
  b.Label(b.Fill(band, "Title", 4), "头号强敌", 26)->color = kGold;
  GameObject* stage = b.Box(boss, "Stage", {210, 210}, {0, 66});
  b.Rounded(stage, {1, 0.93f, 0.72f, 0.9f}, 105);
  tab->bossIcon = BuildCharacterIcon(b, stage, "Portrait", 200, {0, 0});
  tab->bossName = b.Text(b.Box(boss, "Name", {270, 50}, {0, -92}), "", 34, kInk);
  b.Text(b.Box(boss, "Hint", {260, 70}, {0, -162}), "它在第一百米处等着你", 24, {0.35f, 0.22f, 0.1f, 1});

  // The switches are 255 wide at 12.5 and 287.5: the first ends at 140, the second begins at 160.
  // Their returned objects are not needed, as the tab's fields are filled by reference.
  BuildSwitch(b, root, "Music", "音乐", 12.5f, tab->musicImage, tab->musicLabel, [tab] { tab->PressMusic(); });
  BuildSwitch(b, root, "Sound", "音效", 287.5f, tab->soundImage, tab->soundLabel, [tab] { tab->PressSound(); });

  GameObject* credits = b.Box(root, "Credits", {255, 100}, {12.5f, -150});
  MakePressable(b, credits, good.button, [tab] { tab->PressCredits(); });
  // Registered with the HUD, like the other buttons that use the general frame in this tab group.
  hud.themedButtons.push_back(credits->GetComponent<UiImage>());
  b.Icon(credits, "Icon", "ui/icon/info", 56, {-84, 0});
  b.Label(b.Box(credits, "Label", {160, 60}, {30, 0}), "制作人员", 34);
  root->SetActive(false);
  return tab;
}

// The top bar's settings button: opens the options tab.
void BuildSettingsButton(Builder& b, CoreUI& hud) {
  // Without a top bar this logs a warning and builds nothing else; the options tab itself exists
  // by then and is not affected.
  GameObject* top = hud.top;
  if (!top) {
    Log().warn("panels: the main screen has no top bar; the settings button is not built");
    return;
  }
  const Art good = Art::For(false);
  CoreUI* h = &hud;
  GameObject* o = b.Button(top, "Settings", {52, 52}, {-288, -20}, {1, 1}, good.button, "ui/icon/settings", "",
                           [h] { h->PressOptionsTab(); });
  // With the pivot in the middle of the top edge, y -20 measures to that edge: the button of 52
  // reaches from 20 to 72 units below its anchor.
  o->GetComponent<Widget>()->pivot = {0.5f, 1};
  hud.themedButtons.push_back(o->GetComponent<UiImage>());
}

}  // namespace

// Call it when the scene already holds its canvas and the main screen. Each missing part ends the
// work with a warning: without a manager or canvas nothing is built, and without a tab area only
// the perk panel is.
void AttachFeaturePanels(Scene& scene, Game& game, Builder& b, CoreUI& hud) {
  GameManager* gm = game.gameManager();
  if (!gm || !gm->uiManager) {
    Log().warn("panels: no screen manager in the scene; the feature panels are not built");
    return;
  }
  UIManager& ui = *gm->uiManager;
  GameObject* canvas = scene.Find("Canvas");
  if (!canvas) {
    Log().warn("panels: no canvas in the scene; the feature panels are not built");
    return;
  }

  // Has to precede BuildPerkUI, since both objects bear the same name and the search could
  // otherwise retire the new panel.
  RetireStandIn(scene, canvas, "PerkUI");
  PerkUI* perks = BuildPerkUI(b, canvas);
  // Checked while perkUI still holds the old pointer. An active old panel is replaced in activeUI
  // too, so that it does not point to an object about to be destroyed.
  if (ui.activeUI == ui.perkUI) ui.activeUI = perks;
  ui.perkUI = perks;

  GameObject* tabs = hud.main ? hud.main->FindChild("Tabs") : nullptr;
  // Leaving here also skips the save, statistics and comfort panels below, which need the options
  // tab.
  if (!tabs) {
    Log().warn("panels: the main screen has no tab area; its feature tabs are not built");
    return;
  }
  hud.unlockCharacterUI = BuildUnlockTab(b, tabs, hud);
  hud.achievementsUI = BuildAchievementsTab(b, tabs);
  hud.battleUI = BuildBattleTab(b, tabs);
  hud.gemUI = BuildPowersTab(b, tabs);
  hud.prestigeUI = BuildPrestigeTab(b, tabs);
  // Must come before the next three attachments, which dereference optionsUI to reach the tab's
  // object.
  hud.optionsUI = BuildOptionsTab(b, tabs, hud);
  AttachSaveTransfer(scene, game, canvas, &hud.optionsUI->gameObject());
  // Statistics take the save manager by reference, so they are attached only when there is one.
  if (gm->saveManager) AttachStatistics(scene, *gm->saveManager, canvas, &hud.optionsUI->gameObject());
  AttachComfortPanel(scene, game, canvas, &hud.optionsUI->gameObject());
  AttachItemTabs(b, tabs, hud);
  // Needs the screen manager as well as the tabs, because it also replaces the news panel on the
  // canvas.
  AttachEventPanels(scene, b, ui, canvas, tabs, hud);
  AttachCheatTab(b, tabs, hud);
  AttachChestTabs(scene, b, canvas, tabs, hud);
  BuildSettingsButton(b, hud);
  AttachResearchPanels(scene, game, b, hud);
  // A switch turned elsewhere (a resume, the first start) shows on the open options tab.
  if (SoundManager* sound = gm->soundManager)
    sound->refreshOptions = [] {
      // The callback captures nothing and looks up the manager, the screens and the main screen on
      // each call, so it holds no pointer that could go stale. A missing link or a closed options
      // tab makes it do nothing.
      GameManager* manager = GameClass::GetGameManager();
      UIManager* screens = manager ? manager->uiManager : nullptr;
      CoreUI* main = screens ? screens->GetCoreUI() : nullptr;
      if (main && main->optionsUI && main->optionsUI->IsTabShown()) main->optionsUI->UpdatePanel();
    };
}

}  // namespace hs
