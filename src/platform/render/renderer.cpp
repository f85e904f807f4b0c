/*
 * Draws a scene once per frame: DrawFrame, reached through the engine's draw hook, draws the
 * world, then the interface, and presents the result. DrawWorld collects the live drawables in
 * items_, sorts them, skips those hidden under a sprite that covers the output, and hands the
 * others to a drawing method by kind. These methods map world geometry to pixels with the camera's
 * view and pass it to the painter. When the backend has no SDL renderer, painter, textures and
 * interface stay null and DrawFrame returns before drawing.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/rig.h"
#include "platform/render/sprite.h"
#include "platform/render/trail.h"
#include "platform/ui/ui_draw.h"

namespace hs {

Renderer::Renderer(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
  // From here on backend_ is not null, so the other methods use it unchecked.
  if (!backend_) backend_ = CreateNullBackend();
  if (SDL_Renderer* r = backend_->Renderer()) {
    // The order matters: the painter is built on the texture cache and the interface on the
    // painter.
    textures_ = std::make_unique<TextureCache>(r);
    painter_ = std::make_unique<Painter>(r, *textures_);
    ui_ = std::make_unique<UiRenderer>(*painter_);
  }
}

// The interface and the textures go before the backend's renderer.
Renderer::~Renderer() {
  // Each object goes before the one it was built on, the reverse of the constructor's order.
  ui_.reset();
  painter_.reset();
  textures_.reset();
}

TextRenderer* Renderer::texts() { return ui_ ? &ui_->texts() : nullptr; }

void Renderer::Attach(Engine& engine) {
  SyncScreen(engine);
  // The hook captures this renderer by pointer, so it must be removed with Detach before the
  // renderer is destroyed.
  engine.drawHook = [this](Scene& s) { DrawFrame(s); };
  // With a null backend this is false, which lets components such as ParticleSystem and RigPoser
  // skip work nobody would see.
  engine.SetDrawsFrames(Draws());
}

void Renderer::Detach(Engine& engine) {
  engine.drawHook = nullptr;
  engine.SetDrawsFrames(false);
}

void Renderer::SyncScreen(Engine& engine) const {
  engine.screenWidth = backend_->Width();
  engine.screenHeight = backend_->Height();
}

void Renderer::DrawFrame(Scene& scene) {
  // Done every frame, and before the painter test, so a changed output size reaches the engine
  // under a null backend too.
  SyncScreen(scene.engine());
  ++frames_;
  report_ = {};
  if (!painter_) return;
  painter_->BeginFrame();
  if (frames_ == 1) {
    // The first screen needs a hundred or so pictures: a pass that only notes them, then
    // all of them rasterised at once on the machine's cores, then the real drawing.
    textures_->BeginCollect();
    DrawWorld(scene);
    DrawInterface(scene);
    // hardware_concurrency may return 0 when the count is unknown, so at least one thread is used,
    // and at most eight.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t made = textures_->RasteriseCollected(static_cast<int>(std::min(cores, 8u)));
    Log().debug("first frame: {} pictures rasterised on {} threads", made, std::min(cores, 8u));
  }
  // Cleared after the collecting pass, so that its submissions are left out of drawCalls.
  painter_->stats() = {};
  DrawWorld(scene);
  DrawInterface(scene);
  report_.drawCalls = painter_->stats().drawCalls;
  backend_->Present();
  textures_->EndFrame();
}

void Renderer::DrawInterface(Scene& scene) {
  if (!ui_) return;
  report_.widgets = ui_->Draw(scene, backend_->Width(), backend_->Height());
}

void Renderer::DrawWorld(Scene& scene) {
  if (!painter_) return;
  // This has to precede the collecting below, because a pose changes part transforms and may
  // switch the hurt face on or off.
  PoseRigs(scene);  // rigs of frames nobody drew take their pose now
  const Camera* cam = Camera::Main(scene);
  // Without a camera the output is still cleared, to black, so the previous frame does not linger.
  painter_->Clear(cam ? cam->backgroundColor : Color::Black());
  if (!cam) return;
  const Affine2 view = cam->WorldToScreenMatrix();
  const float ppu = cam->PixelsPerUnit();
  const double now = scene.engine().clock().Time();

  items_.clear();
  // The drawable kinds come from the scene's kept per-type lists: no per-component type
  // test. Equal layer and order keep creation order (object, then kind).
  auto live = [](const Component& c) { return c.enabled() && c.gameObject().ActiveInHierarchy() && !c.gameObject().IsDestroyed(); };
  // Multiplying seq by 4 leaves room for the kind: seq 5 gives 20 for a sprite, 21 for particles
  // and 22 for a trail. Fully transparent sprites are left out before sorting.
  scene.ForEachComponent<SpriteRenderer>([&](const SpriteRenderer* s, uint64_t seq) {
    if (!s->sprite.empty() && s->color.a > 0 && live(*s)) items_.push_back({s->sortingLayer, s->sortingOrder, seq * 4, 0, s});
  });
  scene.ForEachComponent<ParticleSystem>([&](const ParticleSystem* p, uint64_t seq) {
    if (p->ParticleCount() > 0 && live(*p)) items_.push_back({p->sortingLayer, p->sortingOrder, seq * 4 + 1, 1, p});
  });
  scene.ForEachComponent<TrailRenderer>([&](const TrailRenderer* t, uint64_t seq) {
    if (!t->points().empty() && live(*t)) items_.push_back({t->sortingLayer, t->sortingOrder, seq * 4 + 2, 2, t});
  });
  // std::sort is not stable, so seq must settle ties; otherwise equal items could swap places
  // between frames and flicker.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.seq < b.seq;
  });
  // What an opaque sprite covering the whole output hides is not drawn at all (the sky
  // drawn over the sky behind it, once its fade is over).
  size_t first = 0;
  // Searches from the top down, so the uppermost covering sprite wins and the most items are
  // skipped. The countdown form also copes with an empty list without wrapping the unsigned index.
  for (size_t i = items_.size(); i-- > 0;) {
    if (items_[i].kind != 0) continue;
    if (CoversOutput(*static_cast<const SpriteRenderer*>(items_[i].component), view)) {
      first = i;
      break;
    }
  }
  for (size_t i = first; i < items_.size(); ++i) {
    const Item& it = items_[i];
    // The kind stored on collection decides the cast, so a new drawable needs its own kind both
    // there and here.
    switch (it.kind) {
      case 0:
        DrawSprite(*static_cast<const SpriteRenderer*>(it.component), view);
        break;
      case 1:
        DrawParticles(*static_cast<const ParticleSystem*>(it.component), view, ppu);
        break;
      default:
        DrawTrail(*static_cast<const TrailRenderer*>(it.component), view, now);
        break;
    }
  }
}

namespace {
// A sprite's map to screen pixels and its axis-aligned bounds there.
struct SpriteOnScreen {
  Affine2 m;
  RectF local;
  float minX, minY, maxX, maxY;
};
SpriteOnScreen Place(const SpriteRenderer& s, const Affine2& view) {
  SpriteOnScreen o;
  o.m = view * s.gameObject().LocalToWorld();
  // The pivot is a share of the size and sits at the local origin: pivot 0.5 with width 2 gives x
  // from -1 to 1.
  o.local = {-s.pivot.x * s.size.x, -s.pivot.y * s.size.y, s.size.x, s.size.y};
  const Vec2 c0 = o.m.Apply({o.local.x, o.local.y}), c1 = o.m.Apply({o.local.xMax(), o.local.y});
  const Vec2 c2 = o.m.Apply({o.local.xMax(), o.local.yMax()}), c3 = o.m.Apply({o.local.x, o.local.yMax()});
  // Under rotation or mirroring any corner can be the outermost, so all four are compared.
  o.minX = std::min({c0.x, c1.x, c2.x, c3.x});
  o.maxX = std::max({c0.x, c1.x, c2.x, c3.x});
  o.minY = std::min({c0.y, c1.y, c2.y, c3.y});
  o.maxY = std::max({c0.y, c1.y, c2.y, c3.y});
  return o;
}
// No rotation by odd angles or shear; a mirrored map still passes, since the signs of a and d are
// not looked at.
bool Upright(const Affine2& m) { return std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f; }
}  // namespace

bool Renderer::CoversOutput(const SpriteRenderer& s, const Affine2& view) {
  // The colour tests come first because they are cheaper than placing the sprite.
  if (s.color.a < 1 || s.color.r < 1 || s.color.g < 1 || s.color.b < 1) return false;
  const SpriteOnScreen o = Place(s, view);
  if (!Upright(o.m) || o.minX > 0 || o.minY > 0 || o.maxX < static_cast<float>(backend_->Width()) ||
      o.maxY < static_cast<float>(backend_->Height()))
    return false;
  // Only a picture already made says whether it is opaque; none made yet: drawn as usual.
  const int w = static_cast<int>(std::lround(o.maxX) - std::lround(o.minX));
  const int h = static_cast<int>(std::lround(o.maxY) - std::lround(o.minY));
  // The picture is mirrored when just one of the map and flipX mirrors it; two mirrorings cancel
  // out.
  const Picture* pic = textures_->Known(s.sprite, w, h, (o.m.a < 0) != s.flipX);
  return pic && pic->opaque;
}

void Renderer::DrawSprite(const SpriteRenderer& s, const Affine2& view) {
  const SpriteOnScreen o = Place(s, view);
  const Affine2& m = o.m;
  const RectF& local = o.local;
  // Skip what lies wholly off screen.
  if (o.maxX < 0 || o.maxY < 0 || o.minX > static_cast<float>(backend_->Width()) ||
      o.minY > static_cast<float>(backend_->Height()))
    return;
  // The length of the mapped x axis is the scale in pixels whatever the rotation: 100 pixels per
  // unit and width 2 give 200.
  const float wPx = std::hypot(m.a, m.b) * std::fabs(s.size.x);
  const float hPx = std::hypot(m.c, m.d) * std::fabs(s.size.y);
  painter_->Sprite(s.sprite, static_cast<int>(std::ceil(std::max(wPx, hPx))), m, local, s.color, s.flipX);
  ++report_.sprites;
}

void Renderer::DrawParticles(const ParticleSystem& ps, const Affine2& view, float ppu) {
  const ParticleSettings& set = ps.settings;
  // The picture is fetched for the largest size reached in a particle's life, so that it is mostly
  // shrunk rather than enlarged.
  const float biggest = std::max(set.startSize, set.endSize) * ppu;
  const Picture& pic = set.sprite.empty() ? textures_->SoftDot()
                                          : textures_->Get(set.sprite, static_cast<int>(std::ceil(biggest)));
  // Only the emitter's position is added; its rotation and scale do not affect the particles.
  const Vec2 origin = set.worldSpace ? Vec2{} : ps.gameObject().Position().xy();
  verts_.clear();
  indices_.clear();
  for (const Particle& p : ps.particles()) {
    const float f = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // The square is built in screen pixels, so it stays upright. With sizes 0.3 to 0.7, half a
    // life and 100 pixels per unit, the side is 50 and half is 25.
    const float half = 0.5f * (set.startSize + (set.endSize - set.startSize) * f) * ppu;
    const Vec2 c = view.Apply(origin + p.position);
    const SDL_Color col = ToSdl(Lerp(p.color, set.endColor, f));
    const int base = static_cast<int>(verts_.size());
    verts_.push_back({{c.x - half, c.y - half}, col, {0, 0}});
    verts_.push_back({{c.x + half, c.y - half}, col, {1, 0}});
    verts_.push_back({{c.x + half, c.y + half}, col, {1, 1}});
    verts_.push_back({{c.x - half, c.y + half}, col, {0, 1}});
    // Two triangles share the quad's diagonal; all particles of the effect go out in one
    // submission.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  }
  painter_->Triangles(pic.texture, verts_, indices_, set.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  report_.particles += static_cast<int>(ps.particles().size());
}

void Renderer::DrawTrail(const TrailRenderer& t, const Affine2& view, double now) {
  const auto& pts = t.points();
  // Oldest to newest, then the live head at the object.
  const size_t n = pts.size() + 1;
  // There is always the head, so fewer than two means no stored points and nothing to join.
  if (n < 2) return;
  auto pointAt = [&](size_t i) { return i < pts.size() ? pts[i].position : t.gameObject().Position().xy(); };
  auto ageAt = [&](size_t i) {
    // The head has age 0, and a trail time of zero or less gives age 0 everywhere, which avoids
    // the division.
    if (i >= pts.size() || t.time <= 0) return 0.0f;
    return std::clamp(static_cast<float>((now - pts[i].time) / t.time), 0.0f, 1.0f);
  };
  verts_.clear();
  indices_.clear();
  for (size_t i = 0; i < n; ++i) {
    // The direction at a point runs from its previous to its next neighbour, which smooths the
    // corners; the two ends use their single neighbour.
    const Vec2 prev = pointAt(i == 0 ? 0 : i - 1), next = pointAt(i + 1 < n ? i + 1 : i);
    Vec2 d = next - prev;
    const float len = d.Length();
    // Coinciding neighbours have no direction, so +x stands in and the division by zero is
    // avoided.
    d = len > 1e-6f ? d * (1.0f / len) : Vec2{1, 0};
    const Vec2 normal{-d.y, d.x};
    const float f = ageAt(i);
    const float half = 0.5f * (t.startWidth + (t.endWidth - t.startWidth) * f);
    const SDL_Color col = ToSdl(Lerp(t.startColor, t.endColor, f));
    const Vec2 p = pointAt(i);
    // The width is applied in world units before the view map, so it scales with the camera.
    const Vec2 a = view.Apply(p + normal * half), b = view.Apply(p - normal * half);
    verts_.push_back({{a.x, a.y}, col, {0, 0}});
    verts_.push_back({{b.x, b.y}, col, {0, 0}});
    if (i > 0) {
      const int k = static_cast<int>(2 * i);
      // Point i owns vertices 2i and 2i + 1. For i = 1, k is 2 and the band to the previous point
      // is triangles 0, 1, 2 and 1, 3, 2.
      for (int idx : {k - 2, k - 1, k, k - 1, k + 1, k}) indices_.push_back(idx);
    }
  }
  painter_->Triangles(nullptr, verts_, indices_);
  ++report_.trails;
}

}  // namespace hs
