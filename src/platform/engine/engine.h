// The engine of one game: clocks, random numbers, the main-thread queue, pointer input,
// the scene in play and scene loading. Step() runs one frame in this order:
//   pointer input -> main-thread queue -> Update hooks -> due routines -> physics step
//   -> LateUpdate hooks -> end-of-frame routines -> deferred destroys -> drawing.
// Physics, drawing and interface input are hooks set by the layers that own them, so a
// headless game runs the same frame with nothing drawn.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/clock.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/input/pointer.h"

namespace hs {

class Engine {
 public:
  // `wall` defaults to the machine's clock.
  explicit Engine(uint64_t seed = 1, std::unique_ptr<WallClock> wall = nullptr);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  FrameClock& clock() { return clock_; }
  const FrameClock& clock() const { return clock_; }
  WallClock& wall() { return *wall_; }
  void SetWallClock(std::unique_ptr<WallClock> wall) { wall_ = std::move(wall); }
  Random& random() { return random_; }
  // The random source of what only the eye sees (particle scatter and the like). It is
  // apart from random() so that drawing or not drawing never changes the game.
  Random& presentationRandom() { return presentationRandom_; }
  MainThreadQueue& queue() { return queue_; }
  PointerState& pointer() { return pointer_; }
  // Size in pixels of the surface the game is shown on (the window, a screenshot; the
  // portrait default when headless). The renderer keeps it current; cameras take their
  // aspect and the interface its scale from it.
  int screenWidth = 540;
  int screenHeight = 960;
  Scene& scene() { return *scene_; }

  // Scenes are built by name from registered builders.
  void RegisterScene(std::string name, std::function<void(Scene&)> build);
  bool HasScene(const std::string& name) const { return builders_.count(name) > 0; }
  // Replaces the scene in play: now when no frame is running, else at the end of it.
  // Objects kept on load move over. Unknown names are logged and ignored.
  void LoadScene(const std::string& name);
  // Loads in the background: the new scene takes over after `frames` more frames; the
  // progress runs from 0 to 1 meanwhile.
  void LoadSceneAsync(const std::string& name, int frames = 30);
  float LoadProgress() const;
  bool IsLoading() const { return !pendingScene_.empty(); }

  // One frame lasting `dt` seconds.
  void Step(double dt);
  bool InFrame() const { return inFrame_; }

  // Application life: pause / resume and quit reach every component.
  void Pause(bool paused);
  bool IsPaused() const { return paused_; }
  void Quit();
  bool QuitRequested() const { return quit_; }

  // True while the frames are drawn for someone to see: a drawing renderer is attached
  // (Renderer::Attach), or a run is about to take a picture. What only the eye sees
  // (animation, rig posing, particles, trails, pulses, tap effects, floating texts) runs
  // only then; nothing the game's rules read depends on it, so a run drawn and one not
  // drawn give the same game. Set by the renderer and the runners; false by default.
  bool DrawsFrames() const { return drawsFrames_; }
  void SetDrawsFrames(bool on);

  // The player's comfort options for what only the eye sees (nothing the rules read):
  // `reduceMotion` stills pulses, wipes, particles and the camera's glide; `textScale`
  // enlarges interface texts as far as their boxes allow.
  bool reduceMotion = false;
  float textScale = 1;

  // Layer hooks (any may be empty).
  std::function<void(Engine&)> inputHook;     // interface hit testing of the pointer
  std::function<void(double)> physicsHook;    // steps the physics world
  std::function<void(Scene&)> drawHook;       // draws the frame

 private:
  void SwitchScene(const std::string& name);

  FrameClock clock_;
  std::unique_ptr<WallClock> wall_;
  Random random_;
  Random presentationRandom_;
  MainThreadQueue queue_;
  PointerState pointer_;
  std::unique_ptr<Scene> scene_;
  std::map<std::string, std::function<void(Scene&)>, std::less<>> builders_;
  std::string pendingScene_;
  int pendingFrames_ = 0, pendingTotal_ = 0;
  bool inFrame_ = false;
  bool paused_ = false;
  bool quit_ = false;
  bool drawsFrames_ = false;
};

}  // namespace hs
