// The authored conversations: the shipped file's shape, building them into the scene, and
// the faults of a damaged file named with their JSON path.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "conversations/conversation_fixture.h"
#include "data/conversation_content.h"
#include "progression/conversation_setup.h"
#include "support/temp_dir.h"

namespace hs {
namespace {

using test::ConversationFixture;

// Reads the real data directory and not a made-up document, so an edit to the shipped
// conversations can fail here without a code change.
TEST_F(ConversationFixture, ShippedConversationsFillEveryList) {
  const ConversationContent c = LoadConversationContent(game->content().dataDir);
  for (bool evil : {false, true}) {
    const auto& pool = evil ? c.evil : c.good;
    EXPECT_GE(pool.size(), 12u);
    size_t withRequirement = 0;
    for (const ConversationRecord& r : pool) {
      EXPECT_GE(r.speech.size(), 2u);
      EXPECT_LE(r.speech.size(), 5u);
      // An evil conversation may hold evil speakers and no others, and a good one the reverse, so
      // the entity's side must equal the pool's flag.
      for (EntityID s : r.speakers) EXPECT_EQ(IsEvilEntity(s), evil) << ConversationName(r.id);
      // The bool adds 0 or 1, which counts the conversations that depend on an earlier one.
      withRequirement += !r.required.empty();
    }
    EXPECT_GE(withRequirement, 1u);
  }
  // One per hero that has an unlock member, and every one of the 34 bosses.
  std::set<EntityID> heroes;
  // A set drops repeats, so its size counts distinct heroes. A hero listed twice could not make up
  // for a missing one.
  for (const ConversationRecord& r : c.unlock) heroes.insert(r.hero);
  EXPECT_EQ(heroes.size(), 24u);
  std::set<ConversationID> bosses;
  for (const ConversationRecord& r : c.boss) bosses.insert(r.id);
  // 17 bosses for each of the two armies give 34.
  EXPECT_EQ(bosses.size(), 34u);
}

// BuildConversations turns the loaded records into scene objects and hands them to the manager.
// The test then looks them up by hero, by boss number and by id.
TEST_F(ConversationFixture, BuiltConversationsAreFoundByTheManager) {
  const ConversationContent content = LoadConversationContent(game->content().dataDir);
  BuildConversations(scene(), content, *cm);
  EXPECT_EQ(cm->goodConversations.size(), content.good.size());
  EXPECT_EQ(cm->evilConversations.size(), content.evil.size());
  // Chatter conversations are nested inside their place records, so they have to be summed place
  // by place before they can be added to the total.
  size_t chatter = 0;
  for (const BackgroundChatterRecord& b : content.background) chatter += b.conversations.size();
  EXPECT_EQ(cm->allConversations.size(),
            content.good.size() + content.evil.size() + content.unlock.size() + content.boss.size() + chatter);

  Conversation* knight = cm->FindUnlockConversation(EntityID::GoodKnight);
  ASSERT_NE(knight, nullptr);
  EXPECT_EQ(knight->conversationID, ConversationID::UnlockKnight);
  // The bard has no unlock conversation, and the lookup answers with null, so callers must check
  // the result.
  EXPECT_EQ(cm->FindUnlockConversation(EntityID::GoodBard), nullptr);
  // Asserted first because the next line dereferences the same lookup.
  ASSERT_NE(cm->FindBossConversation(true, 17), nullptr);
  EXPECT_EQ(cm->FindBossConversation(true, 17)->conversationID, ConversationID::EvilBoss17);
  EXPECT_EQ(cm->FindBossConversation(false, 1)->conversationID, ConversationID::GoodBoss1);
  // Boss numbers end at 17 for each army, and one past the end gives null.
  EXPECT_EQ(cm->FindBossConversation(false, 18), nullptr);
  EXPECT_EQ(cm->FindBossConversation(false, 1)->GetSpeaker(0), EntityID::None) << "the boss speaks from ahead";

  Conversation* second = cm->FindConversation(ConversationID::MainConvo2);
  ASSERT_NE(second, nullptr);
  // The id listed under "requires" in the file has become a pointer to the built conversation. The
  // size is asserted first so that reading index 0 is valid.
  ASSERT_EQ(second->requiredConversations.size(), 1u);
  EXPECT_EQ(second->requiredConversations[0]->conversationID, ConversationID::MainConvo1);

  // In a new game only the main hero is hired: the first draw takes one of his own.
  cm->Initialize();
  // The first draw comes at 4 s, and the extra half second keeps the check clear of that moment.
  Run(4.5);
  ASSERT_NE(cm->activeConversation, nullptr);
  for (EntityID s : cm->activeConversation->speakers) EXPECT_EQ(s, EntityID::GoodMain);
}

// A small valid file to damage one piece at a time.
nlohmann::json SmallFile() {
  // Each list holds just enough for the faults to have something to break: MainConvo2 requires
  // MainConvo1, OrcConvo1 carries an altSkin, and EvilBoss2 is opened by "Boss". A change here can
  // move the JSON paths that the fault messages expect.
  return nlohmann::json::parse(R"({
    "road": {
      "good": [{"id": "MainConvo1", "lines": [{"speaker": "GoodMain", "text": "a"}, {"speaker": "GoodKnight", "text": "b"}]},
               {"id": "MainConvo2", "requires": ["MainConvo1"],
                "lines": [{"speaker": "GoodMain", "text": "c"}, {"speaker": "GoodMain", "text": "d"}]}],
      "evil": [{"id": "OrcConvo1", "altSkin": {"hero": "EvilMain", "number": 1},
                "lines": [{"speaker": "EvilMain", "text": "e"}, {"speaker": "EvilZombie", "text": "f"}]}]
    },
    "unlock": [{"id": "UnlockKnight", "hero": "GoodKnight", "lines": [{"speaker": "GoodKnight", "text": "g"}]}],
    "boss": [{"id": "EvilBoss2", "lines": [{"speaker": "Boss", "text": "h"}, {"speaker": "EvilMain", "text": "i"}]}]
  })");
}

// Turns the exception into its message so that the fault table can compare plain strings. Just
// ContentError is caught, and an exception of another type leaves this function.
std::string FaultOf(const nlohmann::json& doc) {
  try {
    LoadConversationContent(JsonNode(doc, "data/conversations.json", ""));
  } catch (const ContentError& e) {
    // The text is copied into the returned string before the exception object is destroyed.
    return e.what();
  }
  return "";
}

// A valid chatter list for one room, added to the small file.
void AddChatter(nlohmann::json& j) {
  // Changes the caller's document in place. The list is kept out of the small file because chatter
  // is optional, and SmallFileLoads checks the load both with and without it.
  j["background"] = nlohmann::json::parse(R"([{"place": "GoodHome", "at": [0, 2],
    "speakers": [{"hero": "GoodKnight", "offset": [150, 40]}],
    "conversations": [{"id": "KnightSnippet1", "lines": [{"speaker": "GoodKnight", "text": "a"},
                                                           {"speaker": "GoodMain", "text": "b"}]}]}])");
}

// Proves that the undamaged document loads, with and without chatter. The fault test depends on
// this, since each message there must come from the damage and not from the base file.
TEST(ConversationContentTest, SmallFileLoads) {
  const ConversationContent c = LoadConversationContent(JsonNode(SmallFile(), "data/conversations.json", ""));
  ASSERT_EQ(c.good.size(), 2u);
  EXPECT_EQ(c.good[0].speakers[1], EntityID::GoodKnight);
  // At this stage a requirement is still an id. It becomes a pointer when the conversations are
  // built into the scene.
  EXPECT_EQ(c.good[1].required, std::vector<ConversationID>{ConversationID::MainConvo1});
  EXPECT_EQ(c.evil[0].altSkinHero, EntityID::EvilMain);
  EXPECT_EQ(c.evil[0].altSkinNumber, 1);
  EXPECT_EQ(c.unlock[0].hero, EntityID::GoodKnight);
  // The speaker "Boss" is stored as None because a boss is not one of the heroes.
  EXPECT_EQ(c.boss[0].speakers[0], EntityID::None);
  EXPECT_TRUE(c.background.empty()) << "chatter is optional";
  nlohmann::json withChatter = SmallFile();
  AddChatter(withChatter);
  const ConversationContent d = LoadConversationContent(JsonNode(withChatter, "data/conversations.json", ""));
  ASSERT_EQ(d.background.size(), 1u);
  EXPECT_EQ(d.background[0].place, LocationID::GoodHome);
  EXPECT_EQ(d.background[0].offsets[0].x, 150);
  EXPECT_EQ(d.background[0].conversations[0].speech[1], "b");
}

// One row of the fault table: a label for the failure output, an edit applied to a fresh small
// file, and the complete message expected from the loader.
struct Fault {
  const char* what;
  std::function<void(nlohmann::json&)> damage;
  const char* message;
};

// Messages are compared in full, so the file name, the JSON path and the wording are all fixed
// here. Paths count from zero: /road/good/1/requires/0 is the first requirement of the second good
// conversation.
TEST(ConversationContentTest, FaultsNameTheFileThePathAndTheFault) {
  const Fault faults[] = {
      {"unknown id", [](auto& j) { j["road"]["good"][0]["id"] = "MainConvo9"; },
       "data/conversations.json: /road/good/0/id: unknown conversation \"MainConvo9\""},
      {"twice", [](auto& j) { j["road"]["evil"][0]["id"] = "MainConvo2"; },
       "data/conversations.json: /road/evil/0/id: listed twice"},
      {"road id of another family", [](auto& j) { j["road"]["good"][0]["id"] = "GoodBoss1"; },
       "data/conversations.json: /road/good/0/id: a road conversation takes a hero talk (...Convo n or ...Snippet n)"},
      {"unknown speaker", [](auto& j) { j["road"]["good"][0]["lines"][1]["speaker"] = "GoodDragon"; },
       "data/conversations.json: /road/good/0/lines/1/speaker: unknown hero \"GoodDragon\""},
      {"speaker of the other army", [](auto& j) { j["road"]["evil"][0]["lines"][1]["speaker"] = "GoodKnight"; },
       "data/conversations.json: /road/evil/0/lines/1/speaker: belongs to the other army (expected a Evil hero)"},
      {"one line on the road", [](auto& j) { j["road"]["good"][1]["lines"].erase(1); },
       "data/conversations.json: /road/good/1/lines: a road conversation has 2 to 5 lines, got 1"},
      {"text not a text", [](auto& j) { j["road"]["good"][0]["lines"][0]["text"] = 3; },
       "data/conversations.json: /road/good/0/lines/0/text: expected a text, got 3"},
      {"empty text", [](auto& j) { j["unlock"][0]["lines"][0]["text"] = ""; },
       "data/conversations.json: /unlock/0/lines/0/text: empty line"},
      {"requirement missing", [](auto& j) { j["road"]["good"][1]["requires"][0] = "KnightConvo1"; },
       "data/conversations.json: /road/good/1/requires/0: not a conversation of this file"},
      {"requires itself", [](auto& j) { j["road"]["good"][1]["requires"][0] = "MainConvo2"; },
       "data/conversations.json: /road/good/1/requires/0: a conversation cannot require itself"},
      {"unlock with a road id", [](auto& j) { j["unlock"][0]["id"] = "KnightConvo1"; },
       "data/conversations.json: /unlock/0/id: an unlock conversation takes an Unlock... member"},
      {"unlock hero missing", [](auto& j) { j["unlock"][0].erase("hero"); },
       "data/conversations.json: /unlock/0: missing member \"hero\""},
      {"second unlock for a hero",
       [](auto& j) {
         // The copy keeps the knight as its hero but gets an id of its own. With the id unchanged,
         // the duplicate id would be a second fault in the same entry.
         auto extra = j["unlock"][0];
         extra["id"] = "UnlockRanger";
         j["unlock"].push_back(extra);
       },
       "data/conversations.json: /unlock/1/hero: already has an unlock conversation"},
      {"Boss outside a boss talk", [](auto& j) { j["road"]["good"][0]["lines"][0]["speaker"] = "Boss"; },
       "data/conversations.json: /road/good/0/lines/0/speaker: unknown hero \"Boss\""},
      {"boss talk answered by the other army", [](auto& j) { j["boss"][0]["lines"][1]["speaker"] = "GoodMain"; },
       "data/conversations.json: /boss/0/lines/1/speaker: belongs to the other army (expected a Evil hero)"},
      {"negative look", [](auto& j) { j["road"]["evil"][0]["altSkin"]["number"] = -2; },
       "data/conversations.json: /road/evil/0/altSkin/number: a look number is 0 or more"},
      {"no road", [](auto& j) { j.erase("road"); }, "data/conversations.json: /: missing member \"road\""},
      {"chatter in an unknown place",
       [](auto& j) {
         // The chatter has to be added before it is damaged, as the small file has no background
         // list.
         AddChatter(j);
         j["background"][0]["place"] = "GoodMoon";
       },
       "data/conversations.json: /background/0/place: unknown place \"GoodMoon\""},
      {"chatter of the other army",
       [](auto& j) {
         // The speaker stays the good knight while the place becomes an evil one. The place
         // decides which army may talk there, so the fault is reported at the speaker and not at
         // the place.
         AddChatter(j);
         j["background"][0]["place"] = "EvilHome";
       },
       "data/conversations.json: /background/0/speakers/0/hero: belongs to the other army (expected a Evil hero)"},
      {"chatter placed by one number",
       [](auto& j) {
         AddChatter(j);
         // An offset needs two coordinates, and this leaves it with one.
         j["background"][0]["speakers"][0]["offset"] = {150};
       },
       "data/conversations.json: /background/0/speakers/0/offset: a point is [x, y]"},
  };
  for (const Fault& f : faults) {
    // A new document for each row keeps one row's damage from reaching the next.
    nlohmann::json doc = SmallFile();
    f.damage(doc);
    EXPECT_EQ(FaultOf(doc), f.message) << f.what;
  }
}

// Covers the two failures that come before any content is checked: no file at all, then a file
// that is not complete JSON. Both use the same directory, so the missing case must run before the
// file is written.
TEST(ConversationContentTest, UnreadableFilesAreNamed) {
  test::TempDir dir;
  try {
    LoadConversationContent(dir.path());
    // Reached when the load returns without throwing. It records a failure and lets the test go on
    // to the second case.
    ADD_FAILURE() << "a missing file must stop the load";
  } catch (const ContentError& e) {
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a prefix test. Whatever follows the prefix is left open.
    EXPECT_EQ(std::string(e.what()).rfind("data/conversations.json: cannot be read", 0), 0u) << e.what();
  }
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the loader opens it. The text stops inside an open array, so no parser can accept
  // it.
  std::ofstream(dir / "conversations.json") << "{\"road\": [";
  try {
    LoadConversationContent(dir.path());
    ADD_FAILURE() << "broken JSON must stop the load";
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("data/conversations.json: not valid JSON", 0), 0u) << e.what();
  }
}

}  // namespace
}  // namespace hs
