// The two start screens before the game scene: the first screen "First" (permission,
// privacy panel) and the start screen "load" (account, cloud copy, start button with its
// loading text). Widget paths for tests and bots are in start_paths.
#pragma once
#include <optional>
#include <string>

#include "platform/input/keys.h"

namespace hs {

class Engine;
class Game;
class Scene;

// Registers "First" and "load" with the game's engine.
void RegisterStartScenes(Engine& engine, Game& game);

// The keys of the start screens: Enter or space presses what the screen waits for (the
// agree button, the start button, a pop-up's own button), Esc closes a pop-up that can be
// closed. The path of the widget the key presses ("" for none), or nothing when `scene`
// is not a start screen.
std::optional<std::string> StartScreenKeyTarget(const Scene& scene, Key key);

namespace start_paths {
inline constexpr const char* kPrivacyPanel = "FirstUI/Privacy";
inline constexpr const char* kAgree = "FirstUI/Privacy/Window/Agree";
inline constexpr const char* kRefuse = "FirstUI/Privacy/Window/Quit";

inline constexpr const char* kLogin = "LoadUI/Account/Login";
inline constexpr const char* kLogout = "LoadUI/Account/Logout";
inline constexpr const char* kUserName = "LoadUI/Account/UserName";
inline constexpr const char* kHeadIcon = "LoadUI/Account/HeadIcon";
inline constexpr const char* kUpload = "LoadUI/Cloud/Upload";
inline constexpr const char* kUploadTime = "LoadUI/Cloud/UploadTime";
inline constexpr const char* kCloudSummary = "LoadUI/Cloud/CloudSummary";
inline constexpr const char* kCloudCopy = "LoadUI/Cloud/CloudCopy";
inline constexpr const char* kNoCloudCopy = "LoadUI/Cloud/NoCloudCopy";
inline constexpr const char* kDownload = "LoadUI/Cloud/CloudCopy/Download";
inline constexpr const char* kDownloadTime = "LoadUI/Cloud/CloudCopy/DownloadTime";
inline constexpr const char* kDelete = "LoadUI/Cloud/CloudCopy/Delete";
inline constexpr const char* kRestorePoint = "LoadUI/Cloud/RestorePoint";
inline constexpr const char* kRestoreConfirm = "LoadUI/RestoreConfirm";
inline constexpr const char* kRestoreYes = "LoadUI/RestoreConfirm/Window/Yes";
inline constexpr const char* kRestoreNo = "LoadUI/RestoreConfirm/Window/No";
inline constexpr const char* kStart = "LoadUI/Start";
inline constexpr const char* kLoadingText = "LoadUI/LoadingText";
inline constexpr const char* kVersion = "LoadUI/Version";
inline constexpr const char* kDataWrong = "LoadUI/DataWrong";
inline constexpr const char* kDataWrongOk = "LoadUI/DataWrong/Window/Ok";
inline constexpr const char* kDataWrongQuit = "LoadUI/DataWrongQuit";
inline constexpr const char* kDataWrongQuitButton = "LoadUI/DataWrongQuit/Window/Quit";
inline constexpr const char* kRealName = "LoadUI/RealName";
inline constexpr const char* kRealNameOk = "LoadUI/RealName/Window/Ok";
inline constexpr const char* kNoNetwork = "LoadUI/NoNetwork";
inline constexpr const char* kNoNetworkRetry = "LoadUI/NoNetwork/Window/Retry";
}  // namespace start_paths

}  // namespace hs
