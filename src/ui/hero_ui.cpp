/*
 * Builds the hero tab and runs its rows. HeroUI turns the page into three line-up numbers, and
 * each row looks its hero up by number whenever it needs it instead of relying on an old pointer.
 * SetButtons decides which rows show, UpdatePanel redraws the visible ones, and the currency event
 * refreshes only what depends on gold. Level purchases, by press or by hold, call the hero's
 * Upgrade and then have the UI manager update its panels.
 */
#include "ui/hero_ui.h"

#include <algorithm>

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "core/game_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "ui/hud_pulse.h"
#include "ui/ui_builder.h"
#include "ui/ui_character_icon.h"
#include "ui/ui_manager.h"
#include "ui/widget_set.h"

namespace hs {

namespace {

using widget_set::Show;
using widget_set::Write;
}  // namespace

// --- A row ----------------------------------------------------------------------------

void UpgradeButton::Start() {
  // Wires the buttons once. A second round of subscriptions would make one press buy two levels.
  if (wired_) return;
  wired_ = true;
  if (upgradeButton) {
    upgradeButton->onClick.Subscribe([this] { PressButton(); });
    upgradeButton->onPointerDown.Subscribe([this] { pressed(); });
    upgradeButton->onPointerUp.Subscribe([this] { notpressed(); });
  }
  if (portraitButton) portraitButton->onClick.Subscribe([this] { PressPlayerButton(); });
}

PlayerEntity* UpgradeButton::Entity() {
  // The line-up is rebuilt on a swap, a change of look or a new place: the row's hero is
  // always the object standing at its number now.
  EntityManager* em = GetEntityManager();
  // A row without a number yet (-1) or without an entity manager has no hero, and callers must
  // expect null.
  activeEntity = em && number >= 0 ? em->GetPlayerEntityByOrder(number) : nullptr;
  return activeEntity;
}

void UpgradeButton::Initialize(int32_t newNumber) {
  number = newNumber;
  EntityManager* em = GetEntityManager();
  PlayerEntity* hero = Entity();
  const PlayerEntity* before = em && number > 0 ? em->GetPlayerEntityByOrder(number - 1) : nullptr;
  // If heroes 0 to 3 are hired, number 4 shows because 3 is hired, while number 5 hides because 4
  // is not.
  const bool shown = hero && (number == 0 || (before && before->IsUnlocked()));
  gameObject().SetActive(shown);
  if (shown) UpdateButton();
}

// Redraws the whole row from the hero's present state, leaving the gold-dependent part to
// UpdateText. It does not change whether the row is shown; Initialize does that.
void UpgradeButton::UpdateButton() {
  PlayerEntity* hero = Entity();
  if (!hero) return;
  // Levels count from 0 inside and from 1 on the screen: level 0 reads "lvl 1".
  Write(entityLevel, "<size=25>lvl </size>" + std::to_string(hero->GetLevel() + 1));
  // The main hero shows the damage value, the others their damage per second, each with its own
  // label.
  Write(entityDPS, hero->IsMain() ? "<size=25>伤害 </size>" + ConvertNumberToNiceNumber(hero->GetDamage())
                                  : "<size=25>秒伤 </size>" + ConvertNumberToNiceNumber(hero->GetDPS()));
  UpdateText();
  if (characterIcon) {
    const EntityManager* em = GetEntityManager();
    const PlayerEntity* tmpl = em ? em->FindPlayerByEntity(hero->entityID) : nullptr;
    characterIcon->SetImage(hero->GetSkeleton(), tmpl ? tmpl->GetSkeleton() : nullptr);
    characterIcon->FaceLeft(hero->evil);
  }
  Write(entityName, hero->GetEntityName());
  const bool hired = hero->IsUnlocked();
  UIManager* ui = GetUIManager();
  if (upgradeIcon && ui) upgradeIcon->sprite = hired ? ui->upgradeSprite : ui->lockSprite;
  // The art is chosen again on each redraw, so the same row follows a change between hero and
  // villain mode.
  const ui_look::Art art = ui_look::Art::For(InVillainMode());
  if (upgradeButton)
    if (auto* img = upgradeButton->gameObject().GetComponent<UiImage>()) img->sprite = art.green;
  if (portraitButton)
    if (auto* img = portraitButton->gameObject().GetComponent<UiImage>()) img->sprite = art.slot;
  if (rankSprite) {
    const std::string badge = ui ? ui->GetRankSprite(hero->GetRankNumber()) : std::string();
    rankSprite->sprite = badge;
    // An empty sprite name, also the result without a UI manager, hides the badge instead of
    // leaving an empty picture.
    rankSprite->gameObject().SetActive(!badge.empty());
  }
}

void UpgradeButton::UpdateText() {
  PlayerEntity* hero = Entity();
  GameManager* gm = GetGameManager();
  if (!hero || !gm) return;
  const double price = hero->GetCost();
  const double gold = gm->GetGold();
  const bool hired = hero->IsUnlocked();
  // Gold equal to the price is enough, the same rule PressButton and the hold in Update apply.
  // Keep the three alike, or the button's look and its effect would disagree.
  if (price <= gold) {
    Write(entityCost, "-" + ConvertNumberToNiceNumber(price));
    if (upgradeButton) upgradeButton->interactable = true;
  } else {
    Write(entityCost, "<color=#FF3D3DFF>-" + ConvertNumberToNiceNumber(price) + "</color>");
    // A hero not yet hired keeps its button: pressing it explains the shortage.
    if (upgradeButton) upgradeButton->interactable = !hired;
  }
  const bool canRank = hero->CanRankUp();
  Show(rankUp, canRank);
  if (characterExpandable) characterExpandable->SetPulsing(canRank);
  // Only a hero not yet hired makes the row pulse, and only once the gold covers its
  // baseUnlockCost.
  if (unlockExpandable) unlockExpandable->SetPulsing(!hired && gold >= hero->baseUnlockCost);
}

void UpgradeButton::PressButton() {
  PlayerEntity* hero = Entity();
  GameManager* gm = GetGameManager();
  UIManager* ui = GetUIManager();
  if (!hero || !gm || !ui) return;
  // Gold is checked first, so the question whether to hire appears only when the price can be
  // paid. Hiring does not happen here, unlike a level, which is bought at once.
  if (gm->GetGold() < hero->GetCost()) {
    ui->ShowNotification(NotificationType::NotEnoughCurrency, CostsType::Gold);
  } else if (hero->IsUnlocked()) {
    hero->Upgrade();
    RefreshOpenPanel();
  } else {
    ui->ShowNotification(NotificationType::UnlockHero, hero);
  }
}

void UpgradeButton::pressed() { buttonHeld = true; }

void UpgradeButton::notpressed() {
  buttonHeld = false;
  ResetHold();
}

// Drops both the time held and the acceleration, so the next hold starts again at half a second.
void UpgradeButton::ResetHold() {
  timeMouseDown = 0;
  speed = kFirstHold;
}

// A row can be hidden by a page change while the finger is down. Without this the hold would carry
// on for whichever hero the row shows next.
void UpgradeButton::OnDisable() {
  buttonHeld = false;
  ResetHold();
}

void UpgradeButton::Update() {
  // A finger lifted while the button took no presses (the gold ran short) sends no
  // pointer-up: the button's own held state tells.
  if (buttonHeld && upgradeButton && !upgradeButton->IsHeld()) notpressed();
  if (!buttonHeld) return;
  PlayerEntity* hero = Entity();
  GameManager* gm = GetGameManager();
  // Holding buys levels only; an unhired hero has to go through the press and its question.
  if (!hero || !gm || !hero->IsUnlocked()) return;
  timeMouseDown += static_cast<float>(DeltaTime());
  // While the gold is short the hold keeps counting: the level comes on the first frame
  // the gold suffices.
  if (timeMouseDown >= speed && gm->GetGold() >= hero->GetCost()) {
    // Restarting the timer limits a hold to one level a frame. The wait shrinks by a tenth each
    // time, 0.5, 0.45, 0.405 and so on, and reaches the 0.05 floor at the 22nd purchase.
    timeMouseDown = 0;
    speed = std::max(kFastestHold, speed * kHoldFactor);
    hero->Upgrade();
    RefreshOpenPanel();
  }
}

void UpgradeButton::RefreshOpenPanel() {
  if (UIManager* ui = GetUIManager()) ui->UpdatePanels();
}

void UpgradeButton::PressPlayerButton() {
  PlayerEntity* hero = Entity();
  if (!hero) return;
  if (UIManager* ui = GetUIManager()) ui->ShowPlayerUI(hero);
}

// --- The tab --------------------------------------------------------------------------

int32_t HeroUI::GetMaxPageNumber() const {
  const EntityManager* em = GetEntityManager();
  // Pages count from 0. With 6 heroes hired the result is 2, and that page opens with number 6,
  // the first one not hired.
  return em ? em->GetAcitveHeroNumber() / 3 : 0;
}

void HeroUI::SetButtons() {
  const auto rows = Rows();
  // Page 2 gives its rows the numbers 6, 7 and 8. Hidden rows are included, since Initialize is
  // what can show them again.
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i]) rows[i]->Initialize(pageNumber * 3 + static_cast<int32_t>(i));
}

void HeroUI::UpdatePanel() {
  // Works on rows already shown. A row that should newly appear, such as the one after a hero just
  // hired, needs SetButtons.
  for (UpgradeButton* row : Rows())
    if (row && row->gameObject().activeSelf()) row->UpdateButton();
}

void HeroUI::UpdateHeroText() {
  for (UpgradeButton* row : Rows())
    if (row && row->gameObject().activeSelf()) row->UpdateText();
}

void HeroUI::OnEnable() {
  GameManager* gm = GetGameManager();
  // The flag keeps a repeated enable from subscribing twice and losing the first token. Without a
  // game manager it stays false, so a later enable tries again.
  if (!gm || subscribed_) return;
  currencyToken_ = gm->updateCurrency.Subscribe([this] { UpdateHeroText(); });
  subscribed_ = true;
}

void HeroUI::OnDisable() {
  GameManager* gm = GetGameManager();
  if (!gm || !subscribed_) return;
  // The subscription captures this tab, so it is released while the tab is disabled, and gold
  // changes then cost nothing here.
  gm->updateCurrency.Unsubscribe(currencyToken_);
  subscribed_ = false;
}

// --- Building -------------------------------------------------------------------------

namespace {

using namespace ui_look;

// Creates one row's widgets and stores them in its UpgradeButton. Texts and the rank picture start
// empty, and the art is the hero side's, until UpdateButton fills in the real values.
UpgradeButton* BuildRow(Builder& b, GameObject* tab, int i) {
  const Art art = Art::For(false);
  // Rows span the tab's width, three down its height.
  GameObject* row = b.Box(tab, "Row" + std::to_string(i + 1), {0, 148}, {0, 160.0f - 160.0f * static_cast<float>(i)});
  auto* w = row->GetComponent<Widget>();
  w->anchorMin = {0, 0.5f};
  w->anchorMax = {1, 0.5f};
  auto* r = row->AddComponent<UpgradeButton>();
  b.Rounded(row, {1, 0.98f, 0.92f, 0.55f}, 22);
  // This pulse sits on the row and signals an affordable hire; the one on the portrait below
  // signals an available rank.
  r->unlockExpandable = row->AddComponent<HudPulse>();
  r->unlockExpandable->amount = 0.025f;

  // The portrait: a framed button with the hero's figure, its rank badge and the
  // marker of a rank that can be taken.
  GameObject* portrait = b.Box(row, "Portrait", {132, 132}, {80, 0}, {0, 0.5f});
  b.Sliced(portrait, art.slot, 18, 0.12f);
  r->portraitButton = portrait->AddComponent<UiButton>();
  r->characterExpandable = portrait->AddComponent<HudPulse>();
  r->characterExpandable->amount = 0.08f;
  r->characterIcon = BuildCharacterIcon(b, portrait, "Figure", 118, {0, 2});
  GameObject* rank = b.Box(portrait, "Rank", {50, 50}, {-2, 2}, {1, 0}, {1, 0});
  r->rankSprite = b.Image(rank, "");
  r->rankSprite->preserveAspect = true;
  GameObject* rankUp = b.Box(portrait, "RankUp", {46, 46}, {4, -4}, {1, 1}, {1, 1});
  b.Rounded(rankUp, {0.16f, 0.62f, 0.24f, 1}, 23);
  b.Icon(rankUp, "Icon", "ui/icon/upgrade", 34, {0, 0});
  // Hidden until UpdateText finds that the hero can rank up.
  rankUp->SetActive(false);
  r->rankUp = rankUp;

  // Name, level and damage between the portrait and the buy button.
  r->entityName = b.Text(b.Box(row, "Name", {400, 48}, {164, 36}, {0, 0.5f}, {0, 0.5f}), "", 36, kInk, TextAlignX::Left);
  r->entityLevel = b.Text(b.Box(row, "Level", {400, 40}, {164, -6}, {0, 0.5f}, {0, 0.5f}), "", 30,
                          {0.3f, 0.13f, 0.02f, 1}, TextAlignX::Left);
  b.Icon(row, "DamageIcon", "ui/icon/damage", 34, {181, -46}, {0, 0.5f});
  r->entityDPS = b.Text(b.Box(row, "DPS", {360, 40}, {204, -46}, {0, 0.5f}, {0, 0.5f}), "", 30, kInk, TextAlignX::Left);

  // The buy button: upgrade (or lock) picture, coin and price.
  GameObject* buy = b.Box(row, "Buy", {256, 118}, {-14, 0}, {1, 0.5f}, {1, 0.5f});
  b.Sliced(buy, art.green, 18, 0.12f);
  r->upgradeButton = buy->AddComponent<UiButton>();
  // A placeholder picture: UpdateButton swaps in the lock for a hero not yet hired.
  r->upgradeIcon = b.Icon(buy, "State", "ui/icon/upgrade", 60, {-86, 0});
  b.Icon(buy, "Coin", "ui/icon/gold", 34, {-34, 0});
  r->entityCost = b.Label(b.Box(buy, "Cost", {150, 56}, {52, 0}), "", 32, TextAlignX::Left);
  return r;
}

}  // namespace

HeroUI* BuildHeroUI(Builder& b, GameObject* tabs) {
  GameObject* heroes = b.Fill(tabs, "Heroes");
  auto* tab = heroes->AddComponent<HeroUI>();
  tab->tabName = "英雄";
  // The order matters: Rows() returns these three in sequence, and a row's position there is added
  // to the page's first hero number.
  tab->upgradeButton1 = BuildRow(b, heroes, 0);
  tab->upgradeButton2 = BuildRow(b, heroes, 1);
  tab->upgradeButton3 = BuildRow(b, heroes, 2);
  return tab;
}

}  // namespace hs
