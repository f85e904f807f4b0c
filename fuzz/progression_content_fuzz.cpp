// The content loaders the content harness does not reach: items, research, weekly events,
// cheats, the seasonal chest and the bundle catalogue. The first byte chooses the file,
// the rest is its text. The loaders that check names against another file get the real
// one from data/ (items for the rewards, the art catalogue and pictures for research), and
// the cross check between events and bundles runs with the fuzzed file on either side. Every fault
// must be a ContentError of one short line; any other exception, a crash or a sanitizer
// report is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "content_input.h"
#include "data/content.h"

namespace {

const std::filesystem::path& DataDir() {
  static const std::filesystem::path dir(HS_DATA_DIR);
  return dir;
}

struct RealContent {
  hs::ArtCatalogue art;
  hs::ItemContent items;
  hs::EventContent events;
  hs::BundleContent bundles;
  nlohmann::json eventsDoc;
};

const RealContent& Real() {
  static const RealContent real = [] {
    RealContent r;
    {
      hs::JsonDocument doc(DataDir() / "art" / "catalogue.json", "data/art/catalogue.json");
      r.art = hs::LoadArtCatalogue(doc.root());
    }
    r.items = hs::LoadItemContent(DataDir());
    r.events = hs::LoadEventContent(DataDir(), r.items);
    r.bundles = hs::LoadBundleContent(DataDir() / "bundles.json", r.items);
    r.eventsDoc = hs::JsonNode::LoadFile(DataDir() / "events.json", "data/events.json");
    return r;
  }();
  return real;
}

void Load(unsigned which, const hs::JsonNode& root) {
  const RealContent& real = Real();
  switch (which % 6) {
    case 0: (void)hs::LoadItemContent(root); break;
    case 1: (void)hs::LoadResearchContent(root, real.art, DataDir()); break;
    case 2: {
      const hs::EventContent events = hs::LoadEventContent(root, real.items);
      hs::CheckEventBundles(events, real.bundles, root);
      break;
    }
    case 3: (void)hs::LoadCheatContent(root); break;
    case 4: (void)hs::LoadSeasonalContent(root, real.items); break;
    case 5: {
      const hs::BundleContent bundles = hs::LoadBundleContent(root, real.items);
      hs::CheckEventBundles(real.events, bundles, hs::JsonNode(real.eventsDoc, "data/events.json", ""));
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The real files first, outside the harness's catch: broken, they stop the run.
  (void)Real();
  return hs::fuzz::RunContentInput(data, size, "progression content fuzz", Load);
}
