// The camera of the road: frames the army by the number of heroes on it (or the place
// shown) and glides to that framing; tall screens see a little more.
#pragma once
#include <cstdint>
#include <vector>

#include "combat/held_subscription.h"
#include "core/game_class.h"
#include "platform/engine/math.h"

namespace hs {

class Camera;
class PlayerEntity;

struct CameraFraming {
  Vec3 position;
  float size = 5;
};

// Where the camera stands: on the main road by the number of heroes n on it (mirrored for
// the Evil army), at a battlefield, or at any other place.
CameraFraming FrameCamera(bool mainRoad, bool battlefield, bool evil, int heroes);
// 2.5 for a screen of width / height at most 0.5, else 0.
float SizeModificationFor(float aspect);

class CameraManager : public Cloneable<CameraManager, GameClass> {
 public:
  Camera* mainCamera = nullptr;          // child of cameraHolder
  GameObject* cameraHolder = nullptr;    // the object that glides
  Vec3 targetDestination{0, 0, -15};
  float targetSize = 5;
  float targetSizeModification = 0;      // from the screen's aspect: when created, and again
                                         // whenever the window's shape changes

  CameraManager() = default;
  CameraManager(const CameraManager& o);

  void Awake() override;
  // Every scene rebuild frames the camera anew (at once for the first one).
  void OnEnable() override;
  void OnDisable() override;
  // The framing for the place in play and the heroes on the road; the upside-down cheat
  // turns the view and raises it by 5 units.
  void UpdateCamera();
  // Places the camera at its target at once (a scene change under a transition).
  void Snap();
  void Update() override;
  // Frames again whenever the number of heroes on the road changes. They are counted again
  // only when the line-up or a stored integer (a hero hired) changed since the last count.
  void LateUpdate() override;

 private:
  int HeroesOnRoad() const;
  std::vector<PlayerEntity*> countedLineUp_;  // the line-up at the last count
  const void* countedStore_ = nullptr;         // and the store with its IntsVersion then
  uint64_t countedInts_ = 0;
  HeldSubscription refresh_;
  int framedHeroes_ = -1;  // heroes counted by the last UpdateCamera
  bool snapped_ = false;   // the first framing was taken at once
  int screenW_ = 0, screenH_ = 0;  // the screen size the modification was taken for
};

}  // namespace hs
