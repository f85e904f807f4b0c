// The road's authored objects, built from the content: the enemy, boss, quest-giver and
// tower templates with the looks of both roads, the boss templates, the sheep look, the
// pickups (coin, gem, heart, skull), the fireball, and the ground and coin collector that
// the pickups and missiles meet.
#pragma once
#include <string>

namespace hs {

class Scene;
struct Content;
class EntityManager;
class PowerManager;
class Projectile;
struct ProjectileRecord;

void BuildRoadTemplates(Scene& scene, const Content& content, EntityManager& entities, PowerManager& powers);
// The ground the pickups bounce on, the trigger by the main hero that collects them, and
// the physics layers that meet.
void BuildRoadPhysics(Scene& scene);
// A missile template named `name` drawn with the record's picture and flight.
Projectile* BuildMissileTemplate(Scene& scene, const std::string& name, const ProjectileRecord& record);

}  // namespace hs
