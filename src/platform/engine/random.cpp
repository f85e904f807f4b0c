/*
 * Expands one seed into four state words and draws 64-bit numbers from them. The integer, float
 * and double draws all go through NextU64, so an added or dropped draw shifts every later result.
 */
#include "platform/engine/random.h"

namespace hs {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  for (auto& s : s_) s = SplitMix(seed);
}

uint64_t Random::NextU64() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int32_t Random::Range(int32_t a, int32_t b) {
  if (b <= a) return a;
  // Widened to 64 bits before subtracting, since INT32_MIN to INT32_MAX does not fit in 32 signed
  // bits.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Rejection sampling keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = NextU64(); while (r >= limit);
  return static_cast<int32_t>(a + static_cast<int64_t>(r % span));
}

// Keeps 53 bits, a double's precision, and divides by the largest such value, so exactly 1 is
// possible.
double Random::Value01() { return static_cast<double>(NextU64() >> 11) / static_cast<double>((1ULL << 53) - 1); }

float Random::Range(float a, float b) {
  if (b <= a) return a;
  return static_cast<float>(a + (static_cast<double>(b) - a) * Value01());
}

}  // namespace hs
