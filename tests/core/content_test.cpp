// Content loading: a bad file names the file, the JSON path and the fault.
#include <gtest/gtest.h>

#include <fstream>

#include "data/content.h"
#include "support/temp_dir.h"

namespace hs {
namespace {

TEST(Content, ShippedContentLoads) {
  const Content c = LoadContent(HS_DATA_DIR);
  EXPECT_FALSE(c.build.versionNumber.empty());
  EXPECT_FALSE(c.build.killCountTarget.empty());
  EXPECT_FALSE(c.build.timeServer.empty());
}

struct BadBuild {
  const char* json;
  const char* expected;  // a part of the error text
};

TEST(Content, BadBuildFileStopsWithFilePathAndFault) {
  const BadBuild cases[] = {
      {"{", "data/build.json: not valid JSON"},
      {R"({"versionNumber":"1","currentSeasonalEvent":"None","killCountTarget":[1]})",
       "data/build.json: /: missing member \"buildType\""},
      {R"({"buildType":"pc","versionNumber":"1","currentSeasonalEvent":"None","killCountTarget":[1]})",
       "data/build.json: /buildType: unknown value \"pc\""},
      {R"({"buildType":"iOS","versionNumber":"1","currentSeasonalEvent":"None","killCountTarget":[5,"x"]})",
       "data/build.json: /killCountTarget/1: expected a whole number"},
      {R"({"buildType":"iOS","versionNumber":"1","currentSeasonalEvent":"None","killCountTarget":[5,0]})",
       "data/build.json: /killCountTarget/1: must be a positive number of kills"},
      {R"({"buildType":"iOS","versionNumber":"1","currentSeasonalEvent":"None","killCountTarget":[]})",
       "data/build.json: /killCountTarget: needs at least one entry"},
      {R"({"buildType":"iOS","versionNumber":7,"currentSeasonalEvent":"None","killCountTarget":[1]})",
       "data/build.json: /versionNumber: expected a text, got 7"},
      {R"({"buildType":"iOS","versionNumber":"1","currentSeasonalEvent":"None","killCountTarget":[1],"timeServer":"ntp:x"})",
       "data/build.json: /timeServer: must be a host name with an optional :port"},
      // Numbers beyond the double range are the library's own error, caught as ours.
      {"1e400", "data/build.json: not valid JSON"},
      {R"({"buildType":"iOS","versionNumber":"1","currentSeasonalEvent":"None","killCountTarget":[-1e400]})",
       "data/build.json: not valid JSON"},
      // A type error names the value's shape, never its whole text.
      {R"({"buildType":"iOS","versionNumber":[[[[1,2,3]]]],"currentSeasonalEvent":"None","killCountTarget":[1]})",
       "data/build.json: /versionNumber: expected a text, got an array of 1 elements"},
      {R"({"buildType":"iOS","versionNumber":{"a":1,"b":2},"currentSeasonalEvent":"None","killCountTarget":[1]})",
       "data/build.json: /versionNumber: expected a text, got an object of 2 members"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    std::ofstream(dir / "build.json") << c.json;
    try {
      LoadContent(dir.path());
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

// A value nested 100,000 levels deep (where a type error would be reported) and a file
// past the size limit stop with one line, before anything walks the value.
TEST(Content, DeepNestingAndHugeFilesAreRefusedInOneLine) {
  struct Case {
    std::string json;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"buildType":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
       "data/build.json: nested deeper than 64 levels"},
      {"\"" + std::string(JsonNode::kMaxFileBytes, 'x') + "\"", "data/build.json: too large"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    std::ofstream(dir / "build.json") << c.json;
    try {
      LoadContent(dir.path());
      ADD_FAILURE() << "accepted " << c.expected;
    } catch (const ContentError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.expected), std::string::npos) << what.substr(0, 200);
      EXPECT_LT(what.size(), 200u);
    }
  }
  // Nesting within the limit still parses: the limit counts brackets outside texts only.
  EXPECT_NO_THROW(JsonNode::Parse("[\"" + std::string(500, '[') + "\"," + std::string(64 - 1, '[') +
                                      std::string(64, ']'),
                                  "x.json"));
}

// A negative rank bonus in the hero file is refused.
TEST(Content, HeroRankAmountMustNotBeNegative) {
  test::TempDir dir;
  for (const char* f : {"build.json", "achievements.json", "locations.json", "perks.json", "conversations.json",
                        "enemies.json"})
    std::filesystem::copy_file(std::filesystem::path(HS_DATA_DIR) / f, dir / f);
  std::filesystem::create_directories(dir / "art");
  std::filesystem::copy_file(std::filesystem::path(HS_DATA_DIR) / "art" / "catalogue.json", dir / "art" / "catalogue.json");
  nlohmann::json heroes = JsonNode::LoadFile(std::filesystem::path(HS_DATA_DIR) / "heroes.json", "heroes");
  heroes["good"][0]["ranks"][2]["amount"] = -0.5;
  std::ofstream(dir / "heroes.json") << heroes.dump();
  try {
    LoadContent(dir.path());
    ADD_FAILURE() << "accepted a negative rank bonus";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("data/heroes.json: /good/0/ranks/2/amount: must not be negative"),
              std::string::npos)
        << e.what();
  }
}

TEST(Content, MissingFileIsAContentError) {
  test::TempDir dir;
  EXPECT_THROW(LoadContent(dir.path()), ContentError);
}

}  // namespace
}  // namespace hs
