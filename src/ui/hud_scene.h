// Builds the interface of the game scene: the canvas, the main screen with its tab area
// and travel map, and the dialog, in place of the scene's placeholder panels.
#pragma once

namespace hs {

class Scene;
class Game;

// The screen manager on the game manager's object, and the canvas with a stand-in for
// each full panel; the builders below put the real panels in their place. Call once,
// right after the game scene's managers are built.
void AttachScreenManager(Scene& scene, Game& game);

// Call once, after AttachScreenManager and AttachPresentation, before the first frame. Widget
// paths start at "Canvas" ("Canvas/CoreUI/Top/Gold", "Canvas/ConfirmUI/Window/Yes").
void AttachHud(Scene& scene, Game& game);

}  // namespace hs
