// The content loaders: the first byte chooses the file, the rest is its text. Every fault
// must be a ContentError (one line for the player); any other exception, a crash or a
// sanitizer report is a finding. Heroes and enemies are checked against the real art
// catalogue.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content_input.h"
#include "data/content.h"

namespace {

const hs::ArtCatalogue& Art() {
  static const hs::ArtCatalogue art = [] {
    hs::JsonDocument doc(std::filesystem::path(HS_DATA_DIR) / "art" / "catalogue.json", "data/art/catalogue.json");
    return hs::LoadArtCatalogue(doc.root());
  }();
  return art;
}

void Load(unsigned which, const hs::JsonNode& root) {
  switch (which % 8) {
    case 0: (void)hs::LoadBuildSettings(root); break;
    case 1: (void)hs::LoadArtCatalogue(root); break;
    case 2: (void)hs::LoadAchievementContent(root); break;
    case 3: (void)hs::LoadHeroContent(root, Art()); break;
    case 4: (void)hs::LoadLocationContent(root); break;
    case 5: (void)hs::LoadPerkContent(root); break;
    case 6: (void)hs::LoadConversationContent(root); break;
    case 7: (void)hs::LoadEnemyContent(root, Art()); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The real files first, outside the harness's catch: broken, they stop the run.
  (void)Art();
  return hs::fuzz::RunContentInput(data, size, "content fuzz", Load);
}
