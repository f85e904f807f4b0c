#include "ui/feature_panels.h"

#include "core/game.h"
#include "core/game_manager.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "ui/core_ui.h"
#include "ui/effects.h"
#include "ui/perk_ui.h"
#include "ui/ui_builder.h"
#include "ui/ui_manager.h"

namespace hs {

namespace {

using namespace ui_look;

// The scene's stand-in under `canvas` named `name`: renamed out of the way, hidden, and
// destroyed at the end of the frame.
void RetireStandIn(Scene& scene, GameObject* canvas, const char* name) {
  if (GameObject* old = canvas->FindChild(name)) {
    old->name = std::string(name) + "Placeholder";
    old->SetActive(false);
    scene.Destroy(old);
  }
}

// A pressable framed object: sliced picture, button and pulse, no caption of its own.
UiButton* MakePressable(Builder& b, GameObject* o, const std::string& sprite, std::function<void()> onClick) {
  b.Sliced(o, sprite, 18, 0.12f);
  auto* button = o->AddComponent<UiButton>();
  if (onClick) button->onClick.Subscribe(std::move(onClick));
  o->AddComponent<HudPulse>();
  return button;
}

// --- The perk offer -----------------------------------------------------------------------

PerkButton* BuildPerkCard(Builder& b, GameObject* window, const char* name, int32_t number, float y) {
  const Art good = Art::For(false);
  GameObject* card = b.Box(window, name, {700, 240}, {0, y});
  auto* entry = card->AddComponent<PerkButton>();
  entry->perkNumber = number;
  entry->button = MakePressable(b, card, good.slot, [entry] { entry->PressButton(); });

  GameObject* medal = b.Box(card, "Medal", {180, 180}, {30, 0}, {0, 0.5f}, {0, 0.5f});
  b.Rounded(medal, {1, 0.93f, 0.72f, 0.9f}, 90);
  GameObject* ring = b.Fill(medal, "Ring", 8);
  b.Rounded(ring, {0.55f, 0.33f, 0.12f, 0.35f}, 82);
  entry->perkIcon = b.Icon(medal, "Icon", "ui/icon/perks", 130, {0, 0});

  entry->perkName = b.Text(b.Box(card, "Name", {330, 64}, {232, 44}, {0, 0.5f}, {0, 0.5f}), "", 40, kInk,
                           TextAlignX::Left);
  entry->perkDesc = b.Text(b.Box(card, "Desc", {330, 90}, {232, -36}, {0, 0.5f}, {0, 0.5f}), "", 32,
                           {0.1f, 0.42f, 0.18f, 1}, TextAlignX::Left);

  GameObject* take = b.Box(card, "Take", {120, 120}, {-30, 0}, {1, 0.5f}, {1, 0.5f});
  b.Sliced(take, good.green, 18, 0.12f);
  b.Label(b.Box(take, "Label", {110, 50}), "选择", 32);
  GameObject* owned = b.Box(card, "Owned", {110, 110}, {-35, 0}, {1, 0.5f}, {1, 0.5f});
  b.Image(owned, "ui/icon/tick")->preserveAspect = true;
  owned->SetActive(false);
  entry->ownedMark = owned;
  return entry;
}

PerkUI* BuildPerkUI(Builder& b, GameObject* canvas) {
  GameObject* root = b.Fill(canvas, "PerkUI");
  root->SetActive(false);
  b.Rounded(root, {0.02f, 0.01f, 0.05f, 0.55f}, 0);
  root->GetComponent<Widget>()->blocksPresses = true;
  auto* panel = root->AddComponent<PerkUI>();
  const Art good = Art::For(false), evil = Art::For(true);
  panel->goodFrame = good.panel, panel->evilFrame = evil.panel;

  GameObject* win = b.Box(root, "Window", {800, 860}, {0, -40});
  panel->windowFrame = b.Sliced(win, good.panel, 40, 0.1f);
  win->GetComponent<Widget>()->blocksPresses = true;
  panel->window = win;
  auto* pop = win->AddComponent<Expandable>();
  pop->neverConstantlyExpands = true;
  pop->speed = 14;
  panel->expandable = pop;

  GameObject* header = b.Band(win, "Header", 1, 96, -14);
  header->GetComponent<Widget>()->sizeDelta = {-60, 96};
  b.Sliced(header, good.header, 26, 0.1f);
  panel->title = b.Label(b.Box(header, "Title", {560, 80}), "选择一个福利", 44);
  b.Icon(header, "IconLeft", "ui/icon/perks", 64, {-250, 0});
  b.Icon(header, "IconRight", "ui/icon/perks", 64, {250, 0});
  b.Text(b.Box(win, "Hint", {700, 60}, {0, 272}), "古塔赐予你的军队一份永久的力量", 30, kInk);

  panel->perk1 = BuildPerkCard(b, win, "Perk1", 1, 120);
  panel->perk2 = BuildPerkCard(b, win, "Perk2", 2, -140);

  GameObject* refresh = b.Box(win, "Refresh", {380, 100}, {0, 40}, {0.5f, 0}, {0.5f, 0});
  panel->refreshButton = MakePressable(b, refresh, good.button, [panel] { panel->PressRefresh(); });
  b.Icon(refresh, "Swap", "ui/icon/swap", 56, {48, 0}, {0, 0.5f});
  b.Label(b.Box(refresh, "Label", {150, 60}, {84, 0}, {0, 0.5f}, {0, 0.5f}), "换一批", 32, TextAlignX::Left);
  GameObject* cost = b.Box(refresh, "Cost", {130, 64}, {-18, 0}, {1, 0.5f}, {1, 0.5f});
  b.Rounded(cost, kShade, 32);
  b.Icon(cost, "Gem", "ui/icon/gems", 44, {28, 0}, {0, 0.5f});
  panel->refreshCost = b.Label(b.Box(cost, "Amount", {70, 56}, {54, 0}, {0, 0.5f}, {0, 0.5f}), "15", 30, TextAlignX::Left);
  return panel;
}

}  // namespace

void AttachFeaturePanels(Scene& scene, Game& game, Builder& b, CoreUI& /*hud*/) {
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

  RetireStandIn(scene, canvas, "PerkUI");
  PerkUI* perks = BuildPerkUI(b, canvas);
  if (ui.activeUI == ui.perkUI) ui.activeUI = perks;
  ui.perkUI = perks;
}

}  // namespace hs
