// The game scene's presentation: the camera, the scenery, the screen transition, the
// sound, and the canvas of floating texts. Built right after the game scene's managers.
#pragma once

namespace hs {

class Scene;
class Game;
class Transitioner;
class FloatingText;

// Creates the objects and hands the managers to the game manager.
void AttachPresentation(Scene& scene, Game& game);

// The transitioner and floating texts of the scene in play (null outside the game scene).
Transitioner* FindTransitioner(const Scene& scene);
FloatingText* FindFloatingText(const Scene& scene);

}  // namespace hs
