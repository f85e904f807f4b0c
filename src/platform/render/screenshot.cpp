/*
 * Draws the engine's scene once through a temporary offscreen renderer and hands back the pixels
 * as a surface, which SaveScreenshot writes as PNG and then frees.
 */
#include "platform/render/screenshot.h"

#include <SDL2/SDL_image.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/renderer.h"

namespace hs {

SDL_Surface* RenderOffscreen(Engine& engine, int width, int height) {
  auto backend = CreateOffscreenBackend(width, height);
  if (!backend) return nullptr;
  const int savedW = engine.screenWidth, savedH = engine.screenHeight;
  SDL_Surface* out = nullptr;
  {
    // The renderer lives only in this block: the pixels are read while its backend exists, and the
    // engine's size is put back after it is gone.
    Renderer renderer(std::move(backend));
    renderer.DrawFrame(engine.scene());
    out = renderer.backend().ReadPixels();
  }
  engine.screenWidth = savedW;
  engine.screenHeight = savedH;
  if (!out) Log().error("screenshot: reading the picture back failed: {}", SDL_GetError());
  return out;
}

// The surface stays the caller's, whether or not the write succeeds.
bool SavePng(SDL_Surface* surface, const std::string& path) {
  if (!surface) return false;
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    Log().error("screenshot: cannot write {}: {}", path, IMG_GetError());
    return false;
  }
  return true;
}

bool SaveScreenshot(Engine& engine, const std::string& path, int width, int height) {
  SDL_Surface* s = RenderOffscreen(engine, width, height);
  if (!s) return false;
  const bool ok = SavePng(s, path);
  SDL_FreeSurface(s);
  if (ok) Log().info("screenshot {}x{} written to {}", width, height, path);
  return ok;
}

}  // namespace hs
