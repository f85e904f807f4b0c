// The game services: sign-in, three leaderboards (distance, Good wins, Evil wins) and the
// platform achievements. This build talks to no outside service: our own stand-in keeps
// what would have been sent in a small JSON file in the data folder, so that the
// leaderboard button can show the player's scores and unlocked achievements. Nothing is
// read back to change the game; a failure to write the file is logged and changes nothing.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "core/game_class.h"

namespace hs {

class PlayGameServices : public Cloneable<PlayGameServices, GameClass> {
 public:
  // `recordFile` empty: everything is kept in memory only.
  explicit PlayGameServices(std::filesystem::path recordFile = {}) : recordFile_(std::move(recordFile)) {}

  static constexpr const char* kDistanceBoard = "leaderboard_distance";
  static constexpr const char* kGoodWinsBoard = "leaderboard_good_wins";
  static constexpr const char* kEvilWinsBoard = "leaderboard_evil_wins";
  // The records are looked at every 15 s and written when a sign-in is new; scores change
  // with every metre walked, so a changed score alone is written every 20th look (5 minutes),
  // and everything at a pause or a close. An unlocked achievement is written at once.
  static constexpr double kWriteInterval = 15.0;
  static constexpr int kScoreWriteLooks = 20;

  // Reads the record file (a damaged one is kept aside and logged), then signs in.
  void Awake() override;
  void OnEnable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  void AuthenticateUser();
  bool IsSignedIn() const { return signedIn_; }
  // The service's own screens: shown when signed in, else a sign-in is started instead.
  void ShowLeaderboard();
  void ShowAchievements();
  // 100 % progress of a platform achievement id.
  void CompleteAchievement(const std::string& achievementID);
  // Scores of 0 or less are not reported. A board keeps the best score and the last one.
  void ReportDistanceScore(int64_t score) { ReportScore(kDistanceBoard, score); }
  void ReportGoodWinsScore(int64_t score) { ReportScore(kGoodWinsBoard, score); }
  void ReportEvilWinsScore(int64_t score) { ReportScore(kEvilWinsBoard, score); }
  void SignOut() {}

  struct Board {
    int64_t best = 0;
    int64_t last = 0;
  };
  // What the leaderboard button shows.
  const std::map<std::string, Board>& Boards() const { return boards_; }
  const std::set<std::string>& UnlockedAchievements() const { return achievements_; }
  int32_t SignIns() const { return signIns_; }
  // Which screen was asked for last ("leaderboards", "achievements" or empty).
  const std::string& LastScreen() const { return lastScreen_; }

  // Writes the records now if anything changed (temporary file, rename). With `sync`
  // (pause, close) also fsyncs what was written, now or since the last sync.
  bool Write(bool sync = false);
  const std::filesystem::path& recordFile() const { return recordFile_; }

 private:
  void ReportScore(const char* board, int64_t score);
  void Load();
  Routine WriteRoutine();

  std::filesystem::path recordFile_;
  bool signedIn_ = false;
  bool dirty_ = false;
  bool signInDirty_ = false;  // a sign-in not written yet
  bool unsynced_ = false;  // written without a sync since the last synced write
  bool loaded_ = false;
  int32_t signIns_ = 0;
  std::string lastScreen_;
  std::map<std::string, Board> boards_;
  std::set<std::string> achievements_;
};

// The counterpart for the other platform: it takes the same score reports and does
// nothing with them.
class GameCenter : public Cloneable<GameCenter, GameClass> {
 public:
  void ReportDistanceScore(int64_t) {}
  void ReportGoodWinsScore(int64_t) {}
  void ReportEvilWinsScore(int64_t) {}
};

}  // namespace hs
