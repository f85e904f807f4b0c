/*
 * Keeps whole copies of the store as files beside the save, lists them and brings one back. The
 * folder is the only record of them: each file name carries the kind and time, so listing order
 * and pruning need no file content. KeepRestorePoint writes a copy and then prunes its kind.
 * RestoreFromPoint checks the chosen point, keeps the present state as another point, and only
 * then replaces the store's content.
 */
#include "services/restore_points.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include "core/game_class.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/save_codec.h"
#include "services/save_transfer.h"

namespace hs {
namespace {

// ParseName knows only the kinds in this list; files of a kind left out would be neither listed
// nor pruned.
constexpr RestoreKind kKinds[] = {RestoreKind::Prestige, RestoreKind::Battle,       RestoreKind::Swap,
                                  RestoreKind::Import,   RestoreKind::CloudRestore, RestoreKind::Restore};

int64_t UnixMillis(std::chrono::system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// "<kind>-<unix ms>.xml"; false for any other file.
bool ParseName(const std::string& name, RestoreKind& kind, int64_t& millis) {
  // For "battle-1700000000000.xml" the word is "battle" and the number is what lies between the
  // dash and the last four characters. On false, kind and millis may already have been changed.
  if (!name.ends_with(".xml")) return false;
  const size_t dash = name.find('-');
  if (dash == std::string::npos) return false;
  const std::string_view word(name.data(), dash);
  bool known = false;
  for (RestoreKind k : kKinds)
    if (RestoreKindName(k) == word) kind = k, known = true;
  if (!known) return false;
  const char* b = name.data() + dash + 1;
  const char* e = name.data() + name.size() - 4;
  const auto [p, ec] = std::from_chars(b, e, millis);
  // The number must fill the whole space: "battle-12x.xml" stops at the x and is refused, as is an
  // empty number. A second dash reads as a minus sign and fails the range test.
  return ec == std::errc{} && p == e && millis >= 0;
}

bool ReadBounded(const std::filesystem::path& file, std::string& out) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  // The size is tested before the buffer is allocated, so an oversized file costs no memory.
  if (ec || size > kMaxSaveDocumentBytes) return false;
  std::ifstream in(file, std::ios::binary);
  out.resize(static_cast<size_t>(size));
  // If the file has become shorter since its size was taken, read comes up short and the result is
  // false.
  return static_cast<bool>(in.read(out.data(), static_cast<std::streamsize>(size)));
}

// The points in the folder, newest first, told by their names alone (no summaries).
std::vector<RestorePoint> PointsByName(const PreferenceStore& store) {
  std::vector<RestorePoint> out;
  const auto folder = RestorePointFolder(store);
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return out;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    // A fresh point for every entry, since a refused name can leave half-parsed values behind.
    RestorePoint p;
    if (!entry.is_regular_file(ec) || !ParseName(entry.path().filename().string(), p.kind, p.unixMillis)) continue;
    p.file = entry.path();
    out.push_back(std::move(p));
  }
  std::sort(out.begin(), out.end(), [](const RestorePoint& a, const RestorePoint& b) {
    // Points with the same time are ordered by path, so the list does not depend on the order in
    // which the folder is read.
    return a.unixMillis != b.unixMillis ? a.unixMillis > b.unixMillis : a.file > b.file;
  });
  return out;
}

}  // namespace

// These words are written into file names and read back by ParseName. Changing one hides the
// points already kept under it, and a word must hold no dash, because the name is split at the
// first one.
std::string_view RestoreKindName(RestoreKind kind) {
  switch (kind) {
    case RestoreKind::Prestige: return "prestige";
    case RestoreKind::Battle: return "battle";
    case RestoreKind::Swap: return "swap";
    case RestoreKind::Import: return "import";
    case RestoreKind::CloudRestore: return "cloud";
    case RestoreKind::Restore: return "restore";
  }
  return "restore";
}

std::string_view RestoreKindLabel(RestoreKind kind) {
  switch (kind) {
    case RestoreKind::Prestige: return "转生前";
    case RestoreKind::Battle: return "战斗前";
    case RestoreKind::Swap: return "换军前";
    case RestoreKind::Import: return "导入前";
    case RestoreKind::CloudRestore: return "云端恢复前";
    case RestoreKind::Restore: return "还原前";
  }
  return "还原前";
}

std::filesystem::path RestorePointFolder(const PreferenceStore& store) {
  if (store.file().empty()) return {};
  return store.file().parent_path() / "restore-points";
}

std::string SaveSummary(const PreferenceStore& store) {
  auto metres = [&](std::string_view key) {
    // The cast drops the fraction: 1234.9 is shown as 1234.
    return std::to_string(static_cast<long long>(ParseDouble(store.GetStringView(key)))) + "米";
  };
  return "声望 " + std::to_string(store.GetInt("Prestige")) + " · 善 " + metres("GoodDistance") + " " +
         GameClass::ConvertNumberToNiceNumber(ParseDouble(store.GetStringView("GoodGold"))) + "金 · 恶 " +
         metres("EvilDistance") + " " + GameClass::ConvertNumberToNiceNumber(ParseDouble(store.GetStringView("EvilGold"))) +
         "金";
}

bool KeepRestorePoint(const PreferenceStore& store, RestoreKind kind, std::chrono::system_clock::time_point now,
                      std::string* error) {
  const auto folder = RestorePointFolder(store);
  if (folder.empty()) return true;  // a store in memory keeps no points
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  int64_t millis = UnixMillis(now);
  // Two points of one kind in the same millisecond keep both.
  while (std::filesystem::exists(folder / (std::string(RestoreKindName(kind)) + "-" + std::to_string(millis) + ".xml"), ec))
    ++millis;
  const auto file = folder / (std::string(RestoreKindName(kind)) + "-" + std::to_string(millis) + ".xml");
  // This name ends in ".tmp", so ParseName refuses it and an unfinished copy is never listed or
  // counted.
  const auto tmp = std::filesystem::path(file.string() + ".tmp");
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << store.ToXml();
    // Closed before the test, because the last buffered bytes are written only now and a full disk
    // may show only here.
    out.close();
    if (!out) {
      std::filesystem::remove(tmp, ec);
      if (error) *error = "cannot write the restore point " + file.string();
      Log().error("cannot write the restore point {}", file.string());
      return false;
    }
  }
  // The copy gets its listed name in one step, once it is complete.
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    if (error) *error = "cannot write the restore point " + file.string();
    Log().error("cannot write the restore point {}: {}", file.string(), ec.message());
    return false;
  }
  // The oldest of this kind beyond the limit go (their names tell their age: none is read).
  std::vector<RestorePoint> same;
  // Pruning comes after the new point is in place, so a failed write costs no older point.
  // PointsByName gives the newest first, and that order is kept here.
  for (RestorePoint& p : PointsByName(store))
    if (p.kind == kind) same.push_back(std::move(p));
  // With times 400, 300, 200 and 100 and a limit of 3, index 3 is the point of 100, which goes. A
  // failed removal does not change the result, since the new copy exists.
  for (size_t i = kRestorePointsPerKind; i < same.size(); ++i) std::filesystem::remove(same[i].file, ec);
  return true;
}

std::vector<RestorePoint> ListRestorePoints(const PreferenceStore& store) {
  std::vector<RestorePoint> out = PointsByName(store);
  for (RestorePoint& p : out) {
    std::string doc;
    // The document is loaded into a separate store, so making a summary leaves the player's store
    // as it is. A point that fails to load stays in the list with a note in place of its summary.
    PreferenceStore probe;
    p.summary = ReadBounded(p.file, doc) && probe.FromXml(doc) ? SaveSummary(probe) : "（无法读取）";
  }
  return out;
}

SaveImport CheckRestorePoint(const RestorePoint& point) {
  std::string doc;
  if (!ReadBounded(point.file, doc)) {
    SaveImport r;
    r.error = "the restore point cannot be read";
    return r;
  }
  return CheckSaveDocument(std::move(doc));
}

bool RestoreFromPoint(PreferenceStore& store, const RestorePoint& point, std::chrono::system_clock::time_point now,
                      std::string& error) {
  // Checked before anything is kept, so a bad point does not add a Restore point and push out an
  // older one. The read must also come first because pruning may delete this very file: restoring
  // the oldest of three Restore points makes a fourth, and the chosen one goes.
  const SaveImport checked = CheckRestorePoint(point);
  if (!checked.ok) {
    error = checked.error;
    return false;
  }
  // Without a copy of the present state the restore stops here, with the store still unchanged.
  if (!KeepRestorePoint(store, RestoreKind::Restore, now, &error)) return false;
  return ApplySaveImport(checked, store, error);
}

void KeepGameRestorePoint(GameManager& gm, RestoreKind kind) {
  SaveManager* save = gm.GetSaveManager();
  if (!save) return;
  gm.SaveDistance();
  // The result can be ignored because KeepRestorePoint logs its own write failures.
  KeepRestorePoint(save->store(), kind, gm.engine().wall().NowUtc());
}

}  // namespace hs
