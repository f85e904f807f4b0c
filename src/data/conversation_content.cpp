/*
 * Turns the conversation JSON into lists of records and rejects entries that break the content
 * rules. One reader handles a single record for the road, unlock, boss and background lists, and a
 * Section value chooses which ids, speakers and line counts it accepts. One set of seen ids passes
 * through the lists in turn, so an id may appear just once in the whole document. The requirements
 * of the road, unlock and boss lists are compared with that set after the last list is read, which
 * lets a conversation require one that comes later. Checks report through Fail on the offending
 * node, and the code after them relies on Fail not returning.
 */
#include "data/conversation_content.h"

#include <set>

namespace hs {
namespace {

enum class Section { RoadGood, RoadEvil, Unlock, Boss, Background };

constexpr int32_t Value(ConversationID id) { return static_cast<int32_t>(id); }

// The unlock members are matched as two inclusive ranges of enum values, so the numeric order of
// ConversationID matters: a new unlock member has to fall inside one of them to be recognised.
bool IsUnlockTalk(ConversationID id) {
  const int32_t v = Value(id);
  return (v >= Value(ConversationID::UnlockMain) && v <= Value(ConversationID::UnlockSorceress)) ||
         (v >= Value(ConversationID::UnlockOrc) && v <= Value(ConversationID::UnlockImp));
}
// Every member up to the last hero's snippets that is not an unlock talk.
bool IsHeroTalk(ConversationID id) { return Value(id) <= Value(ConversationID::DemonSnippet5) && !IsUnlockTalk(id); }
bool IsGoodBossTalk(ConversationID id) {
  return Value(id) >= Value(ConversationID::GoodBoss1) && Value(id) <= Value(ConversationID::GoodBoss17);
}
bool IsEvilBossTalk(ConversationID id) {
  return Value(id) >= Value(ConversationID::EvilBoss1) && Value(id) <= Value(ConversationID::EvilBoss17);
}

// None is refused along with unknown names, which leaves None free to mean the boss or no hero in
// the records.
EntityID ReadHero(const JsonNode& n) {
  const std::string name = n.String();
  const auto id = ValueIn(EntityIDNames(), name);
  if (!id || *id == EntityID::None) n.Fail("unknown hero \"" + name + "\"");
  return *id;
}

void CheckSide(const JsonNode& n, EntityID hero, bool evil) {
  if (IsEvilEntity(hero) != evil) n.Fail(std::string("belongs to the other army (expected a ") + (evil ? "Evil" : "Good") + " hero)");
}

// The evil argument is the army the speakers must belong to. For Unlock and Boss it is just a
// starting value, replaced below by what the record itself says.
ConversationRecord ReadRecord(const JsonNode& n, Section section, bool evil, std::set<ConversationID>& seen) {
  ConversationRecord r;
  const JsonNode idNode = n["id"];
  const std::string id = idNode.String();
  if (!ParseConversationId(id, r.id)) idNode.Fail("unknown conversation \"" + id + "\"");
  // The set is shared with the other lists, so this also catches an id already used in another
  // section.
  if (!seen.insert(r.id).second) idNode.Fail("listed twice");
  switch (section) {
    case Section::RoadGood:
    case Section::RoadEvil:
      if (!IsHeroTalk(r.id)) idNode.Fail("a road conversation takes a hero talk (...Convo n or ...Snippet n)");
      break;
    case Section::Unlock:
      if (!IsUnlockTalk(r.id)) idNode.Fail("an unlock conversation takes an Unlock... member");
      break;
    case Section::Boss:
      if (!IsGoodBossTalk(r.id) && !IsEvilBossTalk(r.id)) idNode.Fail("a boss conversation takes GoodBoss n or EvilBoss n");
      break;
    case Section::Background:
      if (!IsHeroTalk(r.id)) idNode.Fail("background chatter takes a hero talk (...Convo n or ...Snippet n)");
      break;
  }
  // The unlock list mixes both armies, so the side comes from the hero being unlocked, and the
  // speakers must then be of that hero's army.
  if (section == Section::Unlock) {
    r.hero = ReadHero(n["hero"]);
    evil = IsEvilEntity(r.hero);
  }
  // The id picks the side: EvilBoss3 makes evil true, so the heroes who speak in that talk must be
  // Evil ones.
  if (section == Section::Boss) evil = IsEvilBossTalk(r.id);

  const JsonNode lines = n["lines"];
  const size_t count = lines.Size();
  // Background chatter shares the road's limit of 2 to 5 lines, while unlock and boss talks need
  // just one line or more.
  const bool road = section == Section::RoadGood || section == Section::RoadEvil || section == Section::Background;
  if (road && (count < 2 || count > 5)) lines.Fail("a road conversation has 2 to 5 lines, got " + std::to_string(count));
  if (count == 0) lines.Fail("no lines");
  for (const JsonNode& line : lines.Elements()) {
    const JsonNode speaker = line["speaker"];
    EntityID s = EntityID::None;
    // In a boss talk the word Boss is stored as None and skips the hero and side checks. It has to
    // be tested before ReadHero, which refuses None.
    if (section == Section::Boss && speaker.String() == "Boss") {
      s = EntityID::None;
    } else {
      s = ReadHero(speaker);
      CheckSide(speaker, s, evil);
    }
    const std::string text = line["text"].String();
    if (text.empty()) line["text"].Fail("empty line");
    // Both vectors grow together, so speakers[i] is the one who says speech[i].
    r.speakers.push_back(s);
    r.speech.push_back(text);
  }
  // Here the names only have to be known ids. Whether they occur in the document cannot be decided
  // yet, because later lists have not been read.
  if (n.Has("requires")) {
    for (const JsonNode& req : n["requires"].Elements()) {
      const std::string name = req.String();
      ConversationID rid{};
      if (!ParseConversationId(name, rid)) req.Fail("unknown conversation \"" + name + "\"");
      if (rid == r.id) req.Fail("a conversation cannot require itself");
      r.required.push_back(rid);
    }
  }
  if (n.Has("altSkin")) {
    const JsonNode skin = n["altSkin"];
    r.altSkinHero = ReadHero(skin["hero"]);
    r.altSkinNumber = skin["number"].Int();
    if (r.altSkinNumber < 0) skin["number"].Fail("a look number is 0 or more");
  }
  return r;
}

std::vector<ConversationRecord> ReadList(const JsonNode& list, Section section, bool evil,
                                         std::set<ConversationID>& seen) {
  std::vector<ConversationRecord> out;
  for (const JsonNode& n : list.Elements()) out.push_back(ReadRecord(n, section, evil, seen));
  return out;
}

// Every requirement names a conversation of this file.
void CheckRequirements(const JsonNode& root, const char* section, const char* army,
                       const std::vector<ConversationRecord>& records, const std::set<ConversationID>& seen) {
  // The indices i and k serve both the records and the JSON arrays. This works because ReadList
  // and ReadRecord add one entry per element, in source order.
  for (size_t i = 0; i < records.size(); ++i)
    for (size_t k = 0; k < records[i].required.size(); ++k)
      if (!seen.count(records[i].required[k])) {
        // A null army means the section is itself the list, as with unlock and boss. The road
        // section has one more level, good or evil.
        JsonNode list = army ? root[section][army] : root[section];
        list[i]["requires"][k].Fail("not a conversation of this file");
      }
}

// Finds the id by comparing the text with LocationName for the values 1 to 29, so a place numbered
// above 29 stays unknown until the bound is raised.
LocationID ReadPlace(const JsonNode& n) {
  const std::string name = n.String();
  for (int32_t v = 1; v <= 29; ++v) {
    const auto id = static_cast<LocationID>(v);
    if (LocationName(id) == name) return id;
  }
  n.Fail("unknown place \"" + name + "\"");
  return LocationID::None;
}

Vec2 ReadPoint(const JsonNode& n) {
  if (n.Size() != 2) n.Fail("a point is [x, y]");
  return {n[0].Float(), n[1].Float()};
}

std::vector<BackgroundChatterRecord> ReadBackground(const JsonNode& list, std::set<ConversationID>& seen) {
  std::vector<BackgroundChatterRecord> out;
  for (const JsonNode& n : list.Elements()) {
    BackgroundChatterRecord b;
    b.place = ReadPlace(n["place"]);
    // Places from EvilMain upward count as Evil, so the order of LocationID decides which heroes
    // may speak in a room.
    const bool evil = static_cast<int32_t>(b.place) >= static_cast<int32_t>(LocationID::EvilMain);
    b.at = ReadPoint(n["at"]);
    for (const JsonNode& sp : n["speakers"].Elements()) {
      const EntityID hero = ReadHero(sp["hero"]);
      CheckSide(sp["hero"], hero, evil);
      b.speakers.push_back(hero);
      b.offsets.push_back(ReadPoint(sp["offset"]));
    }
    b.conversations = ReadList(n["conversations"], Section::Background, evil, seen);
    // A place with no conversations would have nothing to pick from, so an empty list is refused.
    if (b.conversations.empty()) n["conversations"].Fail("no conversations");
    out.push_back(std::move(b));
  }
  return out;
}

}  // namespace

ConversationContent LoadConversationContent(const JsonNode& root) {
  ConversationContent c;
  std::set<ConversationID> seen;
  const JsonNode road = root["road"];
  c.good = ReadList(road["good"], Section::RoadGood, false, seen);
  c.evil = ReadList(road["evil"], Section::RoadEvil, true, seen);
  c.unlock = ReadList(root["unlock"], Section::Unlock, false, seen);
  c.boss = ReadList(root["boss"], Section::Boss, false, seen);
  if (root.Has("background")) c.background = ReadBackground(root["background"], seen);
  // Two different unlock ids can still name the same hero, so unique ids are not enough and the
  // heroes get a set of their own.
  std::set<EntityID> heroes;
  for (size_t i = 0; i < c.unlock.size(); ++i)
    if (!heroes.insert(c.unlock[i].hero).second) root["unlock"][i]["hero"].Fail("already has an unlock conversation");
  CheckRequirements(root, "road", "good", c.good, seen);
  CheckRequirements(root, "road", "evil", c.evil, seen);
  CheckRequirements(root, "unlock", nullptr, c.unlock, seen);
  CheckRequirements(root, "boss", nullptr, c.boss, seen);
  return c;
}

// The returned records own their strings, so they stay valid after the document is destroyed on
// return.
ConversationContent LoadConversationContent(const std::filesystem::path& dataDir) {
  JsonDocument doc(dataDir / "conversations.json", "data/conversations.json");
  return LoadConversationContent(doc.root());
}

}  // namespace hs
