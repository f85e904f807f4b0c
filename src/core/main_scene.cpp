// The game scene: one manager object holding every subsystem manager, the hero templates
// of both armies, the places and the perks. The interface is attached on top of it
// (see Game, src/app/game.cpp).
#include "combat/entity_manager.h"
#include "combat/hero_templates.h"
#include "combat/road_templates.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "journey/bonus_manager.h"
#include "journey/level_manager.h"
#include "journey/location.h"
#include "journey/powers.h"
#include "platform/render/camera.h"
#include "progression/conversation_manager.h"
#include "progression/conversation_setup.h"
#include "progression/message_manager.h"
#include "progression/perk.h"
#include "progression/chest.h"
#include "progression/item.h"
#include "progression/item_setup.h"
#include "progression/quest_manager.h"
#include "progression/research.h"
#include "progression/research_setup.h"
#include "progression/spell_manager.h"
#include "progression/achievement_manager.h"
#include "progression/statistics.h"
#include "services/game_services.h"
#include "services/advert_manager.h"
#include "services/anythink_ads_manager.h"
#include "account/offline_reward.h"
#include "account/cdkey_reward.h"
#include "services/bundles.h"
#include "progression/weekly_event.h"
#include "platform/outside/adverts_settings.h"

namespace hs {

namespace {

// The game-service records live beside the preference file (nowhere for an in-memory store).
std::filesystem::path ServiceRecordFile(const PreferenceStore& store) {
  // A store kept at saves/prefs.json, for instance, gives saves/game_services.json.
  if (store.file().empty()) return {};
  return store.file().parent_path() / "game_services.json";
}

// One object per place under "Locations", in the content's order; second places linked.
void BuildLocations(Scene& scene, const LocationContent& content, LevelManager& level) {
  GameObject* parent = scene.CreateObject("Locations");
  auto build = [&](const std::vector<LocationRecord>& records, std::vector<Location*>& into) {
    for (const LocationRecord& r : records) {
      // The object is named after the location's ID, while the name from the content goes into
      // `locationName`; changing the content's wording therefore leaves the object names alone.
      auto* l = scene.CreateObject(std::string(LocationName(r.id)), parent)->AddComponent<Location>();
      l->locationID = r.id;
      l->locationName = r.name;
      l->locationDistance = r.distance;
      l->locationClip = r.music;
      l->background = r.background;
      l->sky = r.sky;
      l->startPosition = r.start;
      l->achievementID = r.achievement;
      into.push_back(l);
    }
  };
  build(content.good, level.goodLocations);
  build(content.evil, level.evilLocations);
  // Linking needs its own pass after both lists are built, because a second place may stand later
  // in the same list or in the other army's list. Places without a second one keep the component's
  // initial link.
  for (const auto* records : {&content.good, &content.evil})
    for (const LocationRecord& r : *records)
      if (r.second) level.FindLocationById(r.id)->secondLocation = level.FindLocationById(*r.second);
}

// One object per perk under "Perks".
void BuildPerks(Scene& scene, const PerkContent& content, PerkManager& perks) {
  GameObject* parent = scene.CreateObject("Perks");
  auto build = [&](const std::vector<PerkRecord>& records, std::vector<Perk*>& into) {
    for (const PerkRecord& r : records) {
      auto* p = scene.CreateObject(PerkName(r.id), parent)->AddComponent<Perk>();
      p->perkID = r.id;
      p->perkName = r.name;
      p->perkDesc = r.desc;
      p->perkIcon = r.icon;
      p->bonusID = r.bonus;
      p->effectValue = r.value;
      into.push_back(p);
      // Each perk is entered twice, in its own side's list and in `allPerks`. The three calls
      // below therefore fix the order of `allPerks`: neutral, then Evil, then Good.
      perks.allPerks.push_back(p);
    }
  };
  build(content.neutral, perks.perks);
  build(content.evil, perks.perksEvil);
  build(content.good, perks.perksGood);
}

}  // namespace

// The order of construction follows the dependencies: a builder that takes another manager as an
// argument must come after that manager has been added and, where it reads the contents, filled.
// Keep this in mind when moving a block.
void BuildMainScene(Scene& scene, Game& game) {
  // Built inactive so that every reference is wired before any component wakes.
  GameObject* managers = scene.CreateObject("GameManager");
  managers->SetActive(false);

  auto* save = managers->AddComponent<SaveManager>(&game.store());
  auto* services = managers->AddComponent<PlayGameServices>(ServiceRecordFile(game.store()));
  auto* gameCenter = managers->AddComponent<GameCenter>();
  auto* bonuses = managers->AddComponent<BonusManager>();
  auto* achievements = managers->AddComponent<AchievementManager>();
  achievements->Configure(game.content().achievements);
  auto* entities = managers->AddComponent<EntityManager>();
  BuildHeroTemplates(scene, game.content(), *entities);
  auto* powers = managers->AddComponent<PowerManager>();
  // Takes both the entity manager and the power manager, so it has to wait until both exist.
  BuildRoadTemplates(scene, game.content(), *entities, *powers);

  auto* level = managers->AddComponent<LevelManager>();
  BuildLocations(scene, game.content().locations, *level);
  auto* perks = managers->AddComponent<PerkManager>();
  BuildPerks(scene, game.content().perks, *perks);
  auto* items = managers->AddComponent<ItemManager>();
  BuildItems(scene, game.content().items, *items);
  auto* chests = managers->AddComponent<ChestManager>();
  // Must precede the bundle catalogue, which is handed the seasonal chest from this same chest
  // manager.
  BuildSeasonal(scene, game.content().seasonal, *items, *chests);
  auto* cheats = managers->AddComponent<CheatManager>();
  BuildCheats(scene, game.content().cheats, *cheats);
  auto* weekly = managers->AddComponent<WeeklyEventManager>();
  BuildWeeklyEvents(scene, game.content().events, *items, *weekly);
  auto* quests = managers->AddComponent<QuestManager>();
  auto* messages = managers->AddComponent<MessageManager>();
  auto* conversations = managers->AddComponent<ConversationManager>();
  BuildConversations(scene, game.content().conversations, *conversations);
  auto* adverts = managers->AddComponent<AdvertManager>();
  adverts->rateLink = game.content().build.rateLink;
  // The publisher's components live for the whole run (a later copy destroys itself).
  const PublisherSettings publisher = LoadPublisherSettings(game.store().file());
  // The one loaded settings object also goes to CdkeyReward and AnyThinkAdsManager below, so the
  // three work from the same values.
  adverts->service.behaviour = publisher.advertBehaviour;
  adverts->service.videoSeconds = publisher.videoSeconds;
  // This component sits on an object of its own, outside `managers`, so switching the manager
  // object off and on does not apply to it. The same holds for AnyThinkAdsManager.
  scene.CreateObject("OffLineReward")->AddComponent<OffLineReward>();
  managers->AddComponent<CdkeyReward>(publisher);
  auto* bundles = managers->AddComponent<BundleManager>();
  bundles->Build(scene, game.content().bundles, *items, chests->GetSeasonalChest());
  // The weekly events were created before the bundles existed and carry just a bundle ID, so the
  // ID is resolved to the item here, after the catalogue has been built.
  for (WeeklyEvent* e : weekly->weeklyEvents) e->iapItem = bundles->Find(e->bundleId);
  scene.CreateObject("AnyThinkAdsManager")->AddComponent<AnyThinkAdsManager>(publisher);
  auto* spells = managers->AddComponent<SpellManager>();
  auto* research = managers->AddComponent<ResearchManager>();
  BuildResearch(scene, game.content(), *research, *spells);
  // Hands over the value held at this moment; assigning a different `fireBall` to the power
  // manager later would not reach the spell manager.
  spells->fireBall = powers->fireBall;

  managers->AddComponent<Statistics>();
  // Added after the managers it points to, so each pointer below can be assigned straight from a
  // local variable.
  auto* gm = managers->AddComponent<GameManager>();
  gm->Configure(game.content().build);
  // This pointer is required: Awake and several first-frame steps use the save manager without a
  // null test, whereas the steps that bring up the other subsystems skip those that are null. The
  // camera, background, interface and sound managers are not assigned here and are still null when
  // the object wakes.
  gm->saveManager = save;
  gm->playGameServices = services;
  gm->gameCenter = gameCenter;
  gm->bonusManager = bonuses;
  gm->achievementManager = achievements;
  gm->entityManager = entities;
  gm->levelManager = level;
  gm->perkManager = perks;
  gm->itemManager = items;
  gm->chestManager = chests;
  gm->weeklyEventManager = weekly;
  gm->cheatManager = cheats;
  gm->questManager = quests;
  gm->messageManager = messages;
  gm->conversationManager = conversations;
  gm->powerManager = powers;
  gm->advertManager = adverts;
  gm->bundleManager = bundles;
  gm->spellManager = spells;
  gm->researchManager = research;

  BuildRoadPhysics(scene);
  // The world camera, framing the line-up and the enemies' stop lines (until the camera
  // manager takes over the framing).
  if (!Camera::Main(scene)) {
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->transform.localPosition = {1.5f, 2.0f, -10.0f};
    cam->AddComponent<Camera>()->orthographicSize = 8.0f;
  }

  // Must stay last. Activation lets the components wake, and GameManager::Awake reads the save
  // data and the build type straight away, so a reference assigned after this point would come too
  // late for it.
  managers->SetActive(true);
}

}  // namespace hs
