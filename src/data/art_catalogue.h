// The art catalogue (data/art/catalogue.json): every character look with the pictures
// of its twelve rig parts and their rest pose, and the pictures of the cosmetic cheats.
#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "data/json_reader.h"
#include "platform/engine/math.h"

namespace hs {

inline constexpr int kArtPartCount = 12;

// One rig part at rest, relative to the character's feet (world units).
struct ArtPart {
  std::string sprite;       // picture under data/art; empty = the look has no such part
  Vec2 joint;               // where the part's object stands (the point it turns about)
  Vec2 size{0.3f, 0.3f};    // world units the picture covers
  Vec2 pivot{0.5f, 0.5f};   // the joint as a fraction of the picture
  int order = 0;            // drawing order within the character
};

struct ArtLook {
  std::string id;                               // "good_knight"
  std::string name;                             // the artist's label
  std::array<ArtPart, kArtPartCount> parts;     // in rig part order (Head ... OffFoot)
  std::string cheekyTop, cheekyBottom;          // pictures of the cheeky look
  float scale = 1;
};

struct ArtCatalogue {
  std::map<std::string, ArtLook, std::less<>> looks;
  std::string crown;
  std::vector<std::string> furries;
  std::vector<std::string> lightsabers;
  // "research.rigs": the look each research line shows by default (ResearchID member name ->
  // look id): the barracks' soldiers and the pit's prisoners.
  std::map<std::string, std::string, std::less<>> researchRigs;

  const ArtLook* Find(std::string_view id) const {
    auto it = looks.find(id);
    return it == looks.end() ? nullptr : &it->second;
  }
};

ArtCatalogue LoadArtCatalogue(const JsonNode& root);

}  // namespace hs
