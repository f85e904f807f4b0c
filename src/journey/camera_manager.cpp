#include "journey/camera_manager.h"

#include <algorithm>

#include "combat/cheat_id.h"
#include "combat/entity_manager.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/store/preference_store.h"

namespace hs {

CameraFraming FrameCamera(bool mainRoad, bool battlefield, bool evil, int heroes) {
  const float n = static_cast<float>(heroes);
  if (mainRoad) return {{evil ? 0.2f * n - 0.6f : 0.6f - 0.2f * n, -1.5f - 0.1f * n, -15}, 4.2f + 0.25f * n};
  if (battlefield) return {{2.1f, -2.5f, -15}, 7};
  return {{-1.2f, -1.75f, -15}, 5.7f};
}

float SizeModificationFor(float aspect) { return aspect <= 0.5f ? 2.5f : 0.0f; }

void CameraManager::Awake() {
  const Engine& e = engine();
  screenW_ = e.screenWidth;
  screenH_ = e.screenHeight;
  if (e.screenHeight > 0)
    targetSizeModification = SizeModificationFor(static_cast<float>(e.screenWidth) / static_cast<float>(e.screenHeight));
}

CameraManager::CameraManager(const CameraManager& o)
    : Cloneable(o), targetDestination(o.targetDestination), targetSize(o.targetSize),
      targetSizeModification(o.targetSizeModification) {}

void CameraManager::OnEnable() {
  if (GameManager* gm = GetGameManager())
    refresh_ = Subscription(gm->refreshGame, [this] {
      UpdateCamera();
      if (!snapped_) Snap();
      snapped_ = true;
    });
}

void CameraManager::OnDisable() { refresh_.Reset(); }

int CameraManager::HeroesOnRoad() const {
  GameManager* gm = GetGameManager();
  return gm && gm->entityManager ? gm->entityManager->GetAcitveHeroNumber() : 0;
}

void CameraManager::LateUpdate() {
  if (framedHeroes_ < 0) return;
  GameManager* gm = GetGameManager();
  const EntityManager* em = gm ? gm->entityManager : nullptr;
  const PreferenceStore* store = gm && gm->saveManager ? &gm->saveManager->store() : nullptr;
  const uint64_t ints = store ? store->IntsVersion() : 0;
  if (em && store == countedStore_ && ints == countedInts_ && em->activePlayers == countedLineUp_) return;
  countedStore_ = store;
  countedInts_ = ints;
  if (em) countedLineUp_ = em->activePlayers;
  else countedLineUp_.clear();
  if (HeroesOnRoad() != framedHeroes_) UpdateCamera();
}

void CameraManager::UpdateCamera() {
  const bool upsideDown = IsCheatActive(CheatID::CheatUpsideDown);
  if (mainCamera) {
    Transform& t = mainCamera->gameObject().transform;
    t.localEulerAngles = upsideDown ? Vec3{0, 0, 180} : Vec3{};
    t.localPosition = upsideDown ? Vec3{0, 5, 0} : Vec3{};
  }
  const int heroes = HeroesOnRoad();
  framedHeroes_ = heroes;
  const CameraFraming f = FrameCamera(IsMainLocation(), IsBattleLocation(), InVillainMode(), heroes);
  targetDestination = f.position;
  targetSize = f.size;
  // The main screen leaves the road the band between its top bar and its tab area, from 3 %
  // to 83 % of the view's height counted up from its bottom edge. Once three rows stand on
  // the road the framing is lowered until the front row's feet (2 units below the back row)
  // stand inside that band.
  if (IsMainLocation() && heroes >= 3)
    targetDestination.y = std::min(targetDestination.y, -2.2f - 0.03f * (targetSize + targetSizeModification));
}

void CameraManager::Snap() {
  if (cameraHolder) cameraHolder->transform.localPosition = targetDestination;
  if (mainCamera) mainCamera->orthographicSize = targetSize + targetSizeModification;
}

void CameraManager::Update() {
  // A desktop window can change shape (a phone's screen cannot): take the modification again.
  const Engine& e = engine();
  if ((e.screenWidth != screenW_ || e.screenHeight != screenH_) && e.screenHeight > 0) {
    screenW_ = e.screenWidth;
    screenH_ = e.screenHeight;
    targetSizeModification = SizeModificationFor(static_cast<float>(screenW_) / static_cast<float>(screenH_));
  }
  const float dt = static_cast<float>(DeltaTime());
  // Less motion: the camera stands at its framing at once instead of gliding there.
  const bool still = e.reduceMotion;
  const float k = still ? 1.0f : std::clamp(dt * 4, 0.0f, 1.0f);
  if (cameraHolder) {
    Vec3& p = cameraHolder->transform.localPosition;
    p = p + (targetDestination - p) * k;
  }
  if (mainCamera) {
    const float goal = targetSize + targetSizeModification;
    mainCamera->orthographicSize += (goal - mainCamera->orthographicSize) * (still ? 1.0f : dt * 4);
  }
}

}  // namespace hs
