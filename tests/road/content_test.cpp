// The road's content file: both roads' looks, the bosses and the walkers, checked at start.
#include <gtest/gtest.h>

#include <fstream>

#include "data/content.h"

namespace hs::test {
namespace {

// Loads the shipped content once for reading, and loads damaged copies of the enemies file to see
// which fault they raise. A damaged copy starts as a fresh parse of the file, is spoiled in one
// place and goes through the same loader as the real one. Looks are resolved against the shipped
// art, so a fault comes from the damage and not from missing pictures.
class EnemyContentTest : public ::testing::Test {
 protected:
  static const Content& Shipped() {
    // The static local is loaded on first use and shared by the tests, so it must stay unchanged.
    static const Content c = LoadContent(HS_DATA_DIR);
    return c;
  }
  nlohmann::json File() const {
    std::ifstream in(std::filesystem::path(HS_DATA_DIR) / "enemies.json");
    return nlohmann::json::parse(in);
  }
  // The fault raised for `doc`, or "" when it loads.
  std::string Fault(const nlohmann::json& doc) const {
    // Only content faults are turned into text; another exception, such as a parse error, escapes
    // and fails the test.
    try {
      LoadEnemyContent(JsonNode(doc, "data/enemies.json", ""), Shipped().art);
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(EnemyContentTest, ShippedRoadsHaveFifteenLooksAndSeventeenBossesEach) {
  const EnemyContent& c = Shipped().enemies;
  ASSERT_EQ(c.good.size(), 15u);
  ASSERT_EQ(c.evil.size(), 15u);
  EXPECT_EQ(c.goodBosses.size(), 17u);
  EXPECT_EQ(c.evilBosses.size(), 17u);
  for (int i = 0; i < 15; ++i) {
    // The order of the list matters: index 0 must hold kind 1, and index 14 kind 15.
    EXPECT_EQ(c.good[static_cast<size_t>(i)].enemyID, GoodBasic(i + 1));
    EXPECT_EQ(c.evil[static_cast<size_t>(i)].enemyID, EvilBasic(i + 1));
  }
  // A road needs a look that can walk from the very start, or there would be no one to place at 0
  // m.
  EXPECT_EQ(c.good.front().minDistance, 0);
  EXPECT_EQ(c.evil.front().minDistance, 0);
  for (const auto* bosses : {&c.goodBosses, &c.evilBosses})
    for (const BossRecord& b : *bosses) EXPECT_FALSE(b.name.empty());
  EXPECT_GT(Shipped().art.Find(c.goodBosses.front().look)->scale, 1.0f);
}

TEST_F(EnemyContentTest, FaultsNameThePathAndTheProblem) {
  struct Case { const char* what; std::function<void(nlohmann::json&)> damage; const char* expected; };
  const Case cases[] = {
      {"no look from 0 m",
       [](nlohmann::json& d) { for (auto& e : d["enemies"]["good"]) e["minDistance"] = 10; },
       "/enemies/good: needs at least one look with minDistance 0 or less"},
      {"an Evil kind on the Good road", [](nlohmann::json& d) { d["enemies"]["good"][2]["enemyID"] = "EvilBasic3"; },
       "/enemies/good/2/enemyID: \"EvilBasic3\" does not walk on this army's road"},
      {"an unknown kind", [](nlohmann::json& d) { d["enemies"]["evil"][0]["enemyID"] = "EvilBasic16"; },
       "/enemies/evil/0/enemyID: unknown enemy kind"},
      {"a missing look", [](nlohmann::json& d) { d["bosses"]["evil"][4]["look"] = "boss_nobody"; },
       "/bosses/evil/4/look: no look \"boss_nobody\""},
      {"a nameless boss", [](nlohmann::json& d) { d["bosses"]["good"][0]["name"] = ""; },
       "/bosses/good/0/name: must not be empty"},
      {"a bad race", [](nlohmann::json& d) { d["enemies"]["good"][1]["race"] = "Dragon"; },
       "/enemies/good/1/race: unknown value"},
  };
  // The untouched file must load first, otherwise the faults below could come from the file
  // itself.
  EXPECT_EQ(Fault(File()), "");
  for (const Case& c : cases) {
    // A new copy for each case keeps one case's damage out of the next.
    nlohmann::json doc = File();
    c.damage(doc);
    const std::string fault = Fault(doc);
    EXPECT_NE(fault.find("data/enemies.json"), std::string::npos) << c.what << ": " << fault;
    // The expected text is a part of the message, so the wording around the path and the problem
    // may differ.
    EXPECT_NE(fault.find(c.expected), std::string::npos) << c.what << ": " << fault;
  }
}

}  // namespace
}  // namespace hs::test
