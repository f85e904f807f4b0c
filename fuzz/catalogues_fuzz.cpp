// The catalogues the presentation reads at start: the sound catalogue (effects and the
// places' music) and the scenery of the art catalogue (biomes and place pictures). The
// first byte chooses the file, the rest is its text. Both loaders read a file, so the text
// goes to a scratch file of this process first (removed after each input). A bad file is logged and gives an empty
// or partial catalogue: any exception that escapes, a crash or a sanitizer report is a
// finding, and so is a biome kept without its type or its pieces.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "journey/background.h"
#include "platform/engine/log.h"
#include "ui/sound_manager.h"

namespace {

const std::filesystem::path& Scratch() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("hs-fuzz-catalogue-" + std::to_string(getpid()) + ".json");
  return file;
}

// Removes the scratch file once the input has been loaded, whatever happened.
struct RemoveScratch {
  ~RemoveScratch() {
    std::error_code ec;
    std::filesystem::remove(Scratch(), ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (hs::SetLogLevel(spdlog::level::off), true);
  (void)quiet;
  if (size == 0) return 0;
  const RemoveScratch cleanup;
  {
    std::ofstream out(Scratch(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
    if (!out) std::abort();
  }
  if (data[0] % 2 == 0) {
    const hs::SoundCatalogue sounds = hs::LoadSoundCatalogue(Scratch());
    (void)sounds.MusicFor("Castle");
  } else {
    const hs::BiomeSet set = hs::LoadBiomeSet(Scratch());
    for (const auto* army : {&set.good, &set.evil})
      for (const hs::Biome& b : *army)
        if (b.biomeType == hs::BiomeType::None || b.backgrounds.empty()) {
          std::fprintf(stderr, "catalogues fuzz: a biome without a type or pieces was kept\n");
          std::abort();
        }
    (void)hs::ChooseBiome(set.good, 1000.0);
  }
  return 0;
}
