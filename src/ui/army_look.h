// Every screen takes the colours of the army in play: the framed pictures of one army
// ("ui/good/..." and "ui/evil/...") turn into the other's, and text standing right on an
// army's panel takes the ink that reads on it (dark on the Good parchment, light on the
// Evil panel), so text keeps a contrast of at least 4.5:1 on either.
#pragma once
#include "platform/engine/math.h"

namespace hs {

class GameObject;

namespace army_look {
// The ink of text on each army's panel.
inline constexpr Color kGoodInk{0.16f, 0.1f, 0.06f, 1};
inline constexpr Color kEvilInk{0.96f, 0.92f, 0.98f, 1};
// The two tints of a line naming the army a bonus helps, readable on each panel.
inline constexpr Color kGoodSideInk{0.1f, 0.42f, 0.16f, 1};
inline constexpr Color kEvilSideInk{1.0f, 0.55f, 0.55f, 1};
}  // namespace army_look

// Applies the army's look to `root` and everything under it.
void ApplyArmyLook(GameObject& root, bool evil);

}  // namespace hs
