/*
 * Builds the two scenes that come before the game, each from code when the engine asks for it by
 * name, and tells which button a key stands for there. Both builders set up a camera, a canvas and
 * a backdrop, then create one component that carries the logic, permission or taptap_manager, and
 * hand it the widgets it works on. Button handlers call straight into that component.
 * StartScreenKeyTarget finds the widgets again by path, so object names given here must match the
 * constants in start_paths.
 */
#include "ui/start_screens.h"

#include <iterator>

#include "account/loading.h"
#include "account/privacy.h"
#include "account/taptap_manager.h"
#include "core/game.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/ui/widget.h"
#include "ui/ui_builder.h"

namespace hs {

namespace {

using namespace ui_look;

// The camera clears to this colour and the backdrop is filled with it, so an area the canvas
// leaves bare looks the same.
constexpr Color kNight{0.11f, 0.08f, 0.17f, 1};
constexpr Color kDusk{0.3f, 0.13f, 0.24f, 1};

// Clears the account component's widget pointers when the start screen goes.
class StartScreenBinding : public Cloneable<StartScreenBinding> {
 public:
  void OnDestroy() override {
    // The manager is reached through its static instance and may already be gone, hence the test.
    // Its pointers lead to widgets of this canvas and must not be used once the canvas is
    // destroyed.
    if (taptap_manager::instance) taptap_manager::instance->ClearWidgets();
  }
};

void AddCamera(Scene& scene) {
  auto* cam = scene.CreateObject("Main Camera")->AddComponent<Camera>();
  cam->orthographicSize = 8.0f;
  cam->backgroundColor = kNight;
}

// The tap burst of the start screens, seeded on its own so it never touches the game's
// random source.
GameObject* TapParticleTemplate(Scene& scene) {
  GameObject* t = scene.CreateTemplate("TapParticle");
  auto* ps = t->AddComponent<ParticleSystem>();
  ParticleSettings& s = ps->settings;
  s.looping = false;
  s.duration = 0.1f;
  // No steady stream: the ten particles come from the burst alone.
  s.rate = 0;
  s.burst = 10;
  s.lifetimeMin = 0.3f;
  s.lifetimeMax = 0.6f;
  s.speedMin = 1;
  s.speedMax = 3;
  s.startColor = {1, 0.9f, 0.55f, 1};
  s.startColor2 = {1, 0.6f, 0.8f, 1};
  // Alpha 0 at the end lets the sparkles fade out instead of vanishing.
  s.endColor = {1, 1, 1, 0};
  s.startSize = 0.25f;
  s.endSize = 0.05f;
  s.sprite = "fx/magic_sparkle";
  ps->seed = 0x5eed5;
  ps->playOnAwake = true;
  ps->sortingLayer = 10;
  // The 0.1 s of emission plus the longest life of 0.6 s make 0.7 s. Raise this with either of
  // them, or the last sparkles are cut off.
  t->AddComponent<timed_destroy>()->seconds = 0.7;
  return t;
}

// Call it before putting anything else on the canvas: later siblings are drawn over it.
GameObject* Backdrop(Builder& b, GameObject* canvas) {
  GameObject* bg = b.Fill(canvas, "Background");
  b.Image(bg, "", kNight);
  GameObject* glow = b.Band(bg, "Glow", 0, 620);
  b.Image(glow, "", kDusk);
  b.Icon(canvas, "Hearts", "ui/icon/hearts", 150, {-150, -230}, {0.5f, 1});
  b.Icon(canvas, "Skulls", "ui/icon/skulls", 150, {150, -230}, {0.5f, 1});
  // Offsets count from the anchor, here the middle of the top edge, so y = -380 lies 380 units
  // below the top.
  GameObject* title = b.Box(canvas, "Title", {820, 110}, {0, -380}, {0.5f, 1});
  b.Label(title, "Hearts & Skulls", 76);
  return bg;
}

// A shaded pop-up with a window, a text and buttons (filled in by the caller).
GameObject* Popup(Builder& b, GameObject* canvas, const std::string& name, const std::string& message, Vec2 size) {
  // The returned shade is the parent of the whole pop-up, so switching it on or off shows or hides
  // window, text and buttons together. Callers look up its child "Window" to add their buttons.
  GameObject* shade = b.Fill(canvas, name);
  b.Image(shade, "", kShade);
  // While the pop-up is up, the shade takes the presses meant for the widgets beneath it.
  shade->GetComponent<Widget>()->blocksPresses = true;
  GameObject* window = b.Box(shade, "Window", size);
  b.Sliced(window, "ui/good/panel", 28, 0.2f);
  // A {680, 420} window gives a text box of 600 by 250, raised by 40 units to leave the bottom of
  // the window to the buttons.
  GameObject* text = b.Box(window, "Message", {size.x - 80, size.y - 170}, {0, 40});
  b.Text(text, message, 32, kInk, TextAlignX::Center, TextAlignY::Middle);
  return shade;
}

// The numbered points tell the player about cloud copies, logging out and deleting the cloud save,
// which BuildStartScreen offers as buttons; a change to those may need a change here.
const char* kPrivacyText =
    "欢迎来到 Hearts & Skulls！\n\n"
    "我们非常重视你的个人信息与隐私。开始游戏前，请阅读《用户协议》与《隐私政策》：\n"
    "1. 游戏进度保存在本设备上；登录账号后，你可以把存档复制到云端，或从云端取回。\n"
    "2. 我们只为提供登录、云存档与防沉迷服务处理必要的账号信息，不会出售你的信息。\n"
    "3. 你可以随时退出登录或删除云存档。\n\n"
    "点击“同意”即表示你已阅读并同意上述条款。";

// The permission component on "Permission" runs this screen; the widgets only show the terms and
// pass the two answers to it.
void BuildFirstScreen(Scene& scene, Game& game) {
  AddCamera(scene);
  Builder b{scene};
  GameObject* canvas = CreateCanvas(scene, "FirstUI");
  Backdrop(b, canvas);

  GameObject* root = scene.CreateObject("Permission");
  auto* p = root->AddComponent<permission>();
  // A plain pointer into the game, which must outlive the scene.
  p->store = &game.store();
  // The settings are looked up in the folder of the preference file. A store without a file passes
  // on an empty path instead of taking the parent of nothing.
  p->requester = std::make_shared<PermissionRequester>(
      OutsideSettings::Load(game.store().file().empty() ? std::filesystem::path() : game.store().file().parent_path())
          .permission,
      scene.engine().queue());

  GameObject* panel = b.Fill(canvas, "Privacy");
  b.Image(panel, "", kShade);
  // Covers the whole canvas and keeps presses from reaching what lies behind the terms.
  panel->GetComponent<Widget>()->blocksPresses = true;
  GameObject* window = b.Box(panel, "Window", {780, 920}, {0, -60});
  b.Sliced(window, "ui/good/panel", 28, 0.2f);
  GameObject* header = b.Box(window, "Header", {620, 90}, {0, -20}, {0.5f, 1}, {0.5f, 1});
  b.Sliced(header, "ui/good/header", 20, 0.2f);
  b.Label(b.Fill(header, "Text"), "用户协议与隐私政策", 38);
  GameObject* body = b.Box(window, "Terms", {680, 600}, {0, 10});
  b.Text(body, kPrivacyText, 29, kInk, TextAlignX::Left, TextAlignY::Top);
  // The handler holds a bare pointer to a component of this same scene, so it must not be called
  // after the scene is gone.
  b.Button(window, "Agree", {300, 100}, {170, 80}, {0.5f, 0}, "ui/good/button_green", "", "同意", [p] { p->agree(); }, 34);
  b.Button(window, "Quit", {300, 100}, {-170, 80}, {0.5f, 0}, "ui/good/button_red", "", "不同意并退出",
           [p] { p->Quit(); }, 28);
  panel->SetActive(false);  // shown once the permission is answered, if not agreed before
  // Without this pointer the component could not bring up the panel that was just hidden.
  p->user_privacy_obj = panel;

  root->AddComponent<instantiate>()->SpawnedParticle = TapParticleTemplate(scene);
}

// Everything here hangs on the taptap_manager `m`: it receives the store, the version, the
// services and the widgets, and nearly all buttons call one of its methods. The start button is
// the exception and goes to a Loading component.
void BuildStartScreen(Scene& scene, Game& game) {
  AddCamera(scene);
  Builder b{scene};
  GameObject* canvas = CreateCanvas(scene, "LoadUI");
  // Placed on the canvas so that its OnDestroy comes with the end of the widgets that `m` points
  // to.
  canvas->AddComponent<StartScreenBinding>();
  Backdrop(b, canvas);

  GameObject* root = scene.CreateObject("TapTap");
  auto* m = root->AddComponent<taptap_manager>();
  m->store = &game.store();
  m->appVersion = game.content().build.versionNumber;
  // Opened on the folder of the preference file, or on an empty path when the store has no file,
  // with the engine's queue handed over as on the first screen.
  m->services = AccountServices::Open(
      game.store().file().empty() ? std::filesystem::path() : game.store().file().parent_path(), scene.engine().queue());

  // The account.
  GameObject* account = b.Box(canvas, "Account", {820, 170}, {0, -520}, {0.5f, 1}, {0.5f, 1});
  b.Rounded(account, {0, 0, 0, 0.35f}, 22);
  GameObject* head = b.Box(account, "HeadIcon", {120, 120}, {-330, 0});
  b.Image(head, "ui/icon/hearts")->preserveAspect = true;
  m->head_icon = head;
  m->user_name = b.Box(account, "UserName", {380, 60}, {-40, 0});
  b.Label(m->user_name, "", 32, TextAlignX::Left);
  m->taptap_login_btn = b.Button(account, "Login", {260, 90}, {-150, 0}, {1, 0.5f}, "ui/good/button_green", "",
                                 "TapTap 登录", [m] { m->login(); }, 30);
  // Shares the right edge of the account box with the login button. It is switched off at the end
  // of this builder, so the two do not start out on top of each other.
  m->btn_login_out_obj = b.Button(account, "Logout", {220, 80}, {-130, 0}, {1, 0.5f}, "ui/good/button", "",
                                  "退出登录", [m] { m->logout(); }, 28);

  // The save: local and cloud.
  GameObject* cloud = b.Box(canvas, "Cloud", {820, 520}, {0, -710}, {0.5f, 1}, {0.5f, 1});
  b.Sliced(cloud, "ui/good/panel", 28, 0.2f);
  // The left column (x = -200) holds the local save and the upload, the right one (x = 200) the
  // cloud copy.
  m->local_game_save = b.Box(cloud, "LocalSave", {360, 50}, {-200, -40}, {0.5f, 1});
  b.Text(m->local_game_save, "本地存档", 32, kInk);
  m->taptap_upload = b.Button(cloud, "Upload", {300, 90}, {-200, -120}, {0.5f, 1}, "ui/good/button", "",
                              "上传到云端", [m] { m->save_game(); }, 30);
  // The names run crosswise: the cloud time is the upload's and stands in the left column, while
  // local_game_save_time belongs to the download and stands in the right one.
  m->cloud_game_save_time = b.Box(cloud, "UploadTime", {360, 44}, {-200, -190}, {0.5f, 1});
  b.Text(m->cloud_game_save_time, "", 26, kInk);
  m->restore_point_btn = b.Button(cloud, "RestorePoint", {300, 80}, {-200, -270}, {0.5f, 1}, "ui/good/button_red", "",
                                  "撤销下载", [m] { m->restore_point_press(); }, 28);
  GameObject* summaryTitle = b.Box(cloud, "CloudTitle", {360, 50}, {200, -40}, {0.5f, 1});
  b.Text(summaryTitle, "云端存档", 32, kInk);
  m->cloud_game_save = b.Box(cloud, "CloudSummary", {370, 200}, {200, -170}, {0.5f, 1});
  b.Text(m->cloud_game_save, "没有云存档", 24, kInk, TextAlignX::Left, TextAlignY::Top);
  // Hint for the state without a cloud copy. It starts visible while the box with the download and
  // delete buttons starts hidden, which agrees with the summary's first text.
  m->cloud_text_obj = b.Box(cloud, "NoCloudCopy", {370, 50}, {200, -300}, {0.5f, 1});
  b.Text(m->cloud_text_obj, "上传后，可在其他设备上下载", 24, kInk);
  // Groups download, its time and delete, so one SetActive covers all three.
  m->cloud_btn_obj = b.Box(cloud, "CloudCopy", {400, 200}, {200, -400}, {0.5f, 1});
  m->taptap_download = b.Button(m->cloud_btn_obj, "Download", {300, 80}, {0, 50}, {0.5f, 0.5f}, "ui/good/button",
                                "", "下载到本地", [m] { m->get_current_user_gamesaves(); }, 28);
  m->local_game_save_time = b.Box(m->cloud_btn_obj, "DownloadTime", {380, 40}, {0, -5});
  b.Text(m->local_game_save_time, "", 24, kInk);
  b.Button(m->cloud_btn_obj, "Delete", {240, 64}, {0, -60}, {0.5f, 0.5f}, "ui/good/button_red", "", "删除云存档",
           [m] { m->delete_all_game_save(); }, 24);
  m->cloud_btn_obj->SetActive(false);

  // Start.
  m->btn_start_obj = b.Button(canvas, "Start", {440, 130}, {0, 200}, {0.5f, 0}, "ui/good/button_green", "",
                              "开始游戏", {}, 44);
  GameObject* loadingText = b.Box(canvas, "LoadingText", {400, 60}, {0, 70}, {0.5f, 0});
  b.Label(loadingText, "加载中", 36);
  loadingText->SetActive(false);
  auto* loading = m->btn_start_obj->AddComponent<Loading>();
  loading->loadingText = loadingText;
  // The button was created with an empty handler because Loading is a component on the button
  // itself and exists only after it.
  m->btn_start_obj->GetComponent<UiButton>()->onClick.Subscribe([loading] { loading->StartGame(); });
  // Anchor and pivot are both the bottom right corner, which leaves a margin of 20 units to either
  // edge.
  m->ver_text = b.Box(canvas, "Version", {200, 40}, {-20, 20}, {1, 0}, {1, 0});
  b.Text(m->ver_text, "", 24, kCream, TextAlignX::Right);

  // Pop-ups.
  m->restore_point_confirm = Popup(b, canvas, "RestoreConfirm", "放弃刚下载的云存档，\n恢复下载之前的本地存档？", {680, 420});
  // Relies on the child name that Popup gives its window.
  GameObject* rw = m->restore_point_confirm->FindChild("Window");
  b.Button(rw, "Yes", {220, 90}, {130, 70}, {0.5f, 0}, "ui/good/button_green", "", "恢复", [m] { m->restore_point_confirmed(); }, 30);
  b.Button(rw, "No", {220, 90}, {-130, 70}, {0.5f, 0}, "ui/good/button_red", "", "取消", [m] { m->restore_point_cancelled(); }, 30);
  // The pop-ups are created in the order in which kPopups lists them, later ones lying on top.
  // Move one and the other must follow, or a key would answer a covered pop-up.
  m->data_wrong_obj = Popup(b, canvas, "DataWrong", "存档数据异常，\n已停止读取。", {640, 400});
  b.Button(m->data_wrong_obj->FindChild("Window"), "Ok", {240, 90}, {0, 70}, {0.5f, 0}, "ui/good/button", "", "确定",
           [m] { m->close_data_wrong(); }, 30);
  // Offers quitting and nothing else, so its row in kPopups has no button for Esc.
  m->data_wrong_obj_quit = Popup(b, canvas, "DataWrongQuit", "存档数据异常，\n无法进入游戏。", {640, 400});
  b.Button(m->data_wrong_obj_quit->FindChild("Window"), "Quit", {260, 90}, {0, 70}, {0.5f, 0}, "ui/good/button_red",
           "", "退出游戏", [m] { m->Quit(); }, 30);
  m->taptap_shiming_pop_obj = Popup(b, canvas, "RealName", "根据国家规定，\n请先完成实名认证后再进入游戏。", {680, 420});
  b.Button(m->taptap_shiming_pop_obj->FindChild("Window"), "Ok", {260, 90}, {0, 70}, {0.5f, 0}, "ui/good/button", "",
           "我知道了", [m] { m->close_shiming_pop(); }, 30);
  m->no_net_panel = Popup(b, canvas, "NoNetwork", "网络连接失败，\n请检查网络后重试。", {640, 400});
  b.Button(m->no_net_panel->FindChild("Window"), "Retry", {240, 90}, {0, 70}, {0.5f, 0}, "ui/good/button", "", "重试",
           [m] { m->retry_network(); }, 30);
  // Runs after all of these are built, since the list reads their pointers on the spot. The start
  // button and the logout button begin hidden along with the pop-ups.
  for (GameObject* o : {m->restore_point_confirm, m->data_wrong_obj, m->data_wrong_obj_quit, m->taptap_shiming_pop_obj,
                        m->no_net_panel, m->btn_start_obj, m->btn_login_out_obj})
    o->SetActive(false);

  scene.CreateObject("Taps")->AddComponent<instantiate>()->SpawnedParticle = TapParticleTemplate(scene);
}

}  // namespace

// An empty string means a start screen where the key does nothing; nullopt means neither canvas
// exists, so the caller can treat the key in its own way.
std::optional<std::string> StartScreenKeyTarget(const Scene& scene, Key key) {
  auto shown = [&](const char* path) {
    const GameObject* o = FindWidget(scene, path);
    // Asks the whole chain of parents, so a widget inside a hidden panel does not count as shown.
    return o && o->ActiveInHierarchy();
  };
  const bool confirm = key == Key::Enter || key == Key::Space;
  if (FindWidget(scene, "FirstUI")) {
    // Refusing the terms quits the game: no key does that.
    return std::string(confirm && shown(start_paths::kPrivacyPanel) ? start_paths::kAgree : "");
  }
  if (!FindWidget(scene, "LoadUI")) return std::nullopt;
  // The pop-ups, topmost last, with the button Enter presses and the one Esc presses (a
  // pop-up that cannot be closed, only answered, has none for Esc).
  struct PopupKeys {
    // Paths of the pop-up and of the buttons its keys press; "" marks a key without effect.
    const char* popup;
    const char* enter;
    const char* escape;
  };
  static constexpr PopupKeys kPopups[] = {
      {start_paths::kRestoreConfirm, start_paths::kRestoreYes, start_paths::kRestoreNo},
      {start_paths::kDataWrong, start_paths::kDataWrongOk, start_paths::kDataWrongOk},
      {start_paths::kDataWrongQuit, start_paths::kDataWrongQuitButton, ""},
      {start_paths::kRealName, start_paths::kRealNameOk, start_paths::kRealNameOk},
      {start_paths::kNoNetwork, start_paths::kNoNetworkRetry, ""},
  };
  // Walks from the topmost down and stops at the first one shown. With DataWrong and NoNetwork
  // both open, Enter gives the retry button and Esc gives "", without reaching through to
  // DataWrong.
  for (auto it = std::rbegin(kPopups); it != std::rend(kPopups); ++it)
    if (shown(it->popup)) return std::string(confirm ? it->enter : key == Key::Escape ? it->escape : "");
  // Reached only with no pop-up open, so Enter cannot start the game from behind one.
  return std::string(confirm && shown(start_paths::kStart) ? start_paths::kStart : "");
}

// The engine keeps these builders and runs them later with the captured reference, so `game` must
// outlive them.
void RegisterStartScenes(Engine& engine, Game& game) {
  engine.RegisterScene("First", [&game](Scene& s) { BuildFirstScreen(s, game); });
  engine.RegisterScene("load", [&game](Scene& s) { BuildStartScreen(s, game); });
}

}  // namespace hs
