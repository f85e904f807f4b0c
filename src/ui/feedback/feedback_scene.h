// Builds the road's feedback: the canvas over the road with the enemies' health bars and
// poison badges, the speech of conversations, the boss banner and the tap hint; the hit
// texts and critical popups on the floating-text canvas; the boss bar's portrait and
// pop-in and the quest badge's target on the main screen; and the press sounds.
#pragma once

namespace hs {

class Scene;
class Game;

// Call once after the interface is built (AttachHud). Widget paths start at "Feedback"
// ("Feedback/BossBanner/Name", "Feedback/HealthBar/Fill") and "Speech"
// ("Speech/RoadSpeech/Text").
void AttachFeedback(Scene& scene, Game& game);

}  // namespace hs
