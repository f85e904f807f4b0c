/*
 * Keeps sign-ins, board scores and achievements in memory and mirrors them to a JSON file. Awake
 * reads the file once and counts a sign-in. Changes then set dirty_, and Write saves them, called
 * by the routine that OnEnable starts, by a new achievement, or at pause, quit and destroy.
 * Periodic writes skip the fsync, and unsynced_ remembers that, so the next synced Write makes up
 * for it even when nothing new has changed.
 */
#include "services/game_services.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/outside/json_integer.h"

namespace hs {

namespace {

// On false, errno still holds the reason from write, which the caller turns into its message.
bool WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    // write may take fewer bytes than offered: with 10 left and 4 taken, the next round offers the
    // remaining 6.
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      // A signal interrupted the call before anything was written, so the same bytes are offered
      // again.
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Replaces `file` with `text` so that a crash leaves the old or the new content, never a mix.
// `sync`: fsync the file before the rename and the folder after it (at pause and close);
// otherwise write and rename only, as the store's periodic flush does.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text, std::string& error, bool sync) {
  std::error_code ec;
  // An error here is not reported by itself; if the folder is missing, the open below fails and
  // gives the reason.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // The temporary file sits beside the target because rename replaces a file in one step only
  // within the same file system.
  const std::filesystem::path temp = file.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  // A failed fsync counts as a failed write, so the rename is not reached and the old file stays
  // in place.
  const bool written = WriteAll(fd, text) && (!sync || ::fsync(fd) == 0);
  // Saved before close, which may set errno itself.
  const int savedErrno = errno;
  ::close(fd);
  if (!written) {
    error = std::strerror(savedErrno);
    std::filesystem::remove(temp, ec);
    return false;
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    error = std::strerror(errno);
    std::filesystem::remove(temp, ec);
    return false;
  }
  if (!sync) return true;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  // The rename is an entry in the folder, so the folder needs its own fsync. The new content is
  // already in place by now, so failing to open the folder is no error.
  if (const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

// Makes a file written earlier without a sync durable, with its rename.
bool SyncWritten(const std::filesystem::path& file, std::string& error) {
  // fsync acts on the file and not on the descriptor that wrote it, so reopening it read-only is
  // enough.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    error = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  if (const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace

void PlayGameServices::Awake() {
  Load();
  AuthenticateUser();
}

void PlayGameServices::OnEnable() { StartRoutine("WriteRoutine", WriteRoutine()); }

void PlayGameServices::OnApplicationPause(bool paused) {
  if (paused) Write(true);
}

void PlayGameServices::OnApplicationQuit() { Write(true); }

void PlayGameServices::OnDestroy() { Write(true); }

Routine PlayGameServices::WriteRoutine() {
  for (int looks = 1;; ++looks) {
    co_await Wait(kWriteInterval);
    // Looks are counted from the start of the routine, not from the change: a score changed just
    // after look 18 is written at look 20, about 30 s later. Write returns early when nothing is
    // dirty.
    if (signInDirty_ || looks % kScoreWriteLooks == 0) Write();
  }
}

void PlayGameServices::Load() {
  if (loaded_) return;
  // Set before reading, so that a missing or damaged file is not tried again and later calls
  // cannot overwrite newer records in memory.
  loaded_ = true;
  if (recordFile_.empty()) return;
  std::error_code ec;
  if (!std::filesystem::exists(recordFile_, ec)) return;
  std::ifstream in(recordFile_, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  try {
    const nlohmann::json doc = nlohmann::json::parse(buf.str());
    signIns_ = JsonInteger<int32_t>(doc, "signIns", 0);
    if (doc.contains("leaderboards"))
      for (const auto& [name, b] : doc.at("leaderboards").items())
        boards_[name] = Board{JsonInteger<int64_t>(b, "best", 0), JsonInteger<int64_t>(b, "last", 0)};
    if (doc.contains("achievements"))
      for (const auto& id : doc.at("achievements")) achievements_.insert(id.get<std::string>());
  } catch (const std::exception& e) {
    // A damaged record is kept aside, never overwritten unseen.
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const std::filesystem::path aside = recordFile_.string() + ".damaged-" + std::to_string(stamp);
    std::filesystem::rename(recordFile_, aside, ec);
    Log().warn("game services: {} is damaged ({}); kept as {}, starting with no records", recordFile_.string(),
               e.what(), aside.string());
    // Parsing can fail halfway, for example at an achievement that is not a string after the
    // boards were filled, so everything read so far is dropped.
    boards_.clear();
    achievements_.clear();
    signIns_ = 0;
  }
}

bool PlayGameServices::Write(bool sync) {
  Load();
  if (!dirty_) {
    // Nothing changed since the last write, but that write was not synced: the file is made
    // durable without being written again.
    if (sync && unsynced_ && !recordFile_.empty()) {
      std::string error;
      if (!SyncWritten(recordFile_, error)) Log().warn("game services: cannot sync {}: {}", recordFile_.string(), error);
      unsynced_ = false;
    }
    return true;
  }
  if (recordFile_.empty()) {
    // With no file, the changes count as written, so the flags do not stay set.
    dirty_ = signInDirty_ = false;
    return true;
  }
  nlohmann::json doc;
  doc["signIns"] = signIns_;
  doc["leaderboards"] = nlohmann::json::object();
  for (const auto& [name, b] : boards_)
    doc["leaderboards"][name] = {{"best", b.best}, {"last", b.last}};
  doc["achievements"] = nlohmann::json::array();
  for (const auto& id : achievements_) doc["achievements"].push_back(id);
  std::string error;
  if (!WriteFileAtomically(recordFile_, doc.dump(2) + "\n", error, sync)) {
    Log().warn("game services: cannot write {}: {}", recordFile_.string(), error);
    // The dirty flags stay set, so a later Write tries again; for an unwritten sign-in that is the
    // next look, 15 s on.
    return false;
  }
  dirty_ = signInDirty_ = false;
  unsynced_ = !sync;
  return true;
}

void PlayGameServices::AuthenticateUser() {
  Load();
  if (signedIn_) return;
  // Nothing sets this back to false, as SignOut is empty, so one object counts at most one
  // sign-in.
  signedIn_ = true;
  ++signIns_;
  dirty_ = signInDirty_ = true;
}

void PlayGameServices::ShowLeaderboard() {
  if (!signedIn_) {
    AuthenticateUser();
    return;
  }
  lastScreen_ = "leaderboards";
}

void PlayGameServices::ShowAchievements() {
  if (!signedIn_) {
    AuthenticateUser();
    return;
  }
  lastScreen_ = "achievements";
}

void PlayGameServices::CompleteAchievement(const std::string& achievementID) {
  Load();
  // insert reports false for an id already in the set, so a repeated unlock causes no file write.
  if (achievementID.empty() || !achievements_.insert(achievementID).second) return;
  dirty_ = true;
  Write();
}

void PlayGameServices::ReportScore(const char* board, int64_t score) {
  Load();
  if (score <= 0) return;
  Board& b = boards_[board];
  // The comparison is with the last score, not the best: after 100, a report of 80 sets last to 80
  // and keeps best at 100. A new board starts at 0, so its first positive score always passes.
  if (b.last == score) return;  // the same score again: nothing new
  b.last = score;
  if (score > b.best) b.best = score;
  dirty_ = true;
}

}  // namespace hs
