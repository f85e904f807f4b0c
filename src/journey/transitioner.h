// Covers every scene change: a fade or a wipe of the screen transition with the army's
// picture in the middle.
#pragma once
#include <string>
#include <vector>

#include "core/game_class.h"
#include "platform/engine/math.h"

namespace hs {

class ScreenTransition;
class Scene;

class Transitioner : public Cloneable<Transitioner, GameClass> {
 public:
  ScreenTransition* transition = nullptr;  // the platform's fade and wipe
  std::vector<std::string> goodTextures, evilTextures;
  std::string battleTexture;
  std::vector<std::string> WipeTextures;   // wipe masks
  bool showTexture = true;
  int32_t effect = 0;                      // 0 fade, n > 0 wipe with mask n - 1
  Color color = Color::White();

  // The transitioner of `scene` (null when it has none).
  static Transitioner* Find(const Scene& scene);

  // Closes the screen, waits (2 s more on a battlefield), opens it again.
  void Play();
  bool IsPlaying() const { return IsRoutineRunning("PlayInternal"); }
  // The picture and effect a Play() would choose now (random draws as Play makes them).
  std::string PickTexture();
  int32_t PickEffect();

 private:
  // A battle is ordered, fought or over (until the prestige reset).
  bool InBattleMode() const;
  Routine PlayInternal(std::string texture);
};

}  // namespace hs
