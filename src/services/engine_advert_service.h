// The engine's own advert service, the older of the game's two video paths: a readiness
// test for a placement, and a show whose result (finished, skipped or failed) comes back
// through a callback on the main thread. It plays its videos on its own stand-in provider
// (src/platform/outside/adverts.h), in the same full-screen overlay as the other path: a
// video the player closes early is skipped, one that cannot play has failed.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/outside/adverts.h"

namespace hs {

class MainThreadQueue;

class EngineAdvertService {
 public:
  enum class Result { Finished, Skipped, Failed };
  using ResultCallback = std::function<void(Result)>;

  EngineAdvertService() = default;
  // A copy is configuration only: it has no provider until it is started.
  EngineAdvertService(const EngineAdvertService& o) : behaviour(o.behaviour), videoSeconds(o.videoSeconds) {}
  EngineAdvertService& operator=(const EngineAdvertService&) = delete;
  ~EngineAdvertService();

  AdvertBehaviour behaviour = AdvertBehaviour::AlwaysReady;
  double videoSeconds = 15;

  // Starts the provider and loads a video for `zoneId`; the provider's events are handed
  // to the main thread through `queue`.
  void Initialize(const std::string& zoneId, MainThreadQueue& queue);
  bool Started() const { return provider_ != nullptr; }
  bool IsReady(const std::string& zoneId) const;
  // Plays the ready video of `zoneId`; `onResult` hears how it ended. False (and no call)
  // when none is ready.
  bool Show(const std::string& zoneId, ResultCallback onResult);

  // --- The video playing (main thread). ---
  bool Playing() const { return provider_ && provider_->Playing(); }
  double Remaining() const { return provider_ ? provider_->Remaining() : 0; }
  void Advance(double dt);
  void Close();

 private:
  void OnEvent(const AdvertEvent& e);
  void Finish(Result result);
  void Load();

  std::unique_ptr<RewardedVideoProvider> provider_;
  // Work handed to the main thread finds the service through this; gone with the service.
  std::shared_ptr<EngineAdvertService*> self_;
  std::string zone_;
  ResultCallback pending_;
  bool rewarded_ = false;
};

}  // namespace hs
