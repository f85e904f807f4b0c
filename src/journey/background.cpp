/*
 * Builds and moves the road scenery, the sky and the clouds for the army in play, plus the light
 * left by a touch. A refresh clears everything, picks the biome from the distance and lays three
 * pieces, or one picture for another place. After that LateUpdate scrolls the strip, replaces a
 * piece that has left the view and fades the sky, while Update drifts the clouds. The biome being
 * laid (biomeType) runs ahead of the biome whose sky is shown (skyType) until the blend piece
 * reaches the middle. Good scenery moves left and Evil scenery right, so most position rules come
 * in mirrored pairs.
 */
#include "journey/background.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "journey/level_manager.h"
#include "journey/location.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/input/pointer.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"

namespace hs {

namespace {

// Drawing layers of the world: sky at the back, then clouds, the road, the characters (0).
constexpr int kSkyLayer = -30;
constexpr int kCloudLayer = -20;
constexpr int kRoadLayer = -10;

// Both the drawn width and the spacing of the strip; if the two differed, pieces would overlap or
// leave gaps.
constexpr float kPieceWidth = 10;
constexpr float kPieceY = -0.5f;

// Scenery moves against the walking direction: left for Good, right for Evil.
float SceneryDirection() { return GameClass::InVillainMode() ? 1.0f : -1.0f; }

// False when there is no game manager or level manager, so scenery simply stands still then.
bool ArmyWalks() {
  GameManager* gm = GameClass::GetGameManager();
  return gm && gm->levelManager && gm->levelManager->IsMoving();
}

float WalkSpeed() {
  GameManager* gm = GameClass::GetGameManager();
  return gm && gm->levelManager ? gm->levelManager->GetMoveSpeed() : 0.0f;
}

BiomeType BiomeFromJson(const nlohmann::json& b) {
  // Read as a double and range-checked before it becomes a whole number: a type of 1e300
  // is no biome, not an overflowing conversion.
  const double v = b.value("biomeType", 0.0);
  // The cast drops the fraction, so 6.9 still gives biome 6, while 0.9 fails the lower bound and
  // gives None.
  return v >= 1 && v < 7 ? static_cast<BiomeType>(static_cast<int>(v)) : BiomeType::None;
}

}  // namespace

std::string BiomeSet::PlaceBackground(std::string_view locationName) const {
  for (const auto& [name, picture] : places)
    if (name == locationName) return picture;
  return {};
}

// A missing "biomes" entry or a value of the wrong type throws inside the json library and lands
// in the catch, which returns a fresh empty set instead of the half-filled one. "places" is
// optional.
BiomeSet LoadBiomeSet(const std::filesystem::path& artCatalogue) {
  BiomeSet set;
  std::ifstream in(artCatalogue);
  if (!in) {
    Log().error("scenery: cannot open {}", artCatalogue.string());
    return set;
  }
  try {
    const nlohmann::json root = nlohmann::json::parse(in);
    for (const char* army : {"good", "evil"}) {
      std::vector<Biome>& into = std::string_view(army) == "good" ? set.good : set.evil;
      for (const auto& b : root.at("biomes").at(army)) {
        Biome biome;
        biome.biomeType = BiomeFromJson(b);
        biome.blendBackground = b.value("blend", "");
        biome.backgrounds = b.value("pieces", std::vector<std::string>{});
        biome.frozenBackground = b.value("frozen", "");
        biome.backgroundDistance = b.value("suggestedDistance", 0.0);
        biome.sky = b.value("sky", "");
        biome.clouds = b.value("clouds", std::vector<std::string>{});
        // One unusable biome costs just itself; the rest of the army's list is still read.
        if (biome.biomeType == BiomeType::None || biome.backgrounds.empty()) {
          Log().error("scenery: {}: a {} biome without a type or pieces is left out", artCatalogue.string(), army);
          continue;
        }
        into.push_back(std::move(biome));
      }
      if (auto p = root.find("places"); p != root.end() && p->contains(army))
        for (const auto& [name, picture] : (*p)[army].items())
          if (picture.is_string()) set.places.emplace_back(name, picture.get<std::string>());
    }
  } catch (const std::exception& e) {
    Log().error("scenery: {}: {}", artCatalogue.string(), e.what());
    return BiomeSet{};
  }
  return set;
}

// The list need not be sorted. With biomes from 0, 100 and 100 metres, a distance of 150 picks the
// third, as >= lets a later equal replace the earlier. The pointer goes into `biomes` and is good
// only while that vector is unchanged.
const Biome* ChooseBiome(const std::vector<Biome>& biomes, double distance) {
  const Biome* best = nullptr;
  for (const Biome& b : biomes)
    if (b.backgroundDistance <= distance && (!best || b.backgroundDistance >= best->backgroundDistance)) best = &b;
  return best;
}

// --- Small effects. ---

void Cloud::Awake() {
  speed = random().Range(0.1f, 0.6f);
  const float s = random().Range(0.8f, 1.0f);
  transform().localScale = {s, s, 1};
}


void MovingScenery::Update() {
  // The zero test protects the division below. With the default divide of 2 the object moves at
  // half the road's speed and so looks farther away.
  if (!ArmyWalks() || !IsMainLocation() || divide == 0) return;
  transform().localPosition.x += static_cast<float>(DeltaTime()) * WalkSpeed() / divide * SceneryDirection();
}

void RotateThis::Update() {
  if (!DrawsFrames()) return;
  const float step = speed * static_cast<float>(DeltaTime());
  Vec3& e = transform().localEulerAngles;
  e = e + rotateDirection * step;
}

void FingerTouchAnim::Awake() {
  for (GameObject* o : particleSystems)
    if (auto* p = o ? o->GetComponent<ParticleSystem>() : nullptr) p->Play();
}

void FingerTouchAnim::Update() {
  age_ += DeltaTime();
  if (age_ >= destroyTime) scene().Destroy(&gameObject());
}

// Reacts to the frame of the press alone, so a finger held down leaves one effect, not a stream.
void FingerTouchSpawner::Update() {
  const PointerState& p = engine().pointer();
  if (!p.pressedThisFrame || p.consumedByUi || !DrawsFrames()) return;
  if (const Camera* cam = Camera::Main(scene())) {
    Vec3 at = cam->ScreenToWorld(p.position);
    at.z = 0;
    Spawn(at);
  }
}

// The root is inactive while it is built because FingerTouchAnim::Awake plays the listed particle
// systems; waking earlier would find the list empty.
GameObject* FingerTouchSpawner::Spawn(Vec3 world) {
  GameObject* o = scene().CreateObject("FingerTouch");
  o->SetActive(false);  // wakes once its particles are wired
  o->transform.localPosition = world;
  GameObject* ring = scene().CreateObject("Ring", o);
  auto* ps = ring->AddComponent<ParticleSystem>();
  ParticleSettings& s = ps->settings;
  s.looping = false;
  s.duration = 0.1f;
  s.rate = 0;
  s.burst = 1;
  // The ring lives exactly as long as its object, and with no speed it grows in place from 0.3 to
  // 1 while fading out.
  s.lifetimeMin = s.lifetimeMax = destroyTime;
  s.speedMin = s.speedMax = 0;
  s.startSize = 0.3f;
  s.endSize = 1.0f;
  s.endColor = {1, 1, 1, 0};
  s.sprite = ringPicture;
  s.worldSpace = false;
  ps->sortingLayer = 5;
  GameObject* sparks = scene().CreateObject("Sparks", o);
  auto* sp = sparks->AddComponent<ParticleSystem>();
  ParticleSettings& k = sp->settings;
  k.looping = false;
  k.duration = 0.1f;
  k.rate = 0;
  k.burst = 8;
  k.lifetimeMin = 0.25f;
  k.lifetimeMax = destroyTime;
  k.speedMin = 1;
  k.speedMax = 2.5f;
  k.startColor = {1, 0.95f, 0.6f, 1};
  k.startColor2 = {1, 1, 1, 1};
  k.startSize = 0.12f;
  k.endSize = 0.02f;
  sp->sortingLayer = 5;
  auto* anim = o->AddComponent<FingerTouchAnim>();
  anim->destroyTime = destroyTime;
  anim->particleSystems = {ring, sparks};
  o->SetActive(true);
  return o;
}

// --- The manager. ---

BackgroundManager::BackgroundManager(const BackgroundManager& o)
    : Cloneable(o), evilBiomes(o.evilBiomes), goodBiomes(o.goodBiomes), places(o.places), duration(o.duration) {}

// The callback captures this, so OnDisable must drop the subscription before the manager goes out
// of use.
void BackgroundManager::OnEnable() {
  if (GameManager* gm = GetGameManager()) refresh_ = Subscription(gm->refreshGame, [this] { RefreshScene(); });
}

void BackgroundManager::OnDisable() { refresh_.Reset(); }

const std::vector<Biome>& BackgroundManager::Biomes() const { return InVillainMode() ? evilBiomes : goodBiomes; }

const Biome* BackgroundManager::GetNewBiome() const {
  GameManager* gm = GetGameManager();
  return ChooseBiome(Biomes(), gm ? gm->GetDistance() : 0.0);
}

// Null when the current army has no biome of this type, which callers must handle.
const Biome* BackgroundManager::ActiveBiome() const {
  for (const Biome& b : Biomes())
    if (b.biomeType == biomeType) return &b;
  return nullptr;
}

// When no biome applies at this distance, the earlier biomeType is kept.
void BackgroundManager::SetActiveBiome() {
  if (const Biome* b = GetNewBiome()) biomeType = b->biomeType;
}

bool BackgroundManager::CheckStartNewBiome() const {
  const Biome* b = GetNewBiome();
  return b && b->biomeType != biomeType;
}

// Alpha goes back to 1 because the front sky may have been left half transparent by a fade.
void BackgroundManager::SetSky(SpriteRenderer* target, const std::string& picture) {
  if (!target) return;
  target->sprite = picture;
  target->color.a = 1;
}

// Also removes each MovingScenery object in the scene, whoever made it. Stopping the routine keeps
// a second cloud loop from running beside the new one, and zeroing startTime cancels a running
// fade.
void BackgroundManager::ClearScene() {
  for (GameObject* o : activeBackgrounds) scene().Destroy(o);
  activeBackgrounds.clear();
  for (GameObject* o : clouds) scene().Destroy(o);
  clouds.clear();
  for (MovingScenery* m : scene().FindComponents<MovingScenery>()) scene().Destroy(&m->gameObject());
  StopRoutine("AddScenery");
  frozen = false;
  startTime = 0;
}

void BackgroundManager::RefreshScene() {
  ClearScene();
  // Must come before the pieces are laid: with biomeType already current, AddBackground starts
  // with ordinary pieces and not with a blend piece.
  SetActiveBiome();
  const bool main = IsMainLocation();
  const Biome* active = ActiveBiome();
  if (main && active) {
    skyType = biomeType;
    SetSky(sky, active->sky);
    SetSky(skyBackground, active->sky);
  } else if (Location* l = GetLocation()) {
    // A place's own picture carries its sky; the location's sky picture (if any) stays behind.
    SetSky(sky, l->sky);
    SetSky(skyBackground, l->sky);
  }
  if (main) {
    const bool evil = InVillainMode();
    // Listed in road order, front piece first. Good covers -15 to 15 growing rightwards; Evil
    // covers -20 to 10 growing leftwards.
    static constexpr float kGoodStart[] = {-15, -5, 5}, kEvilStart[] = {0, -10, -20};
    for (float x : evil ? kEvilStart : kGoodStart) AddBackground(x);
    if (active && !active->clouds.empty()) {
      int k = 0;
      // The bound, 1 to 3, is drawn anew on each pass: the first cloud is certain, a third needs a
      // draw of 3, and a fourth cannot happen.
      for (;;) {
        const int bound = random().Range(1, 4);
        if (k >= bound) break;
        const float x = (evil ? -7.0f : -2.0f) + 3.0f * static_cast<float>(k);
        AddCloud(x, static_cast<float>(random().Range(1, 4)));
        ++k;
      }
    }
  } else if (Location* l = GetLocation()) {
    const std::string picture = places.PlaceBackground(LocationName(l->locationID));
    if (!picture.empty()) {
      // Goes through MakePiece so that the picture joins activeBackgrounds and the next refresh
      // clears it. It never scrolls, as LateUpdate stops early off the main road.
      GameObject* o = MakePiece(picture, "", -5, false);
      auto* sr = o->GetComponent<SpriteRenderer>();
      sr->size = {24, 20};
      sr->pivot = {0.5f, 0.5f};  // one picture for the whole place, centred on the framing
    }
  }
  StartRoutine("AddScenery", AddScenery());
  Unfreeze();
}

// Tags the piece with the current biomeType, so a caller changing biome must set that first.
GameObject* BackgroundManager::MakePiece(const std::string& picture, const std::string& frozenPicture, float x,
                                         bool connector) {
  GameObject* o = scene().CreateObject("Background");
  o->transform.localPosition = {x, kPieceY, 0};
  auto* sr = o->AddComponent<SpriteRenderer>();
  sr->sprite = picture;
  sr->size = {kPieceWidth, 20};
  // A road piece stands at its left edge: the pieces at x, x + 10, ... join without a gap
  // and the scroll rules (first piece past -25 or 15) keep the whole view covered.
  sr->pivot = {0, 0.5f};
  sr->sortingLayer = kRoadLayer;
  auto* bg = o->AddComponent<Background>();
  bg->connector = connector;
  bg->biome = biomeType;
  if (!frozenPicture.empty()) {
    GameObject* f = scene().CreateObject("Frozen", o);
    auto* fr = f->AddComponent<SpriteRenderer>();
    fr->sprite = frozenPicture;
    fr->size = {kPieceWidth, 20};
    fr->pivot = sr->pivot;
    fr->sortingLayer = kRoadLayer;
    fr->sortingOrder = 1;
    // A piece laid during a freeze starts with its overlay showing, matching those already on the
    // road.
    f->SetActive(frozen);
    bg->frozenBackground = f;
  }
  activeBackgrounds.push_back(o);
  return o;
}

// Entering a biome takes two calls: the first updates biomeType and lays the blend piece, the next
// finds the types equal and picks an ordinary piece at random. Null means nothing was laid.
GameObject* BackgroundManager::AddBackground(float x) {
  const Biome* next = GetNewBiome();
  if (next && next->biomeType != biomeType) {
    // The blend piece belongs to the biome being entered; then that biome is laid.
    biomeType = next->biomeType;
    return MakePiece(next->blendBackground, next->frozenBackground, x, true);
  }
  const Biome* active = ActiveBiome();
  if (!active || active->backgrounds.empty()) return nullptr;
  // The upper bound is exclusive, so i is a valid index; the list was checked for empty just
  // above.
  const int i = random().Range(0, static_cast<int32_t>(active->backgrounds.size()));
  return MakePiece(active->backgrounds[static_cast<size_t>(i)], active->frozenBackground, x, false);
}

// Clouds follow the sky on show, not the road being laid, so they do not change before the sky
// does. The active biome is the fallback when skyType is not in this army's list.
GameObject* BackgroundManager::AddCloud(float x, float y) {
  const std::vector<Biome>& list = Biomes();
  const Biome* skyBiome = nullptr;
  for (const Biome& b : list)
    if (b.biomeType == skyType) skyBiome = &b;
  if (!skyBiome) skyBiome = ActiveBiome();
  if (!skyBiome || skyBiome->clouds.empty()) return nullptr;
  const int i = random().Range(0, static_cast<int32_t>(skyBiome->clouds.size()));
  GameObject* o = scene().CreateObject("Cloud");
  o->transform.localPosition = {x, y, 0};
  auto* sr = o->AddComponent<SpriteRenderer>();
  sr->sprite = skyBiome->clouds[static_cast<size_t>(i)];
  sr->size = {3, 1.4f};
  sr->sortingLayer = kCloudLayer;
  o->AddComponent<Cloud>();
  clouds.push_back(o);
  return o;
}

// Keeps looping away from the main road without adding anything. New clouds start on the side they
// drift from: x 7 for Good, -7 for Evil.
Routine BackgroundManager::AddScenery() {
  for (;;) {
    co_await Wait(static_cast<double>(random().Range(2, 5)));
    if (IsMainLocation())
      AddCloud(InVillainMode() ? -7.0f : 7.0f, random().Range(1.5f, 3.5f));
  }
}

// LateUpdate calls this on each walking frame while a blend piece is past the middle; the skyType
// test lets only the first call start a fade. The new sky goes behind, and the old one in front
// turns transparent.
void BackgroundManager::StartSkyFade() {
  const Biome* active = ActiveBiome();
  if (!active || skyType == biomeType) return;
  skyType = biomeType;
  SetSky(skyBackground, active->sky);
  startTime = duration;
}

void BackgroundManager::RunSkyFade() {
  if (startTime <= 0) return;
  startTime -= DeltaTime();
  if (startTime > 0) {
    const double t = std::clamp(startTime / duration, 0.0, 1.0);
    // Smoothstep, gentle at both ends. With 0.75 of 3 seconds left, t is 0.25 and smooth 0.15625,
    // which is the alpha for the default range of 0 to 1.
    const double smooth = t * t * (3 - 2 * t);
    if (sky) sky->color.a = static_cast<float>(minimum + (maximum - minimum) * smooth);
  } else if (sky && skyBackground) {
    // The fade is over: the front sky takes the new picture at full alpha, ready to cover the next
    // change.
    startTime = 0;
    SetSky(sky, skyBackground->sprite);
  }
}

void BackgroundManager::Update() {
  if (clouds.empty()) return;
  const float walk = ArmyWalks() ? WalkSpeed() : 0.0f;
  const bool evil = InVillainMode();
  const float direction = evil ? 1.0f : -1.0f;
  const float dt = static_cast<float>(DeltaTime());
  for (size_t i = 0; i < clouds.size();) {
    GameObject* o = clouds[i];
    // Clouds that are gone, disabled or inactive are skipped but stay in the list.
    const Cloud* cloud = o ? o->GetComponent<Cloud>() : nullptr;
    // (Enabled on an object in play: the test IsActiveAndEnabled makes, without its call.)
    if (!cloud || !cloud->enabled() || o->IsTemplate() || !o->ActiveInHierarchy()) {
      ++i;
      continue;
    }
    Transform& t = o->transform;
    // A cloud's own speed applies even when the army stands, as walk is then 0.
    t.localPosition.x += dt * (walk + cloud->speed) * direction;
    if (evil ? t.localPosition.x > 15 : t.localPosition.x < -25) {
      scene().Destroy(o);
      // i is not advanced here, because the next cloud has moved into this slot.
      clouds.erase(clouds.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void BackgroundManager::LateUpdate() {
  // The sky stays centred on the camera.
  if (Camera* cam = Camera::Main(scene())) {
    const Vec3 c = cam->gameObject().Position();
    for (SpriteRenderer* s : {skyBackground, sky})
      if (s) s->gameObject().transform.localPosition = {c.x, c.y, 0};
  }
  RunSkyFade();
  // Placed after the sky steps so that a fade already begun finishes even if the army halts.
  if (!IsMainLocation() || !ArmyWalks() || activeBackgrounds.empty()) return;
  const bool evil = InVillainMode();
  for (GameObject* o : activeBackgrounds) {
    auto* bg = o->GetComponent<Background>();
    const float x = o->transform.localPosition.x;
    // The position is the piece's left edge, so at -5 a 10-unit piece is centred on x 0. That is
    // the moment the sky changes, for both directions.
    if (bg && bg->connector && (evil ? x >= -5 : x <= -5)) {
      StartSkyFade();
      break;
    }
  }
  GameObject* first = activeBackgrounds.front();
  // At x below -25 the right edge is left of -15. The replacement goes one width beyond the last
  // piece.
  if (!evil && first->transform.localPosition.x < -25) {
    const float lastX = activeBackgrounds.back()->transform.localPosition.x;
    scene().Destroy(first);
    activeBackgrounds.erase(activeBackgrounds.begin());
    AddBackground(lastX + kPieceWidth);
  } else if (evil && first->transform.localPosition.x > 15) {
    scene().Destroy(first);
    activeBackgrounds.erase(activeBackgrounds.begin());
    // Evil's strip runs leftwards from its front. With pieces at 16, 6 and -4, the first is
    // dropped, 2 remain, and the new one goes to 6 - 20 = -14.
    const float newFirstX = activeBackgrounds.empty() ? 0 : activeBackgrounds.front()->transform.localPosition.x;
    AddBackground(newFirstX - kPieceWidth * static_cast<float>(activeBackgrounds.size()));
  }
  // AddBackground may have laid nothing, so the strip can run empty here.
  if (activeBackgrounds.empty()) return;
  GameObject* head = activeBackgrounds.front();
  // Only the head moves by time; the others are placed from it, so rounding cannot open gaps
  // between pieces.
  head->transform.localPosition.x += static_cast<float>(DeltaTime()) * WalkSpeed() * SceneryDirection();
  const float x0 = head->transform.localPosition.x;
  for (size_t i = 1; i < activeBackgrounds.size(); ++i)
    activeBackgrounds[i]->transform.localPosition.x = x0 + (evil ? -kPieceWidth : kPieceWidth) * static_cast<float>(i);
}

// Setting the flag as well as the overlays matters for pieces laid later, which read it when
// built.
void BackgroundManager::Freeze() {
  frozen = true;
  for (GameObject* o : activeBackgrounds)
    if (auto* bg = o->GetComponent<Background>(); bg && bg->frozenBackground) bg->frozenBackground->SetActive(true);
}

void BackgroundManager::Unfreeze() {
  frozen = false;
  for (GameObject* o : activeBackgrounds)
    if (auto* bg = o->GetComponent<Background>(); bg && bg->frozenBackground) bg->frozenBackground->SetActive(false);
}

}  // namespace hs
