/*
 * Shows one hero with its ranks and looks, and carries out rank purchases and look changes.
 * BuildPlayerUI creates the widgets and stores pointers to them, Start connects the buttons, and
 * SetActivePlayer picks the hero. From then on the hero's identity is the lasting reference:
 * Hero() turns it into a current object before each redraw or action, since rebuilding the line-up
 * can replace the object. Redraws pass through UpdatePanel, which ends by laying out the look
 * chooser.
 */
#include "ui/player_ui.h"

#include <algorithm>

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "combat/skeleton.h"
#include "core/game_manager.h"
#include "ui/army_look.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "ui/effects.h"
#include "ui/ui_builder.h"
#include "ui/ui_character_icon.h"
#include "ui/ui_manager.h"
#include "ui/widget_set.h"

namespace hs {

namespace {

using widget_set::Show;
using widget_set::Write;
// Sets the width alone, so the height given when the panel was built stays. An object that is null
// or has no Widget is left as it is.
void Width(GameObject* o, float w) {
  if (!o) return;
  if (auto* widget = o->GetComponent<Widget>()) widget->sizeDelta.x = w;
}
// Reads past the end as an empty value, which is null for the pointer lists here. The lists beside
// skinButtons may therefore be shorter than it.
template <class T>
T At(const std::vector<T>& v, size_t i) {
  return i < v.size() ? v[i] : T{};
}
}  // namespace

// The wired_ flag keeps a second call from subscribing again, which would make one press buy two
// ranks. Each look button captures its index by value, and that index is the look number passed to
// ChangeSkin.
void PlayerUI::Start() {
  if (wired_) return;
  wired_ = true;
  if (nextRankButton) nextRankButton->onClick.Subscribe([this] { IncreaseRank(); });
  if (rankHistoryButton) rankHistoryButton->onClick.Subscribe([this] { ShowRankHistory(); });
  if (closeButton) closeButton->onClick.Subscribe([this] { ReturnToGame(); });
  for (size_t i = 0; i < skinButtons.size(); ++i)
    if (skinButtons[i]) skinButtons[i]->onClick.Subscribe([this, i] { ChangeSkin(static_cast<int32_t>(i)); });
}

// Keeps the identity next to the pointer, because later lookups start from the identity. Passing
// null stores None, after which Hero() returns null and the panel stops redrawing.
void PlayerUI::SetActivePlayer(PlayerEntity* newPlayerEntity) {
  activePlayer = newPlayerEntity;
  activeID_ = newPlayerEntity ? newPlayerEntity->entityID : EntityID::None;
}

// Also refreshes activePlayer as a side effect. The result can be null, so callers test it before
// use.
PlayerEntity* PlayerUI::Hero() {
  const EntityManager* em = GetEntityManager();
  if (!em || activeID_ == EntityID::None) return activePlayer = nullptr;
  // The hero's object in the line-up, or its template when it is not on screen (the
  // other army's hero after a swap).
  PlayerEntity* p = em->FindActivePlayerEntityByID(activeID_);
  activePlayer = p ? p : em->FindPlayerByEntity(activeID_);
  return activePlayer;
}

void PlayerUI::Update() {
  const GameManager* gm = GetGameManager();
  if (gm && watch_.Changed(gm->notices, {Shown::Heroes, Shown::Lineup, Shown::Currency})) UpdatePanel();
}

// Without a hero it returns early and the widgets keep their last contents.
void PlayerUI::UpdatePanel() {
  PlayerEntity* hero = Hero();
  if (!hero) return;
  UIManager* ui = GetUIManager();
  const int32_t r = hero->GetRankNumber();
  const int32_t n = static_cast<int32_t>(hero->ranks.size());
  const std::string current = ui ? ui->GetRankSprite(r) : std::string();
  if (currentRankIcon) {
    currentRankIcon->sprite = current;
    // Rank 0 has no badge, and a rank without a picture hides the icon too.
    currentRankIcon->gameObject().SetActive(r > 0 && !current.empty());
  }
  // Ranks count from 0, so a hero with 6 ranks standing at rank 2 reads "2/5". The max keeps an
  // empty rank list at 0 instead of -1.
  Write(playerRankText, "排行 " + std::to_string(r) + "/" + std::to_string(std::max(0, n - 1)));
  // With 6 ranks, rank 4 still offers rank 5, while rank 5 takes the other branch and the button
  // is switched off.
  if (r < n - 1) {
    if (nextRankIcon) {
      nextRankIcon->sprite = ui ? ui->GetRankSprite(r + 1) : std::string();
      nextRankIcon->gameObject().SetActive(true);
    }
    Write(levelRequirement, "Lvl " + std::to_string(hero->GetRankLevelRequirement(r + 1)));
    Write(cost, ConvertNumberToNiceNumber(hero->GetRankGoldCost(r + 1)));
    Write(rankDesc, hero->GetRankDescription(1));
    if (nextRankButton) nextRankButton->interactable = true;
  } else {
    Write(levelRequirement, "最大值");
    Write(cost, "N/A");
    Write(rankDesc, "英雄达到最高排行等级");
    if (nextRankIcon) nextRankIcon->gameObject().SetActive(false);
    if (nextRankButton) nextRankButton->interactable = false;
  }
  Write(playerName, hero->GetEntityName());
  Write(playerDesc, hero->GetPlayerDesc());
  Write(playerClass, hero->playerClass);
  const EntityManager* em = GetEntityManager();
  const PlayerEntity* tmpl = em ? em->FindPlayerByEntity(hero->entityID) : nullptr;
  if (characterIcon) {
    characterIcon->SetImage(hero->GetSkeleton(), tmpl ? tmpl->GetSkeleton() : nullptr);
    characterIcon->FaceLeft(hero->evil);
  }
  Write(playerSide, hero->evil ? "只影响邪恶" : "只影响正义");
  ApplyArmyLook(Root(), InVillainMode());
  // The look applied just above follows the army in play, but this ink follows the hero's own
  // army. The two can differ, so the colour is set last.
  if (playerSide) playerSide->color = hero->evil ? army_look::kEvilSideInk : army_look::kGoodSideInk;
  UpdateSkinPanel();
}

// Hides the whole chooser for a hero without looks. Otherwise it clears the buttons, sizes the
// frames, and fills and shows one button per look, as far as there are buttons.
void PlayerUI::UpdateSkinPanel() {
  PlayerEntity* hero = Hero();
  if (!hero) return;
  const int32_t k = static_cast<int32_t>(hero->altSkins.size());
  if (k == 0) {
    Show(skinPanel, false);
    Show(buttonHolder, false);
    return;
  }
  Show(skinPanel, true);
  Show(buttonHolder, true);
  // Buttons left over from a hero with more looks would otherwise stay visible.
  for (UiButton* b : skinButtons)
    if (b) b->gameObject().SetActive(false);
  // Each look takes 120 units plus a fixed margin: 3 looks give an inner width of 470 and an outer
  // width of 500.
  Width(skinPanelInner, 120.0f * static_cast<float>(k) + 110);
  Width(skinPanelOuter, 120.0f * static_cast<float>(k) + 140);
  if (buttonHolder)
    if (auto* w = buttonHolder->GetComponent<Widget>()) w->anchoredPosition.x = k > 2 ? -70.0f : 0.0f;
  if (k > static_cast<int32_t>(skinButtons.size()))
    Log().warn("hero panel: {} has {} looks, the panel has buttons for {}", hero->GetEntityName(), k, skinButtons.size());
  const EntityManager* em = GetEntityManager();
  const PlayerEntity* tmpl = em ? em->FindPlayerByEntity(hero->entityID) : nullptr;
  const int32_t worn = hero->GetCurrentSkinNumber();
  // Looks beyond the number of buttons are left out, which also keeps the index into skinButtons
  // in range.
  const int32_t shown = std::min(k, static_cast<int32_t>(skinButtons.size()));
  // The buttons are spaced 120 apart around zero: three stand at -120, 0 and 120, two at -60 and
  // 60.
  for (int32_t i = 0; i < shown; ++i) {
    const auto at = static_cast<size_t>(i);
    UiButton* button = skinButtons[at];
    if (!button) continue;
    const AltSkin& look = hero->altSkins[at];
    UICharacterIcon* icon = At(skinCharacters, at);
    if (icon) icon->FaceLeft(hero->evil);
    // Look 0 is the plain one: it has no bonus and is drawn from the hero's template, or from the
    // hero itself when no template is found.
    if (i == 0) {
      Write(At(skinBonusText, at), "无");
      if (icon) icon->SetImage(tmpl ? tmpl->GetSkeleton() : hero->GetSkeleton());
    } else {
      Write(At(skinBonusText, at), look.GetAltBonusDesc());
      if (icon) icon->SetImage(look.GetSkeleton());
    }
    // Lined up in the middle of the inner frame.
    if (auto* w = button->gameObject().GetComponent<Widget>())
      w->anchoredPosition.x = (static_cast<float>(i) - static_cast<float>(shown - 1) / 2) * 120.0f;
    button->gameObject().SetActive(true);
    const bool owned = hero->IsAltSkinUnlocked(i);
    Show(At(skinLocks, at), !owned);
    // A locked look and the one already worn cannot be pressed.
    button->interactable = owned && i != worn;
    // The mark is found by the name BuildPlayerUI gives it, so both places must change together.
    Show(button->gameObject().FindChild("Worn"), i == worn);
  }
}

// Leaves the level and gold checks to RankUp. The redraw looks the hero up again instead of
// reusing the pointer taken before the purchase.
void PlayerUI::IncreaseRank() {
  PlayerEntity* hero = Hero();
  if (!hero) return;
  hero->RankUp();
  // A refusal opened the dialog; otherwise the panel shows the new rank.
  UIManager* ui = GetUIManager();
  if (ui && ui->activeUI == this) UpdatePanel();
}

void PlayerUI::ShowRankHistory() {
  PlayerEntity* hero = Hero();
  UIManager* ui = GetUIManager();
  if (hero && ui) ui->ShowNotification(NotificationType::RankHistory, hero);
}

// The order matters: the look is swapped first so that the rebuilt line-up starts from it. After
// ResetPlayers the old hero pointer may be stale and must not be used.
void PlayerUI::ChangeSkin(int32_t number) {
  PlayerEntity* hero = Hero();
  EntityManager* em = GetEntityManager();
  if (!hero || !em) return;
  hero->SwapSkin(number);
  em->ResetPlayers();
  // A hero outside the line-up is not found here; its identity stays stored, and UpdatePanel then
  // falls back to the template.
  if (PlayerEntity* again = em->FindActivePlayerEntityByID(activeID_)) SetActivePlayer(again);
  UpdatePanel();
}

// Without a game manager there is no message to wait for, and the main screen opens directly.
void PlayerUI::ReturnToGame() {
  GameManager* gm = GetGameManager();
  if (gm && gm->TryToShowMessage()) return;
  if (UIManager* ui = GetUIManager()) ui->ShowCoreUI();
}

// --- Building -------------------------------------------------------------------------

PlayerUI* BuildPlayerUI(ui_look::Builder& b, GameObject* canvas, int lookButtons) {
  using namespace ui_look;
  // The art is chosen once here; UpdatePanel later applies the look of the army in play.
  const Art art = Art::For(false);
  GameObject* root = b.Fill(canvas, "PlayerUI");
  root->SetActive(false);
  b.Rounded(root, {0.02f, 0.01f, 0.05f, 0.62f}, 0);
  // Presses beside the window stop here instead of reaching what lies behind the panel.
  root->GetComponent<Widget>()->blocksPresses = true;
  auto* p = root->AddComponent<PlayerUI>();

  GameObject* win = b.Box(root, "Window", {820, 1180});
  b.Sliced(win, art.panel, 40, 0.1f);
  win->GetComponent<Widget>()->blocksPresses = true;
  p->expandable = win->AddComponent<Expandable>();
  p->expandable->neverConstantlyExpands = true;

  // The hero's name in the header, the close button in the corner.
  GameObject* header = b.Band(win, "Header", 1, 92, -14);
  header->GetComponent<Widget>()->sizeDelta = {-60, 92};
  b.Sliced(header, art.header, 26, 0.1f);
  p->playerName = b.Label(b.Box(header, "Name", {560, 70}), "", 44);
  // No handler is passed to this or the later buttons, because Start subscribes to them through
  // the pointers stored on p.
  GameObject* close = b.Button(win, "Close", {84, 84}, {-8, -8}, {1, 1}, art.red, "ui/icon/close", "", nullptr);
  // With the pivot in the top right corner, the offset of -8 is the gap between the button's
  // corner and the window's.
  close->GetComponent<Widget>()->pivot = {1, 1};
  p->closeButton = close->GetComponent<UiButton>();

  // Portrait, class, army and description.
  GameObject* frame = b.Box(win, "Portrait", {250, 250}, {-245, 345});
  b.Sliced(frame, art.slot, 24, 0.12f);
  p->characterIcon = BuildCharacterIcon(b, frame, "Figure", 230, {0, 4});
  // The pivot of {0, 0.5} makes x the left edge of the box, so class, side and description all
  // begin at -100.
  p->playerClass = b.Text(b.Box(win, "Class", {460, 52}, {-100, 440}, {0.5f, 0.5f}, {0, 0.5f}), "", 38, kInk, TextAlignX::Left);
  p->playerSide = b.Text(b.Box(win, "Side", {460, 40}, {-100, 394}, {0.5f, 0.5f}, {0, 0.5f}), "", 28, kInk, TextAlignX::Left);
  p->playerDesc = b.Text(b.Box(win, "Desc", {460, 150}, {-100, 290}, {0.5f, 0.5f}, {0, 0.5f}), "", 28, kInk, TextAlignX::Left,
                         TextAlignY::Top);

  // The ranks: the one held, the next with its level and price, its bonus, the buttons.
  GameObject* ranks = b.Box(win, "Ranks", {760, 360}, {0, 20});
  b.Rounded(ranks, {1, 0.98f, 0.92f, 0.55f}, 24);
  p->playerRankText = b.Text(b.Box(ranks, "Title", {300, 46}, {24, -14}, {0, 1}, {0, 1}), "", 32, kInk, TextAlignX::Left);
  GameObject* currentBox = b.Box(ranks, "Current", {104, 104}, {-290, 70});
  // A radius of 52 is half the box's side of 104, which makes a circle.
  b.Rounded(currentBox, {0.05f, 0.04f, 0.08f, 0.18f}, 52);
  p->currentRankIcon = b.Icon(currentBox, "Icon", "", 92, {0, 0});
  b.Icon(ranks, "Arrow", "ui/icon/arrow_right", 56, {-200, 70});
  GameObject* nextBox = b.Box(ranks, "Next", {104, 104}, {-110, 70});
  b.Rounded(nextBox, {0.05f, 0.04f, 0.08f, 0.18f}, 52);
  p->nextRankIcon = b.Icon(nextBox, "Icon", "", 92, {0, 0});
  p->levelRequirement = b.Text(b.Box(ranks, "Level", {300, 46}, {20, 100}, {0.5f, 0.5f}, {0, 0.5f}), "", 34,
                               {0.3f, 0.13f, 0.02f, 1}, TextAlignX::Left);
  b.Icon(ranks, "Coin", "ui/icon/gold", 40, {40, 46});
  p->cost = b.Text(b.Box(ranks, "Cost", {260, 46}, {68, 46}, {0.5f, 0.5f}, {0, 0.5f}), "", 34, kInk, TextAlignX::Left);
  p->rankDesc = b.Text(b.Box(ranks, "Desc", {700, 80}, {0, -40}), "", 30, kInk);
  GameObject* next = b.Button(win, "NextRank", {300, 90}, {-170, -110}, {0.5f, 0.5f}, art.green, "", "提升排行", nullptr, 32);
  p->nextRankButton = next->GetComponent<UiButton>();
  GameObject* history = b.Button(win, "RankHistory", {300, 90}, {170, -110}, {0.5f, 0.5f}, art.button, "", "排行历史", nullptr, 32);
  p->rankHistoryButton = history->GetComponent<UiButton>();

  // The looks: an outer and an inner frame sized by the number of looks, the buttons.
  GameObject* panel = b.Box(win, "LookPanel", {0, 0}, {0, -380});
  p->skinPanel = panel;
  b.Label(b.Box(panel, "Title", {300, 44}, {0, 128}), "外观", 32);
  // The starting widths are those for two looks: 120 * 2 + 140 = 380 here and 120 * 2 + 110 = 350
  // for the inner frame. UpdateSkinPanel changes the widths, while the heights stay.
  GameObject* outer = b.Box(panel, "Outer", {380, 230});
  b.Rounded(outer, {0.05f, 0.04f, 0.08f, 0.35f}, 28);
  p->skinPanelOuter = outer;
  GameObject* inner = b.Box(panel, "Inner", {350, 200});
  b.Rounded(inner, {1, 0.98f, 0.92f, 0.6f}, 22);
  p->skinPanelInner = inner;
  // The holder is a sibling of the panel at the same point, not its child, which is why
  // UpdateSkinPanel has to show, hide and place it separately.
  GameObject* holder = b.Box(win, "Looks", {0, 0}, {0, -380});
  p->buttonHolder = holder;
  // Each pass adds one entry to all four lists, so one index reaches the button, figure, bonus and
  // lock of the same look. The object names count from 1, the look numbers from 0.
  for (int i = 0; i < lookButtons; ++i) {
    GameObject* o = b.Button(holder, "Look" + std::to_string(i + 1), {112, 180}, {0, 0}, {0.5f, 0.5f}, art.slot, "", "", nullptr);
    p->skinButtons.push_back(o->GetComponent<UiButton>());
    p->skinCharacters.push_back(BuildCharacterIcon(b, o, "Figure", 100, {0, 24}));
    p->skinBonusText.push_back(b.Label(b.Box(o, "Bonus", {108, 40}, {0, -62}), "", 19));
    GameObject* worn = b.Box(o, "Worn", {44, 44}, {4, -4}, {0, 1}, {0, 1});
    b.Rounded(worn, {0.16f, 0.62f, 0.24f, 1}, 22);
    b.Icon(worn, "Icon", "ui/icon/tick", 32, {0, 0});
    worn->SetActive(false);
    GameObject* lock = b.Box(o, "Lock", {48, 48}, {-4, -4}, {1, 1}, {1, 1});
    b.Image(lock, "ui/icon/lock")->preserveAspect = true;
    p->skinLocks.push_back(lock);
    // Stays hidden until UpdateSkinPanel finds a look for it.
    o->SetActive(false);
  }
  return p;
}

}  // namespace hs
