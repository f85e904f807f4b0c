/*
 * Builds the objects that show the game scene and wires them together: a camera inside a holder, a
 * root object carrying the manager components, and a separate canvas for floating texts. The
 * managers get their fields from the camera, the data directory and helper factories. At the end
 * the game manager, if there is one, receives the camera, background and sound managers, and the
 * root is switched on.
 */
#include "ui/presentation_scene.h"

#include "core/game.h"
#include "core/game_manager.h"
#include "journey/background.h"
#include "journey/camera_manager.h"
#include "journey/transitioner.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/screen_transition.h"
#include "platform/render/sprite.h"
#include "platform/ui/widget.h"
#include "ui/effects.h"
#include "ui/sound_manager.h"

namespace hs {

namespace {

// Both sky sprites share their size and layer, so the order alone decides how they stack: 0 for
// SkyBack, 1 for Sky.
SpriteRenderer* MakeSky(Scene& scene, const char* name, int order) {
  GameObject* o = scene.CreateObject(name);
  auto* sr = o->AddComponent<SpriteRenderer>();
  sr->size = {12, 20};
  sr->sortingLayer = -30;
  sr->sortingOrder = order;
  return sr;
}

}  // namespace

void AttachPresentation(Scene& scene, Game& game) {
  GameManager* gm = GameManager::gameManager;
  const std::filesystem::path data = game.dataDir();

  // The camera: a holder that glides, the camera inside it (turned by the upside-down cheat).
  GameObject* holder = scene.CreateObject("CameraHolder");
  holder->transform.localPosition = {0, 0, -15};
  // A camera the scene already has is taken over; else one is made.
  Camera* camera = Camera::Main(scene);
  if (camera) {
    camera->gameObject().SetParent(holder);
    // Zeroed after the change of parent, so the camera sits exactly at the holder and takes its
    // depth of -15 from there.
    camera->gameObject().transform.localPosition = {};
  } else {
    camera = scene.CreateObject("Main Camera", holder)->AddComponent<Camera>();
  }
  camera->backgroundColor = {0.55f, 0.78f, 0.95f, 1};

  GameObject* root = scene.CreateObject("Presentation");
  // Kept inactive until the function ends, so the components have their fields and the game
  // manager its pointers before the root becomes active.
  root->SetActive(false);

  auto* cameras = root->AddComponent<CameraManager>();
  cameras->mainCamera = camera;
  cameras->cameraHolder = holder;

  auto* backgrounds = root->AddComponent<BackgroundManager>();
  BiomeSet biomes = LoadBiomeSet(data / "art" / "catalogue.json");
  backgrounds->goodBiomes = biomes.good;
  backgrounds->evilBiomes = biomes.evil;
  // The move comes last because it gives the whole set away; the good and evil lists have to be
  // read out of it first.
  backgrounds->places = std::move(biomes);
  backgrounds->skyBackground = MakeSky(scene, "SkyBack", 0);
  backgrounds->sky = MakeSky(scene, "Sky", 1);

  root->AddComponent<FingerTouchSpawner>();

  auto* transitioner = root->AddComponent<Transitioner>();
  transitioner->transition = CreateScreenTransition(scene);
  transitioner->goodTextures = {"ui/icon/hearts"};
  transitioner->evilTextures = {"ui/icon/skulls"};
  transitioner->battleTexture = "ui/icon/battle";
  transitioner->WipeTextures = {"wipe/left", "wipe/right", "wipe/down", "wipe/up", "wipe/centre"};

  auto* sound = root->AddComponent<SoundManager>();
  sound->Configure(&game.audio(), LoadSoundCatalogue(data / "sound" / "catalogue.json"));

  GameObject* texts = CreateCanvas(scene, "FloatingTexts");
  texts->GetComponent<Canvas>()->sortOrder = 5000;
  texts->AddComponent<FloatingText>();

  if (gm) {
    gm->cameraManager = cameras;
    gm->backgroundManager = backgrounds;
    gm->soundManager = sound;
  }
  root->SetActive(true);
}

Transitioner* FindTransitioner(const Scene& scene) { return Transitioner::Find(scene); }
FloatingText* FindFloatingText(const Scene& scene) { return scene.FindComponent<FloatingText>(); }

}  // namespace hs
