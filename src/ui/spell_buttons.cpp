/*
 * Keeps the HUD's three spell buttons and the menu button beside them in step with the place and
 * the spells. AttachSpellButtons finds and wires the widgets once; from then on Update asks two
 * watches over the game manager's notices and picks either the full refresh or the lighter
 * cooldown one. Presses go the other way, to the spell manager or to a tab of the HUD.
 */
#include "ui/spell_buttons.h"

#include "core/game.h"
#include "core/game_manager.h"
#include "journey/location.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/research.h"
#include "progression/spell_manager.h"
#include "ui/core_ui.h"
#include "ui/ui_builder.h"
#include "ui/widget_set.h"

namespace hs {

namespace {

using namespace ui_look;
using widget_set::Show;
using widget_set::Write;

bool OnRoad(const GameClass& c) {
  const Location* l = c.GetLocation();
  return l && (l->locationID == LocationID::GoodMain || l->locationID == LocationID::EvilMain);
}

bool AtHome(const GameClass& c) {
  const Location* l = c.GetLocation();
  return l && (l->locationID == LocationID::GoodHome || l->locationID == LocationID::EvilHome);
}

}  // namespace

void SpellButtons::Update() {
  GameManager* gm = GetGameManager();
  if (!gm) return;
  // Both watches are asked before the branch, so a cooldown notice that arrives with a change of
  // place is taken in the same frame.
  const bool spells = watch_.Changed(gm->notices, {Shown::Spells, Shown::Research, Shown::Location, Shown::Mode});
  const bool ticked = cooldownWatch_.Changed(gm->notices, {Shown::SpellCooldown});
  if (spells) RefreshSpells();
  // A cooldown that ticked moves only its button's time and whether it casts.
  else if (ticked && group && group->activeSelf()) RefreshSpellCoolDown();
}

void SpellButtons::RefreshSpells() {
  Write(menuCaption, OnRoad(*this) ? "法术" : "研究");
  // Where the place has no research (the battlefield, the shop, ...) the button takes no
  // press rather than open an empty tab.
  if (menuButton) {
    const ResearchManager* rm = GetResearchManager();
    // Home counts without asking the research manager, because PressMenuButton opens the home tab
    // there and not the research tab.
    menuButton->interactable = AtHome(*this) || (rm && rm->GetActiveResearchByOrder(0) != nullptr);
  }
  const SpellManager* spells = GetSpellManager();
  // A missing spell manager counts as being off the road, so the group hides.
  const bool road = OnRoad(*this) && spells;
  Show(group, road);
  if (!road) return;
  for (int32_t i = 0; i < 3; ++i) {
    const Research* s = spells->GetSpellByOrder(i);
    const bool shown = s && s->IsUnlocked();
    // A locked or missing spell hides its own slot and the others keep theirs: with only the
    // second unlocked, "Spell2" shows alone.
    Show(spell[static_cast<size_t>(i)], shown);
    if (shown && spellImage[static_cast<size_t>(i)]) spellImage[static_cast<size_t>(i)]->sprite = s->GetIcon();
  }
  RefreshSpellCoolDown();
}

void SpellButtons::RefreshSpellCoolDown() {
  const SpellManager* spells = GetSpellManager();
  if (!spells) return;
  for (int32_t i = 0; i < 3; ++i) {
    const size_t k = static_cast<size_t>(i);
    const Research* s = spells->GetSpellByOrder(i);
    // A missing spell reads as 0, the ready state. At 0 the button casts, the text is blank and
    // the icon opaque; at 45 the button is off, the time shows and the icon drops to alpha 0.45.
    const int32_t c = s ? s->GetCoolDown() : 0;
    if (spellButton[k]) spellButton[k]->interactable = c <= 0;
    Write(spellCooldown[k], c <= 0 ? "" : GameManager::ConvertIntToTime(c, 20, true));
    if (spellImage[k]) spellImage[k]->color.a = c <= 0 ? 1.0f : 0.45f;
  }
}

void SpellButtons::PressSpell(int32_t number) {
  if (SpellManager* spells = GetSpellManager()) spells->ActivateSpell(number);
}

void SpellButtons::PressMenuButton() {
  if (!hud) return;
  if (AtHome(*this)) hud->PressHomeTab();
  else hud->PressResearchTab();
}

void AttachSpellButtons(Scene&, Game&, Builder& b, CoreUI& hud) {
  GameObject* group = hud.spellButtons;
  if (!group) {
    Log().warn("spells: the main screen has no spell buttons; spells are cast from nowhere");
    return;
  }
  // Sits on the HUD's object rather than on the group, which RefreshSpells switches on and off.
  auto* buttons = hud.gameObject().AddComponent<SpellButtons>();
  buttons->hud = &hud;
  buttons->group = group;
  for (int32_t i = 0; i < 3; ++i) {
    const size_t k = static_cast<size_t>(i);
    // Widget names count from 1 and spell orders from 0: "Spell1" casts order 0.
    GameObject* o = group->FindChild("Spell" + std::to_string(i + 1));
    if (!o) continue;
    buttons->spell[k] = o;
    buttons->spellImage[k] = b.Icon(o, "Icon", "", 82, {0, 0});
    GameObject* time = b.Box(o, "Cooldown", {110, 34}, {0, 0});
    buttons->spellCooldown[k] = b.Label(time, "", 22);
    buttons->spellButton[k] = o->GetComponent<UiButton>();
    if (buttons->spellButton[k]) buttons->spellButton[k]->onClick.Subscribe([buttons, i] { buttons->PressSpell(i); });
  }
  if (GameObject* menu = hud.spellButton) {
    if (auto* click = menu->GetComponent<UiButton>()) {
      click->onClick.Subscribe([buttons] { buttons->PressMenuButton(); });
      buttons->menuButton = click;
    }
    if (GameObject* label = menu->FindChild("Label")) buttons->menuCaption = label->GetComponent<UiText>();
  }
  // Hidden until a refresh finds the army on the main road.
  group->SetActive(false);
}

}  // namespace hs
