// The game scene: one manager object holding every subsystem manager, and the panels.
#include "core/game.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "ui/ui_manager.h"

namespace hs {

void BuildMainScene(Scene& scene, Game& game) {
  // Built inactive so that every reference is wired before any component wakes.
  GameObject* managers = scene.CreateObject("GameManager");
  managers->SetActive(false);

  auto* save = managers->AddComponent<SaveManager>(&game.store());
  auto* ui = managers->AddComponent<UIManager>();

  GameObject* canvas = scene.CreateObject("Canvas");
  auto panel = [&](const char* name) {
    GameObject* o = scene.CreateObject(name, canvas);
    o->SetActive(false);
    return o;
  };
  ui->coreUI = panel("CoreUI")->AddComponent<PlainPanel>();
  ui->mtxUI = panel("MTXUI")->AddComponent<PlainPanel>();
  ui->perkUI = panel("PerkUI")->AddComponent<PlainPanel>();
  ui->videoUI = panel("VideoUI")->AddComponent<PlainPanel>();
  ui->confirmUI = panel("ConfirmUI")->AddComponent<ConfirmUI>();
  ui->playerUI = panel("PlayerUI")->AddComponent<PlainPanel>();
  ui->bossKillUI = panel("BossKillUI")->AddComponent<PlainPanel>();
  ui->newsUI = panel("NewsUI")->AddComponent<PlainPanel>();

  auto* gm = managers->AddComponent<GameManager>();
  gm->Configure(game.content().build);
  gm->saveManager = save;
  gm->uiManager = ui;

  managers->SetActive(true);
}

}  // namespace hs
