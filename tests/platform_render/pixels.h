// Reading pixels back from rendered frames.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace hs::test {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct Rgba {
  int r, g, b, a;
};

// The pixel at (x, y) of a 32-bit ARGB surface; all -1 outside it.
inline Rgba PixelAt(const SDL_Surface* s, int x, int y) {
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {-1, -1, -1, -1};
  const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
  const uint32_t p = row[x];
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF),
          static_cast<int>(p >> 24)};
}

inline bool Near(Rgba p, int r, int g, int b, int tolerance = 8) {
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

}  // namespace hs::test
