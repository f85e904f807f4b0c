/*
 * Runs the game frame by frame and swaps the scene in play. LoadSceneAsync, and LoadScene during a
 * frame, only record a request, and the last one recorded wins; Step acts on it after inFrame_ is
 * cleared, so no phase of the frame loses the scene it works on. Builders must be registered
 * before a load names them.
 */
#include "platform/engine/engine.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace hs {

Engine::Engine(uint64_t seed, std::unique_ptr<WallClock> wall)
    : wall_(wall ? std::move(wall) : std::make_unique<SystemWallClock>()), random_(seed), presentationRandom_(seed ^ 0x9E3779B97F4A7C15ull) {
  scene_ = std::make_unique<Scene>(*this, "Empty");
}

Engine::~Engine() {
  // Destroy the scene while the engine's members still exist.
  scene_.reset();
}

void Engine::RegisterScene(std::string name, std::function<void(Scene&)> build) {
  builders_[std::move(name)] = std::move(build);
}

void Engine::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log().error("no scene named '{}'", name);
    return;
  }
  if (inFrame_) {
    pendingScene_ = name;
    pendingFrames_ = pendingTotal_ = 0;
    return;
  }
  SwitchScene(name);
}

void Engine::LoadSceneAsync(const std::string& name, int frames) {
  if (!HasScene(name)) {
    Log().error("no scene named '{}'", name);
    return;
  }
  pendingScene_ = name;
  pendingFrames_ = pendingTotal_ = std::max(0, frames);
}

float Engine::LoadProgress() const {
  if (pendingScene_.empty()) return 1.0f;
  if (pendingTotal_ == 0) return 0.9f;
  // Stays at 0.9 or below until the switch: with 10 of 30 frames left it gives 0.9 * 20 / 30 =
  // 0.6.
  return 0.9f * static_cast<float>(pendingTotal_ - pendingFrames_) / static_cast<float>(pendingTotal_);
}

void Engine::SwitchScene(const std::string& name) {
  // Kept objects leave the old scene before it is destroyed and enter the new one before its
  // builder runs.
  auto kept = scene_->TakeKeptObjects();
  scene_.reset();
  scene_ = std::make_unique<Scene>(*this, name);
  scene_->AdoptKeptObjects(std::move(kept));
  builders_[name](*scene_);
}

void Engine::Step(double dt) {
  inFrame_ = true;
  clock_.Advance(dt);
  const uint64_t frame = clock_.FrameCount();
  if (inputHook) inputHook(*this);
  queue_.Drain();
  Scene& s = *scene_;
  s.RunUpdate();
  s.routines().RunDue(frame, clock_.Micros());
  if (physicsHook) physicsHook(dt);
  s.RunLateUpdate();
  s.routines().RunEndOfFrame(frame, clock_.Micros());
  s.FlushDestroys();
  if (drawHook) drawHook(s);
  pointer_.EndFrame();
  inFrame_ = false;
  if (!pendingScene_.empty()) {
    // A count of 2 is used up by two steps, and the third one switches.
    if (pendingFrames_ > 0) {
      --pendingFrames_;
    } else {
      std::string name;
      // Emptied before the switch, so a LoadSceneAsync made by the builder is not wiped.
      name.swap(pendingScene_);
      SwitchScene(name);
    }
  }
}

void Engine::SetDrawsFrames(bool on) {
  if (on == drawsFrames_) return;
  drawsFrames_ = on;
  if (scene_) scene_->RefreshAllPasses();  // updates that only drawn frames need come and go
}

void Engine::Pause(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  scene_->BroadcastPause(paused);
}

void Engine::Quit() {
  if (quit_) return;
  quit_ = true;
  scene_->BroadcastQuit();
}

}  // namespace hs
