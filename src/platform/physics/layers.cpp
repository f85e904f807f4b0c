/*
 * Keeps one process-wide table of layer names and turns names into indices and bit masks by linear
 * search. An empty string marks a free slot, so lookups turn away the empty name before searching;
 * otherwise it would match the first free slot. AddLayer is the one writer after the table is
 * built and takes no lock.
 */
#include "platform/physics/layers.h"

#include <array>
#include <string>

#include "platform/engine/log.h"

namespace hs {
namespace {

std::array<std::string, kMaxLayers>& Names() {
  static std::array<std::string, kMaxLayers> names = [] {
    std::array<std::string, kMaxLayers> n;
    n[layers::kDefault] = "Default";
    n[layers::kEnemy] = "Enemy";
    n[layers::kGround] = "Ground";
    n[layers::kCoin] = "Coin";
    n[layers::kProjectile] = "Projectile";
    n[layers::kHero] = "Hero";
    return n;
  }();
  return names;
}

}  // namespace

int LayerIndex(std::string_view name) {
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kMaxLayers; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string_view LayerName(int index) {
  if (index < 0 || index >= kMaxLayers) return {};
  // The view points into the table. AddLayer writes only to empty slots, so the view of a named
  // layer is not overwritten later.
  return Names()[index];
}

int AddLayer(std::string_view name) {
  if (name.empty()) {
    Log().error("physics: a layer needs a name");
    return -1;
  }
  if (const int known = LayerIndex(name); known >= 0) return known;
  auto& names = Names();
  // With just the six built-in names present, the first new name lands in slot 6.
  for (int i = 0; i < kMaxLayers; ++i)
    if (names[i].empty()) {
      names[i] = std::string(name);
      return i;
    }
  Log().error("physics: no free layer for '{}' (all {} are named)", name, kMaxLayers);
  return -1;
}

LayerMask MaskOf(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  for (auto n : names) {
    const int i = LayerIndex(n);
    if (i < 0)
      Log().warn("physics: unknown layer '{}' left out of a mask", n);
    else
      mask |= LayerBit(i);
  }
  return mask;
}

}  // namespace hs
