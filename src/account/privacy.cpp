/*
 * Counts the permission requests still open and calls ShowPanel when the last is answered.
 * ShowPanel then asks for agreement or goes straight to "load", depending on the stored value, and
 * agree leads to the same scene. The two small components react per frame, to a press and to
 * elapsed time.
 */
#include "account/privacy.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"

namespace hs {

void permission::Start() {
  is_agree = store ? store->GetInt("AGREE_PRIVACY") : 0;
  // An answer can arrive after this object is gone; the weak pointer then fails to lock and the
  // answer is dropped.
  std::weak_ptr<bool> alive = alive_;
  for (const std::string& p : strs) {
    if (!requester || requester->IsGranted(p)) continue;
    ++waiting_;
    auto guard = [this, alive](void (permission::*fn)(const std::string&)) {
      return [this, alive, fn](std::string s) {
        if (alive.lock()) (this->*fn)(s);
      };
    };
    requester->Request(p, guard(&permission::Granted), guard(&permission::Denied),
                       guard(&permission::DeniedAndDontAskAgain));
  }
  if (waiting_ == 0) {
    answered_ = true;
    ShowPanel();
  }
}

// Every answer leads on the same way: a refused permission never blocks the game.
void permission::Granted(const std::string& str) { Answered(str); }
void permission::Denied(const std::string& str) { Answered(str); }
void permission::DeniedAndDontAskAgain(const std::string& str) { Answered(str); }

void permission::Answered(const std::string&) {
  if (answered_) return;
  // With two requests open, the first answer leaves 1 and waits; the second reaches 0 and goes on.
  if (--waiting_ > 0) return;
  answered_ = true;
  ShowPanel();
}

void permission::ShowPanel() {
  Log().info(is_agree == 0 ? "first screen: the privacy terms are asked" : "first screen: the privacy terms were agreed before");
  if (user_privacy_obj) user_privacy_obj->SetActive(is_agree == 0);
  if (is_agree == 1) engine().LoadScene("load");
}

void permission::agree() {
  if (store) {
    // Stored and flushed before the scene changes, so the next start finds 1 and skips the panel.
    store->SetInt("AGREE_PRIVACY", 1);
    store->Flush();
  }
  is_agree = 1;
  if (user_privacy_obj) user_privacy_obj->SetActive(false);
  engine().LoadScene("load");
}

void permission::Quit() { engine().Quit(); }

void instantiate::Update() {
  const PointerState& p = engine().pointer();
  if (!p.pressedThisFrame || !SpawnedParticle) return;
  const Camera* cam = Camera::Main(scene());
  if (!cam) return;
  const Vec3 at = cam->ScreenToWorld(p.position, kDepth);
  scene().Instantiate(*SpawnedParticle, at);
}

void timed_destroy::Update() {
  // From 1 s with frames of 0.4 s, the object goes in the third frame.
  seconds -= DeltaTime();
  if (seconds <= 0) scene().Destroy(&gameObject());
}

}  // namespace hs
