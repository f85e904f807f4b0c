// Restore points: copies of the save kept in "<save folder>/restore-points/" before the
// moments that change a lot at once (prestige reset, battle, army swap, import, cloud
// restore, and a restore itself), the last few of each kind. Each one is a whole store
// document and is checked like an imported code before it is brought back.
#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/preference_store.h"

namespace hs {

enum class RestoreKind : uint8_t { Prestige, Battle, Swap, Import, CloudRestore, Restore };
inline constexpr size_t kRestorePointsPerKind = 3;

std::string_view RestoreKindName(RestoreKind kind);   // file-name word ("prestige")
std::string_view RestoreKindLabel(RestoreKind kind);  // what the player reads ("转生前")

struct RestorePoint {
  std::filesystem::path file;
  RestoreKind kind = RestoreKind::Restore;
  int64_t unixMillis = 0;  // when it was kept
  std::string summary;     // one line: prestige, distances, gold
};

// Empty when the store lives in memory only (no restore points then).
std::filesystem::path RestorePointFolder(const PreferenceStore& store);
// One line about a save: prestige, both distances, both golds.
std::string SaveSummary(const PreferenceStore& store);

// Keeps a copy of the store's current content; drops the oldest of that kind beyond
// kRestorePointsPerKind. False (with a reason) when the copy could not be written.
bool KeepRestorePoint(const PreferenceStore& store, RestoreKind kind, std::chrono::system_clock::time_point now,
                      std::string* error = nullptr);
// Every restore point, newest first.
std::vector<RestorePoint> ListRestorePoints(const PreferenceStore& store);
// Reads and checks a point (as an imported code is checked); nothing is written.
struct SaveImport;
SaveImport CheckRestorePoint(const RestorePoint& point);
// Checks the point, keeps the current state as a new point of kind Restore, then replaces
// the store's content with the point and flushes. Nothing changes when it fails.
bool RestoreFromPoint(PreferenceStore& store, const RestorePoint& point, std::chrono::system_clock::time_point now,
                      std::string& error);

class GameManager;
// A moment of `kind` in the running game: the distances (kept in memory between their
// one-second writes) are written first, so the copy is the whole state. A failure is
// logged and the game goes on.
void KeepGameRestorePoint(GameManager& gm, RestoreKind kind);

}  // namespace hs
