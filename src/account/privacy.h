// The first screen: the runtime permission, the privacy agreement, then the start screen
// "load". And the tap particles of the start screens (the game scene has its own).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/outside/account.h"
#include "platform/store/preference_store.h"

namespace hs {

class permission : public Cloneable<permission> {
 public:
  permission() = default;
  permission(const permission& o)
      : Cloneable<permission>(o), user_privacy_obj(o.user_privacy_obj), strs(o.strs), store(o.store) {}

  GameObject* user_privacy_obj = nullptr;  // the privacy panel (agree and quit buttons)
  int32_t is_agree = 0;                    // "AGREE_PRIVACY", read at start
  std::vector<std::string> strs{"android.permission.ACCESS_NOTIFICATION_POLICY"};
  PreferenceStore* store = nullptr;
  std::shared_ptr<PermissionRequester> requester;  // the platform's permission request

  void Start() override;
  void agree();
  void Quit();
  void Granted(const std::string& str);
  void Denied(const std::string& str);
  void DeniedAndDontAskAgain(const std::string& str);

  bool answered() const { return answered_; }

 private:
  void Answered(const std::string& str);
  void ShowPanel();
  int waiting_ = 0;
  bool answered_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A particle burst wherever a press starts.
class instantiate : public Cloneable<instantiate> {
 public:
  GameObject* SpawnedParticle = nullptr;  // the effect's template
  static constexpr float kDepth = 12.48309f;  // in front of the main camera
  void Update() override;
};

// Destroys its object after `seconds` (spent effects).
class timed_destroy : public Cloneable<timed_destroy> {
 public:
  double seconds = 1;
  void Update() override;
};

}  // namespace hs
