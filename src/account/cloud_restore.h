// Reading a cloud copy of the save back into the preference store. The file comes from
// outside: its size is bounded, it is parsed without entities (a document type
// declaration is refused), and nothing is written unless the whole document parses.
// Entries with empty, oversized or non-UTF-8 names are skipped, and so are entries that
// would change the kind of a key the device holds.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/preference_store.h"

namespace hs {

// Names longer than this are skipped.
inline constexpr size_t kMaxRestoreNameBytes = 128;
// The saved gem count is plausible from 0 to this many; more (or less) means the save was
// tampered with or damaged.
inline constexpr int32_t kMaxPlausibleGems = 1'000'000;

bool GemCountPlausible(int32_t gems);

// The keys a restore never brings back (cool-downs and times of the other device).
const std::vector<std::string_view>& RestoreSkippedKeys();

struct RestoreOutcome {
  bool parsed = false;              // false: the file was refused and nothing was written
  bool stoppedImplausible = false;  // stopped at an implausible gem count; earlier entries stay
  int written = 0;
  int skipped = 0;                  // skip-list keys, bad names, other kinds, bad values
  std::string error;                // why it was refused
  std::vector<std::string> skippedKeys;  // the skip-list keys met, for the log
};

// Writes the file's integer and text entries into `store` (see above). Does not flush.
RestoreOutcome RestorePreferenceFile(std::string_view xml, PreferenceStore& store);

// The summary of a cloud copy: level, revivals, stage, advert points, gems, gold, iron
// and red gems, as the start screen shows it. An unreadable file gives zeros.
std::string CloudSummaryText(std::string_view xml);

}  // namespace hs
