#include "app/invariants.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "core/game.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/store/preference_store.h"
#include "platform/store/save_codec.h"

namespace hs {

std::vector<std::string> CheckInvariants(Game& game) {
  std::vector<std::string> faults;
  GameManager* gm = game.gameManager();
  if (!gm || !gm->saveManager) return faults;
  auto check = [&](const char* name, double v) {
    if (std::isnan(v) || std::isinf(v) || v < 0) faults.push_back(fmt::format("{} is {}", name, v));
  };
  // The wallets as saved: a text that does not read back as a number (a NaN written once
  // reads back as 0) is a fault too.
  for (const char* key : {"GoodGold", "EvilGold"}) {
    const std::string_view text = game.store().GetStringView(key);
    bool ok = true;
    const double v = text.empty() ? 0.0 : ParseDouble(text, &ok);
    if (!ok) faults.push_back(fmt::format("{} is saved as '{}'", key, text));
    else check(key, v);
  }
  // The counters as stored, not through the game's checked reads (those repair what they
  // find, so the check would never see a fault).
  const PreferenceStore& store = game.store();
  check("gems", store.GetInt("Gems"));
  check("earned Good boss points", store.GetInt("GoodBossPoints"));
  check("earned Evil boss points", store.GetInt("EvilBossPoints"));
  check("unearned Good boss points", store.GetInt("TempGoodBossPoints"));
  check("unearned Evil boss points", store.GetInt("TempEvilBossPoints"));
  check("seasonal currency", store.GetInt("SeasonalCurrency"));
  check("Good distance", gm->goodDistance);
  check("Evil distance", gm->evilDistance);
  return faults;
}

bool SaveFileParses(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  PreferenceStore scratch;  // in memory only: nothing is written anywhere
  if (!scratch.FromXml(text.str(), &error)) return false;
  if (scratch.Size() == 0) {
    error = file.string() + " holds no keys";
    return false;
  }
  return true;
}

}  // namespace hs
