// The null backend: a size and nothing else, for headless runs.
#include <algorithm>

#include "platform/render/backend.h"

namespace hs {

namespace {

class NullBackend final : public RenderBackend {
 public:
  NullBackend(int w, int h) : w_(std::max(1, w)), h_(std::max(1, h)) {}
  std::string_view Name() const override { return "null"; }
  SDL_Renderer* Renderer() const override { return nullptr; }
  int Width() const override { return w_; }
  int Height() const override { return h_; }
  void Present() override {}
  SDL_Surface* ReadPixels() override { return nullptr; }

 private:
  int w_, h_;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateNullBackend(int width, int height) {
  return std::make_unique<NullBackend>(width, height);
}

}  // namespace hs
