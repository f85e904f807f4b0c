// The crash run's journal: one JSON object a line, appended as the run goes, so that a
// run killed at any moment leaves what it did up to then (written to the system at once;
// a killed process loses nothing it has written). Lines:
//   {"e":"start", "t":..., "clock":..., state...}   after the first frame
//   {"e":"flush", "t":..., "clock":...}             the save file was replaced this frame
//   {"e":"progress", "t":..., "clean":0|1}          after every frame; clean: the store
//                                                   holds nothing the file does not
// "t" is simulated seconds since this process started; "clock" the calendar then (Unix
// seconds, whole).
#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace hs {

class Game;

class RunJournal {
 public:
  RunJournal() = default;
  RunJournal(const RunJournal&) = delete;
  RunJournal& operator=(const RunJournal&) = delete;
  ~RunJournal();

  // Appends to `journal`, watching `saveFile`; false (logged) when it cannot be opened.
  bool Open(const std::filesystem::path& journal, const std::filesystem::path& saveFile);
  void AfterFrame(Game& game, double t);

  // The state line of "start": both golds, gems, boss points, distances, prestige, the
  // open places and the heroes' levels (what a restart must not lose).
  static std::string StateFields(Game& game);

 private:
  void Line(const std::string& text);

  int fd_ = -1;
  std::filesystem::path save_;
  bool started_ = false;
  int64_t lastInode_ = -1, lastMtime_ = -1;
  double nextProgress_ = 0;
};

}  // namespace hs
