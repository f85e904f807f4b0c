/*
 * Turns content records into live scene objects and hands them to the two managers as raw
 * pointers. BuildResearch drives it: BuildList makes the research lines for six rooms and two
 * spell lists, then come the missile templates, the storm cloud, the temple and the two crowds.
 * The lines must come first, because the temple reads the curse icons and the crowds read the rigs
 * and level counts from lines already built. Rigs are templates shared through the scene by name,
 * so lines with the same look point at one skeleton.
 */
#include "progression/research_setup.h"

#include <algorithm>
#include <cmath>

#include "combat/hero_templates.h"
#include "combat/projectile.h"
#include "combat/road_templates.h"
#include "combat/skeleton.h"
#include "data/content.h"
#include "platform/engine/scene.h"
#include "platform/render/sprite.h"
#include "progression/research.h"
#include "progression/research_characters.h"
#include "progression/spell_manager.h"
#include "progression/temple.h"

namespace hs {

namespace {

// Returns the shared rig for a look, building it at the first request and finding it by its
// "Look:" name afterwards. An empty or unknown look gives null, which BuildLine stores as it is,
// so code that uses a line's skeleton has to check it.
Skeleton* LookRig(Scene& scene, const Content& content, const std::string& look) {
  if (look.empty()) return nullptr;
  const ArtLook* art = content.art.Find(look);
  if (!art) return nullptr;
  const std::string name = "Look:" + look;
  GameObject* rig = scene.FindTemplate(name);
  if (!rig) rig = BuildLookTemplate(scene, *art, name);
  return rig->GetComponent<Skeleton>();
}

// Copies one record into a new component on an object named after the line's ID. The price lists,
// effect values and times are copied, so the line does not refer back to the record for them.
Research* BuildLine(Scene& scene, const Content& content, GameObject* parent, const ResearchRecord& r) {
  auto* line = scene.CreateObject(std::string(ResearchName(r.id)), parent)->AddComponent<Research>();
  line->researchID = r.id;
  line->researchName = r.name;
  line->researchIcon = r.icon;
  // A line the content gives no rig shows the one the art names for it (soldiers, prisoners).
  std::string rig = r.rig;
  if (rig.empty())
    if (auto it = content.art.researchRigs.find(ResearchName(r.id)); it != content.art.researchRigs.end()) rig = it->second;
  line->skeleton = LookRig(scene, content, rig);
  line->alwaysUnlocked = r.alwaysUnlocked;
  line->coolDown = r.coolDown;
  line->bonusID = r.bonus;
  line->bonusType = r.side;
  // One currency becomes two flags. They are never both set, and a currency other than gems or
  // boss points leaves both false.
  line->costsGems = r.currency == CostsType::Gems;
  line->costBossPoints = r.currency == CostsType::BossPoints;
  line->effectValue = r.effect;
  line->unlockCost = r.unlockCost;
  line->cost = r.cost;
  line->researchInstantly = r.instant;
  line->researchTime = r.times;
  line->unlockResearchTime = r.unlockTime;
  line->achievementID = r.achievement;
  return line;
}

std::vector<Research*> BuildList(Scene& scene, const Content& content, GameObject* parent,
                                 const std::vector<ResearchRecord>& records) {
  std::vector<Research*> out;
  for (const ResearchRecord& r : records) out.push_back(BuildLine(scene, content, parent, r));
  // A room's lines count down one at a time.
  for (size_t i = 0; i < out.size(); ++i)
    if (records[i].linked)
      for (size_t j = 0; j < out.size(); ++j)
        if (j != i && records[j].linked) out[i]->linkedResearch.push_back(out[j]);
  return out;
}

GameObject* Sprite(Scene& scene, const std::string& name, GameObject* parent, const std::string& picture, Vec2 size,
                   Vec3 at, int order) {
  GameObject* o = scene.CreateObject(name, parent);
  o->transform.localPosition = at;
  auto* s = o->AddComponent<SpriteRenderer>();
  s->sprite = picture;
  s->size = size;
  s->sortingOrder = order;
  return o;
}

// The figures of one line standing in rows: a copy of the line's rig per level, facing the
// road's enemies, small enough for a crowd. The front rows draw over the back ones.
ResearchCharacterController* BuildCrowd(Scene& scene, GameObject* people, const Research& line, int32_t count,
                                        int row, int rows, float perRow, Vec2 from, Vec2 step) {
  GameObject* o = scene.CreateObject(std::string(ResearchName(line.researchID)), people);
  auto* controller = o->AddComponent<ResearchCharacterController>();
  controller->researchID = line.researchID;
  // A line without a rig still gets its controller, with an empty character list.
  if (!line.skeleton) return controller;
  constexpr float kScale = 0.55f;
  for (int32_t i = 0; i < count; ++i) {
    const int r = row + rows * static_cast<int>(static_cast<float>(i) / perRow);  // overflow goes further forward
    const float k = std::fmod(static_cast<float>(i), perRow);
    // Odd rows shift by half a step so that figures stand in the gaps of the row behind. Both
    // callers pass a negative step.y, which puts a higher row lower on the screen.
    const Vec3 at{from.x + step.x * k + (r % 2 ? step.x * 0.5f : 0.0f), from.y + step.y * static_cast<float>(r), 0};
    GameObject* figure = scene.Instantiate(line.skeleton->gameObject(), at, o);
    figure->name = "Figure" + std::to_string(i + 1);
    figure->transform.localScale = {kScale, kScale, 1};
    std::vector<SpriteRenderer*> parts;
    figure->GetComponentsInChildren(parts);
    // The offset is added to each part's own order, which keeps the layering inside a figure. A
    // row is worth 200 and a place 14, so the last of ten figures adds 126 and stays below the
    // step to the next row. A larger perRow would need a larger row step.
    for (SpriteRenderer* sr : parts) sr->sortingOrder += 20 + 200 * r + 14 * static_cast<int>(k);
    // Figures start hidden and are stored in order of i, so a character's index is its level
    // counted from zero.
    figure->SetActive(false);
    controller->characters.push_back(figure);
  }
  return controller;
}

// A room's people: one controller per line, all shown only in `where`.
void BuildRoomPeople(Scene& scene, const char* name, LocationID where, const std::vector<Research*>& lines,
                     float perRow, Vec2 from, Vec2 step) {
  GameObject* root = scene.CreateObject(name);
  // The root stays inactive until the room's fields and crowds are in place, and is switched on as
  // the last step.
  root->SetActive(false);
  GameObject* people = scene.CreateObject("People", root);
  auto* room = root->AddComponent<ResearchRoom>();
  room->locationID = where;
  room->people = people;
  const int rows = static_cast<int>(lines.size());
  for (int i = 0; i < rows; ++i) {
    const Research& line = *lines[static_cast<size_t>(i)];
    // The longer of the two lists sets the crowd size: 5 effect values and 8 costs give 8 figures.
    const auto count = static_cast<int32_t>(std::max(line.effectValue.size(), line.cost.size()));
    BuildCrowd(scene, people, line, count, i, rows, perRow, from, step);
  }
  root->SetActive(true);
}

// Takes the curse lines in list order: pile k shows the icon of curses[k]. The root is inactive
// while the stacks and emblems are filled in, as in BuildRoomPeople.
void BuildTemple(Scene& scene, const Content& content, const std::vector<Research*>& curses) {
  GameObject* root = scene.CreateObject("Temple");
  root->SetActive(false);
  GameObject* piles = scene.CreateObject("Piles", root);
  auto* temple = root->AddComponent<Temple>();
  temple->piles = piles;
  constexpr int kStones = 10;
  std::vector<GameObject*>* stacks[3] = {&temple->stack1, &temple->stack2, &temple->stack3};
  GameObject** emblems[3] = {&temple->curse1, &temple->curse2, &temple->curse3};
  for (int k = 0; k < 3; ++k) {
    GameObject* pile = scene.CreateObject("Pile" + std::to_string(k + 1), piles);
    // The piles stand at x = -3.4, -1.2 and 1.0. Stones are 0.5 high with centres at 0.25, 0.75
    // and so on up to 4.75, so they touch and the lowest rests on the pile's origin.
    pile->transform.localPosition = {-3.4f + 2.2f * static_cast<float>(k), 0.1f, 0};
    for (int i = 0; i < kStones; ++i)
      stacks[k]->push_back(Sprite(scene, "Stone" + std::to_string(i + 1), pile, content.research.templeStack,
                                  {1.0f, 0.5f}, {0, 0.25f + 0.5f * static_cast<float>(i), 0}, 4));
    // With fewer than three curses the remaining piles get an emblem with an empty picture name
    // instead of an index past the end of the list.
    const std::string icon = k < static_cast<int>(curses.size()) ? curses[static_cast<size_t>(k)]->researchIcon : "";
    *emblems[k] = Sprite(scene, "Curse", pile, icon, {0.9f, 0.9f}, {0, 0, 0}, 5);
  }
  root->SetActive(true);
}

}  // namespace

void BuildResearch(Scene& scene, const Content& content, ResearchManager& research, SpellManager& spells) {
  const ResearchContent& c = content.research;
  GameObject* parent = scene.CreateObject("Research");
  // The order here must match the order of c.rooms, since the two are paired by index alone.
  std::vector<Research*>* rooms[6] = {&research.homeGood, &research.homeEvil, &research.armyGood,
                                      &research.cursesEvil, &research.labGood, &research.pitsEvil};
  for (size_t i = 0; i < 6; ++i) *rooms[i] = BuildList(scene, content, parent, c.rooms[i]);
  spells.goodSpells = BuildList(scene, content, parent, c.goodSpells);
  spells.evilSpells = BuildList(scene, content, parent, c.evilSpells);

  research.arrows = BuildMissileTemplate(scene, "Arrow", c.arrows);
  research.fireArrows = BuildMissileTemplate(scene, "FireArrow", c.fireArrows);
  research.rocks = BuildMissileTemplate(scene, "Rock", c.rocks);
  research.potion = BuildMissileTemplate(scene, "Potion", c.potion);
  research.cannonball = BuildMissileTemplate(scene, "Cannonball", c.cannonball);
  spells.soul = BuildMissileTemplate(scene, "Soul", c.soul);
  spells.thunderBolt = BuildMissileTemplate(scene, "ThunderBolt", c.thunderBolt);

  // The cloud waits hidden at its rest point until a thunder cast shows it and
  // SpellManager::Update moves it.
  spells.cloud = Sprite(scene, "StormCloud", nullptr, c.stormCloud, {3.2f, 1.6f}, SpellManager::kCloudRest, 40);
  spells.cloud->SetActive(false);
  BuildTemple(scene, content, research.cursesEvil);

  // The rooms' people stand on the floor above the research tab (the camera frames other
  // places from x = -4.4 to 2.0 and the tab covers everything below y = -1.9).
  std::vector<Research*> soldiers, prisoners;
  // Filtering before the crowds are built also sets the row count, so a line that is left out
  // leaves no empty row.
  for (Research* r : research.armyGood)
    if (r->alwaysUnlocked && r->skeleton) soldiers.push_back(r);
  for (Research* r : research.pitsEvil)
    if (r->alwaysUnlocked && r->skeleton) prisoners.push_back(r);
  // Ten figures at 0.58 apart reach x = 1.27, or 1.56 in a shifted row. The prisoners' five at
  // 1.15 reach 1.1, or 1.675, so both crowds end left of 2.0.
  BuildRoomPeople(scene, "BarracksPeople", LocationID::GoodBarracks, soldiers, 10, {-3.95f, 0.25f}, {0.58f, -0.78f});
  BuildRoomPeople(scene, "PitPeople", LocationID::EvilPit, prisoners, 5, {-3.5f, -0.35f}, {1.15f, -0.55f});
}

}  // namespace hs
