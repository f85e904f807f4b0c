// The hero and achievement content: what the shipped files hold, and how a bad file stops
// start-up with the file, the JSON path and the fault.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "data/content.h"
#include "support/temp_dir.h"

namespace hs {
namespace {

// Checks the shipped hero lists against the rules the game relies on, then proves that breaking
// those rules stops loading. The first tests read the content through the real loader. The last
// one takes the raw JSON from this helper, changes one detail, writes it to a temporary directory
// and compares the loader's error text. The helper skips the loader's checks, so the JSON can be
// edited freely before it is judged.
nlohmann::json Shipped(const char* file) {
  std::ifstream in(std::filesystem::path(HS_DATA_DIR) / file);
  return nlohmann::json::parse(in);
}

TEST(HeroContent, ShippedArmiesAreCompleteAndInOrder) {
  const Content c = LoadContent(HS_DATA_DIR);
  std::set<std::string> names;
  for (const auto* army : {&c.heroes.good, &c.heroes.evil}) {
    ASSERT_EQ(army->size(), 17u);
    EXPECT_TRUE(army->front().main);
    int withLooks = 0;
    for (size_t i = 0; i < army->size(); ++i) {
      const HeroRecord& h = (*army)[i];
      // The set is shared by both armies, so a name may appear only once across all the heroes.
      EXPECT_TRUE(names.insert(h.name).second) << h.name;
      // The ids must rise strictly along the list, which also rules out a duplicate within an
      // army.
      if (i > 0) {
        EXPECT_GT(static_cast<int>(h.id), static_cast<int>((*army)[i - 1].id));
      }
      EXPECT_GE(h.ranks.size(), 6u) << h.name << ": the unranked entry and five ranks";
      if (!h.altSkins.empty()) ++withLooks;
      for (const AltSkinRecord& a : h.altSkins) EXPECT_GE(a.bonusDamage, 0);
    }
    EXPECT_GE(withLooks, 3);
  }
  EXPECT_EQ(c.heroes.good[0].id, EntityID::GoodMain);
  EXPECT_EQ(c.heroes.evil[0].id, EntityID::EvilMain);
  // Each army has one hero that is not bought. Comparing for equality catches both a missing mark
  // on another hero and an unwanted one on these two.
  for (const auto* army : {&c.heroes.good, &c.heroes.evil})
    for (const HeroRecord& h : *army)
      EXPECT_EQ(h.purchased, !(h.id == EntityID::GoodNinja || h.id == EntityID::EvilMinotaur)) << h.name;
}

// The first hires come within the first minute of tapping: the first member costs no
// more than a handful of early kills, and each member after it costs more.
TEST(HeroContent, ShippedPricesRiseAlongTheLineUp) {
  const Content c = LoadContent(HS_DATA_DIR);
  for (const auto* army : {&c.heroes.good, &c.heroes.evil}) {
    EXPECT_LE((*army)[1].hirePrice, 20);
    // Starting from 0 means that the first price must be above zero as well.
    double last = 0;
    for (size_t i = 1; i < army->size(); ++i) {
      const HeroRecord& h = (*army)[i];
      // A hero without a purchase price is passed over, and the next one is compared with the last
      // hero that was bought.
      if (!h.purchased) continue;
      EXPECT_GT(h.hirePrice, last) << h.name;
      last = h.hirePrice;
    }
  }
}

struct BadContent {
  const char* file;  // which shipped file is changed
  // Edits the parsed file in place. Each case makes one small change, so the reported path can be
  // tied to it.
  std::function<void(nlohmann::json&)> change;
  const char* expected;
};

TEST(HeroContent, BadFilesStopWithFilePathAndFault) {
  // Some rows depend on the shipped data. Erasing a rank is a fault only while that hero has
  // exactly six entries, since a seventh would leave enough to pass.
  const BadContent cases[] = {
      {"heroes.json", [](auto& j) { std::swap(j["good"][1], j["good"][2]); },
       "data/heroes.json: /good/1/id: expected GoodAdventurer here"},
      {"heroes.json", [](auto& j) { j["good"][0]["look"] = "good_unicorn"; },
       "data/heroes.json: /good/0/look: no look \"good_unicorn\""},
      {"heroes.json", [](auto& j) { j["evil"][3]["name"] = j["good"][3]["name"]; },
       "data/heroes.json: /evil/3/name: "},
      {"heroes.json", [](auto& j) { j["good"][2]["ranks"].erase(5); },
       "data/heroes.json: /good/2/ranks: needs the unranked entry and at least five ranks"},
      {"heroes.json", [](auto& j) { j["good"][2]["ranks"][3]["level"] = 1; },
       "data/heroes.json: /good/2/ranks/3: level must rise"},
      {"heroes.json", [](auto& j) { j["good"][11].erase("purchased"); },
       "data/heroes.json: /good/11: the premium hero is bought with gems"},
      {"heroes.json", [](auto& j) { j["evil"][4]["baseDamage"] = "lots"; },
       "data/heroes.json: /evil/4/baseDamage: expected a number"},
      {"heroes.json", [](auto& j) { j["evil"][4]["race"] = "Elf"; },
       "data/heroes.json: /evil/4/race: unknown value \"Elf\""},
      {"heroes.json", [](auto& j) { j["good"][3]["levelAchievement"] = "AchievementGoodCharacter9"; },
       "data/heroes.json: /good/3/levelAchievement: not a level achievement of GoodRanger"},
      {"achievements.json", [](auto& j) { j["shared"].erase(0); },
       "data/achievements.json: /: achievement \"AchievementBattles\" is missing"},
      {"achievements.json", [](auto& j) { j["shared"][1]["goals"][2] = 5; },
       "data/achievements.json: /shared/1/goals/2: goals must rise"},
      {"achievements.json", [](auto& j) { j["shared"][1]["rewards"].erase(0); },
       "data/achievements.json: /shared/1/rewards: needs one gem reward per goal"},
  };
  for (const BadContent& c : cases) {
    // A new directory for each case keeps one broken file from affecting the next.
    test::TempDir dir;
    std::filesystem::create_directories(dir / "art");
    // The catalogue and the build file are copied unchanged so that loading gets as far as the
    // file under test. The remaining content files are absent, so the expected fault must be
    // reported before the loader misses them.
    std::filesystem::copy_file(std::filesystem::path(HS_DATA_DIR) / "art" / "catalogue.json", dir / "art" / "catalogue.json");
    std::filesystem::copy_file(std::filesystem::path(HS_DATA_DIR) / "build.json", dir / "build.json");
    for (const char* f : {"heroes.json", "achievements.json"}) {
      nlohmann::json j = Shipped(f);
      // Only the file named by the case is altered; the other is written with its content intact.
      if (std::string(f) == c.file) c.change(j);
      std::ofstream(dir / f) << j.dump();
    }
    try {
      LoadContent(dir.path());
      // Without this line, a bad file that loads without an error would let the case pass
      // silently.
      ADD_FAILURE() << "accepted: " << c.expected;
    } catch (const ContentError& e) {
      // Only a part of the message is compared, so wording around the path and the fault can
      // change freely.
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace hs
