// The one seeded random source of a game. Integers come from [a, b) (upper bound
// excluded), floats from [a, b]; the same seed gives the same sequence on every machine.
#pragma once
#include <cstdint>

namespace hs {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t NextU64();                 // xoshiro256** step
  int32_t Range(int32_t a, int32_t b);  // [a, b); a when b <= a
  float Range(float a, float b);        // [a, b]
  double Value01();                     // [0, 1]

 private:
  uint64_t s_[4];
};

}  // namespace hs
