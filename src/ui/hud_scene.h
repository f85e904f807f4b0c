// Builds the interface of the game scene: the canvas, the main screen with its tab area
// and travel map, and the dialog, in place of the scene's placeholder panels.
#pragma once

namespace hs {

class Scene;
class Game;

// Call once, right after the game scene is built and before its first frame. Widget
// paths start at "Canvas" ("Canvas/CoreUI/Top/Gold", "Canvas/ConfirmUI/Window/Yes").
void AttachHud(Scene& scene, Game& game);

}  // namespace hs
