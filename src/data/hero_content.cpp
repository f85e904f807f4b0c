/*
 * Builds the line-up of both armies and checks it in three layers. ReadHero checks one hero alone,
 * ReadArmy compares the whole list with the EntityID table and the rules for main and premium
 * heroes, and LoadHeroContent looks for names used twice across the armies. Records keep the order
 * of the JSON, so the index of a record also finds its node when a later check fails.
 */
#include "data/hero_content.h"

#include <set>

#include "data/json_enum.h"
#include "data/art_catalogue.h"

namespace hs {

namespace {

// The member when it is there, else the object itself (for faults about a missing default).
JsonNode At(const JsonNode& n, const std::string& key) { return n.Has(key) ? n[key] : n; }

void CheckLook(const JsonNode& n, const ArtCatalogue& art) {
  if (!art.Find(n.String())) n.Fail("no look \"" + n.String() + "\" in data/art/catalogue.json");
}

// Only the bonus is required here. Gold and level may be left out, because the unranked entry
// needs neither; ReadHero checks them for the real ranks.
RankRecord ReadRank(const JsonNode& n) {
  RankRecord r;
  r.bonus = ReadEnum(n["bonus"], BonusIDNames());
  r.amount = n.Number("amount", 0);
  if (r.amount < 0) n["amount"].Fail("must not be negative");
  r.goldCost = n.Number("gold", 0);
  r.level = n.Int("level", 0);
  r.desc = n.String("desc", "");
  return r;
}

HeroRecord ReadHero(const JsonNode& n, const ArtCatalogue& art) {
  HeroRecord h;
  h.id = ReadEnum(n["id"], EntityIDNames());
  h.name = n["name"].String();
  if (h.name.empty()) n["name"].Fail("must not be empty");
  CheckLook(n["look"], art);
  h.look = n["look"].String();
  h.main = n.Bool("main", false);
  h.purchased = n.Bool("purchased", true);
  h.gender = ReadEnum(n["gender"], CreatureGenderNames());
  h.race = ReadEnum(n["race"], CreatureRaceNames());
  h.role = ReadEnum(n["role"], CreatureRoleNames());
  h.creatureClass = ReadEnum(n["class"], CreatureClassNames());
  h.weaponType = ReadEnum(n["weapon"], WeaponTypeNames());
  h.baseDamage = n["baseDamage"].Number();
  if (h.baseDamage <= 0) n["baseDamage"].Fail("must be above 0");
  h.attackSpeed = n.Float("attackSpeed", 1.0f);
  if (h.attackSpeed <= 0) n["attackSpeed"].Fail("must be above 0 seconds");
  h.hirePrice = n["hirePrice"].Number();
  if (h.hirePrice <= 0) n["hirePrice"].Fail("must be above 0");
  h.gemPrice = n.Int("gemPrice", 0);
  if (h.gemPrice < 0) n["gemPrice"].Fail("must not be negative");
  h.playerClass = n.String("playerClass", "");
  h.desc = n.String("desc", "");
  h.unlockMessage1 = n.String("unlockMessage1", "");
  h.unlockMessage2 = n.String("unlockMessage2", "");
  h.levelAchievement = ReadEnum(n["levelAchievement"], AchievementIDNames());

  const JsonNode ranks = n["ranks"];
  for (const JsonNode& r : ranks.Elements()) h.ranks.push_back(ReadRank(r));
  // This check comes first so that ranks[0] below exists.
  if (h.ranks.size() < 6) ranks.Fail("needs the unranked entry and at least five ranks");
  if (h.ranks[0].bonus != BonusID::None || h.ranks[0].amount != 0) ranks[0].Fail("the unranked entry grants nothing");
  // Starts at 1 because each rank is compared with the one before it. If entry 0 leaves its level
  // at 0, the first rank must ask for level 1 or more, and equal levels are refused.
  for (size_t i = 1; i < h.ranks.size(); ++i) {
    if (h.ranks[i].bonus == BonusID::None) ranks[i]["bonus"].Fail("a rank needs a bonus");
    // The fault is put on the rank as a whole because gold is an optional member and may be
    // absent; the level check does the same.
    if (h.ranks[i].goldCost <= 0) ranks[i].Fail("needs a gold price above 0");
    if (h.ranks[i].level <= h.ranks[i - 1].level) ranks[i].Fail("level must rise from rank to rank");
  }

  if (n.Has("altSkins")) {
    const JsonNode skins = n["altSkins"];
    for (const JsonNode& s : skins.Elements()) {
      AltSkinRecord a;
      a.name = s["name"].String();
      a.desc = s.String("desc", "");
      a.bonusDamage = s.Float("bonusDamage", 0.0f);
      if (a.bonusDamage < 0) s["bonusDamage"].Fail("must not be negative");
      // A null look counts the same as a missing one: a.look stays empty, which means the hero's
      // own look.
      if (s.Has("look") && !s["look"].raw().is_null()) {
        CheckLook(s["look"], art);
        a.look = s["look"].String();
      }
      h.altSkins.push_back(std::move(a));
    }
    // An empty list passes and leaves the hero without alternatives, but a single entry would
    // offer nothing besides the default.
    if (h.altSkins.size() == 1) skins.Fail("entry 0 is the default look: add at least one more or leave the list out");
    // Entry 0 may leave its look out or repeat the hero's look; a different one is refused, so
    // index 0 keeps meaning the default.
    if (!h.altSkins.empty() && !h.altSkins[0].look.empty() && h.altSkins[0].look != h.look)
      skins[0]["look"].Fail("entry 0 is the hero's own look");
  }
  return h;
}

std::vector<HeroRecord> ReadArmy(const JsonNode& list, bool evil, const ArtCatalogue& art) {
  std::vector<HeroRecord> out;
  for (const JsonNode& n : list.Elements()) out.push_back(ReadHero(n, art));
  // The line-up is the army's members in EntityID order, every member once.
  std::vector<EntityID> expected;
  // Filtering the table by army gives the required line-up, so the order of EntityIDNames sets the
  // order demanded of the JSON.
  for (const auto& e : EntityIDNames())
    if (e.value != EntityID::None && IsEvilEntity(e.value) == evil) expected.push_back(e.value);
  for (size_t i = 0; i < expected.size(); ++i) {
    // Must come before out[i] is read, since the list may be shorter than the army.
    if (i >= out.size()) list.Fail("missing " + std::string(EntityName(expected[i])) + " (every hero of the army, in order)");
    if (out[i].id != expected[i])
      list[i]["id"].Fail("expected " + std::string(EntityName(expected[i])) + " here (heroes go in EntityID order)");
  }
  // By now the expected heroes have all matched, so the first surplus entry sits at index
  // expected.size().
  if (out.size() > expected.size()) list[expected.size()].Fail("more heroes than the army has");
  for (size_t i = 0; i < out.size(); ++i) {
    // Exactly the first hero must have main set. The member may be absent, so At falls back to the
    // hero's node for the fault.
    if (out[i].main != (i == 0)) At(list[i], "main").Fail(i == 0 ? "the first hero is the main hero" : "only the first hero is main");
    const bool premium = out[i].id == EntityID::GoodNinja || out[i].id == EntityID::EvilMinotaur;
    // The two flags must be opposites, so equality is the failing case: GoodNinja with purchased
    // true fails, and so does an ordinary hero with purchased false.
    if (out[i].purchased == premium)
      At(list[i], "purchased").Fail(premium ? "the premium hero is bought with gems (purchased: false)"
                                        : "only the premium hero may be unbought");
  }
  return out;
}

}  // namespace

HeroContent LoadHeroContent(const JsonNode& root, const ArtCatalogue& art) {
  HeroContent c;
  c.good = ReadArmy(root["good"], false, art);
  c.evil = ReadArmy(root["evil"], true, art);
  // One set covers both armies. Good is entered first, so a name used on both sides is reported on
  // the Evil hero.
  std::set<std::string> names;
  for (const auto* army : {&c.good, &c.evil}) {
    const bool evil = army == &c.evil;
    for (size_t i = 0; i < army->size(); ++i)
      if (!names.insert((*army)[i].name).second)
        root[evil ? "evil" : "good"][i]["name"].Fail("\"" + (*army)[i].name + "\" is used by another hero");
  }
  return c;
}

}  // namespace hs
