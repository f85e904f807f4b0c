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

TEST(Content, MissingFileIsAContentError) {
  test::TempDir dir;
  EXPECT_THROW(LoadContent(dir.path()), ContentError);
}

}  // namespace
}  // namespace hs
