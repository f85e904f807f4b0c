/*
 * Turns content records into hero templates and hands them to the entity manager.
 * BuildHeroTemplates walks the Good and Evil records in order; for each, BuildLookTemplate makes
 * the rig and its Skeleton, and BuildHeroTemplate adds a PlayerEntity filled from the record. The
 * rig has to come first, because the entity and its skins point at its Skeleton.
 */
#include "combat/hero_templates.h"

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "combat/skeleton.h"
#include "platform/engine/scene.h"
#include "platform/render/rig.h"

namespace hs {

GameObject* BuildLookTemplate(Scene& scene, const ArtLook& look, std::string name) {
  RigLook rig;
  for (size_t i = 0; i < rig.parts.size(); ++i) {
    const ArtPart& a = look.parts[i];
    RigPartLook& p = rig.parts[i];
    p.sprite = a.sprite;
    p.position = a.joint;
    p.size = a.size;
    p.pivot = a.pivot;
    p.order = a.order;
    // A part without a sprite stays hidden, and the hurt face starts hidden even when it has one.
    p.drawn = !a.sprite.empty() && i != static_cast<size_t>(RigPart::HurtFace);
  }
  GameObject* root = BuildRigTemplate(scene, rig, std::move(name));
  auto* skeleton = root->AddComponent<Skeleton>();
  skeleton->cheekyTop = look.cheekyTop;
  skeleton->cheekyBottom = look.cheekyBottom;
  skeleton->SetSkeleton();
  skeleton->StoreBackups();
  return root;
}

PlayerEntity* BuildHeroTemplate(Scene& scene, const Content& content, const HeroRecord& h, bool evil) {
  // The content loader has checked that every look exists.
  GameObject* root = BuildLookTemplate(scene, *content.art.Find(h.look), std::string(EntityName(h.id)));
  auto* p = root->AddComponent<PlayerEntity>();
  p->entityName = h.name;
  p->gender = h.gender;
  p->race = h.race;
  p->role = h.role;
  p->creatureClass = h.creatureClass;
  p->evil = evil;
  p->weaponType = h.weaponType;
  p->skeleton = root->GetComponent<Skeleton>();
  p->animator = root->GetComponent<Animator>();
  p->entityID = h.id;
  p->main = h.main;
  p->baseDamage = h.baseDamage;
  p->attackSpeed = h.attackSpeed;
  p->baseUnlockCost = h.hirePrice;
  p->purchased = h.purchased;
  p->playerClass = h.playerClass;
  p->desc = h.desc;
  p->unlockMessage1 = h.unlockMessage1;
  p->unlockMessage2 = h.unlockMessage2;
  p->gemCost = h.gemPrice;
  p->levelAchievement = h.levelAchievement;
  // Five parallel lists: the same index in each describes one rank, so they must always grow
  // together.
  for (const RankRecord& r : h.ranks) {
    p->ranks.push_back(r.bonus);
    p->ranksBonusAmount.push_back(r.amount);
    p->ranksGoldCost.push_back(r.goldCost);
    p->ranksLevel.push_back(r.level);
    p->ranksDescription.push_back(r.desc);
  }
  for (const AltSkinRecord& a : h.altSkins) {
    // Starts with the hero's own skeleton, which a skin keeps when it names no look or the hero's
    // own.
    AltSkin skin{a.name, a.desc, a.bonusDamage, p->skeleton};
    if (!a.look.empty() && a.look != h.look) {
      // Searches by name before building, so skins sharing a look can share one rig. The "Look:"
      // prefix keeps these names apart from the hero templates, which use bare entity names.
      GameObject* lookRig = scene.FindTemplate("Look:" + a.look);
      if (!lookRig) lookRig = BuildLookTemplate(scene, *content.art.Find(a.look), "Look:" + a.look);
      skin.skeleton = lookRig->GetComponent<Skeleton>();
    }
    p->altSkins.push_back(std::move(skin));
  }
  return p;
}

void BuildHeroTemplates(Scene& scene, const Content& content, EntityManager& entities) {
  for (const HeroRecord& h : content.heroes.good) entities.goodPlayers.push_back(BuildHeroTemplate(scene, content, h, false));
  for (const HeroRecord& h : content.heroes.evil) entities.evilPlayers.push_back(BuildHeroTemplate(scene, content, h, true));
  entities.cheatLooks.crown = content.art.crown;
  entities.cheatLooks.lightsabers = content.art.lightsabers;
  entities.cheatLooks.furries = content.art.furries;
}

}  // namespace hs
