#include "ui/mtx_ui.h"

#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "core/game_manager.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "ui/army_look.h"
#include "ui/effects.h"
#include "ui/ui_builder.h"
#include "ui/ui_manager.h"
#include "ui/widget_set.h"

namespace hs {

using namespace ui_look;

void MTXUI::UpdatePanel() {
  if (const GameManager* gm = GetGameManager()) widget_set::Write(gemAmount, ConvertNumberToNiceNumber(gm->GetGems()));
  ApplyArmyLook(Root(), InVillainMode());
}

void MTXUI::ReturnToGame() {
  UIManager* ui = GetUIManager();
  if (!ui) return;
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

MTXUI* BuildMTXUI(Builder& b, GameObject* canvas) {
  GameObject* root = b.Fill(canvas, "MTXUI");
  root->SetActive(false);
  b.Rounded(root, {0.02f, 0.01f, 0.05f, 0.62f}, 0);
  root->GetComponent<Widget>()->blocksPresses = true;
  auto* panel = root->AddComponent<MTXUI>();
  const Art good = Art::For(false);

  GameObject* win = b.Box(root, "Window", {760, 620});
  b.Sliced(win, good.panel, 40, 0.1f);
  win->GetComponent<Widget>()->blocksPresses = true;
  panel->expandable = win->AddComponent<Expandable>();
  panel->expandable->neverConstantlyExpands = true;
  panel->expandable->speed = 14;

  GameObject* header = b.Band(win, "Header", 1, 96, -14);
  header->GetComponent<Widget>()->sizeDelta = {-60, 96};
  b.Sliced(header, good.header, 26, 0.1f);
  b.Label(b.Box(header, "Title", {560, 80}), "礼包", 44);

  GameObject* gems = b.Box(win, "Gems", {220, 56}, {0, 150});
  b.Rounded(gems, kShade, 28);
  b.Icon(gems, "Icon", "ui/icon/gems", 44, {28, 0}, {0, 0.5f});
  panel->gemAmount = b.Label(b.Box(gems, "Amount", {150, 52}, {60, 0}, {0, 0.5f}, {0, 0.5f}), "0", 32, TextAlignX::Left);

  panel->emptyNote = b.Text(b.Box(win, "Note", {640, 160}, {0, 10}), "现在没有礼包出售。\n击败BOSS和完成成就可以获得钻石。", 32, kInk);

  b.Button(win, "Close", {240, 96}, {0, 50}, {0.5f, 0}, good.red, "", "关闭", [panel] { panel->ReturnToGame(); }, 32)
      ->GetComponent<Widget>()
      ->pivot = {0.5f, 0};
  return panel;
}

}  // namespace hs
