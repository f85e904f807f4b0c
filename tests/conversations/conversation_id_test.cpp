// The conversation members: values of every family and the name lookups both ways.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "progression/conversation_id.h"

namespace hs {
namespace {

// The expected number is written out by hand, so a member that shifts within the enum is caught
// instead of being compared with itself.
struct Member {
  const char* name;
  int32_t value;
};

// First and last of every family, and a few from the middle of the hero talks.
constexpr Member kSpotChecks[] = {
    {"MainConvo1", 0},         {"MainConvo5", 4},           {"MainSnippet1", 5},
    {"MainSnippet5", 9},       {"AventurerConvo1", 10},     {"KnightSnippet3", 27},
    {"NinjaSnippet5", 119},    {"MerchantConvo1", 140},     {"BardSnippet5", 189},
    {"OrcConvo1", 200},        {"SkeleArcherConvo2", 221},  {"MinotaurSnippet5", 319},
    {"BansheeConvo1", 340},    {"DemonSnippet5", 389},      {"UnlockMain", 120},
    {"UnlockAdventurer", 121}, {"UnlockSorceress", 132},    {"UnlockOrc", 320},
    {"UnlockSkeletonArcher", 322}, {"UnlockImp", 332},      {"GoodBoss1", 400},
    {"GoodBoss17", 416},       {"EvilBoss1", 420},          {"EvilBoss17", 436},
    {"HalloweenCyclops1", 440}, {"HalloweenMeg2", 447},     {"HalloweenGroup1", 448},
    {"HalloweenGroup6", 453},  {"WeeklyEventCowboy1", 460}, {"WeeklyEventEmo3", 465},
    {"WeeklyEventBeach1", 466}, {"WeeklyEventPosh2", 469},  {"ChristmasGroup1", 470},
    {"ChristmasGroup6", 475},  {"ChristmasSnowman1", 480},  {"ChristmasSanta2", 485},
    {"ChristmasGinger2", 487}, {"ValentinesGroup1", 490},   {"ValentinesGroup6", 495},
    {"ValentinesRomeo1", 500}, {"ValentinesJuliet2", 503},  {"ValentinesSpear2", 505},
};

// Each row is checked in both directions, from name to value and from value back to name.
TEST(ConversationIdTest, EveryFamilyHasItsValues) {
  for (const Member& m : kSpotChecks) {
    ConversationID id{};
    // The return value matters here: id starts at 0, which is also the value of MainConvo1, so a
    // failed lookup could otherwise pass for a hit.
    ASSERT_TRUE(ParseConversationId(m.name, id)) << m.name;
    EXPECT_EQ(static_cast<int32_t>(id), m.value) << m.name;
    EXPECT_EQ(ConversationName(static_cast<ConversationID>(m.value)), m.name);
  }
  EXPECT_EQ(static_cast<int32_t>(ConversationID::GoodBoss9), 408);
  EXPECT_EQ(static_cast<int32_t>(ConversationID::UnlockDarkKnight), 330);
}

// Each hero owns a block of ten values, five talks followed by five snippets. With base 20,
// KnightConvo1 is 20 and KnightSnippet3 is 20 + 4 + 3 = 27. The blocks are not contiguous: Ninja
// ends at 119, the unlock members begin at 120, and Merchant starts at 140.
TEST(ConversationIdTest, HeroTalkFollowsItsBase) {
  // Talks n at base + n - 1, snippets n at base + 4 + n, for every hero of both armies.
  const std::pair<const char*, int32_t> bases[] = {
      {"Main", 0},        {"Aventurer", 10},   {"Knight", 20},      {"Ranger", 30},     {"Witch", 40},
      {"Crossbow", 50},   {"Amazon", 60},      {"Cleric", 70},      {"Assassin", 80},   {"Wizard", 90},
      {"Summoner", 100},  {"Ninja", 110},      {"Merchant", 140},   {"Druid", 150},     {"Jester", 160},
      {"Sorceress", 170}, {"Bard", 180},       {"Orc", 200},        {"Cyclops", 210},   {"SkeleArcher", 220},
      {"Zombie", 230},    {"GoblinMage", 240}, {"Headless", 250},   {"GoblinAssassin", 260},
      {"CaveTroll", 270}, {"Mummy", 280},      {"OrcWizard", 290},  {"DarkKnight", 300}, {"Minotaur", 310},
      {"Banshee", 340},   {"Ogre", 350},       {"Reaper", 360},     {"Imp", 370},       {"Demon", 380}};
  for (const auto& [hero, base] : bases)
    for (int32_t n = 1; n <= 5; ++n) {
      ConversationID convo{}, snippet{};
      ASSERT_TRUE(ParseConversationId(std::string(hero) + "Convo" + std::to_string(n), convo)) << hero << n;
      ASSERT_TRUE(ParseConversationId(std::string(hero) + "Snippet" + std::to_string(n), snippet)) << hero << n;
      EXPECT_EQ(static_cast<int32_t>(convo), base + n - 1) << hero << n;
      EXPECT_EQ(static_cast<int32_t>(snippet), base + 4 + n) << hero << n;
    }
}

// A repeated value or name would shrink its set below the length of the list, so three equal
// counts prove that there are no duplicates.
TEST(ConversationIdTest, FourHundredFiftyDistinctMembers) {
  std::set<int32_t> values;
  std::set<std::string_view> names;
  for (const auto& e : ConversationIDNames()) {
    values.insert(static_cast<int32_t>(e.value));
    names.insert(e.name);
    EXPECT_TRUE(IsConversationId(static_cast<int32_t>(e.value)));
  }
  EXPECT_EQ(ConversationIDNames().size(), 450u);
  EXPECT_EQ(values.size(), 450u);
  EXPECT_EQ(names.size(), 450u);
}

// The numbers lie outside or between the families, many of them one past a last member: 417
// follows GoodBoss17 at 416, and 506 follows ValentinesSpear2 at 505.
TEST(ConversationIdTest, GapsAndUnknownNamesHaveNoMember) {
  for (int32_t v : {-1, 133, 139, 190, 199, 333, 390, 399, 417, 437, 454, 476, 488, 496, 506})
    EXPECT_FALSE(IsConversationId(v)) << v;
  // "None" is the answer for a value without a member. It is not a member name itself, so it does
  // not parse back.
  EXPECT_EQ(ConversationName(static_cast<ConversationID>(390)), "None");
  // Starts from a real member other than the zero value, so that a write by a failed lookup would
  // be seen.
  ConversationID id = ConversationID::GoodBoss3;
  EXPECT_FALSE(ParseConversationId("None", id));
  EXPECT_FALSE(ParseConversationId("GoodBoss18", id));
  // Lookups are case-sensitive.
  EXPECT_FALSE(ParseConversationId("mainconvo1", id));
  EXPECT_EQ(id, ConversationID::GoodBoss3) << "a failed lookup leaves the value alone";
}

}  // namespace
}  // namespace hs
