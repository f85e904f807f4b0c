// Named physics layers. GameObject::layer holds a layer index; each PhysicsWorld has a
// collision matrix saying which pairs of layers touch (all pairs do by default).
// The names are process-wide, like a project setting; indices 0..5 are fixed:
//   0 "Default", 1 "Enemy", 2 "Ground", 3 "Coin", 4 "Projectile", 5 "Hero".
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace hs {

using LayerMask = uint32_t;
constexpr int kMaxLayers = 32;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

namespace layers {
constexpr int kDefault = 0;
constexpr int kEnemy = 1;
constexpr int kGround = 2;
constexpr int kCoin = 3;
constexpr int kProjectile = 4;
constexpr int kHero = 5;
}  // namespace layers

// Index of the layer named `name`, or -1 when there is none (case-sensitive).
int LayerIndex(std::string_view name);
// Name of layer `index`; empty for an index out of range or not named.
std::string_view LayerName(int index);
// Names a new layer and returns its index (or the existing index for a known name);
// -1 with a log line when all 32 are taken or the name is empty. Main thread only.
int AddLayer(std::string_view name);
// The bit of layer `index` in a mask (0 for an index out of range).
constexpr LayerMask LayerBit(int index) {
  return index >= 0 && index < kMaxLayers ? (LayerMask{1} << index) : 0;
}
// A mask of the named layers; unknown names are logged and left out.
LayerMask MaskOf(std::initializer_list<std::string_view> names);

}  // namespace hs
