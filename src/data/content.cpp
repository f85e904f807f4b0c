#include "data/content.h"

namespace hs {
namespace {

template <class E>
E EnumByName(const JsonNode& node, std::initializer_list<std::pair<const char*, E>> names) {
  const std::string s = node.String();
  for (auto& [n, v] : names)
    if (s == n) return v;
  std::string allowed;
  for (auto& [n, v] : names) allowed += std::string(allowed.empty() ? "" : ", ") + n;
  node.Fail("unknown value \"" + s + "\" (one of: " + allowed + ")");
}

}  // namespace

BuildSettings LoadBuildSettings(const JsonNode& root) {
  BuildSettings b;
  b.buildType = EnumByName<BuildType>(root["buildType"], {{"iOS", BuildType::iOS},
                                                           {"googlePlay", BuildType::googlePlay},
                                                           {"amazon", BuildType::amazon},
                                                           {"samsung", BuildType::samsung}});
  b.versionNumber = root["versionNumber"].String();
  if (b.versionNumber.empty()) root["versionNumber"].Fail("must not be empty");
  b.currentSeasonalEvent = EnumByName<SeasonalEvent>(
      root["currentSeasonalEvent"], {{"None", SeasonalEvent::None},
                                     {"Xmas2016", SeasonalEvent::Xmas2016},
                                     {"Valentines2016", SeasonalEvent::Valentines2016}});
  const JsonNode targets = root["killCountTarget"];
  b.killCountTarget.clear();
  for (const JsonNode& t : targets.Elements()) {
    const int32_t v = t.Int();
    if (v <= 0) t.Fail("must be a positive number of kills");
    b.killCountTarget.push_back(v);
  }
  if (b.killCountTarget.empty()) targets.Fail("needs at least one entry");
  if (root.Has("links")) {
    const JsonNode links = root["links"];
    b.privacyPolicyLink = links.String("privacyPolicy", "");
    b.facebookLink = links.String("facebook", "");
    b.twitterLink = links.String("twitter", "");
    b.crossPromotionLink1 = links.String("crossPromotion1", "");
    b.crossPromotionLink2 = links.String("crossPromotion2", "");
  }
  return b;
}

Content LoadContent(const std::filesystem::path& dataDir) {
  Content c;
  c.dataDir = dataDir;
  {
    JsonDocument doc(dataDir / "build.json", "data/build.json");
    c.build = LoadBuildSettings(doc.root());
  }
  return c;
}

}  // namespace hs
