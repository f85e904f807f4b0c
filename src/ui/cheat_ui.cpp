/*
 * Shows cheats as cards that sell, switch and preview them, and builds the tab that holds the
 * cards. SetButtons binds each card to a position in the cheat manager's list, and the card then
 * draws its texts, price, state and portrait. Update rebinds the page when a watched notice
 * changes. AttachCheatTab must have run before the main screen can reach the tab through its
 * pointer.
 */
#include "ui/cheat_ui.h"

#include "combat/skeleton.h"
#include "core/game_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "progression/cheat.h"
#include "ui/core_ui.h"
#include "ui/ui_builder.h"
#include "ui/ui_character_icon.h"
#include "ui/ui_manager.h"
#include "ui/widget_set.h"

namespace hs {

using widget_set::Show;
using widget_set::Write;

void CheatButton::Initialize(int32_t number) {
  const CheatManager* cm = GetCheatManager();
  cheat = cm ? cm->GetCheatByOrder(number) : nullptr;
  gameObject().SetActive(cheat != nullptr);
  if (cheat) UpdateButton();
}

void CheatButton::ShowPreview() {
  if (!portrait || !cheat) return;
  const Skeleton* rig = cheat->GetSkeleton();
  // The hero's own look goes on first, because the cheat pictures below replace parts of it.
  portrait->SetImage(rig);
  const CheatManager* cm = GetCheatManager();
  // An empty path leaves the slot as the hero's look set it. A real one also enables the picture
  // and its object, as the slot may have been switched off.
  auto put = [](UiImage* img, const std::string& sprite) {
    if (!img || sprite.empty()) return;
    img->sprite = sprite;
    img->SetEnabled(true);
    img->gameObject().SetActive(true);
  };
  const CheatID id = cheat->cheatID;
  GameObject& root = portrait->gameObject();
  const float scale = id == CheatID::CheatTiny ? 0.5f : 1.0f;
  // Scale and rotation are written for every cheat, so a card that last showed a tiny or
  // upside-down hero returns to normal on another page. A negative x mirrors the portrait: the
  // tiny cheat in villain mode gives -0.5, 0.5, 1.
  root.transform.localScale = {InVillainMode() ? -scale : scale, scale, 1};
  root.transform.localEulerAngles = {0, 0, id == CheatID::CheatUpsideDown ? 180.0f : 0.0f};
  if (UiImage* head = portrait->head()) {
    // Written for the other cheats too, or an enlarged head would stay when the card is bound to
    // something else.
    const float h = id == CheatID::CheatBigHead ? 2.5f : 1.0f;
    head->gameObject().transform.localScale = {h, h, 1};
  }
  // The previews take the first picture of each kind: the game's random source stays the game's.
  if (cm && id == CheatID::CheatStarwars) put(portrait->mainItem(), cm->GetFirstLightSaber());
  if (cm && id == CheatID::CheatCrown) put(portrait->helm(), cm->GetCrown());
  if (cm && id == CheatID::CheatFurries) put(portrait->helm(), cm->GetFirstAnimal());
  if (id == CheatID::CheatCheekyMode) portrait->SetToCheeky(rig);
}

void CheatButton::UpdateButton() {
  if (!cheat) return;
  Write(cheatName, cheat->GetName());
  Write(cheatDesc, cheat->GetDesc());
  Write(costText, "-" + ConvertNumberToNiceNumber(cheat->GetCost()));
  const bool bought = cheat->IsUnlocked();
  Show(costHolder, !bought);
  if (stateImage) stateImage->sprite = !bought ? lockSprite : cheat->IsCheatActive() ? tickSprite : crossSprite;
  ShowPreview();
}

void CheatButton::PressButton() {
  if (!cheat) return;
  if (cheat->IsUnlocked()) cheat->Toggle();
  else if (cheat->Unlock()) cheat->Toggle();
  UIManager* ui = GetUIManager();
  // The main screen may be absent, so the card redraws itself in either case below.
  if (CoreUI* hud = ui ? ui->GetCoreUI() : nullptr) hud->UpdatePanel();
  UpdateButton();
}

int32_t CheatUI::GetMaxPageNumber() const {
  const CheatManager* cm = GetCheatManager();
  return cm ? cm->GetAcitveCheatNumber() / kPerPage : 0;
}

void CheatUI::SetButtons() {
  for (int32_t k = 0; k < kPerPage; ++k)
    if (CheatButton* b = cheatButtons[static_cast<size_t>(k)]) b->Initialize(pageNumber * kPerPage + k);
}

void CheatUI::UpdatePanel() { SetButtons(); }

void CheatUI::Update() {
  const GameManager* gm = GetGameManager();
  // Rebinding instead of a plain redraw lets a card follow when another cheat, or none, now stands
  // at its position. The mode is watched because it mirrors the portrait.
  if (gm && watch_.Changed(gm->notices, {Shown::Cheats, Shown::Mode, Shown::Currency})) SetButtons();
}

namespace {

using namespace ui_look;

CheatButton* BuildCheatCard(Builder& b, GameObject* tab, const char* name, float x) {
  const Art good = Art::For(false);
  GameObject* card = b.Box(tab, name, {410, 470}, {x, 0});
  b.Rounded(card, {1, 0.98f, 0.92f, 0.62f}, 22);
  auto* entry = card->AddComponent<CheatButton>();
  // The whole card is the button. The handler keeps a bare pointer to the entry, which sits on the
  // same card as the button.
  card->AddComponent<UiButton>()->onClick.Subscribe([entry] { entry->PressButton(); });
  card->AddComponent<HudPulse>()->amount = 0.04f;
  GameObject* stage = b.Box(card, "Stage", {190, 190}, {0, 100});
  b.Rounded(stage, {1, 0.93f, 0.72f, 0.9f}, 95);
  entry->portrait = BuildCharacterIcon(b, stage, "Portrait", 180, {0, 0});
  entry->cheatName = b.Text(b.Box(card, "Name", {380, 50}, {0, -24}), "", 36, kInk);
  entry->cheatDesc = b.Text(b.Box(card, "Desc", {370, 70}, {0, -82}), "", 24, {0.35f, 0.22f, 0.1f, 1});
  GameObject* state = b.Box(card, "State", {72, 72}, {-14, -14}, {1, 1}, {1, 1});
  entry->stateImage = b.Image(state, "ui/icon/lock");
  entry->stateImage->preserveAspect = true;
  GameObject* cost = b.Box(card, "Cost", {220, 72}, {0, -170});
  b.Sliced(cost, good.green, 18, 0.12f);
  b.Icon(cost, "Gem", "ui/icon/gems", 48, {36, 0}, {0, 0.5f});
  entry->costText = b.Label(b.Box(cost, "Amount", {140, 56}, {-14, 0}, {1, 0.5f}, {1, 0.5f}), "", 32);
  // Hiding this box takes the gem and the amount away together once the cheat is bought.
  entry->costHolder = cost;
  // The card stays hidden until Initialize finds a cheat for it.
  card->SetActive(false);
  return entry;
}

}  // namespace

void AttachCheatTab(Builder& b, GameObject* tabs, CoreUI& hud) {
  GameObject* root = b.Fill(tabs, "Cheats");
  auto* tab = root->AddComponent<CheatUI>();
  tab->tabName = "隐士";
  // The cards are 410 wide, so centres at -216 and 216 leave a gap of 22 between them.
  tab->cheatButtons[0] = BuildCheatCard(b, root, "Cheat1", -216);
  tab->cheatButtons[1] = BuildCheatCard(b, root, "Cheat2", 216);
  root->SetActive(false);
  hud.cheatUI = tab;
}

}  // namespace hs
