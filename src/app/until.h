// When a headless run stops: --until seconds=N, distance=N, prestige=N, given as a
// comma list or as repeated options; the run ends at whichever comes first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace hs {

struct StopCondition {
  double seconds = 0;    // > 0: simulated seconds of play
  double distance = 0;   // > 0: metres walked by the army in play
  int32_t prestige = 0;  // > 0: the prestige level reached
  bool Any() const { return seconds > 0 || distance > 0 || prestige > 0; }
  // Which condition holds now ("seconds", "distance", "prestige"), or empty.
  std::string Met(double now, double distance, int32_t prestige) const;
};

// Parses every entry (each may be a comma list); false with a message naming the bad part.
// A condition given twice keeps the earliest stop (the smaller number).
bool ParseStopCondition(const std::vector<std::string>& entries, StopCondition& out, std::string& error);

}  // namespace hs
