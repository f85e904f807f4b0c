/*
 * Reads the enemy content into one EnemyContent: looks and bosses for each army, single looks such
 * as towers and mascots, pickup pictures and the fireball's settings. Look ids pass through
 * ReadLook, which requires them to be in the art catalogue, whereas picture names only have to be
 * non-empty. ParseEnemyID turns kind names into numbers, and ReadLooks depends on its number
 * ranges to keep each army's enemies on the right road.
 */
#include "data/enemy_content.h"

#include <charconv>

#include "data/json_enum.h"

namespace hs {

// Good kinds count from 0 and Evil kinds from 50, so EvilBasic15 gives 65, while EvilBasic16 is
// out of range and gives nullopt.
std::optional<EnemyID> ParseEnemyID(std::string_view name) {
  if (name == "QuestGiver") return EnemyID::QuestGiver;
  if (name == "Tower") return EnemyID::Tower;
  for (auto [prefix, base] : {std::pair<std::string_view, int>{"GoodBasic", 0}, {"EvilBasic", 50}}) {
    if (!name.starts_with(prefix)) continue;
    const std::string_view digits = name.substr(prefix.size());
    int n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // from_chars stops at the first character that is not part of the number, so comparing end
    // with the end of the text rejects names such as GoodBasic3x. A bare prefix with no digits
    // sets ec.
    if (ec != std::errc{} || end != digits.data() + digits.size() || n < 1 || n > 15) return std::nullopt;
    return static_cast<EnemyID>(base + n);
  }
  return std::nullopt;
}

namespace {

std::string ReadLook(const JsonNode& n, const ArtCatalogue& art) {
  std::string id = n.String();
  if (!art.Find(id)) n.Fail("no look \"" + id + "\" in data/art/catalogue.json");
  return id;
}

std::vector<EnemyLookRecord> ReadLooks(const JsonNode& list, const ArtCatalogue& art, bool evil) {
  std::vector<EnemyLookRecord> out;
  bool fromStart = false;
  for (const JsonNode& n : list.Elements()) {
    EnemyLookRecord r;
    r.look = ReadLook(n["look"], art);
    const std::string kind = n["enemyID"].String();
    auto id = ParseEnemyID(kind);
    const int32_t v = id ? static_cast<int32_t>(*id) : 0;
    // The GoodBasic and EvilBasic kinds reach 65 at most, so the limit of 100 can only turn away
    // QuestGiver or Tower, which parse as names but are no ordinary road enemies.
    if (!id || v > 100) n["enemyID"].Fail("unknown enemy kind \"" + kind + "\"");
    // Values above 50 are the Evil kinds: EvilBasic1 is 51, while the highest Good kind is 15.
    if ((v > 50) != evil) n["enemyID"].Fail("\"" + kind + "\" does not walk on this army's road");
    r.enemyID = *id;
    r.minDistance = n["minDistance"].Int();
    r.race = ReadEnum(n["race"], CreatureRaceNames());
    r.gender = ReadEnum(n["gender"], CreatureGenderNames());
    r.role = ReadEnum(n["role"], CreatureRoleNames());
    fromStart = fromStart || r.minDistance <= 0;
    out.push_back(std::move(r));
  }
  // Without such a look there would be none to show at the start of the road. An empty list fails
  // here too, since fromStart stays false.
  if (!fromStart) list.Fail("needs at least one look with minDistance 0 or less");
  return out;
}

std::vector<BossRecord> ReadBosses(const JsonNode& list, const ArtCatalogue& art) {
  std::vector<BossRecord> out;
  for (const JsonNode& n : list.Elements()) {
    BossRecord b;
    b.look = ReadLook(n["look"], art);
    b.name = n["name"].String();
    if (b.name.empty()) n["name"].Fail("must not be empty");
    b.conversation = n.Int("conversation", 0);
    out.push_back(std::move(b));
  }
  if (out.empty()) list.Fail("needs at least one boss");
  return out;
}

}  // namespace

EnemyContent LoadEnemyContent(const JsonNode& root, const ArtCatalogue& art) {
  EnemyContent c;
  const JsonNode e = root["enemy"];
  c.deathTime = e["deathTime"].Float();
  c.moveSpeed = e["moveSpeed"].Float();
  // Zero passes for both numbers; only negative values are refused.
  if (c.deathTime < 0) e["deathTime"].Fail("must not be negative");
  if (c.moveSpeed < 0) e["moveSpeed"].Fail("must not be negative");
  c.good = ReadLooks(root["enemies"]["good"], art, false);
  c.evil = ReadLooks(root["enemies"]["evil"], art, true);
  c.goodBosses = ReadBosses(root["bosses"]["good"], art);
  c.evilBosses = ReadBosses(root["bosses"]["evil"], art);
  c.goodTower = ReadLook(root["towers"]["good"], art);
  c.evilTower = ReadLook(root["towers"]["evil"], art);
  c.goodQuestGiver = ReadLook(root["questGivers"]["good"], art);
  c.evilQuestGiver = ReadLook(root["questGivers"]["evil"], art);
  c.sheep = ReadLook(root["sheep"], art);
  c.goodAdviser = ReadLook(root["advisers"]["good"], art);
  c.evilAdviser = ReadLook(root["advisers"]["evil"], art);
  auto picture = [](const JsonNode& n) {
    std::string s = n.String();
    if (s.empty()) n.Fail("must not be empty");
    return s;
  };
  const JsonNode pickups = root["pickups"];
  c.coinPicture = picture(pickups["coin"]);
  c.gemPicture = picture(pickups["gem"]);
  c.heartPicture = picture(pickups["heart"]);
  c.skullPicture = picture(pickups["skull"]);
  c.goldBagPicture = picture(pickups["goldBag"]);
  c.bombPicture = picture(pickups["bomb"]);
  c.goodMascot = ReadLook(root["mascots"]["good"], art);
  c.evilMascot = ReadLook(root["mascots"]["evil"], art);
  const JsonNode f = root["projectiles"]["fireball"];
  c.fireball.picture = picture(f["picture"]);
  // Apart from the picture, the fireball's members are optional, and the fallbacks here repeat the
  // defaults of ProjectileRecord, so the two should change together.
  c.fireball.curved = f.Bool("curved", true);
  c.fireball.lifeTime = f.Float("lifeTime", 1);
  c.fireball.fadeTime = f.Float("fadeTime", 1);
  c.fireball.speed = f.Float("speed", 2);
  c.fireball.rotateSpeed = f.Float("rotateSpeed", 0);
  c.fireball.attachOnCollide = f.Bool("attachOnCollide", false);
  c.fireball.destroyOnCollide = f.Bool("destroyOnCollide", false);
  // The fallback for lifeTime is 1, so this fails only on a value written in the document, and the
  // node it reports on exists.
  if (c.fireball.lifeTime <= 0) f["lifeTime"].Fail("must be above 0");
  return c;
}

}  // namespace hs
