// The authored hero templates of both armies, built from the content: per hero a rig of
// twelve parts (pictures and rest pose from the art catalogue) with its Skeleton and its
// PlayerEntity, and a rig per alternative look.
#pragma once
#include <string>

#include "data/content.h"

namespace hs {

class Scene;
class GameObject;
class EntityManager;
class PlayerEntity;
struct HeroRecord;

// A rig template of one look: root `name` with its twelve parts and a Skeleton that has
// found them and recorded its backups.
GameObject* BuildLookTemplate(Scene& scene, const ArtLook& look, std::string name);
// One hero's template (look rigs of its alternative looks are built as needed).
PlayerEntity* BuildHeroTemplate(Scene& scene, const Content& content, const HeroRecord& hero, bool evil);
// Every hero of both armies into the entity manager's template lists, and the cheat
// pictures of the catalogue.
void BuildHeroTemplates(Scene& scene, const Content& content, EntityManager& entities);

}  // namespace hs
