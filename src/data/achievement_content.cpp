/*
 * Turns the achievement JSON into checked records and fails at the node that holds the fault. An
 * entry is first checked on its own, then against the entries read before it, and at the end the
 * whole set is checked for gaps. The sets of seen ids span the three lists, so a repeat across
 * armies is caught too. The code relies on Fail not returning, since it reads optionals right
 * after a failed test.
 */
#include "data/achievement_content.h"

#include <set>

namespace hs {

namespace {

std::optional<LocationID> ParseLocation(std::string_view name) {
  // The bound has to follow LocationID: a place numbered 30 or above would be reported as unknown
  // until it is raised.
  for (int v = 1; v <= 29; ++v)
    if (LocationName(static_cast<LocationID>(v)) == name) return static_cast<LocationID>(v);
  return std::nullopt;
}

AchievementRecord ReadAchievement(const JsonNode& n) {
  AchievementRecord a;
  const std::string idName = n["id"].String();
  const auto id = ValueIn(AchievementIDNames(), idName);
  if (!id || *id == AchievementID::None) n["id"].Fail("unknown achievement \"" + idName + "\"");
  a.id = *id;
  const std::string typeName = n["type"].String();
  const auto type = ValueIn(AchievementTypeNames(), typeName);
  if (!type || *type == AchievementType::None) n["type"].Fail("unknown kind \"" + typeName + "\"");
  a.type = *type;

  const JsonNode goals = n["goals"];
  for (const JsonNode& g : goals.Elements()) {
    const double v = g.Number();
    if (v <= 0) g.Fail("a goal must be above 0");
    // Each goal is compared with the last one kept, so 10, 50, 50 fails at the third. The empty
    // test must come first, as back() needs an element.
    if (!a.goals.empty() && v <= a.goals.back()) g.Fail("goals must rise from tier to tier");
    a.goals.push_back(v);
  }
  if (a.goals.empty()) goals.Fail("needs at least one tier");
  const JsonNode rewards = n["rewards"];
  for (const JsonNode& r : rewards.Elements()) {
    const int32_t v = r.Int();
    if (v < 0) r.Fail("a reward must not be negative");
    a.rewards.push_back(v);
  }
  // Goals, rewards and service ids are matched by position, so a shorter list would leave a tier
  // without its partner.
  if (a.rewards.size() != a.goals.size()) rewards.Fail("needs one gem reward per goal");
  const JsonNode ids = n["playServicesIds"];
  for (const JsonNode& s : ids.Elements()) {
    if (s.String().empty()) s.Fail("must not be empty");
    a.playServicesIds.push_back(s.String());
  }
  if (a.playServicesIds.size() != a.goals.size()) ids.Fail("needs one game-service id per goal");

  // Only these kinds name a target. For the others the fields keep their defaults, and target keys
  // in the JSON are not read.
  switch (a.type) {
    case AchievementType::AchievementCharacterLevels: {
      const std::string e = n["entity"].String();
      const auto v = ValueIn(EntityIDNames(), e);
      if (!v || *v == EntityID::None) n["entity"].Fail("unknown hero \"" + e + "\"");
      a.entityID = *v;
      break;
    }
    case AchievementType::AchievementResearch:
    case AchievementType::AchievementSpell:
      a.researchID = n["researchID"].Int();
      a.targetName = n["targetName"].String();
      break;
    case AchievementType::AchievementLocation: {
      const std::string l = n["location"].String();
      const auto v = ParseLocation(l);
      if (!v || *v == LocationID::None) n["location"].Fail("unknown location \"" + l + "\"");
      a.locationID = *v;
      a.targetName = n["targetName"].String();
      break;
    }
    default: break;
  }
  return a;
}

}  // namespace

AchievementContent LoadAchievementContent(const JsonNode& root) {
  AchievementContent c;
  std::set<AchievementID> seen;
  std::set<std::string> serviceIds;
  auto readList = [&](const char* key, std::vector<AchievementRecord>& out) {
    const JsonNode list = root[key];
    for (size_t i = 0; i < list.Size(); ++i) {
      AchievementRecord a = ReadAchievement(list[i]);
      // insert gives false in its second field when the id was already there, so one call both
      // tests and records it.
      if (!seen.insert(a.id).second) list[i]["id"].Fail("\"" + std::string(AchievementName(a.id)) + "\" is listed twice");
      for (size_t t = 0; t < a.playServicesIds.size(); ++t)
        if (!serviceIds.insert(a.playServicesIds[t]).second)
          list[i]["playServicesIds"][t].Fail("\"" + a.playServicesIds[t] + "\" is used twice");
      // The move comes last because the checks above still read the record.
      out.push_back(std::move(a));
    }
  };
  readList("good", c.good);
  readList("evil", c.evil);
  readList("shared", c.shared);
  // This waits for all three lists, since an achievement may stand in any of them. A new name in
  // AchievementIDNames therefore needs an entry in the data before loading succeeds.
  for (const auto& e : AchievementIDNames())
    if (e.value != AchievementID::None && !seen.count(e.value))
      root.Fail("achievement \"" + std::string(e.name) + "\" is missing");
  return c;
}

}  // namespace hs
