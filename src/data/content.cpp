/*
 * Reads the JSON under the data folder into one Content and cross-checks the parts that name each
 * other. Each document is opened, turned into records and closed before the next step, and a fault
 * leaves as a ContentError, so no half-filled Content is returned. Order matters: the art
 * catalogue, the achievements and the items come before the loaders and checks that take them as
 * arguments.
 */
#include "data/content.h"

#include "platform/net/sntp.h"

namespace hs {
namespace {

// Matches the whole text, case included: "ios" is refused for buildType and the fault lists "iOS,
// googlePlay, amazon, samsung". Nothing is returned after the loop because Fail always throws.
template <class E>
E EnumByName(const JsonNode& node, std::initializer_list<std::pair<const char*, E>> names) {
  const std::string s = node.String();
  for (auto& [n, v] : names)
    if (s == n) return v;
  std::string allowed;
  for (auto& [n, v] : names) allowed += std::string(allowed.empty() ? "" : ", ") + n;
  node.Fail("unknown value \"" + s + "\" (one of: " + allowed + ")");
}

// Each hero's level achievement is a level achievement that names that hero.
void CheckLevelAchievements(const JsonNode& heroesRoot, const HeroContent& heroes, const AchievementContent& achievements) {
  // Searches the three lists in turn and returns a pointer into `achievements`, or null when no
  // record has the id.
  auto find = [&](AchievementID id) -> const AchievementRecord* {
    for (const auto* list : {&achievements.good, &achievements.evil, &achievements.shared})
      for (const AchievementRecord& a : *list)
        if (a.id == id) return &a;
    return nullptr;
  };
  for (const auto* army : {&heroes.good, &heroes.evil})
    for (size_t i = 0; i < army->size(); ++i) {
      // The same index addresses the record and its JSON element, so the records must keep the
      // file's order for the fault to point at the right hero.
      const HeroRecord& h = (*army)[i];
      if (h.levelAchievement == AchievementID::None) continue;
      const AchievementRecord* a = find(h.levelAchievement);
      // The null test must come first, as the other two tests read through the pointer.
      if (!a || a->type != AchievementType::AchievementCharacterLevels || a->entityID != h.id)
        heroesRoot[army == &heroes.evil ? "evil" : "good"][i]["levelAchievement"].Fail(
            "not a level achievement of " + std::string(EntityName(h.id)) + " in data/achievements.json");
    }
}

}  // namespace

// The build type, version, seasonal event and kill targets are required; links, goldenDevilItem
// and timeServer may be left out.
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
  // Drops the default target of 50 first; without this a file with [10, 20] would give 50, 10, 20,
  // and the emptiness test below could never fire.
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
    b.rateLink = links.String("rate", "");
  }
  // Only the name is stored here. LoadContent checks it once the items are loaded.
  b.goldenDevilItem = root.String("goldenDevilItem", "");
  if (root.Has("timeServer")) {
    b.timeServer = root["timeServer"].String();
    // Host and port only receive the result of the syntax check; the setting keeps the text as
    // written. Without the member, the default server stays.
    std::string host;
    uint16_t port = 0;
    if (!ParseServerName(b.timeServer, host, port)) root["timeServer"].Fail("must be a host name with an optional :port");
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
  {
    JsonDocument doc(dataDir / "art" / "catalogue.json", "data/art/catalogue.json");
    c.art = LoadArtCatalogue(doc.root());
  }
  {
    JsonDocument doc(dataDir / "achievements.json", "data/achievements.json");
    c.achievements = LoadAchievementContent(doc.root());
  }
  {
    JsonDocument doc(dataDir / "heroes.json", "data/heroes.json");
    // The document must stay open through the check below, which reports its faults at nodes of
    // this file.
    c.heroes = LoadHeroContent(doc.root(), c.art);
    CheckLevelAchievements(doc.root(), c.heroes, c.achievements);
  }
  c.locations = LoadLocationContent(dataDir);
  c.perks = LoadPerkContent(dataDir);
  c.items = LoadItemContent(dataDir);
  // Events, seasonal content and bundles all take the items, so the items must be loaded before
  // them.
  c.events = LoadEventContent(dataDir, c.items);
  c.cheats = LoadCheatContent(dataDir);
  c.seasonal = LoadSeasonalContent(dataDir, c.items);
  c.bundles = LoadBundleContent(dataDir / "bundles.json", c.items);
  {
    // Opened a second time because the check takes the root node, and the document
    // LoadEventContent used is already gone.
    JsonDocument doc(dataDir / "events.json", "data/events.json");
    CheckEventBundles(c.events, c.bundles, doc.root());
  }
  if (!c.build.goldenDevilItem.empty()) {
    // Two tests: the text must be a member name of ItemID, and that member must also have a record
    // among the loaded items.
    const auto id = ValueIn(ItemIDNames(), c.build.goldenDevilItem);
    if (!id || !c.items.Find(*id)) {
      // build.json is reopened only on failure, to give the fault its JSON path.
      JsonDocument doc(dataDir / "build.json", "data/build.json");
      doc.root()["goldenDevilItem"].Fail("names no item of data/items.json");
    }
  }
  c.conversations = LoadConversationContent(dataDir);
  {
    JsonDocument doc(dataDir / "enemies.json", "data/enemies.json");
    c.enemies = LoadEnemyContent(doc.root(), c.art);
  }
  c.research = LoadResearchContent(dataDir, c.art);
  return c;
}

}  // namespace hs
