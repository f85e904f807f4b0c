// One game and the assembly of its scene "Main": the game's managers first, then the
// interface on top of them (the presentation, the screen manager, the HUD and the panels).
// This is the one place that knows both sides; the game itself never reaches the interface.
#include "core/game.h"

#include <cstdlib>

#include "core/game_manager.h"
#include "core/network_time.h"
#include "core/save_manager.h"
#include "platform/audio/audio.h"
#include "platform/engine/log.h"
#include "ui/feedback/feedback_scene.h"
#include "ui/hud_scene.h"
#include "ui/comfort_options.h"
#include "ui/presentation_scene.h"
#include "ui/start_screens.h"

namespace hs {

Game::Game(GameOptions options)
    : options_(std::move(options)),
      content_(LoadContent(options_.dataDir.empty() ? std::filesystem::path(HS_DATA_DIR) : options_.dataDir)),
      store_(options_.savePath) {
  if (options_.saveLock != SaveLock::None && !options_.savePath.empty()) {
    std::string why;
    switch (store_.Lock(&why)) {
      case LockOutcome::Locked: break;
      case LockOutcome::InUse:
        if (options_.saveLock == SaveLock::Exclusive) throw SaveInUse(why);
        store_.SetUnsaved(true);
        Log().warn("{}: playing from it without saving", why);
        break;
      case LockOutcome::Unavailable: Log().warn("the save is not locked against a second copy: {}", why); break;
    }
  }
  storeLoad_ = store_.Load();
  // The periodic flush writes and renames; the disk is synced at pause and close (and by
  // a headless run every few wall seconds), where it buys durability.
  store_.SetSyncPolicy(PreferenceStore::SyncPolicy::WhenAsked);
  NetworkTime::GetInstance().SetServer(content_.build.timeServer);
  // A windowed game opens the device after its first frame (RunWindowedGame).
  audio_ = std::make_unique<Audio>(options_.audioDevice ? Audio::Device::Later : Audio::Device::None,
                                   dataDir() / "sound");
  engine_ = std::make_unique<Engine>(options_.seed);
  engine_->screenWidth = options_.screenWidth;
  engine_->screenHeight = options_.screenHeight;
  if (options_.clockStart)
    engine_->SetWallClock(
        std::make_unique<SimulatedWallClock>(*options_.clockStart, options_.utcOffsetSeconds, &engine_->clock()));
  // The player's comfort options hold from the first screen on, and again from the save
  // every game scene is built from (an import or a restore brings its own).
  ApplyComfortOptions(store_, *engine_);
  engine_->RegisterScene("Main", [this](Scene& s) {
    ApplyComfortOptions(store_, *engine_);
    BuildMainScene(s, *this);
    AttachScreenManager(s, *this);
    AttachPresentation(s, *this);
    AttachHud(s, *this);
    AttachFeedback(s, *this);
  });
  RegisterStartScenes(*engine_, *this);
  engine_->LoadScene(engine_->HasScene(options_.startScene) ? options_.startScene : "Main");
}

Game::~Game() {
  // The scene goes first: its components still reach the store while they are destroyed.
  engine_.reset();
}

std::filesystem::path Game::dataDir() const {
  return options_.dataDir.empty() ? std::filesystem::path(HS_DATA_DIR) : options_.dataDir;
}

GameManager* Game::gameManager() const { return GameManager::gameManager; }

void Game::Frame(double dt) { engine_->Step(dt); }

void Game::RunFor(double seconds) {
  const auto steps = static_cast<long long>(seconds / kFixedStep + 0.5);
  for (long long i = 0; i < steps && !engine_->QuitRequested(); ++i) engine_->Step(kFixedStep);
}

void Game::Pause(bool paused) {
  engine_->Pause(paused);
  if (paused) {
    store_.Flush();
    store_.Sync();  // the player may not come back: make it durable
  }
}

void Game::Close() {
  if (closed_) return;
  closed_ = true;
  engine_->Quit();
  store_.Flush();
  store_.Sync();
}

std::filesystem::path Game::DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "hearts-skulls";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "hearts-skulls";
  return std::filesystem::current_path() / "hearts-skulls-data";
}

std::filesystem::path Game::DefaultSavePath() { return DefaultDataFolder() / "prefs.xml"; }

}  // namespace hs
