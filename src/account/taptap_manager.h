// The start screen's account side: store-account login and profile, the anti-addiction
// admission, and the cloud copy of the save (upload, restore with a restore point, the
// cloud copy's summary, delete), and the gift codes kept in the cloud. One instance for
// the whole run: it outlives the start screen (its widgets are cleared when the screen
// goes) and a later duplicate destroys itself.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/outside/account.h"
#include "platform/outside/anti_addiction.h"
#include "platform/outside/cloud.h"
#include "platform/store/preference_store.h"

namespace hs {

class taptap_manager : public Cloneable<taptap_manager> {
 public:
  taptap_manager() = default;
  taptap_manager(const taptap_manager&) : Cloneable<taptap_manager>() {}

  static constexpr double kPressGap = 0.35;          // seconds between accepted presses
  static constexpr int64_t kRestoreCoolDown = 172'800;  // 48 hours
  static constexpr int64_t kUploadCoolDown = 129'600;   // 36 hours

  // Set by the start screen before the first frame.
  PreferenceStore* store = nullptr;
  std::shared_ptr<AccountServices> services;
  std::string appVersion;

  // Widgets of the start screen (null once it is gone).
  GameObject* head_icon = nullptr;
  GameObject* user_name = nullptr;
  GameObject* taptap_login_btn = nullptr;
  GameObject* taptap_download = nullptr;
  GameObject* taptap_upload = nullptr;
  GameObject* local_game_save = nullptr;
  GameObject* cloud_game_save = nullptr;
  GameObject* local_game_save_time = nullptr;
  GameObject* cloud_game_save_time = nullptr;
  GameObject* ver_text = nullptr;
  GameObject* cloud_btn_obj = nullptr;
  GameObject* cloud_text_obj = nullptr;
  GameObject* data_wrong_obj = nullptr;
  GameObject* data_wrong_obj_quit = nullptr;
  GameObject* btn_start_obj = nullptr;
  GameObject* btn_login_out_obj = nullptr;
  GameObject* taptap_shiming_pop_obj = nullptr;
  GameObject* no_net_panel = nullptr;
  GameObject* restore_point_btn = nullptr;      // brings back the save from before a restore
  GameObject* restore_point_confirm = nullptr;  // asks before it does
  void ClearWidgets();

  // State.
  double gap = -1e9;   // time of the last accepted restore press
  double gap2 = -1e9;  // time of the last accepted upload press
  std::optional<std::vector<GameSaveRecord>> collection;  // the account's cloud saves, once queried
  std::optional<CloudUser> currentUser;
  std::optional<CloudProfile> profile;
  std::string userIdentifier;
  bool useTapLogin = true;
  std::string gameIdentifier;
  bool useTimeLimit = true, usePaymentLimit = true, showSwitchAccount = false;
  std::string dll_local_path;
  std::string image_local_path;

  static taptap_manager* instance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void login();
  void logout();
  void login_state();
  void get_user_info(bool check);
  void save_game();
  void get_current_user_gamesaves();
  void update_cloud_game_save();
  void delete_all_game_save();
  void get_where_user_gamesaves();
  // Redeems a gift code kept in the cloud: `grant` gets the item id once the code was
  // taken (no other account can take it again).
  void handle_cloud_storage_cdkey(const std::string& cdkey, std::function<void(const std::string& itemId)> grant);
  // The restore point: press shows the question, confirm brings the old save back.
  void restore_point_press();
  void restore_point_confirmed();
  void restore_point_cancelled();
  void retry_network();
  void close_data_wrong();
  void close_shiming_pop();

  int64_t GetTimeStamp() const;
  static std::string ToDataTimeText(int64_t seconds);
  static void ToDataTime(int64_t seconds, GameObject* text);
  void Quit();
  void refresh_local_text(bool) {}
  static std::string number_string_convert(double value);

  AntiAddictionKit* kit() { return kit_.get(); }
  // Cloud calls started and not yet answered.
  int pendingCalls() const { return pending_; }
  std::filesystem::path RestorePointFile() const;
  bool HasRestorePoint() const;

 private:
  void OnAntiAddiction(int code, const std::string& message);
  // Restores a fetched file (the restore point first, then the entries).
  void ConfigXML(const std::string& xml);
  void ShowUploadState();
  void ShowRestoreState();
  bool GemsImplausible() const;
  // Runs `job` on the cloud worker; `done` on the main thread while this lives.
  template <class T>
  void Call(std::function<CloudResult<T>(CloudService&)> job, std::function<void(CloudResult<T>)> done);
  // The account's saves, queried once and cached.
  void WithSaves(std::function<void(const std::vector<GameSaveRecord>&)> then, std::function<void()> failed = {});

  std::unique_ptr<AntiAddictionKit> kit_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  int pending_ = 0;
  bool loggingIn_ = false;
  bool restoring_ = false;
  bool uploading_ = false;
  bool primary_ = false;  // this is the one instance
};

}  // namespace hs
