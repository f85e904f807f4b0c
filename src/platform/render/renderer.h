// The scene renderer: draws the world through the main camera, then the interface, onto
// a backend, once per frame (Engine::drawHook). Game code never draws; it sets state on
// SpriteRenderer, ParticleSystem, TrailRenderer and widget components.
//
// World items are drawn in order of (sortingLayer, sortingOrder, creation order), each
// with its object's world transform (position, z rotation, scale and mirroring), tint
// and alpha. Canvases are drawn after the world (see platform/ui/widget.h).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/render/backend.h"
#include "platform/render/painter.h"
#include "platform/render/texture_cache.h"

namespace hs {

class Engine;
class Scene;
class Component;
class Camera;
class SpriteRenderer;
class ParticleSystem;
class TrailRenderer;
class UiRenderer;
class TextRenderer;

// What the last frame drew.
struct FrameReport {
  int sprites = 0;
  int particles = 0;
  int trails = 0;
  int widgets = 0;
  int drawCalls = 0;
};

class Renderer {
 public:
  explicit Renderer(std::unique_ptr<RenderBackend> backend);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  RenderBackend& backend() { return *backend_; }
  // False for the null backend: frames are counted but nothing is drawn.
  bool Draws() const { return painter_ != nullptr; }
  TextureCache* textures() { return textures_.get(); }
  Painter* painter() { return painter_.get(); }
  TextRenderer* texts();  // the interface's text cache; null for the null backend

  // Makes the engine draw its frames here and keeps its screen size equal to the output.
  // Detach before the renderer goes away.
  void Attach(Engine& engine);
  void Detach(Engine& engine);
  // Engine::screenWidth / screenHeight = the output size now.
  void SyncScreen(Engine& engine) const;

  // One whole frame: world, interface, present.
  void DrawFrame(Scene& scene);
  void DrawWorld(Scene& scene);
  void DrawInterface(Scene& scene);

  uint64_t FramesDrawn() const { return frames_; }
  const FrameReport& LastFrame() const { return report_; }

 private:
  struct Item {
    int layer, order;
    uint64_t seq;  // creation order
    uint8_t kind;  // 0 sprite, 1 particles, 2 trail
    const Component* component;
  };
  void DrawSprite(const SpriteRenderer& s, const Affine2& view);
  // An opaque, untinted, upright sprite over the whole output (what lies below is hidden).
  bool CoversOutput(const SpriteRenderer& s, const Affine2& view);
  void DrawParticles(const ParticleSystem& p, const Affine2& view, float ppu);
  void DrawTrail(const TrailRenderer& t, const Affine2& view, double now);

  std::unique_ptr<RenderBackend> backend_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<UiRenderer> ui_;
  std::vector<Item> items_;             // scratch, reused every frame
  std::vector<SDL_Vertex> verts_;       // scratch for particles and trails
  std::vector<int> indices_;
  uint64_t frames_ = 0;
  FrameReport report_;
};

}  // namespace hs
