// The interface's layout: widgets are scene objects under a Canvas, each placed by a
// Widget (a rect transform) inside its parent's rectangle, in canvas units (y up, the
// origin at the canvas's lower left corner). The canvas maps its units to screen pixels
// with a scale chosen from a reference resolution (see Canvas). Later siblings draw on
// top of earlier ones, children on top of their parent; canvases draw in sortOrder after
// the world.
//
//   GameObject* ui = CreateCanvas(scene, "CoreUI");
//   GameObject* buy = CreateWidget(scene, "Buy", ui);
//   auto* w = buy->GetComponent<Widget>();
//   w->anchorMin = w->anchorMax = {1, 0};  // lower right corner of the parent
//   w->pivot = {1, 0};
//   w->anchoredPosition = {-20, 20};
//   w->sizeDelta = {200, 80};
#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/render/geometry.h"

namespace hs {

// Whether a widget stops presses (see Widget::blocksPresses): reads and writes as a bool.
// Every change moves one version on, so the hit test can keep what it found about a tree
// of widgets until a flag, or the tree, changes.
class PressFlag {
 public:
  PressFlag() = default;
  PressFlag(bool on) : on_(on) {}  // NOLINT: a bool in all but its changes
  PressFlag(const PressFlag& o) : on_(o.on_) {}
  PressFlag& operator=(bool on) {
    if (on != on_) {
      on_ = on;
      version_.fetch_add(1, std::memory_order_relaxed);
    }
    return *this;
  }
  PressFlag& operator=(const PressFlag& o) { return *this = o.on_; }
  operator bool() const { return on_; }  // NOLINT
  // Moves on with every change of any widget's flag; never 0.
  static uint64_t Version() { return version_.load(std::memory_order_relaxed); }

 private:
  bool on_ = false;
  static inline std::atomic<uint64_t> version_{1};
};

// Placement of a widget in its parent's rectangle, as in common game interface kits:
// the anchors are points of the parent (0..1 per axis; apart they stretch the widget
// with the parent), `sizeDelta` is the size beyond the anchors' span, `pivot` is the
// point of the widget (0..1) placed `anchoredPosition` away from the anchor point. The
// object's transform scale and z rotation apply about the pivot; its position is not used.
class Widget : public Cloneable<Widget> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;       // canvas units
  Vec2 sizeDelta{100, 100};    // canvas units
  // Presses on this widget stop here instead of reaching what lies below (the world or
  // earlier widgets). Buttons and input fields always block.
  PressFlag blocksPresses = false;

  // Anchors at the parent's corners with `inset` canvas units of margin all round.
  void Stretch(float inset = 0) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {-2 * inset, -2 * inset};
  }
  // Size of this widget's rectangle inside a parent of size `parentSize`.
  Vec2 SizeIn(Vec2 parentSize) const {
    return {(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x, (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
  }
};

// The root of a widget tree. Canvas units map to pixels by one scale factor computed as
// common kits do for "scale with screen size": the screen-to-reference ratios of width
// and height blended logarithmically by `matchWidthOrHeight` (0 = width, 1 = height).
class Canvas : public Cloneable<Canvas> {
 public:
  Vec2 referenceResolution{900, 1420};  // canvas units of the design screen
  float matchWidthOrHeight = 0.5f;
  int sortOrder = 0;                    // higher canvases draw on top

  float ScaleFactor(int screenWidth, int screenHeight) const;
  // Canvas size in its units for a screen.
  Vec2 Size(int screenWidth, int screenHeight) const;
  // Screen pixels (top left origin, y down) to canvas units (lower left origin, y up) and
  // back, e.g. to place a floating text over a world point the camera shows.
  Vec2 ScreenToCanvas(Vec2 screen, int screenWidth, int screenHeight) const;
  Vec2 CanvasToScreen(Vec2 canvas, int screenWidth, int screenHeight) const;

  // Tall-screen adjustment of the interface: aspect (width / height) at most 0.465 is
  // class 3, at most 0.5 class 2, anything wider class 1. Class 1 uses 900 x 1420,
  // class 2 900 x 1600 and class 3 900 x 1750 as reference resolution.
  static int AspectClass(float aspect);
  static Vec2 ReferenceResolutionFor(int aspectClass);
  // Sets the reference resolution for a screen of that aspect.
  void FitToAspect(float aspect) { referenceResolution = ReferenceResolutionFor(AspectClass(aspect)); }
};

// Where a widget is on screen.
struct WidgetPlacement {
  Affine2 toScreen;   // from the widget's own space (origin at its pivot) to screen pixels
  RectF rect;         // the widget's rectangle in its own space, canvas units
  float canvasScale = 1;  // pixels per canvas unit of its canvas

  Vec2 ScreenCenter() const { return toScreen.Apply(rect.Center()); }
  bool Contains(Vec2 screen) const { return rect.Contains(toScreen.Inverse().Apply(screen)); }
  // Screen-pixel bounding box (x, y is the top left corner here).
  RectF ScreenBounds() const;
};

// The placement of a child inside a parent placed at `parent`. Objects without a Widget
// fill their parent.
WidgetPlacement PlaceChild(const WidgetPlacement& parent, const GameObject& child);
// The placement of a canvas root on a screen.
WidgetPlacement PlaceCanvas(const Canvas& canvas, int screenWidth, int screenHeight);
// The placement of any widget object, walking up to its canvas; empty when the object
// is not under a canvas.
std::optional<WidgetPlacement> PlaceWidget(const GameObject& obj, int screenWidth, int screenHeight);

// The canvas an object belongs to (itself or its nearest canvas ancestor), or null.
Canvas* CanvasOf(const GameObject& obj);
// Canvases that are roots of widget trees (no canvas above them), bottom to top.
void RootCanvases(const Scene& scene, std::vector<Canvas*>& out);

// Visits every active object of every canvas tree, bottom to top: canvases by sortOrder
// (then creation order), each tree in hierarchy order (parent before children, earlier
// siblings first). `visit(GameObject&, const WidgetPlacement&)` returns false to skip
// the object's children.
template <class Visit>
void ForEachWidget(const Scene& scene, int screenWidth, int screenHeight, Visit&& visit);

// "CoreUI/HeroUI/Row1/Buy": the object names from the canvas root down to `obj`.
std::string WidgetPath(const GameObject& obj);
// The widget object at `path` (first segment = a canvas object's name), or null.
GameObject* FindWidget(const Scene& scene, std::string_view path);

// Building helpers: an object in play with a Canvas (and referenceResolution), or with a
// Widget under `parent`.
GameObject* CreateCanvas(Scene& scene, std::string name, Vec2 referenceResolution = {900, 1420});
GameObject* CreateWidget(Scene& scene, std::string name, GameObject* parent, Vec2 size = {100, 100},
                         Vec2 anchoredPosition = {}, Vec2 anchor = {0.5f, 0.5f});

// --- implementation of the visitor ---------------------------------------------------

namespace detail {
template <class Visit>
void VisitWidgetTree(GameObject& obj, const WidgetPlacement& at, Visit& visit) {
  if (!visit(obj, at)) return;
  for (GameObject* child : obj.children()) {
    if (child->IsDestroyed() || !child->activeSelf()) continue;
    VisitWidgetTree(*child, PlaceChild(at, *child), visit);
  }
}
std::vector<Canvas*>& CanvasScratch();
}  // namespace detail

template <class Visit>
void ForEachWidget(const Scene& scene, int screenWidth, int screenHeight, Visit&& visit) {
  // Visits may start nested visits (a press handler placing widgets): take a copy.
  std::vector<Canvas*> canvases;
  canvases.swap(detail::CanvasScratch());
  RootCanvases(scene, canvases);
  for (Canvas* c : canvases) {
    GameObject& root = c->gameObject();
    if (!root.ActiveInHierarchy() || !c->enabled()) continue;
    detail::VisitWidgetTree(root, PlaceCanvas(*c, screenWidth, screenHeight), visit);
  }
  canvases.clear();
  canvases.swap(detail::CanvasScratch());
}

}  // namespace hs
