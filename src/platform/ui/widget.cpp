/*
 * Works out where widgets lie on the screen and finds them by path. A canvas gets a scale from the
 * screen size; from its placement each child's is derived in turn, down to the widget wanted.
 * Placements are computed afresh from the current anchors and transforms, while the list of root
 * canvases is kept until the scene's structure changes. Paths start at the outermost canvas, both
 * when written and when looked up.
 */
#include "platform/ui/widget.h"

#include <algorithm>
#include <cmath>

namespace hs {

// Blends the width and height ratios as logarithms, so that double and half cancel out. A screen
// of 1800 by 1420 against 900 by 1420 has ratios 2 and 1; a match of 0.5 gives about 1.41, 0 gives
// 2 and 1 gives 1. The lower limits of 1 avoid division by zero and the logarithm of zero.
float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
  const float rw = std::max(1.0f, referenceResolution.x), rh = std::max(1.0f, referenceResolution.y);
  const float lw = std::log2(static_cast<float>(std::max(1, screenWidth)) / rw);
  const float lh = std::log2(static_cast<float>(std::max(1, screenHeight)) / rh);
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(lw + (lh - lw) * m);
}

// The screen measured in canvas units. With a match of 0 the width always equals the reference
// width, and only the height varies.
Vec2 Canvas::Size(int screenWidth, int screenHeight) const {
  const float s = ScaleFactor(screenWidth, screenHeight);
  return {static_cast<float>(std::max(1, screenWidth)) / s, static_cast<float>(std::max(1, screenHeight)) / s};
}

// Flips y as well as scaling: on a screen 1000 pixels high at scale 2, the top row is 500 and the
// bottom 0. CanvasToScreen is the exact reverse, so both must use the same limited height.
Vec2 Canvas::ScreenToCanvas(Vec2 screen, int screenWidth, int screenHeight) const {
  const float s = ScaleFactor(screenWidth, screenHeight);
  return {screen.x / s, (static_cast<float>(std::max(1, screenHeight)) - screen.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas, int screenWidth, int screenHeight) const {
  const float s = ScaleFactor(screenWidth, screenHeight);
  return {canvas.x * s, static_cast<float>(std::max(1, screenHeight)) - canvas.y * s};
}

int Canvas::AspectClass(float aspect) {
  // The narrowest class is tested first, since its values would pass the second test too: 0.45
  // gives 3, 0.5 gives 2 and 0.56 gives 1.
  if (aspect <= 0.465f) return 3;
  if (aspect <= 0.5f) return 2;
  return 1;
}

Vec2 Canvas::ReferenceResolutionFor(int aspectClass) {
  switch (aspectClass) {
    case 3:
      return {900, 1750};
    case 2:
      return {900, 1600};
    // An unknown class gets the same size as class 1. The width is 900 throughout; only the height
    // differs.
    default:
      return {900, 1420};
  }
}

RectF WidgetPlacement::ScreenBounds() const {
  // All four corners are needed because a turned widget may have any of them outermost. Even an
  // upright one needs the minimum and maximum, as its bottom edge has the larger y on screen.
  const Vec2 c[4] = {toScreen.Apply({rect.x, rect.y}), toScreen.Apply({rect.xMax(), rect.y}),
                     toScreen.Apply({rect.xMax(), rect.yMax()}), toScreen.Apply({rect.x, rect.yMax()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

WidgetPlacement PlaceCanvas(const Canvas& canvas, int screenWidth, int screenHeight) {
  const float s = canvas.ScaleFactor(screenWidth, screenHeight);
  const Vec2 size = canvas.Size(screenWidth, screenHeight);
  WidgetPlacement p;
  // The same mapping as CanvasToScreen in matrix form: the canvas origin lands in the bottom left
  // corner of the screen.
  p.toScreen = {s, 0, 0, -s, 0, static_cast<float>(std::max(1, screenHeight))};
  p.rect = {0, 0, size.x, size.y};
  p.canvasScale = s;
  return p;
}

WidgetPlacement PlaceChild(const WidgetPlacement& parent, const GameObject& child) {
  const Widget* w = child.GetComponent<Widget>();
  // An object without a Widget passes its parent's placement on, and its own transform is ignored.
  if (!w) return parent;
  const RectF& pr = parent.rect;
  const Vec2 amin{pr.x + w->anchorMin.x * pr.w, pr.y + w->anchorMin.y * pr.h};
  const Vec2 amax{pr.x + w->anchorMax.x * pr.w, pr.y + w->anchorMax.y * pr.h};
  // The size is the span between the anchors plus sizeDelta. In a parent 400 wide, anchors 0 and 1
  // with a delta of -20 give 380; equal anchors give just the delta.
  const Vec2 size{amax.x - amin.x + w->sizeDelta.x, amax.y - amin.y + w->sizeDelta.y};
  // The pivot's position in the parent's space: the same fraction of the anchor span as the pivot
  // is of the widget, then the offset.
  const Vec2 at{amin.x + (amax.x - amin.x) * w->pivot.x + w->anchoredPosition.x,
                amin.y + (amax.y - amin.y) * w->pivot.y + w->anchoredPosition.y};
  const Transform& t = child.transform;
  WidgetPlacement p;
  p.toScreen = parent.toScreen * MakeAffine(at, t.localEulerAngles.z, {t.localScale.x, t.localScale.y});
  // The origin lies on the pivot, so rotation and scaling turn about it.
  p.rect = {-w->pivot.x * size.x, -w->pivot.y * size.y, size.x, size.y};
  // The canvas scale alone, without the widget's own scaling, which is only in the matrix.
  p.canvasScale = parent.canvasScale;
  return p;
}

namespace {
// The outermost canvas above or at `obj`.
const GameObject* RootCanvasObject(const GameObject& obj) {
  const GameObject* root = nullptr;
  // Does not stop at the first canvas: the last one met on the way up wins.
  for (const GameObject* o = &obj; o; o = o->parent())
    if (o->GetComponent<Canvas>()) root = o;
  return root;
}
}  // namespace

std::optional<WidgetPlacement> PlaceWidget(const GameObject& obj, int screenWidth, int screenHeight) {
  const GameObject* root = RootCanvasObject(obj);
  if (!root) return std::nullopt;
  // The chain from the canvas down to the object.
  const GameObject* chain[64];
  int n = 0;
  // Gathered from the object upwards and placed in reverse, because each placement needs its
  // parent's. For the canvas object itself the chain is empty and the canvas placement is the
  // answer.
  for (const GameObject* o = &obj; o && o != root && n < 64; o = o->parent()) chain[n++] = o;
  WidgetPlacement at = PlaceCanvas(*root->GetComponent<Canvas>(), screenWidth, screenHeight);
  for (int i = n - 1; i >= 0; --i) at = PlaceChild(at, *chain[i]);
  return at;
}

// The nearest canvas, which for a nested one differs from the root canvas that PlaceWidget starts
// from.
Canvas* CanvasOf(const GameObject& obj) {
  for (const GameObject* o = &obj; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

void RootCanvases(const Scene& scene, std::vector<Canvas*>& out) {
  // Which canvases are roots changes only with the scene's structure (its Version): the
  // list is kept per scene and version, as the interface asks for it many times a frame.
  // The drawing order is sorted each time, since a canvas's sort order may change alone.
  struct Kept {
    uint64_t serial = 0, version = 0;
    std::vector<Canvas*> roots;  // creation order
  };
  static Kept kept;
  // The version alone would not do, as two scenes may have the same one.
  if (kept.serial != scene.Serial() || kept.version != scene.Version()) {
    kept.serial = scene.Serial(), kept.version = scene.Version();
    kept.roots.clear();
    // The scene keeps its list of canvases (live objects, creation order); an object counts
    // with its first canvas only.
    scene.ForEachComponent<Canvas>([&](Canvas* c, uint64_t) {
      const GameObject& o = c->gameObject();
      if (o.GetComponent<Canvas>() != c) return;
      bool nested = false;
      // A canvas anywhere above makes this one nested, even a disabled one. Enabled and active
      // states are not looked at, so callers check them, as HitTest does.
      for (const GameObject* p = o.parent(); p && !nested; p = p->parent()) nested = p->GetComponent<Canvas>() != nullptr;
      if (!nested) kept.roots.push_back(c);
    });
  }
  out.assign(kept.roots.begin(), kept.roots.end());
  // Sorts the copy and leaves the kept list in creation order, so canvases with equal sortOrder
  // stay in that order.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
}

namespace detail {
// One list shared by all callers: its contents last only until the next caller refills it.
std::vector<Canvas*>& CanvasScratch() {
  static std::vector<Canvas*> scratch;
  return scratch;
}
}  // namespace detail

std::string WidgetPath(const GameObject& obj) {
  const GameObject* root = RootCanvasObject(obj);
  std::vector<const GameObject*> chain;
  for (const GameObject* o = &obj; o; o = o->parent()) {
    chain.push_back(o);
    // Objects above the root canvas are left out, so that the path begins with the name FindWidget
    // compares. Without a canvas the path runs from the topmost object.
    if (o == root) break;
  }
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->name;
  }
  return path;
}

GameObject* FindWidget(const Scene& scene, std::string_view path) {
  const auto slash = path.find('/');
  // Without a slash this is the whole path, and the canvas object itself is returned.
  const std::string_view first = path.substr(0, slash);
  static std::vector<Canvas*> canvases;  // nothing below calls out: one list serves every call
  RootCanvases(scene, canvases);
  for (Canvas* c : canvases) {
    GameObject& root = c->gameObject();
    if (root.name != first) continue;
    if (slash == std::string_view::npos) return &root;
    // When the rest of the path is not found, the search goes on, since another canvas may have
    // the same name.
    if (GameObject* found = root.FindPath(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

GameObject* CreateCanvas(Scene& scene, std::string name, Vec2 referenceResolution) {
  GameObject* obj = scene.CreateObject(std::move(name));
  obj->AddComponent<Canvas>()->referenceResolution = referenceResolution;
  return obj;
}

GameObject* CreateWidget(Scene& scene, std::string name, GameObject* parent, Vec2 size, Vec2 anchoredPosition,
                         Vec2 anchor) {
  GameObject* obj = scene.CreateObject(std::move(name), parent);
  auto* w = obj->AddComponent<Widget>();
  w->sizeDelta = size;
  w->anchoredPosition = anchoredPosition;
  // Both anchors at one point leave no span between them, so sizeDelta is the widget's full size
  // whatever the parent's.
  w->anchorMin = w->anchorMax = anchor;
  return obj;
}

}  // namespace hs
