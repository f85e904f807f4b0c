// The restore of a cloud copy of the save: the input is the fetched file. Whatever it
// holds, a refused file leaves the store exactly as it was; an accepted one writes only
// integer and text entries with sound names, never the cool-downs, never a float, never
// an implausible gem count, and the store still writes a document that reads back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "account/cloud_restore.h"
#include "platform/engine/log.h"
#include "platform/store/preference_store.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view input) {
  std::fprintf(stderr, "cloud restore fuzz: %s\n--- input (%zu bytes) ---\n%.*s\n", what, input.size(),
               static_cast<int>(std::min<size_t>(input.size(), 4000)), input.data());
  std::abort();
}

hs::PreferenceStore LocalSave() {
  hs::PreferenceStore s;
  s.SetInt("Gems", 120);
  s.SetFloat("CurrentTime", 7.25f);
  s.SetString("UPLOAD_NEXT_TIME", "100");
  s.SetString("DOWNLOAD_NEXT_TIME", "200");
  s.SetString("GoodGold", "1.5e9");
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (hs::SetLogLevel(spdlog::level::off), true);
  (void)quiet;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  hs::PreferenceStore store = LocalSave();
  const std::string before = store.ToXml();
  const hs::RestoreOutcome r = hs::RestorePreferenceFile(input, store);
  if (!r.parsed) {
    if (store.ToXml() != before) Fail("a refused file changed the store", input);
    if (r.error.empty()) Fail("a refused file has no reason", input);
  } else {
    if (store.GetFloat("CurrentTime") != 7.25f) Fail("a float entry was restored", input);
    if (store.GetString("UPLOAD_NEXT_TIME") != "100" || store.GetString("DOWNLOAD_NEXT_TIME") != "200")
      Fail("a cool-down was restored", input);
    if (!hs::GemCountPlausible(store.GetInt("Gems"))) Fail("an implausible gem count was written", input);
    bool badName = false;
    store.ForEach([&](const std::string& key, hs::PrefKind kind, const std::string&) {
      if (key.empty() || key.size() > hs::kMaxRestoreNameBytes) badName = true;
      if (kind == hs::PrefKind::Float && key != "CurrentTime") badName = true;
    });
    if (badName) Fail("an entry with a bad name or kind was written", input);
    if (r.written < 0 || r.skipped < 0) Fail("negative counts", input);
  }
  // What the store holds now still makes a document that reads back whole.
  const std::string xml = store.ToXml();
  hs::PreferenceStore back;
  if (!back.FromXml(xml) || back.Size() != store.Size()) Fail("the store no longer round-trips", input);
  (void)hs::CloudSummaryText(input);
  return 0;
}
