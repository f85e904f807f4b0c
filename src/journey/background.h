// The scenery of the road: an endless strip of 10-unit pieces drawn from the biome that
// the army's distance has reached, a sky that fades when the biome changes, drifting
// clouds; other places show one fixed background. Presentation only: no rule reads it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "combat/held_subscription.h"
#include "core/game_class.h"
#include "platform/engine/math.h"

namespace hs {

class SpriteRenderer;

enum class BiomeType : int32_t { None = 0, Meadow = 1, Desert = 2, Snow = 3, Forest = 4, Swamp = 5, Wasteland = 6 };

// One biome of an army, as configured.
struct Biome {
  BiomeType biomeType = BiomeType::None;
  std::string blendBackground;           // the piece joining the previous biome to this one
  std::vector<std::string> backgrounds;  // its ordinary pieces
  std::string frozenBackground;          // overlay drawn over its pieces while frozen
  double backgroundDistance = 0;         // metres from which the biome applies
  std::string sky;                       // sky picture
  std::vector<std::string> clouds;       // cloud pictures
};

struct BiomeSet {
  std::vector<Biome> good, evil;
  std::vector<std::pair<std::string, std::string>> places;  // LocationID name -> picture
  std::string PlaceBackground(std::string_view locationName) const;
};

// The "biomes" and "places" of the art catalogue (data/art/catalogue.json). A missing or
// malformed file is logged and gives an empty set (the road then shows no scenery).
BiomeSet LoadBiomeSet(const std::filesystem::path& artCatalogue);

// The biome that applies at `distance`: the greatest backgroundDistance not above it,
// the later one on a tie; null when none applies.
const Biome* ChooseBiome(const std::vector<Biome>& biomes, double distance);

// A scenery piece: its frozen overlay is a child object, shown while the scene is frozen.
class Background : public Cloneable<Background> {
 public:
  GameObject* frozenBackground = nullptr;  // set when the piece is built
  bool connector = false;                  // a blend piece
  BiomeType biome = BiomeType::None;
};

// Drifts in the scenery direction at the walking speed (while walking) plus its own.
// A cloud drifts with the road and its own speed; the background manager moves every cloud
// in one pass (they are many, and each would read the same walking state).
class Cloud : public Cloneable<Cloud, GameClass> {
 public:
  float speed = 0;  // own drift, set at creation from [0.1, 0.6]
  void Awake() override;
};

// Moves with the road at walking speed / divide while the army walks on the main road.
class MovingScenery : public Cloneable<MovingScenery, GameClass> {
 public:
  float divide = 2;
  void Update() override;
};

// Turns its object by speed degrees a second about `rotateDirection`.
class RotateThis : public Cloneable<RotateThis> {
 public:
  float speed = 10;
  Vec3 rotateDirection{0, 0, 1};
  void Update() override;
};

// Plays its particle systems when created and removes itself after destroyTime seconds.
class FingerTouchAnim : public Cloneable<FingerTouchAnim> {
 public:
  float destroyTime = 1;
  std::vector<GameObject*> particleSystems;  // objects with a ParticleSystem
  void Awake() override;
  void Update() override;

 private:
  double age_ = 0;
};

// A touch on the road (not taken by the interface) leaves a short ring of light there.
class FingerTouchSpawner : public Cloneable<FingerTouchSpawner> {
 public:
  std::string ringPicture = "fx/tap_ring";
  float destroyTime = 0.6f;
  void Update() override;
  // The effect at a world point: an object with a FingerTouchAnim and its particles.
  GameObject* Spawn(Vec3 world);
};

class BackgroundManager : public Cloneable<BackgroundManager, GameClass> {
 public:
  BackgroundManager() = default;
  BackgroundManager(const BackgroundManager& o);

  std::vector<Biome> evilBiomes, goodBiomes;
  BiomeSet places;                              // fixed backgrounds of the other places
  std::vector<GameObject*> activeBackgrounds;   // pieces on screen, in road order
  std::vector<GameObject*> clouds;              // clouds on screen
  SpriteRenderer* sky = nullptr;                // front sky picture (fades)
  SpriteRenderer* skyBackground = nullptr;      // back sky picture
  bool frozen = false;
  BiomeType biomeType = BiomeType::None;        // biome being laid
  BiomeType skyType = BiomeType::None;          // biome whose sky is shown
  float minimum = 0, maximum = 1;               // alpha range of the sky fade
  double startTime = 0;                         // seconds of sky fade left
  double duration = 3;                          // seconds of a sky fade

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;  // the clouds drift, and leave at the far edge
  void LateUpdate() override;

  // The current army's biomes.
  const std::vector<Biome>& Biomes() const;
  const Biome* GetNewBiome() const;
  const Biome* ActiveBiome() const;   // the biome of biomeType in the current army
  void SetActiveBiome();
  bool CheckStartNewBiome() const;

  // Rebuilds the scenery for the army and place in play (refreshGame).
  void RefreshScene();
  // Adds the next piece at x (the blend piece first when the biome changed).
  GameObject* AddBackground(float x);
  GameObject* AddCloud(float x, float y);
  void StartSkyFade();
  // The freeze spell's look.
  void Freeze();
  void Unfreeze();

 private:
  GameObject* MakePiece(const std::string& picture, const std::string& frozenPicture, float x, bool connector);
  void ClearScene();
  void RunSkyFade();
  Routine AddScenery();
  void SetSky(SpriteRenderer* target, const std::string& picture);

  HeldSubscription refresh_;
};

}  // namespace hs
