/*
 * Checks the art folder for a picture by name, caches the answer, and gives back the fallback name
 * when neither format is there.
 */
#include "ui/panel_art.h"

#include <filesystem>
#include <map>

#include "platform/engine/log.h"
#include "platform/render/texture_cache.h"

namespace hs {

bool PanelPictureExists(const std::string& name) {
  if (name.empty()) return false;
  // Misses are cached too: a picture added while the program runs stays unseen, but its absence is
  // logged once.
  static std::map<std::string, bool> known;
  if (auto it = known.find(name); it != known.end()) return it->second;
  const std::filesystem::path root = TextureCache::DefaultArtRoot();
  std::error_code ec;
  // With an error_code a failed lookup counts as absent instead of throwing.
  const bool found = std::filesystem::exists(root / (name + ".svg"), ec) || std::filesystem::exists(root / (name + ".png"), ec);
  if (!found) Log().info("panels: no picture '{}' under {}; a stock icon stands in", name, root.string());
  known.emplace(name, found);
  return found;
}

std::string PanelPictureOr(const std::string& name, const std::string& fallback) {
  return PanelPictureExists(name) ? name : fallback;
}

}  // namespace hs
