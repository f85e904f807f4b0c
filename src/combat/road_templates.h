// The road's authored objects, built from the content: the enemy, boss, quest-giver and
// tower templates with the looks of both roads, the boss templates, the sheep look, the
// pickups (coin, gem, heart, skull), the fireball, and the ground and coin collector that
// the pickups and missiles meet.
#pragma once

namespace hs {

class Scene;
struct Content;
class EntityManager;
class PowerManager;

void BuildRoadTemplates(Scene& scene, const Content& content, EntityManager& entities, PowerManager& powers);
// The ground the pickups bounce on, the trigger by the main hero that collects them, and
// the physics layers that meet.
void BuildRoadPhysics(Scene& scene);

}  // namespace hs
