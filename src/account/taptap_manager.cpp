/*
 * Runs the start screen's account side: login and profile, the anti-addiction admission that
 * reveals the start button, upload and restore of the cloud save, and gift codes. Cloud requests
 * go through Call, which hands a job to the worker and gets back a follow-up that updates members
 * and widgets. Start prepares the widgets, creates the kit and then calls login_state; a login
 * leads to the profile, and the profile to the summary of the cloud save. The list of cloud saves
 * is cached in collection and dropped whenever an upload, a deletion, a logout or a refresh makes
 * it stale.
 */
#include "account/taptap_manager.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "account/cloud_restore.h"
#include "core/sole_instance.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/ui/image.h"
#include "services/restore_points.h"
#include "platform/ui/text.h"

namespace hs {

taptap_manager* taptap_manager::instance = nullptr;

namespace {

// A null widget is skipped, so a scene may leave some out and ClearWidgets may null them without
// each caller testing.
void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void Write(GameObject* o, const std::string& text) {
  if (!o) return;
  if (auto* t = o->GetComponent<UiText>()) t->text = text;
}

// The saved Unix time of a cool-down key, or nullopt when empty or unreadable.
std::optional<int64_t> ReadUnix(const PreferenceStore& store, std::string_view key) {
  const std::string_view text = store.GetStringView(key);
  if (text.empty()) return std::nullopt;
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be a number; "123x" gives nullopt. ShowRestoreState and ShowUploadState
  // take nullopt as no cool-down running.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace

// The instance is claimed for the whole run, so it can outlast the widgets of a scene. With the
// pointers null, Show and Write do nothing instead of reaching an object that is gone.
void taptap_manager::ClearWidgets() {
  head_icon = user_name = taptap_login_btn = taptap_download = taptap_upload = nullptr;
  local_game_save = cloud_game_save = local_game_save_time = cloud_game_save_time = ver_text = nullptr;
  cloud_btn_obj = cloud_text_obj = data_wrong_obj = data_wrong_obj_quit = btn_start_obj = nullptr;
  btn_login_out_obj = taptap_shiming_pop_obj = no_net_panel = restore_point_btn = restore_point_confirm = nullptr;
}

// A duplicate gets false here, and Start then does nothing for it.
void taptap_manager::Awake() { primary_ = ClaimSoleInstance(instance, *this, SoleScope::Run); }

void taptap_manager::OnDestroy() {
  *alive_ = false;
  ReleaseSoleInstance(instance, *this);
}

int64_t taptap_manager::GetTimeStamp() const {
  return std::chrono::duration_cast<std::chrono::seconds>(engine().wall().NowUtc().time_since_epoch()).count();
}

std::string taptap_manager::ToDataTimeText(int64_t seconds) {
  // Hours wrap at 60, since 216000 seconds are 60 hours: 219600 seconds are 61 hours and show as
  // 1. Seconds are dropped, so 5400 reads 1 hour 30 minutes and 59 reads 0 hours 00 minutes.
  const int64_t hours = seconds / 3600 - (seconds / 216000) * 60;
  const int64_t minutes = seconds / 60 - (seconds / 3600) * 60;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%lld小时%02lld分钟后刷新", static_cast<long long>(hours), static_cast<long long>(minutes));
  return buf;
}

void taptap_manager::ToDataTime(int64_t seconds, GameObject* text) { Write(text, ToDataTimeText(seconds)); }

std::string taptap_manager::number_string_convert(double value) {
  std::ostringstream s;
  // Seventeen significant digits are enough to read the same double back, at the price of texts
  // such as 0.10000000000000001 for 0.1.
  s.precision(17);
  s << value;
  return s.str();
}

void taptap_manager::Quit() { engine().Quit(); }

bool taptap_manager::GemsImplausible() const { return store && !GemCountPlausible(store->GetInt("Gems")); }

// Needs a store, which Start has tested. The remaining time is worked out once per call and does
// not count down by itself. The button comes back in the very second the saved time is reached,
// because the test is "not later than now".
void taptap_manager::ShowRestoreState() {
  const auto next = ReadUnix(*store, "DOWNLOAD_NEXT_TIME");
  const int64_t now = GetTimeStamp();
  const bool ready = !next || *next <= now;
  Show(taptap_download, ready);
  if (!ready) ToDataTime(*next - now, local_game_save_time);
  else Write(local_game_save_time, "");
}

void taptap_manager::ShowUploadState() {
  const auto next = ReadUnix(*store, "UPLOAD_NEXT_TIME");
  const int64_t now = GetTimeStamp();
  const bool ready = !next || *next <= now;
  Show(taptap_upload, ready);
  if (!ready) ToDataTime(*next - now, cloud_game_save_time);
  else Write(cloud_game_save_time, "");
}

void taptap_manager::Start() {
  if (!primary_ || !store || !services) return;
  Show(btn_start_obj, false);
  Show(taptap_shiming_pop_obj, false);
  Show(head_icon, false);
  Show(data_wrong_obj, false);
  Show(data_wrong_obj_quit, false);
  Show(btn_login_out_obj, false);
  Show(restore_point_confirm, false);
  Show(no_net_panel, false);
  Write(ver_text, "V" + appVersion);
  Show(restore_point_btn, HasRestorePoint());
  // Returning here leaves kit_ null and skips the login, so no admission can reveal the start
  // button. This is also why the later methods test kit_ before they use it.
  if (GemsImplausible()) {
    Log().warn("the saved gem count is not plausible; the game cannot start");
    Show(data_wrong_obj_quit, true);
    return;
  }
  ShowRestoreState();
  ShowUploadState();
  gameIdentifier = services->settings.clientId;
  dll_local_path = store->file().string();
  Log().info("这里是桌面设备");
  kit_ = std::make_unique<AntiAddictionKit>(services->settings.antiAddiction, engine().queue());
  std::weak_ptr<bool> alive = alive_;
  kit_->Init(
      gameIdentifier, useTimeLimit, usePaymentLimit, showSwitchAccount,
      [this, alive](int code, std::string message) {
        if (alive.lock()) OnAntiAddiction(code, message);
      },
      [this, alive](std::string message) {
        if (!alive.lock()) return;
        Log().warn("anti-addiction: {}", message);
        Show(no_net_panel, true);
      });
  // Comes last because the login and profile answers call kit_->Startup, and they skip that call
  // while kit_ is null.
  login_state();
}

void taptap_manager::OnAntiAddiction(int code, const std::string&) {
  switch (code) {
    case AntiAddictionKit::kAdmitted:
      kit_->EnterGame();
      Log().info("玩家登录后判断当前玩家可以进行游戏");
      Show(btn_start_obj, true);
      break;
    case AntiAddictionKit::kOpenAlert:
      // An alert still lets the player in: the start button is shown as on admission, but
      // EnterGame is not called.
      Show(btn_start_obj, true);
      break;
    case AntiAddictionKit::kLoggedOut:
    case AntiAddictionKit::kTimeLimit:
      Show(btn_start_obj, false);
      break;
    case AntiAddictionKit::kSwitchAccount:
      Log().info("点击切换账号按钮");
      break;
    case AntiAddictionKit::kRealName:
      Show(taptap_shiming_pop_obj, true);
      break;
    default:
      break;
  }
}

// Runs job on the worker with the cloud service, then done with its result in the follow-up.
// Without a cloud service, done runs with a failure before Call returns. Callers therefore set
// flags such as loggingIn_ or uploading_ before calling; set afterwards, a flag that done had
// already cleared would stay on for good.
template <class T>
void taptap_manager::Call(std::function<CloudResult<T>(CloudService&)> job, std::function<void(CloudResult<T>)> done) {
  if (!services || !services->cloud) {
    done(CloudResult<T>::Fail(services ? services->cloudError : "no cloud"));
    return;
  }
  ++pending_;
  std::weak_ptr<bool> alive = alive_;
  // The job holds its own reference, so the service lives until the job has finished even if
  // services lets go of it.
  std::shared_ptr<CloudService> cloud = services->cloud;
  services->worker->Run([this, alive, cloud, job = std::move(job), done = std::move(done)]() -> std::function<void()> {
    // Shared so that copying the follow-up does not copy the result, which can be a whole save
    // file.
    auto result = std::make_shared<CloudResult<T>>(job(*cloud));
    return [this, alive, result, done] {
      // The weak pointer does not keep the flag alive, so lock fails once this object has been
      // destroyed. Nothing reached through this may be touched before that test.
      if (!alive.lock()) return;
      --pending_;
      done(std::move(*result));
    };
  });
}

void taptap_manager::login_state() {
  if (currentUser) {
    Show(taptap_login_btn, false);
    Show(head_icon, true);
    Show(btn_login_out_obj, true);
    get_user_info(true);
    Log().info("已登录");
  } else {
    Show(taptap_login_btn, true);
    Log().info("当前未登录");
    Write(cloud_game_save, "没有云存档");
    // Tries to sign in at once with the account from the settings, without waiting for a press of
    // the login button.
    login();
  }
}

void taptap_manager::login() {
  // One attempt at a time, and none while a user is signed in.
  if (loggingIn_ || currentUser || !services) return;
  loggingIn_ = true;
  const std::string account = services->settings.account, password = services->settings.password;
  Call<CloudUser>([account, password](CloudService& c) { return c.Login(account, password); },
                  [this](CloudResult<CloudUser> r) {
                    // Cleared before the result is looked at, so a failed login can be tried
                    // again.
                    loggingIn_ = false;
                    if (!r.ok()) {
                      Log().warn("encounter exception:{0} message:{1}", -1, r.error);
                      return;
                    }
                    currentUser = *r.value;
                    Log().info("login sucess:{0}", RedactedId(currentUser->objectId));
                    userIdentifier = currentUser->objectId;
                    if (kit_) kit_->Startup(useTapLogin, userIdentifier);
                    Show(taptap_login_btn, false);
                    Show(btn_login_out_obj, true);
                    get_user_info(false);
                  });
}

// check is true when login_state found a user already signed in. login has not started the kit in
// that case, so the answer starts it here with the profile's openid. After a fresh login the kit
// is already running with the objectId, and check is false.
void taptap_manager::get_user_info(bool check) {
  if (!currentUser) return;
  Log().info("get_user_info:");
  const CloudUser user = *currentUser;
  Call<CloudProfile>([user](CloudService& c) { return c.FetchProfile(user); },
                     [this, check](CloudResult<CloudProfile> r) {
                       if (!r.ok()) {
                         Log().warn("get_user_info failed: {}", r.error);
                         return;
                       }
                       profile = *r.value;
                       // The open id is the player's id: logged only in a redacted form.
                       Log().info("profile: {}", nlohmann::json{{"name", profile->name},
                                                                {"avatar", profile->avatar},
                                                                {"openid", RedactedId(profile->openid)}}
                                                     .dump());
                       Write(user_name, "用户名:" + profile->name);
                       if (head_icon) {
                         if (auto* img = head_icon->GetComponent<UiImage>()) img->sprite = profile->avatar;
                         Show(head_icon, true);
                       }
                       if (check) {
                         userIdentifier = profile->openid;
                         if (kit_) kit_->Startup(useTapLogin, userIdentifier);
                         Log().info("已登录,防沉迷");
                       }
                       // The save summary is fetched only after the profile has arrived; a failed
                       // profile request ends the chain before this.
                       update_cloud_game_save();
                     });
}

void taptap_manager::logout() {
  Log().info("退出登录");
  if (currentUser) {
    // Copied because currentUser is reset below while the job may still be waiting. The answer is
    // ignored: the local sign-out goes ahead whatever the service replies.
    const CloudUser user = *currentUser;
    Call<CloudDone>([user](CloudService& c) { return c.Logout(user); }, [](CloudResult<CloudDone>) {});
  }
  if (kit_) kit_->Logout();
  currentUser.reset();
  profile.reset();
  collection.reset();  // the list belonged to that account
  userIdentifier.clear();
  Show(taptap_login_btn, true);
  Show(btn_login_out_obj, false);
  Show(btn_start_obj, false);  // the admission belonged to that player
  Show(head_icon, false);
  Write(user_name, "");
  Write(cloud_game_save, "没有云存档");
  Show(cloud_btn_obj, false);
  Show(cloud_text_obj, true);
}

// Passes the cached list to then at once, or fetches and caches it first. When nobody is signed in
// or the request fails, failed runs instead, if one was given. The list is handed over as a
// reference into collection, so then must copy what it needs before anything resets the cache.
void taptap_manager::WithSaves(std::function<void(const std::vector<GameSaveRecord>&)> then,
                               std::function<void()> failed) {
  if (collection) {
    then(*collection);
    return;
  }
  if (!currentUser) {
    if (failed) failed();
    return;
  }
  const CloudUser user = *currentUser;
  Call<std::vector<GameSaveRecord>>([user](CloudService& c) { return c.GameSaves(user); },
                                    [this, then, failed](CloudResult<std::vector<GameSaveRecord>> r) {
                                      if (!r.ok()) {
                                        Log().warn("cloud saves could not be listed: {}", r.error);
                                        if (failed) failed();
                                        return;
                                      }
                                      collection = std::move(*r.value);
                                      then(*collection);
                                    });
}

void taptap_manager::save_game() {
  // Tested before anything else, so an implausible local save does not replace a good one in the
  // cloud.
  if (GemsImplausible()) {
    Show(data_wrong_obj, true);
    return;
  }
  const double now = clock().Time();
  if (!profile || !currentUser || uploading_ || now - gap2 < kPressGap) return;
  gap2 = now;
  Show(taptap_upload, false);
  uploading_ = true;
  store->Flush();
  GameSaveRecord record;
  record.name = profile->name;
  record.summary = "gem:" + std::to_string(store->GetInt("GEM_TOTAL"));
  record.modifiedAt = GetTimeStamp();
  record.playedTime = 60000;
  record.progressValue = store->GetInt("STAGE_NUM");
  // The text is taken now; changes to the store while the upload runs are not part of it.
  record.gameFile = store->ToXml();
  const CloudUser user = *currentUser;
  Call<int64_t>([user, record](CloudService& c) { return c.SaveGame(user, record); },
                [this](CloudResult<int64_t> r) {
                  uploading_ = false;
                  if (!r.ok()) {
                    // The button stays hidden until the next start; nothing local changed.
                    Log().warn("upload failed: {}", r.error);
                    return;
                  }
                  collection.reset();  // the list now has a newer save
                  // The cool-down starts only when the upload has succeeded, and counts from the
                  // answer, not from the press.
                  store->SetString("UPLOAD_NEXT_TIME", std::to_string(GetTimeStamp() + kUploadCoolDown));
                  store->Flush();
                  ToDataTime(kUploadCoolDown, cloud_game_save_time);
                  Log().info("创建存档:save_game");
                  update_cloud_game_save();
                });
}

void taptap_manager::get_current_user_gamesaves() {
  const double now = clock().Time();
  if (now - gap < kPressGap || restoring_ || !currentUser) return;
  gap = now;
  // Set before WithSaves, which may answer before it returns. The flag is cleared on each way out:
  // no saves, no list, or an answer to the file request.
  restoring_ = true;
  WithSaves([this](const std::vector<GameSaveRecord>& saves) {
    if (saves.empty()) {
      restoring_ = false;
      return;
    }
    const CloudUser user = *currentUser;
    // The last entry of the list is the one restored. update_cloud_game_save picks the same entry,
    // so the summary on screen describes the save that a restore fetches.
    const int64_t id = saves.back().id;
    Call<std::string>([user, id](CloudService& c) { return c.GameFile(user, id); },
                      [this](CloudResult<std::string> r) {
                        restoring_ = false;
                        if (!r.ok()) {
                          Log().warn("the cloud save could not be fetched: {}", r.error);
                          return;
                        }
                        ConfigXML(*r.value);
                      });
  }, [this] { restoring_ = false; });
}

// The store's path with a suffix, so "prefs.xml" gives "prefs.xml.restore-point". An empty path
// means there is no store or it has no file; HasRestorePoint then answers false and ConfigXML
// writes no such file.
std::filesystem::path taptap_manager::RestorePointFile() const {
  if (!store || store->file().empty()) return {};
  return std::filesystem::path(store->file().string() + ".restore-point");
}

bool taptap_manager::HasRestorePoint() const {
  std::error_code ec;
  const auto f = RestorePointFile();
  // The error_code form does not throw; a path that cannot be examined counts as no restore point.
  return !f.empty() && std::filesystem::exists(f, ec);
}

void taptap_manager::ConfigXML(const std::string& xml) {
  // Check the whole file before anything is written, the cool-down included.
  {
    // A throwaway store takes the trial run, so a file that is refused is found out while the real
    // store is still unchanged.
    PreferenceStore probe;
    RestoreOutcome dry = RestorePreferenceFile(xml, probe);
    if (!dry.parsed) {
      Log().warn("the cloud save was refused: {}", dry.error);
      Show(data_wrong_obj, true);
      return;
    }
  }
  Log().info("读取存档并覆盖本地");
  // The restore point: the save as it is now, brought back by one confirmed press.
  if (const auto point = RestorePointFile(); !point.empty()) {
    // Written under a temporary name and renamed when complete, so a write that breaks off does
    // not destroy an earlier restore point.
    const auto tmp = std::filesystem::path(point.string() + ".tmp");
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << store->ToXml();
    out.close();
    std::error_code ec;
    if (out) std::filesystem::rename(tmp, point, ec);
    // The stream is tested after close, because buffered data may reach the disk only then and a
    // full disk shows up late. On failure the method returns before the store is changed: without
    // a way back there is no restore.
    if (!out || ec) {
      Log().error("the restore point could not be written; the restore is cancelled");
      std::filesystem::remove(tmp, ec);
      return;
    }
  }
  // Also among the save panel's restore points, with the other moments.
  KeepRestorePoint(*store, RestoreKind::CloudRestore, engine().wall().NowUtc());
  Show(taptap_download, false);
  // DOWNLOAD_NEXT_TIME is among the keys a restore skips, so the cloud copy written below cannot
  // replace this value with the one it carries.
  store->SetString("DOWNLOAD_NEXT_TIME", std::to_string(GetTimeStamp() + kRestoreCoolDown));
  store->Flush();
  ToDataTime(kRestoreCoolDown, local_game_save_time);
  const RestoreOutcome r = RestorePreferenceFile(xml, *store);
  for (const auto& k : r.skippedKeys) Log().info("跳过：{}", k);
  // Entries that came before the gem count are already written and are flushed below. The restore
  // point made above holds the save from before them.
  if (r.stoppedImplausible) {
    Log().warn("the cloud save holds an implausible gem count; the restore stopped there");
    Show(data_wrong_obj, true);
  }
  store->Flush();
  Show(restore_point_btn, HasRestorePoint());
  Log().info("restored {} entries from the cloud, skipped {}", r.written, r.skipped);
}

void taptap_manager::restore_point_press() {
  if (HasRestorePoint()) Show(restore_point_confirm, true);
}

void taptap_manager::restore_point_cancelled() { Show(restore_point_confirm, false); }

void taptap_manager::restore_point_confirmed() {
  Show(restore_point_confirm, false);
  const auto point = RestorePointFile();
  std::ifstream in(point, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  // A file that could not be opened leaves the stream failed. On either failure the restore point
  // stays on disk, so the press can be repeated.
  if (!in || !store->FromXml(text.str(), &error)) {
    Log().error("the restore point could not be read: {}", error);
    return;
  }
  store->Flush();
  std::error_code ec;
  // Removed only after the flush: until then this file is the copy to fall back on. Each restore
  // point can be used once.
  std::filesystem::remove(point, ec);
  Show(restore_point_btn, false);
  // The store's contents were just replaced, the cool-down keys included, so both buttons and
  // their texts are worked out again.
  ShowRestoreState();
  ShowUploadState();
  Log().info("the save from before the restore is back");
}

void taptap_manager::update_cloud_game_save() {
  if (!currentUser) return;
  // Forces a new request; with the cache in place WithSaves would answer from the old list. No
  // failed callback is given, so after an error the widgets keep what they showed.
  collection.reset();
  WithSaves([this](const std::vector<GameSaveRecord>& saves) {
    if (saves.empty()) {
      Write(cloud_game_save, "没有云存档");
      Show(cloud_btn_obj, false);
      Show(cloud_text_obj, true);
      return;
    }
    Show(cloud_btn_obj, true);
    Show(cloud_text_obj, false);
    const CloudUser user = *currentUser;
    const int64_t id = saves.back().id;
    Call<std::string>([user, id](CloudService& c) { return c.GameFile(user, id); },
                      [this](CloudResult<std::string> r) {
                        if (!r.ok()) {
                          Log().warn("the cloud save could not be fetched: {}", r.error);
                          return;
                        }
                        Log().info("刷新云存档");
                        // A file that cannot be parsed still gives a summary, with zeros in it.
                        Write(cloud_game_save, CloudSummaryText(*r.value));
                      });
  });
}

void taptap_manager::delete_all_game_save() {
  if (!currentUser) return;
  const CloudUser user = *currentUser;
  Call<CloudDone>(
      [user](CloudService& c) -> CloudResult<CloudDone> {
        // Listing and deleting share one job, which stops at the first error. Saves deleted before
        // that error stay deleted.
        auto saves = c.GameSaves(user);
        if (!saves.ok()) return CloudResult<CloudDone>::Fail(saves.error);
        for (const auto& s : *saves.value)
          if (auto d = c.DeleteGameSave(user, s.id); !d.ok()) return d;
        return CloudResult<CloudDone>::Ok({});
      },
      [this](CloudResult<CloudDone> r) {
        // Dropped on failure too, because some of the listed saves may already be gone.
        collection.reset();
        if (!r.ok()) {
          Log().warn("the cloud saves could not be deleted: {}", r.error);
          return;
        }
        Write(cloud_game_save, "没有云存档");
        Show(cloud_btn_obj, false);
        Show(cloud_text_obj, true);
        Log().info("删除存档:delete_all_game_save");
      });
}

void taptap_manager::get_where_user_gamesaves() {
  if (!currentUser) return;
  const CloudUser user = *currentUser;
  Call<std::vector<GameSaveRecord>>([user](CloudService& c) { return c.GameSaves(user); },
                                    [](CloudResult<std::vector<GameSaveRecord>>) {});
}

// Looks the code up, deletes it, and calls grant with its item id only if this call was the one
// that deleted it. The steps share one job, so no follow-up can run between them.
void taptap_manager::handle_cloud_storage_cdkey(const std::string& cdkey,
                                                std::function<void(const std::string& itemId)> grant) {
  Call<std::optional<std::string>>(
      [cdkey](CloudService& c) -> CloudResult<std::optional<std::string>> {
        auto found = c.FindCode(cdkey);
        if (!found.ok() || !*found.value || (*found.value)->empty()) return found;
        // Taken only by the call that deletes it: two accounts racing get one grant.
        auto taken = c.DeleteCode(cdkey);
        if (!taken.ok()) return CloudResult<std::optional<std::string>>::Fail(taken.error);
        // The deletion went through but removed nothing: someone else took the code after the
        // lookup. The empty result means no grant.
        if (!*taken.value) return CloudResult<std::optional<std::string>>::Ok(std::nullopt);
        return found;
      },
      [grant](CloudResult<std::optional<std::string>> r) {
        if (!r.ok()) {
          Log().warn("gift code: {}", r.error);
          return;
        }
        // An unknown code or one taken by somebody else ends here without a message or a log line.
        if (!*r.value) return;
        Log().info("itemId:{}", **r.value);
        Log().info("处理对应的礼包内容");
        Log().info("删除云储存");
        if (grant) grant(**r.value);
      });
}

void taptap_manager::retry_network() {
  Show(no_net_panel, false);
  // The identifier is empty before the first login and after a logout, and then there is nobody to
  // start the kit for. If the kit reports an error again, the callback set in Start brings the
  // panel back.
  if (kit_ && !userIdentifier.empty()) kit_->Startup(useTapLogin, userIdentifier);
}

void taptap_manager::close_data_wrong() { Show(data_wrong_obj, false); }
void taptap_manager::close_shiming_pop() { Show(taptap_shiming_pop_obj, false); }

}  // namespace hs
