// Builds the scene's research from the content: one object per line under "Research"
// (rooms and spells), the missiles of the soldiers, the cannon and the spells, the storm
// cloud and the temple's piles.
#pragma once

namespace hs {

class Scene;
struct Content;
class ResearchManager;
class SpellManager;

void BuildResearch(Scene& scene, const Content& content, ResearchManager& research, SpellManager& spells);

}  // namespace hs
