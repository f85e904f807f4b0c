// One game: the engine, the preference store, the content, and the game scene "Main"
// with its managers. One game exists at a time per process; the game manager's
// single-instance reference lives as long as this object's scene.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "data/content.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/store/preference_store.h"

namespace hs {

class GameManager;
class Audio;

// What a game does about the save's lock (one game per save).
enum class SaveLock : uint8_t {
  None,               // no lock (tests that own their temporary save)
  Exclusive,          // take it; another copy holding it stops the start (SaveInUse)
  ExclusiveOrUnsaved  // take it; when another copy holds it, play from the file without saving
};

// Thrown by Game when the save is locked by another copy of the game.
class SaveInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct GameOptions {
  std::filesystem::path savePath;       // the preference file; empty keeps the store in memory
  std::filesystem::path dataDir;        // content folder; empty = the build's data/
  uint64_t seed = 1;                    // the random source
  // The calendar: when set, a simulated clock that starts here and ages with the frame
  // clock (headless runs and tests); else the machine's clock.
  std::optional<SystemTime> clockStart;
  int utcOffsetSeconds = 0;             // time zone of the simulated clock
  bool audioDevice = false;             // a sound device (windowed play: opened after the first frame); else silent
  int screenWidth = 540, screenHeight = 960;  // the screen the scene is built for (a renderer then keeps it)
  SaveLock saveLock = SaveLock::None;   // the runners of the executable take the lock
  // The scene the game opens on: "Main" (tests, headless runs), or "First", the first
  // screen a player sees (privacy, then the start screen "load", then "Main").
  std::string startScene = "Main";
};

class Game {
 public:
  // Loads the content (throws ContentError on a bad file), takes the save's lock (throws
  // SaveInUse, see GameOptions::saveLock) and loads the store, and builds the game scene. The first frame runs on the first Frame() call.
  explicit Game(GameOptions options);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game();

  Engine& engine() { return *engine_; }
  PreferenceStore& store() { return store_; }
  const Content& content() const { return content_; }
  const LoadResult& storeLoad() const { return storeLoad_; }
  // The sound output (silent unless GameOptions::audioDevice).
  Audio& audio() { return *audio_; }
  // The content folder in use.
  std::filesystem::path dataDir() const;
  // The game manager of the scene in play (null outside the game scene).
  GameManager* gameManager() const;

  static constexpr double kFixedStep = 1.0 / 60.0;
  void Frame(double dt = kFixedStep);
  // Runs whole fixed steps until `seconds` more of game time have passed.
  void RunFor(double seconds);
  // The application going to the background (true) and back (false); pausing flushes.
  void Pause(bool paused);
  // The application closing: every component hears it, then the store is flushed.
  void Close();

  static std::filesystem::path DefaultDataFolder();  // ~/.local/share/hearts-skulls
  static std::filesystem::path DefaultSavePath();    // <data folder>/prefs.xml

 private:
  GameOptions options_;
  Content content_;
  PreferenceStore store_;
  LoadResult storeLoad_;
  std::unique_ptr<Audio> audio_;  // outlives the engine: the scene's sound manager uses it
  std::unique_ptr<Engine> engine_;
  bool closed_ = false;
};

// Builds the game scene "Main": the manager object and the panels.
void BuildMainScene(Scene& scene, Game& game);

}  // namespace hs
