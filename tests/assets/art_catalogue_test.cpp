// The art catalogue (data/art/catalogue.json) against the pictures on disk: every name
// resolves to a well-formed SVG the game's loader can draw, every rig look has its twelve
// parts in the shared frames, and the rosters have the sizes the game needs.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Picture names in the catalogue are paths below this folder without an extension, so the tests
// find a file as kArt / (name + ".svg").
const fs::path kArt = fs::path(HS_DATA_DIR) / "art";
// The order counts as well as the names: the catalogue's partOrder is compared with this list
// element by element. Adding a part here also means changing the counts of 12 in the rest pose
// test.
const std::vector<std::string> kParts = {"Head",     "HurtFace", "Helm",    "Shoulder", "Body",     "MainHand",
                                         "MainItem", "OffHand",  "OffItem", "Legs",     "MainFoot", "OffFoot"};

// Reads in binary so that the bytes are compared unchanged. A file that cannot be opened gives an
// empty string and no error.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The catalogue is parsed once for the whole suite and shared read-only through cat_. The tests go
// over it from several sides: names against files, files against names, the SVG content, and then
// the rules for looks, cheats and biomes. Because Cat() is const, operator[] cannot add a missing
// key, so a key has to be known to exist before it is indexed.
class ArtCatalogue : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. A missing file leaves through the assertion with
  // cat_ still null, and malformed JSON makes json::parse throw.
  static void SetUpTestSuite() {
    std::ifstream in(kArt / "catalogue.json");
    ASSERT_TRUE(in) << "no data/art/catalogue.json";
    cat_ = new json(json::parse(in));
  }
  // Clearing the pointer lets the setup start afresh when the suite is run again in the same
  // process.
  static void TearDownTestSuite() {
    delete cat_;
    cat_ = nullptr;
  }
  // Valid only between suite setup and teardown, since it dereferences cat_ without a check.
  static const json& Cat() { return *cat_; }

  // Every picture name the catalogue hands out, with where it came from.
  static std::vector<std::pair<std::string, std::string>> References() {
    // Duplicates are kept on purpose of the report: a picture used in two places appears twice,
    // each time with its own origin.
    std::vector<std::pair<std::string, std::string>> refs;
    // A std::function because the lambda calls itself. It builds the origin on the way down, so a
    // Head picture of look X is reported as looks.X.parts.Head. Nulls and numbers match none of
    // the branches and are passed over, which is how an absent part drops out.
    std::function<void(const json&, const std::string&)> walk = [&](const json& j, const std::string& where) {
      if (j.is_string()) {
        refs.push_back({j.get<std::string>(), where});
      } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) walk(j[i], where + "[" + std::to_string(i) + "]");
      } else if (j.is_object()) {
        // Strings under these three keys are not collected as picture names. A new key holding
        // plain text in a walked section has to be added here, or its text will be reported as an
        // unlisted picture.
        for (auto& [k, v] : j.items())
          if (k != "note" && k != "type" && k != "blendFrom") walk(v, where + "." + k);
      }
    };
    // Only the picture fields of a look are walked, because its other strings, such as kind, army
    // and entity, are not pictures. Both cheeky fields are expected in each look, with null for
    // none.
    for (auto& [id, look] : Cat()["looks"].items()) {
      walk(look["parts"], "looks." + id + ".parts");
      if (!look["cheekyTop"].is_null()) walk(look["cheekyTop"], "looks." + id + ".cheekyTop");
      if (!look["cheekyBottom"].is_null()) walk(look["cheekyBottom"], "looks." + id + ".cheekyBottom");
    }
    for (const char* section : {"cheats", "pickups", "projectiles", "effects", "places", "movingScenery", "icons",
                                "spellIcons", "rankBadges"})
      walk(Cat()[section], section);
    // Biomes are a list per army, so the origin uses the biome's type rather than its index, which
    // makes a failure easier to find.
    for (auto& [army, biomes] : Cat()["biomes"].items())
      for (const json& b : biomes)
        for (const char* key : {"pieces", "blend", "frozen", "sky", "clouds"})
          walk(b[key], "biomes." + army + "." + b["type"].get<std::string>() + "." + key);
    for (auto& [army, style] : Cat()["ui"].items())
      for (auto& [key, entry] : style.items()) walk(entry["picture"], "ui." + army + "." + key);
    return refs;
  }

  // For groups that hold a list per army. Groups with a single look per army, such as towers, hold
  // a plain string and would make the conversion throw.
  static std::vector<std::string> Group(const char* group, const char* army) {
    return Cat()["groups"][group][army].get<std::vector<std::string>>();
  }

  static json* cat_;
};
json* ArtCatalogue::cat_ = nullptr;

TEST_F(ArtCatalogue, EveryReferencedPictureIsListedAndOnDisk) {
  const json& pictures = Cat()["pictures"];
  const auto refs = References();
  // A floor on the count keeps the test from passing on nothing if the walk stops finding names.
  ASSERT_GT(refs.size(), 1000u);
  for (const auto& [name, where] : refs) {
    EXPECT_TRUE(pictures.contains(name)) << where << " names unlisted picture " << name;
    EXPECT_TRUE(fs::is_regular_file(kArt / (name + ".svg"))) << where << " names missing file " << name << ".svg";
  }
}

TEST_F(ArtCatalogue, EveryFileOnDiskIsListed) {
  const json& pictures = Cat()["pictures"];
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(kArt)) {
    const fs::path rel = fs::relative(e.path(), kArt);
    // Leaves out the top-level test folder, which is recognised by the first component of the
    // relative path, along with anything that is not an SVG file.
    if (*rel.begin() == "test" || !e.is_regular_file() || e.path().extension() != ".svg") continue;
    ++files;
    // The generic form has forward slashes on every platform, as the catalogue's names need.
    // Cutting four characters removes ".svg", so a/b.svg is looked up as a/b.
    std::string name = rel.generic_string();
    name.resize(name.size() - 4);
    EXPECT_TRUE(pictures.contains(name)) << "data/art/" << rel.generic_string() << " is not in the catalogue";
  }
  // Each file was found in the catalogue above, so equal counts also rule out a listed picture
  // that has no file.
  EXPECT_EQ(files, static_cast<int>(pictures.size()));
}

// Elements SDL_image's SVG loader draws; anything else (text, use, clipPath, filters...) it drops.
const std::set<std::string> kDrawable = {"svg",     "defs",     "g",        "path",           "rect", "circle",
                                         "ellipse", "polygon",  "polyline", "line",           "stop",
                                         "linearGradient",      "radialGradient"};

TEST_F(ArtCatalogue, EveryPictureIsAnSvgWithAViewBoxMatchingItsSize) {
  for (auto& [name, info] : Cat()["pictures"].items()) {
    pugi::xml_document doc;
    const fs::path file = kArt / (name + ".svg");
    const auto result = doc.load_file(file.c_str());
    ASSERT_TRUE(result) << name << ": " << result.description();
    const pugi::xml_node svg = doc.document_element();
    ASSERT_STREQ(svg.name(), "svg") << name;
    // The four numbers must be separated by white space. With "0,0,10,10" the read stops at the
    // first comma, the stream fails and the assertion below reports it; a missing attribute fails
    // in the same way.
    std::istringstream vb(svg.attribute("viewBox").value());
    double x = -1, y = -1, w = 0, h = 0;
    vb >> x >> y >> w >> h;
    ASSERT_TRUE(vb && w > 0 && h > 0) << name << " has no usable viewBox";
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // Size is in the catalogue's own units and px in pixels, so only the proportions are compared
    // with the viewBox: 200 by 100 agrees with a size of 10 by 5, both having a ratio of 2. The
    // width and height attributes are compared with px directly.
    const double sw = info["size"][0].get<double>(), sh = info["size"][1].get<double>();
    EXPECT_NEAR(w / h, sw / sh, 0.01) << name << ": viewBox and catalogue size disagree";
    const double pw = svg.attribute("width").as_double(), ph = svg.attribute("height").as_double();
    EXPECT_NEAR(pw, info["px"][0].get<double>(), 0.5) << name;
    EXPECT_NEAR(ph, info["px"][1].get<double>(), 0.5) << name;
    // Visits all descendants, not just the top level, since an ignored element may sit deep inside
    // groups. Text and comment nodes are skipped because only elements have a tag to check.
    std::function<void(const pugi::xml_node&)> check = [&](const pugi::xml_node& n) {
      for (const pugi::xml_node& c : n.children()) {
        if (c.type() != pugi::node_element) continue;
        EXPECT_TRUE(kDrawable.count(c.name())) << name << " uses <" << c.name() << ">, which the loader ignores";
        check(c);
      }
    };
    check(svg);
  }
}

TEST_F(ArtCatalogue, EveryPictureRastersToVisiblePixels) {
  int checked = 0;
  for (auto& [name, info] : Cat()["pictures"].items()) {
    // small rasters are enough to see that something is drawn
    const double w = info["px"][0].get<double>(), h = info["px"][1].get<double>();
    // Shrinks the longer side to 96 pixels and does not enlarge: 480 by 240 gives a factor of 0.2
    // and a raster of 96 by 48, while 50 by 20 keeps its size. The lower bound of 1 below matters
    // for thin pictures, as 960 by 5 would otherwise come out with a height of 0.
    const double f = std::min(1.0, 96.0 / std::max(w, h));
    const fs::path file = kArt / (name + ".svg");
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    ASSERT_NE(rw, nullptr) << name;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, std::max(1, int(w * f)), std::max(1, int(h * f)));
    // The loader does not take ownership of the stream, so it is closed here, before the null
    // check, and a failed load does not leak it.
    SDL_RWclose(rw);
    ASSERT_NE(s, nullptr) << name << ": " << IMG_GetError();
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any byte order, which is what
    // makes the alpha offset of 3 below correct.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    ASSERT_NE(rgba, nullptr);
    int opaque = 0;
    SDL_LockSurface(rgba);
    for (int yy = 0; yy < rgba->h; ++yy) {
      // Rows are stepped by pitch, not by width times four, because a surface may pad its rows.
      const auto* row = static_cast<const Uint8*>(rgba->pixels) + yy * rgba->pitch;
      // Counts pixels with an alpha above 32 of 255, so a barely visible haze does not pass for a
      // drawing. One such pixel is enough.
      for (int xx = 0; xx < rgba->w; ++xx) opaque += row[xx * 4 + 3] > 32;
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    EXPECT_GT(opaque, 0) << name << " draws nothing";
    ++checked;
  }
  EXPECT_EQ(checked, static_cast<int>(Cat()["pictures"].size()));
}

TEST_F(ArtCatalogue, EveryLookHasTwelvePartsWithAConsistentRestPose) {
  ASSERT_EQ(Cat()["partOrder"].get<std::vector<std::string>>(), kParts);
  const json& pictures = Cat()["pictures"];
  for (auto& [id, look] : Cat()["looks"].items()) {
    SCOPED_TRACE(id);
    ASSERT_EQ(look["parts"].size(), 12u);
    ASSERT_EQ(look["pose"].size(), 12u);
    // A set, so that two parts sharing a draw order leave fewer than twelve entries at the end.
    std::set<int> orders;
    int drawn = 0;
    for (const std::string& part : kParts) {
      ASSERT_TRUE(look["parts"].contains(part)) << part;
      const json& pic = look["parts"][part];
      const json& pose = look["pose"][part];
      ASSERT_TRUE(pic.is_null() || pic.is_string()) << part;
      orders.insert(pose["order"].get<int>());
      for (const char* key : {"offset", "size", "px", "joint", "pivot"}) ASSERT_EQ(pose[key].size(), 2u) << part << key;
      // The pivot is a fraction of the part's box, so both coordinates must lie between 0 and 1.
      EXPECT_GE(pose["pivot"][0].get<double>(), 0.0) << part;
      EXPECT_LE(pose["pivot"][0].get<double>(), 1.0) << part;
      EXPECT_GE(pose["pivot"][1].get<double>(), 0.0) << part;
      EXPECT_LE(pose["pivot"][1].get<double>(), 1.0) << part;
      // A part either hangs from another of the twelve parts by name or has null for no parent.
      const json& parent = pose["parent"];
      EXPECT_TRUE(parent.is_null() || std::count(kParts.begin(), kParts.end(), parent.get<std::string>()) == 1) << part;
      // An absent part still needs a full pose, which is why the pose checks come before this line
      // and only the picture's size check comes after it.
      if (pic.is_null()) continue;
      ++drawn;
      // the part's picture covers exactly the box the pose gives it
      const json& info = pictures[pic.get<std::string>()];
      EXPECT_NEAR(info["size"][0].get<double>(), pose["size"][0].get<double>(), 1e-3) << part;
      EXPECT_NEAR(info["size"][1].get<double>(), pose["size"][1].get<double>(), 1e-3) << part;
    }
    EXPECT_EQ(orders.size(), 12u) << "draw orders must be distinct";
    EXPECT_GE(drawn, 2);
    EXPECT_GT(look["scale"].get<double>(), 0.0);
  }
}

TEST_F(ArtCatalogue, RostersHaveTheSizesTheGameNeeds) {
  const json& looks = Cat()["looks"];
  for (const char* army : {"good", "evil"}) {
    SCOPED_TRACE(army);
    const auto heroes = Group("heroes", army);
    EXPECT_GE(heroes.size(), 14u);
    // Collects the entities in a set, so a repeated one shows as a size smaller than the roster's.
    std::set<std::string> entities;
    for (const auto& h : heroes) {
      ASSERT_TRUE(looks.contains(h)) << h;
      EXPECT_EQ(looks[h]["kind"], "hero");
      EXPECT_EQ(looks[h]["army"], army);
      entities.insert(looks[h]["entity"].get<std::string>());
    }
    EXPECT_EQ(entities.size(), heroes.size()) << "one look per hero";
    // The conversion to std::string makes this compare text; two const char pointers would be
    // compared by address.
    const std::string side = std::string(army) == "good" ? "Good" : "Evil";
    EXPECT_TRUE(entities.count(side + "Main"));
    EXPECT_TRUE(entities.count(side == "Good" ? "GoodNinja" : "EvilMinotaur")) << "the premium hero";

    const auto enemies = Group("enemies", army);
    ASSERT_EQ(enemies.size(), 15u);
    // The position in the list is part of the contract: index 0 must be GoodBasic1 and index 14
    // GoodBasic15, and likewise for the evil side. Reordering the group breaks this.
    for (std::size_t i = 0; i < enemies.size(); ++i) {
      const json& e = looks[enemies[i]];
      EXPECT_EQ(e["kind"], "enemy");
      EXPECT_EQ(e["enemyID"], side + "Basic" + std::to_string(i + 1));
      for (const char* attr : {"race", "gender", "role"}) EXPECT_TRUE(e[attr].is_string()) << enemies[i] << attr;
    }
    const auto bosses = Group("bosses", army);
    ASSERT_EQ(bosses.size(), 17u);
    // As with enemies, position decides the number: the boss at index 0 carries 1 and the last
    // carries 17.
    for (std::size_t i = 0; i < bosses.size(); ++i) {
      EXPECT_EQ(looks[bosses[i]]["boss"], i + 1);
      EXPECT_GT(looks[bosses[i]]["scale"].get<double>(), 1.0) << "bosses stand taller than their road";
    }
    for (const char* single : {"towers", "questGivers", "mascots"})
      EXPECT_TRUE(looks.contains(Cat()["groups"][single][army].get<std::string>())) << single;
  }
  EXPECT_TRUE(looks.contains(Cat()["groups"]["sheep"].get<std::string>()));
  // The link is checked from the alternative's side: each look listed under a hero must name that
  // same hero in heroOf.
  for (auto& [hero, alts] : Cat()["groups"]["heroAlts"].items())
    for (const auto& alt : alts) EXPECT_EQ(looks[alt.get<std::string>()]["heroOf"], hero);
}

TEST_F(ArtCatalogue, CheatPicturesFitTheirParts) {
  const json& c = Cat()["cheats"];
  EXPECT_GE(c["furries"].size(), 4u);
  EXPECT_GE(c["lightsabers"].size(), 3u);
  const json& frames = Cat()["frames"];
  const json& pictures = Cat()["pictures"];
  // A cheat picture replaces the part's own picture, so its size must equal the shared frame of
  // that part in both directions.
  auto fits = [&](const json& pic, const char* part) {
    const json& info = pictures[pic.get<std::string>()];
    EXPECT_NEAR(info["size"][0].get<double>(), frames[part]["size"][0].get<double>(), 1e-3) << pic << " for " << part;
    EXPECT_NEAR(info["size"][1].get<double>(), frames[part]["size"][1].get<double>(), 1e-3) << pic << " for " << part;
  };
  fits(c["crown"], "Helm");
  for (const json& p : c["furries"]) fits(p, "Helm");
  for (const json& p : c["lightsabers"]) fits(p, "MainItem");
  for (auto& [army, pair] : c["cheeky"].items()) {
    fits(pair["top"], "Body");
    fits(pair["bottom"], "Legs");
  }
  // the sheep and every hero are drawn in the shared frames, so a sheep part drops onto any hero
  for (const std::string& part : kParts)
    EXPECT_EQ(Cat()["looks"]["sheep"]["pose"][part]["size"], frames[part]["size"]) << part;
}

TEST_F(ArtCatalogue, BiomesAndPlacesAreComplete) {
  const std::set<std::string> types = {"Meadow", "Desert", "Snow", "Forest", "Swamp", "Wasteland"};
  for (const char* army : {"good", "evil"}) {
    SCOPED_TRACE(army);
    const json& biomes = Cat()["biomes"][army];
    ASSERT_EQ(biomes.size(), 6u);
    // Six biomes whose types form exactly this set of six means that each type occurs once per
    // army.
    std::set<std::string> seen;
    for (const json& b : biomes) {
      seen.insert(b["type"].get<std::string>());
      EXPECT_GE(b["pieces"].size(), 3u);
      EXPECT_EQ(b["clouds"].size(), 2u);
      for (const char* key : {"blend", "frozen", "sky"}) EXPECT_TRUE(b[key].is_string()) << key;
      // pieces, blend and frozen overlay tile side by side: all the same size, 10 units wide
      const json& size = Cat()["pictures"][b["pieces"][0].get<std::string>()]["size"];
      EXPECT_DOUBLE_EQ(size[0].get<double>(), 10.0);
      // Compares the whole width and height pair with the first piece, so the exact width of 10
      // checked above holds for all the tiles.
      for (const json& p : b["pieces"]) EXPECT_EQ(Cat()["pictures"][p.get<std::string>()]["size"], size);
      EXPECT_EQ(Cat()["pictures"][b["blend"].get<std::string>()]["size"], size);
      EXPECT_EQ(Cat()["pictures"][b["frozen"].get<std::string>()]["size"], size);
    }
    EXPECT_EQ(seen, types);
    EXPECT_EQ(biomes[0]["suggestedDistance"], 0) << "the road needs a biome at distance 0";
    const json& places = Cat()["places"][army];
    const std::string side = std::string(army) == "good" ? "Good" : "Evil";
    for (const char* place : {"Home", "Battle", "Shop", "Prison", "Event"})
      EXPECT_TRUE(places.contains(side + place)) << place;
  }
}

// Content of each drawn part, by part name ("" when absent), so looks are compared by what they show.
std::map<std::string, std::string> PartContents(const json& look) {
  std::map<std::string, std::string> out;
  for (const std::string& part : kParts) {
    const json& pic = look["parts"][part];
    // Reads the file rather than keeping its name, so two differently named copies of one drawing
    // count as the same.
    out[part] = pic.is_null() ? "" : ReadFile(kArt / (pic.get<std::string>() + ".svg"));
  }
  return out;
}

TEST_F(ArtCatalogue, LooksAreDistinct) {
  const json& looks = Cat()["looks"];
  std::vector<std::pair<std::string, std::map<std::string, std::string>>> all;
  for (auto& [id, look] : looks.items()) all.push_back({id, PartContents(look)});
  // Takes each unordered pair once. Two looks clash only if all twelve parts have the same
  // content.
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j)
      EXPECT_NE(all[i].second, all[j].second) << all[i].first << " and " << all[j].first << " look the same";
  // within a roster, the parts that make a character recognisable (head, helm, body, weapon)
  // differ in at least two places between any two looks
  const char* key[] = {"Head", "Helm", "Body", "MainItem"};
  for (const char* group : {"heroes", "enemies", "bosses"})
    for (const char* army : {"good", "evil"}) {
      const auto ids = Group(group, army);
      for (std::size_t i = 0; i < ids.size(); ++i)
        for (std::size_t j = i + 1; j < ids.size(); ++j) {
          const auto a = PartContents(looks[ids[i]]), b = PartContents(looks[ids[j]]);
          int differ = 0;
          // Each comparison adds 0 or 1. Two heroes with the same Head and Body but another Helm
          // and MainItem reach 2 and pass; with only another Helm they reach 1 and fail.
          for (const char* k : key) differ += a.at(k) != b.at(k);
          EXPECT_GE(differ, 2) << ids[i] << " and " << ids[j] << " are too alike";
        }
    }
}

}  // namespace
