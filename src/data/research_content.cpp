/*
 * Turns the research JSON into a ResearchContent and refuses the whole load at the first rule
 * broken, reporting it on the node at fault. Rooms are read first, then the two spell lists, then
 * missiles and single pictures. One Reader serves the whole load: it carries the art catalogue,
 * the picture folder and the set of ids already met, so a line cannot appear in two lists. The
 * path overload opens the document and hands its root to the node overload, which does the work.
 */
#include "data/research_content.h"

#include <set>

#include "data/json_enum.h"

namespace hs {
namespace {

// The prefix every line of a room carries ("GoodHome" for homeGood).
constexpr const char* kRoomPrefix[6] = {"GoodHome", "EvilHome", "GoodArmy", "EvilCurses", "GoodLab", "EvilPits"};

// The checks rely on Fail not returning: Line, for instance, dereferences the looked-up id right
// after the test that rejects a missing one.
struct Reader {
  const ArtCatalogue& art;
  std::filesystem::path dataDir;
  std::set<ResearchID> seen;

  // Returns the name as written, without folder or extension; the full path is built just for the
  // existence check.
  std::string Picture(const JsonNode& n) const {
    std::string s = n.String();
    if (s.empty()) n.Fail("must not be empty");
    // A name the system cannot look up (too long, say) is no picture either, not a throw.
    std::error_code ec;
    if (!dataDir.empty() && !std::filesystem::exists(dataDir / "art" / (s + ".svg"), ec))
      n.Fail("no picture data/art/" + s + ".svg");
    return s;
  }

  // An absent minimum is up to the caller: an empty list passes here, and Line tests the size
  // itself. With `positive` false a zero is accepted, so a level may be free.
  std::vector<double> Numbers(const JsonNode& list, bool positive) const {
    std::vector<double> out;
    for (const JsonNode& n : list.Elements()) {
      const double v = n.Number();
      if (v < 0 || (positive && v <= 0)) n.Fail(positive ? "must be above 0" : "must not be negative");
      out.push_back(v);
    }
    return out;
  }

  // Reads one research line. `prefix` ties the id to its list, and `spell` makes a cooldown
  // mandatory, where a room line may leave it at 0.
  ResearchRecord Line(const JsonNode& n, const char* prefix, bool spell) {
    ResearchRecord r;
    const std::string id = n["id"].String();
    const auto v = ValueIn(ResearchIDNames(), id);
    if (!v || *v == ResearchID::None) n["id"].Fail("unknown research line \"" + id + "\"");
    // rfind with start 0 can match at the very beginning only, so this is a starts-with test:
    // "GoodLab..." passes for labGood and fails for pitsEvil.
    if (id.rfind(prefix, 0) != 0) n["id"].Fail(std::string("belongs to another list (expected ") + prefix + "...)");
    // insert reports false for an id already in the set, which covers repeats within this list and
    // across the lists read before it.
    if (!seen.insert(*v).second) n["id"].Fail("listed twice");
    r.id = *v;
    r.name = n["name"].String();
    if (r.name.empty()) n["name"].Fail("must not be empty");
    r.icon = Picture(n["icon"]);
    if (n.Has("rig")) {
      r.rig = n["rig"].String();
      if (!art.Find(r.rig)) n["rig"].Fail("no look \"" + r.rig + "\" in the art catalogue");
    }
    r.alwaysUnlocked = n.Bool("alwaysUnlocked", false);
    r.coolDown = n.Int("coolDown", 0);
    if (spell && r.coolDown <= 0) n["coolDown"].Fail("a spell needs a cooldown above 0 seconds");
    // `side` is read just when `bonus` is present, and is then required. A bonus of None may carry
    // any readable side, but a real one must name an army or both.
    if (n.Has("bonus")) {
      r.bonus = ReadEnum(n["bonus"], BonusIDNames());
      r.side = ReadEnum(n["side"], BonusTypeNames());
      if (r.bonus != BonusID::None && (r.side == BonusType::None || r.side == BonusType::SpecificPlayer))
        n["side"].Fail("must be BothArmies, GoodArmy or EvilArmy");
    }
    const std::string currency = n.String("currency", "gold");
    if (currency == "gold") r.currency = CostsType::Gold;
    else if (currency == "gems") r.currency = CostsType::Gems;
    else if (currency == "bossPoints") r.currency = CostsType::BossPoints;
    else n["currency"].Fail("unknown currency \"" + currency + "\" (one of: gold, gems, bossPoints)");
    r.unlockCost = n.Number("unlockCost", 0);
    if (r.unlockCost < 0) n["unlockCost"].Fail("must not be negative");
    r.effect = Numbers(n["effect"], false);
    if (r.effect.empty()) n["effect"].Fail("needs at least one level");
    // cost and effect run in parallel, one entry per level, so code indexing one by level can
    // index the other.
    r.cost = Numbers(n["cost"], false);
    if (r.cost.size() != r.effect.size())
      n["cost"].Fail("needs one price per level (" + std::to_string(r.effect.size()) + ")");
    r.instant = n.Bool("instant", false);
    if (!r.instant) {
      const JsonNode times = n["times"];
      for (const JsonNode& t : times.Elements()) {
        const int32_t s = t.Int();
        if (s <= 0) t.Fail("must be above 0 seconds");
        r.times.push_back(s);
      }
      // The first level needs no countdown here: 4 prices need at least 3 times. Extra times are
      // accepted and kept.
      if (r.times.size() + 1 < r.cost.size())
        times.Fail("needs a countdown for each level-up (" + std::to_string(r.cost.size() - 1) + ")");
      // The unlock countdown is required just for lines that are neither instant nor unlocked from
      // the start; otherwise unlockTime keeps its 0.
      if (!r.alwaysUnlocked) {
        r.unlockTime = n["unlockTime"].Int();
        if (r.unlockTime <= 0) n["unlockTime"].Fail("must be above 0 seconds");
      }
    }
    if (n.Has("achievement")) r.achievement = ReadEnum(n["achievement"], AchievementIDNames());
    r.linked = n.Bool("linked", true);
    return r;
  }

  ProjectileRecord Missile(const JsonNode& f) const {
    ProjectileRecord p;
    p.picture = Picture(f["picture"]);
    p.curved = f.Bool("curved", true);
    p.lifeTime = f.Float("lifeTime", 1);
    p.fadeTime = f.Float("fadeTime", 1);
    p.speed = f.Float("speed", 2);
    p.rotateSpeed = f.Float("rotateSpeed", 0);
    p.attachOnCollide = f.Bool("attachOnCollide", false);
    p.destroyOnCollide = f.Bool("destroyOnCollide", false);
    if (p.lifeTime <= 0) f["lifeTime"].Fail("must be above 0");
    return p;
  }
};

}  // namespace

ResearchContent LoadResearchContent(const JsonNode& root, const ArtCatalogue& art, const std::filesystem::path& dataDir) {
  ResearchContent c;
  // Must stay a single Reader for all lists, since a new one per room would forget the ids seen
  // earlier.
  Reader reader{art, dataDir, {}};
  const JsonNode rooms = root["rooms"];
  // kResearchRooms, kRoomPrefix and c.rooms share this index, so their orders must change
  // together.
  for (size_t i = 0; i < 6; ++i) {
    const JsonNode room = rooms[kResearchRooms[i]];
    for (const JsonNode& n : room.Elements()) c.rooms[i].push_back(reader.Line(n, kRoomPrefix[i], false));
    if (c.rooms[i].empty()) room.Fail("needs at least one line");
  }
  const JsonNode spells = root["spells"];
  for (const JsonNode& n : spells["good"].Elements()) c.goodSpells.push_back(reader.Line(n, "GoodSpell", true));
  for (const JsonNode& n : spells["evil"].Elements()) c.evilSpells.push_back(reader.Line(n, "EvilSpell", true));
  if (c.goodSpells.size() != 3) spells["good"].Fail("needs exactly three spells (one per HUD button)");
  if (c.evilSpells.size() != 3) spells["evil"].Fail("needs exactly three spells (one per HUD button)");
  const JsonNode m = root["missiles"];
  c.arrows = reader.Missile(m["arrows"]);
  c.fireArrows = reader.Missile(m["fireArrows"]);
  c.rocks = reader.Missile(m["rocks"]);
  c.potion = reader.Missile(m["potion"]);
  c.cannonball = reader.Missile(m["cannonball"]);
  c.soul = reader.Missile(m["soul"]);
  c.thunderBolt = reader.Missile(m["thunderBolt"]);
  c.stormCloud = reader.Picture(root["stormCloud"]);
  c.templeStack = reader.Picture(root["templeStack"]);
  return c;
}

ResearchContent LoadResearchContent(const std::filesystem::path& dataDir, const ArtCatalogue& art) {
  // The document is a named local so that it lives through the whole read. Passing dataDir on also
  // turns the picture checks on.
  JsonDocument doc(dataDir / "research.json", "data/research.json");
  return LoadResearchContent(doc.root(), art, dataDir);
}

}  // namespace hs
