// The game scene: one manager object holding every subsystem manager, the hero templates
// of both armies, the main locations, and the panels.
#include "combat/entity_manager.h"
#include "combat/hero_templates.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "journey/bonus_manager.h"
#include "journey/location.h"
#include "progression/achievement_manager.h"
#include "services/game_services.h"
#include "ui/ui_manager.h"

namespace hs {

namespace {

// The game-service records live beside the preference file (nowhere for an in-memory store).
std::filesystem::path ServiceRecordFile(const PreferenceStore& store) {
  if (store.file().empty()) return {};
  return store.file().parent_path() / "game_services.json";
}

Location* MainLocation(Scene& scene, GameObject* parent, LocationID id, const char* name) {
  GameObject* o = scene.CreateObject(std::string(LocationName(id)), parent);
  auto* l = o->AddComponent<Location>();
  l->locationID = id;
  l->locationName = name;
  return l;
}

}  // namespace

void BuildMainScene(Scene& scene, Game& game) {
  // Built inactive so that every reference is wired before any component wakes.
  GameObject* managers = scene.CreateObject("GameManager");
  managers->SetActive(false);

  auto* save = managers->AddComponent<SaveManager>(&game.store());
  auto* ui = managers->AddComponent<UIManager>();
  auto* services = managers->AddComponent<PlayGameServices>(ServiceRecordFile(game.store()));
  auto* gameCenter = managers->AddComponent<GameCenter>();
  auto* bonuses = managers->AddComponent<BonusManager>();
  auto* achievements = managers->AddComponent<AchievementManager>();
  achievements->Configure(game.content().achievements);
  auto* entities = managers->AddComponent<EntityManager>();
  BuildHeroTemplates(scene, game.content(), *entities);

  GameObject* locations = scene.CreateObject("Locations");
  Location* goodMain = MainLocation(scene, locations, LocationID::GoodMain, "正义之路");
  Location* evilMain = MainLocation(scene, locations, LocationID::EvilMain, "邪恶之路");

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
  gm->playGameServices = services;
  gm->gameCenter = gameCenter;
  gm->bonusManager = bonuses;
  gm->achievementManager = achievements;
  gm->entityManager = entities;
  gm->goodMainLocation = goodMain;
  gm->evilMainLocation = evilMain;

  managers->SetActive(true);
}

}  // namespace hs
