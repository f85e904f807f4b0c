// The feature panels of the main screen that live beside the HUD: the gem hire tab, the
// perk offer, and the tabs of the systems they show. Built right after the HUD.
#pragma once

namespace hs {

class Scene;
class Game;
class CoreUI;
namespace ui_look {
struct Builder;
}

// Adds the feature tabs to the HUD's tab area and the full panels to the canvas,
// replacing the scene's placeholders.
void AttachFeaturePanels(Scene& scene, Game& game, ui_look::Builder& b, CoreUI& hud);

}  // namespace hs
