/*
 * Plays rewarded videos for one placement and tells the caller through a callback how each one
 * ended. Initialize comes first: before it, Show returns false and Advance and Close do nothing.
 * The provider's listener only posts its events to the main-thread queue, and OnEvent handles them
 * there. A show holds its callback in pending_ until a close or failure event hands it to Finish,
 * so one show runs at a time.
 */
#include "services/engine_advert_service.h"

#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"

namespace hs {

namespace {
// The stand-in service needs no account: any id and key of the provider's form serve.
constexpr const char* kServiceId = "engine-service";
constexpr const char* kServiceKey = "00000000000000000000000000000000";
}  // namespace

EngineAdvertService::~EngineAdvertService() {
  // The provider's thread ends first; what it handed over finds the service gone.
  provider_.reset();
  self_.reset();
}

void EngineAdvertService::Initialize(const std::string& zoneId, MainThreadQueue& queue) {
  // A second call changes nothing, even with another zone id: zone_ stays as first set.
  if (provider_) return;
  zone_ = zoneId;
  self_ = std::make_shared<EngineAdvertService*>(this);
  provider_ = std::make_unique<RewardedVideoProvider>(behaviour, videoSeconds);
  provider_->Init(kServiceId, kServiceKey);
  // The shared object is just a raw pointer to the service, so a strong copy in the listener would
  // still lead to the service after its destruction.
  std::weak_ptr<EngineAdvertService*> weak = self_;
  provider_->SetListener([weak, &queue](const AdvertEvent& e) {
    queue.Post([weak, e] {
      if (auto self = weak.lock()) (*self)->OnEvent(e);
    });
  });
  Load();
}

void EngineAdvertService::Load() {
  if (provider_ && !zone_.empty()) provider_->Load(zone_, {});
}

bool EngineAdvertService::IsReady(const std::string& zoneId) const {
  return provider_ && !zoneId.empty() && zoneId == zone_ && provider_->HasAdReady(zoneId);
}

bool EngineAdvertService::Show(const std::string& zoneId, ResultCallback onResult) {
  if (!IsReady(zoneId) || pending_) return false;
  pending_ = std::move(onResult);
  // Cleared for each show, or a reward from the last video would make this one count as finished.
  rewarded_ = false;
  if (!provider_->Show(zoneId, {})) {
    // Left set, it would make every later Show return false.
    pending_ = nullptr;
    return false;
  }
  return true;
}

void EngineAdvertService::Advance(double dt) {
  if (provider_) provider_->Advance(dt);
}

void EngineAdvertService::Close() {
  if (provider_) provider_->CloseVideo();
}

void EngineAdvertService::Finish(Result result) {
  if (!pending_) return;
  // The member is emptied before the call, so the callback may start another show and a second
  // closing event finds nothing to report.
  ResultCallback done = std::move(pending_);
  pending_ = nullptr;
  done(result);
}

void EngineAdvertService::OnEvent(const AdvertEvent& e) {
  using K = AdvertEvent::Kind;
  switch (e.kind) {
    case K::Load: break;
    case K::LoadFail: Log().info("advert service: no video for {} ({} {})", e.placementId, e.code, e.message); break;
    case K::VideoStart: Load(); break;  // so that one is ready for the next show
    case K::Reward: rewarded_ = true; break;
    // A reward event alone reports nothing; the result is decided here, by whether one came before
    // the close.
    case K::Close: Finish(rewarded_ ? Result::Finished : Result::Skipped); break;
    case K::VideoFail:
      Log().info("advert service: the video of {} failed ({} {})", e.placementId, e.code, e.message);
      Load();
      Finish(Result::Failed);
      break;
    case K::VideoEnd:
    case K::Click: break;
  }
}

}  // namespace hs
