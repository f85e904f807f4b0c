#include "account/cloud_restore.h"

#include <charconv>
#include <cmath>
#include <pugixml.hpp>

#include "platform/outside/cloud.h"
#include "services/save_transfer.h"
#include "platform/store/utf8.h"

namespace hs {

namespace {

// Parse options: element structure, attributes and the five predefined escapes (the
// store writes rich-text tags escaped); no document type, no processing instructions.
constexpr unsigned kParseOptions = pugi::parse_minimal | pugi::parse_escapes | pugi::parse_eol;

// The whole text must be one number in range: "12" passes, while "12a", " 12", "+12" and
// "2147483648" fail. Out may already hold 12 after "12a", so callers must heed the result.
bool ParseInt32(std::string_view text, int32_t& out) {
  if (text.empty()) return false;
  const char* b = text.data();
  const char* e = b + text.size();
  const auto [end, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && end == e;
}

// Parses the document; false with a reason when it is not a store document.
bool Load(std::string_view xml, pugi::xml_document& doc, std::string& error) {
  // Checked first, so an oversized file is neither scanned nor parsed.
  if (xml.size() > kMaxCloudFileBytes) {
    error = "the file is larger than " + std::to_string(kMaxCloudFileBytes) + " bytes";
    return false;
  }
  // A plain search of the raw bytes, so the words inside a comment refuse the file too. Escaped
  // text such as "&lt;!DOCTYPE" does not match and stays allowed.
  if (xml.find("<!DOCTYPE") != std::string_view::npos || xml.find("<!ENTITY") != std::string_view::npos) {
    error = "the file declares a document type";
    return false;
  }
  // The parser works on its own copy of the bytes; names and values taken later as views live as
  // long as doc, not xml.
  const pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size(), kParseOptions, pugi::encoding_utf8);
  if (!r) {
    error = std::string("the file does not parse: ") + r.description();
    return false;
  }
  if (!doc.child("map")) {
    error = "the file has no map";
    return false;
  }
  return true;
}

}  // namespace

// Both ends are allowed: zero and the limit itself pass.
bool GemCountPlausible(int32_t gems) { return gems >= 0 && gems <= kMaxPlausibleGems; }

const std::vector<std::string_view>& RestoreSkippedKeys() {
  // Timer state that stays the device's own. Names are matched whole, which is why
  // "BONUS_TIME_PROGRESS_2" needs its own entry beside "BONUS_TIME_PROGRESS".
  static const std::vector<std::string_view> keys{
      "DOWNLOAD_NEXT_TIME",  "LastTimeStamp",        "UPLOAD_NEXT_TIME",      "BLACKSMITH_TIME_PROGRESS",
      "X2_TIME_PROGRESS",    "BONUS_TIME_PROGRESS",  "SAODANG_TIME_PROGRESS", "AUTO_SPEED_TIME_PROGRESS",
      "BONUS_TIME_PROGRESS_2", "GEM_TIME_PROGRESS",  "SAVE_GAME_CLOSE_TIME"};
  return keys;
}

RestoreOutcome RestorePreferenceFile(std::string_view xml, PreferenceStore& store) {
  RestoreOutcome out;
  pugi::xml_document doc;
  if (!Load(xml, doc, out.error)) return out;
  out.parsed = true;
  const auto& skip = RestoreSkippedKeys();
  for (pugi::xml_node e = doc.child("map").first_child(); e; e = e.next_sibling()) {
    if (e.type() != pugi::node_element) continue;
    const std::string_view kind = e.name();
    const std::string_view name = e.attribute("name").as_string();
    // A name that is not UTF-8 would be stored with replacement characters, under a
    // longer name than the one checked here: it is skipped like an oversized one.
    if (name.empty() || name.size() > kMaxRestoreNameBytes || !IsValidUtf8(name)) {
      ++out.skipped;
      continue;
    }
    // The comfort options are the player's settings on this device, not game state: a
    // cloud copy keeps the ones the device has.
    bool skipped = IsPlayerSetting(name);
    for (std::string_view k : skip)
      if (k == name) skipped = true;
    if (skipped) {
      ++out.skipped;
      out.skippedKeys.emplace_back(name);
      continue;
    }
    // A key the device holds as another kind is damage, not a value: the game would read
    // the device's kind and find nothing.
    PrefKind local{};
    const bool held = store.KindOf(name, local);
    if (kind == "int") {
      int32_t v = 0;
      if (held && local != PrefKind::Int) {
        ++out.skipped;
        continue;
      }
      if (!ParseInt32(e.attribute("value").as_string(), v)) {
        ++out.skipped;
        continue;
      }
      if (name == "Gems" && !GemCountPlausible(v)) {
        out.stoppedImplausible = true;
        return out;
      }
      store.SetInt(name, v);
      ++out.written;
    } else if (kind == "string") {
      if (held && local != PrefKind::Text) {
        ++out.skipped;
        continue;
      }
      store.SetString(name, e.child_value());
      ++out.written;
    } else {
      ++out.skipped;
    }
  }
  return out;
}

std::string CloudSummaryText(std::string_view xml) {
  pugi::xml_document doc;
  std::string error;
  const bool ok = Load(xml, doc, error);
  auto intOf = [&](const char* key) -> std::string {
    // A refused file still yields the full summary, with zero in each field.
    if (!ok) return "0";
    for (pugi::xml_node e : doc.child("map").children("int"))
      if (std::string_view(e.attribute("name").as_string()) == key) {
        // The first element with the key decides, even if its value is bad: "abc" shows as 0. Good
        // values are printed anew, so "007" shows as 7.
        int32_t v = 0;
        return ParseInt32(e.attribute("value").as_string(), v) ? std::to_string(v) : "0";
      }
    return "0";
  };
  auto decimalOf = [&](const char* key) -> std::string {
    if (!ok) return "0";
    for (pugi::xml_node e : doc.child("map").children("string"))
      if (std::string_view(e.attribute("name").as_string()) == key) {
        const std::string_view t = e.child_value();
        double v = 0;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        // Since from_chars accepts "inf" and "nan", the finite test is needed. A good value is
        // returned as written, so "1.5e9" is not expanded.
        if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return "0";
        return std::string(t);
      }
    return "0";
  };
  // Gold and iron are looked up among string elements and the rest among int ones; a key stored as
  // the other kind shows as 0.
  return "等级:" + intOf("PLAYER_LEVEL") + ",轮回:" + intOf("REVIVAL_COUNT") + ",关卡:" + intOf("STAGE_NUM") +
         ",果冻:" + intOf("dollar") + "\n钻石:" + intOf("GEM_TOTAL") + "\n金币:" + decimalOf("GOLD_TOTAL") +
         "\n铁矿:" + decimalOf("IRON_TOTAL") + "\n红钻:" + intOf("RED_GEM_TOTAL");
}

}  // namespace hs
