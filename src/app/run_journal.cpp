#include "app/run_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/game.h"
#include "core/game_manager.h"
#include "platform/engine/log.h"

namespace hs {
namespace {

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// The saved values a restart must not come back below: currencies, distances, prestige,
// victories, and every unlock, level and rank.
bool Kept(std::string_view key) {
  static constexpr std::string_view kNames[] = {"GoodGold", "EvilGold", "Gems", "Prestige", "GoodVictories",
                                                "EvilVictories", "BossesKilled", "EnemiesKilled"};
  for (std::string_view n : kNames)
    if (key == n) return true;
  return key.find("BossPoints") != std::string_view::npos || EndsWith(key, "Unlocked") || EndsWith(key, "Level") ||
         EndsWith(key, "Rank");
}

int64_t UnixSeconds(Game& game) {
  return std::chrono::duration_cast<std::chrono::seconds>(game.engine().wall().NowUtc().time_since_epoch()).count();
}

}  // namespace

RunJournal::~RunJournal() {
  if (fd_ >= 0) ::close(fd_);
}

bool RunJournal::Open(const std::filesystem::path& journal, const std::filesystem::path& saveFile) {
  fd_ = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    Log().error("journal: cannot open {}", journal.string());
    return false;
  }
  save_ = saveFile;
  struct stat st {};
  if (::stat(save_.c_str(), &st) == 0) {
    lastInode_ = static_cast<int64_t>(st.st_ino);
    lastMtime_ = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  }
  return true;
}

void RunJournal::Line(const std::string& text) {
  if (fd_ < 0) return;
  const std::string line = text + "\n";
  // One write per line, straight to the system: a killed process keeps every whole line.
  if (::write(fd_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
    Log().error("journal: write failed; journal closed");
    ::close(fd_);
    fd_ = -1;
  }
}

std::string RunJournal::StateFields(Game& game) {
  nlohmann::json state = nlohmann::json::object();
  game.store().ForEach([&](const std::string& key, PrefKind kind, const std::string& text) {
    if (!Kept(key)) return;
    if (kind == PrefKind::Text) {
      char* end = nullptr;
      const double v = std::strtod(text.c_str(), &end);
      if (end != text.c_str() && std::isfinite(v)) state[key] = v;
    } else {
      state[key] = std::strtod(text.c_str(), nullptr);
    }
  });
  // The distances live in the game manager and are saved once a second: take the live ones.
  if (GameManager* gm = game.gameManager()) {
    state["GoodDistance"] = gm->goodDistance;
    state["EvilDistance"] = gm->evilDistance;
  }
  return state.dump();
}

void RunJournal::AfterFrame(Game& game, double t) {
  if (fd_ < 0) return;
  GameManager* gm = game.gameManager();
  if (!started_) {
    if (!gm || !gm->GameStarted()) return;
    started_ = true;
    Line(fmt::format(R"({{"e":"start","t":{},"clock":{},"state":{}}})", t, UnixSeconds(game), StateFields(game)));
  }
  struct stat st {};
  if (::stat(save_.c_str(), &st) == 0) {
    const auto inode = static_cast<int64_t>(st.st_ino);
    const int64_t mtime = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    if (inode != lastInode_ || mtime != lastMtime_) {
      lastInode_ = inode, lastMtime_ = mtime;
      Line(fmt::format(R"({{"e":"flush","t":{},"clock":{}}})", t, UnixSeconds(game)));
    }
  }
  // "clean": nothing was written to the store since its last flush, so the file holds the
  // game as it is now (the store skips a flush with nothing new to write).
  Line(fmt::format(R"({{"e":"progress","t":{},"clean":{}}})", t, game.store().dirty() ? 0 : 1));
}

}  // namespace hs
