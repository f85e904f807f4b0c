/*
 * Builds the art catalogue from its parsed JSON in one pass whose order matters. The part list is
 * checked against the rig's own names first, because the part arrays are then filled by index into
 * that list. The frames give a default pose for each part, which every look copies and may
 * override part by part. Cheat pictures and research rigs are optional, and the rigs come last
 * since they are checked against the looks already loaded.
 */
#include "data/art_catalogue.h"

#include "platform/render/rig.h"

namespace hs {

namespace {

Vec2 ReadVec2(const JsonNode& n) {
  if (n.Size() != 2) n.Fail("expected two numbers");
  return {n[0].Float(), n[1].Float()};
}

// The rest pose of one part: the picture's centre (offset) and its joint; the object of
// the part stands at the joint with the picture pivoted there.
void ReadPose(const JsonNode& pose, ArtPart& part) {
  part.size = ReadVec2(pose["size"]);
  part.pivot = ReadVec2(pose["pivot"]);
  part.order = pose.Int("order", 0);
  if (pose.Has("joint")) {
    part.joint = ReadVec2(pose["joint"]);
  } else {
    // Moves from the picture's centre to its pivot: offset (0, 1), size (0.4, 0.8) and pivot (0.5,
    // 1) put the joint at (0, 1 + 0.5 * 0.8) = (0, 1.4).
    const Vec2 offset = ReadVec2(pose["offset"]);
    part.joint = {offset.x + (part.pivot.x - 0.5f) * part.size.x, offset.y + (part.pivot.y - 0.5f) * part.size.y};
  }
}

// An optional text: missing or null reads as empty.
std::string OptionalText(const JsonNode& n, const std::string& key) {
  if (!n.Has(key) || n[key].raw().is_null()) return {};
  return n[key].String();
}

std::vector<std::string> ReadTexts(const JsonNode& n) {
  std::vector<std::string> out;
  for (const JsonNode& e : n.Elements()) out.push_back(e.String());
  return out;
}

}  // namespace

ArtCatalogue LoadArtCatalogue(const JsonNode& root) {
  ArtCatalogue cat;
  const JsonNode order = root["partOrder"];
  if (order.Size() != kRigPartNames.size()) order.Fail("expected the twelve rig parts");
  for (size_t i = 0; i < kRigPartNames.size(); ++i)
    if (order[i].String() != kRigPartNames[i])
      order[i].Fail("expected \"" + std::string(kRigPartNames[i]) + "\" in this place");

  const JsonNode frames = root["frames"];
  // Indexed by position in kRigPartNames, so kArtPartCount must not be smaller than that list.
  std::array<ArtPart, kArtPartCount> defaults{};
  for (size_t i = 0; i < kRigPartNames.size(); ++i) ReadPose(frames[std::string(kRigPartNames[i])], defaults[i]);

  const JsonNode looks = root["looks"];
  for (const std::string& id : looks.Keys()) {
    const JsonNode l = looks[id];
    ArtLook look;
    look.id = id;
    look.name = OptionalText(l, "name");
    if (look.name.empty()) look.name = id;
    look.scale = l.Has("scale") && !l["scale"].raw().is_null() ? l["scale"].Float() : 1.0f;
    look.cheekyTop = OptionalText(l, "cheekyTop");
    look.cheekyBottom = OptionalText(l, "cheekyBottom");
    look.parts = defaults;
    const JsonNode parts = l["parts"];
    for (size_t i = 0; i < kRigPartNames.size(); ++i) {
      const std::string name(kRigPartNames[i]);
      look.parts[i].sprite.clear();
      look.parts[i].sprite = OptionalText(parts, name);
      // An override replaces the default pose whole: it brings its own size and pivot, and without
      // an order the part gets 0, not the frame's order.
      if (l.Has("pose") && l["pose"].Has(name)) ReadPose(l["pose"][name], look.parts[i]);
    }
    cat.looks.emplace(id, std::move(look));
  }

  if (root.Has("cheats")) {
    const JsonNode cheats = root["cheats"];
    cat.crown = OptionalText(cheats, "crown");
    if (cheats.Has("furries")) cat.furries = ReadTexts(cheats["furries"]);
    if (cheats.Has("lightsabers")) cat.lightsabers = ReadTexts(cheats["lightsabers"]);
  }
  if (root.Has("research") && root["research"].Has("rigs")) {
    const JsonNode rigs = root["research"]["rigs"];
    for (const std::string& line : rigs.Keys()) {
      const std::string look = rigs[line].String();
      // Needs the finished looks map; run before the loop above, this would refuse every rig.
      if (!cat.Find(look)) rigs[line].Fail("no look \"" + look + "\" in the catalogue");
      cat.researchRigs.emplace(line, look);
    }
  }
  return cat;
}

}  // namespace hs
