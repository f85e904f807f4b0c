#include "platform/ui/ui_input.h"

#include <vector>

#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/widget.h"

namespace hs {

struct UiInputAccess {
  static void SetHeld(UiButton& b, bool held) { b.held_ = held; }
};

namespace {

bool BlocksPresses(const GameObject& obj) {
  if (const auto* w = obj.GetComponent<Widget>(); w && w->blocksPresses) return true;
  if (const auto* b = obj.GetComponent<UiButton>(); b && b->enabled()) return true;
  if (const auto* f = obj.GetComponent<UiInputField>(); f && f->enabled()) return true;
  return false;
}

bool IsWithin(const GameObject* obj, const GameObject* ancestor) {
  for (const GameObject* o = obj; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// PressWidget hit-tests the point before it presses there; the press frame it then starts
// runs the pointer first, before anything can change, so that frame takes this answer
// instead of searching again.
struct KnownHit {
  const Engine* engine = nullptr;
  uint64_t frame = 0;
  Vec2 point;
  int screenWidth = 0, screenHeight = 0;
  GameObject* hit = nullptr;
};
KnownHit knownHit;

GameObject* PressedHit(Engine& engine, Vec2 screen) {
  const KnownHit known = knownHit;
  knownHit = {};
  if (known.engine == &engine && known.frame == engine.clock().FrameCount() && known.point == screen &&
      known.screenWidth == engine.screenWidth && known.screenHeight == engine.screenHeight)
    return known.hit;
  return HitTest(engine, screen);
}

}  // namespace

void InstallUiInput(Engine& engine) { engine.inputHook = [](Engine& e) { ProcessUiPointer(e); }; }

namespace {

// Could anything in the tree of `obj` take a press: a button or an input field (enabled or
// not), or a widget that blocks presses, active or not. Kept on each object until its tree or
// a press flag changes, so a search skips, without placing them, the many texts and pictures
// that never take presses.
bool MayTakePresses(const GameObject& obj) {
  GameObject::PressMark& mark = obj.pressMark;
  const uint64_t flags = PressFlag::Version();
  if (mark.flags == flags && mark.tree == obj.TreeVersion()) return mark.mayTakePresses;
  const auto* w = obj.GetComponent<Widget>();
  bool may = (w && w->blocksPresses) || obj.GetComponent<UiButton>() || obj.GetComponent<UiInputField>();
  for (const GameObject* child : obj.children())
    if (!child->IsDestroyed() && MayTakePresses(*child)) may = true;
  mark = {obj.TreeVersion(), flags, may};
  return may;
}

// The widget drawn last among those under `obj` (itself included) that take presses and hold
// the point: children are searched from the last drawn, each before its parent, so the search
// ends at the first hit.
GameObject* TopmostAt(GameObject& obj, const WidgetPlacement& at, Vec2 screen) {
  const std::vector<GameObject*>& children = obj.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    GameObject* child = *it;
    if (child->IsDestroyed() || !child->activeSelf() || !MayTakePresses(*child)) continue;
    if (GameObject* hit = TopmostAt(*child, PlaceChild(at, *child), screen)) return hit;
  }
  return BlocksPresses(obj) && at.Contains(screen) ? &obj : nullptr;
}

}  // namespace

GameObject* HitTest(const Scene& scene, Vec2 screen, int screenWidth, int screenHeight) {
  // Canvases in drawing order, searched from the top one down (nothing here calls out, so one
  // list serves every call).
  static std::vector<Canvas*> canvases;
  RootCanvases(scene, canvases);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* c = *it;
    GameObject& root = c->gameObject();
    if (!root.ActiveInHierarchy() || !c->enabled() || !MayTakePresses(root)) continue;
    if (GameObject* hit = TopmostAt(root, PlaceCanvas(*c, screenWidth, screenHeight), screen)) return hit;
  }
  return nullptr;
}

GameObject* HitTest(Engine& engine, Vec2 screen) {
  return HitTest(engine.scene(), screen, engine.screenWidth, engine.screenHeight);
}

GameObject* PressHandler(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->parent()) {
    if (const auto* b = o->GetComponent<UiButton>(); b && b->enabled()) return o;
    if (const auto* f = o->GetComponent<UiInputField>(); f && f->enabled()) return o;
    if (o->GetComponent<Canvas>() && !o->parent()) break;
  }
  return nullptr;
}

// How far a finger may move and still tap (screen pixels).
constexpr float kTapSlop = 12;

void ProcessUiPointer(Engine& engine) {
  PointerState& p = engine.pointer();
  Scene& scene = engine.scene();
  if (!p.pressedThisFrame && !p.releasedThisFrame) return;

  // Where the finger went down: a finger that did not move is still on the button it
  // pressed, even when the button grew or shrank under it meanwhile (a panel popping in).
  static Vec2 pressedAt;
  if (p.pressedThisFrame) {
    pressedAt = p.position;
    GameObject* hit = PressedHit(engine, p.position);
    GameObject* handler = PressHandler(hit);
    UiInputField* field = handler ? handler->GetComponent<UiInputField>() : nullptr;
    UiButton* button = handler ? handler->GetComponent<UiButton>() : nullptr;
    // Only focused fields are touched; ending an edit may run the field's handlers, so
    // they are gathered first.
    std::vector<UiInputField*> focused;
    scene.ForEachComponent<UiInputField>([&](UiInputField* f, uint64_t) {
      if (f != field && f->IsFocused()) focused.push_back(f);
    });
    for (UiInputField* f : focused) f->EndEdit();
    if (hit) p.consumedByUi = true;
    if (field && field->interactable && !field->IsFocused()) field->Focus();
    if (button) {
      UiInputAccess::SetHeld(*button, true);
      if (button->interactable) button->onPointerDown.Raise();
    }
  }

  if (p.releasedThisFrame) {
    GameObject* handler = nullptr;
    bool handlerKnown = false;
    // The held buttons (one, or none, as a rule), gathered before any handler runs.
    std::vector<UiButton*> held;
    scene.ForEachComponent<UiButton>([&](UiButton* b, uint64_t) {
      if (b->IsHeld()) held.push_back(b);
    });
    for (UiButton* b : held) {
      UiInputAccess::SetHeld(*b, false);
      if (!b->interactable) continue;
      if (!handlerKnown) {
        handler = PressHandler(HitTest(engine, p.position));
        handlerKnown = true;
      }
      b->onPointerUp.Raise();
      const Vec2 moved = p.position - pressedAt;
      const bool stillTap = moved.x * moved.x + moved.y * moved.y <= kTapSlop * kTapSlop &&
                            (!handler || !handler->GetComponent<UiButton>());
      if ((handler == &b->gameObject() || stillTap) && b->interactable && b->IsActiveAndEnabled()) b->onClick.Raise();
    }
  }
}

void PressScreen(Engine& engine, Vec2 screen, double dt) {
  if (!engine.inputHook) InstallUiInput(engine);
  engine.pointer().Press(screen);
  engine.Step(dt);
  engine.pointer().Release(screen);
  engine.Step(dt);
}

bool PressWidget(Engine& engine, std::string_view path, double dt) {
  GameObject* target = FindWidget(engine.scene(), path);
  if (!target) {
    Log().warn("press: no widget at '{}'", path);
    return false;
  }
  if (!target->ActiveInHierarchy()) {
    Log().warn("press: widget '{}' is hidden", path);
    return false;
  }
  const auto at = PlaceWidget(*target, engine.screenWidth, engine.screenHeight);
  if (!at) return false;
  const Vec2 centre = at->ScreenCenter();
  GameObject* hit = HitTest(engine, centre);
  const bool lands = hit && (IsWithin(hit, target) || PressHandler(hit) == target);
  if (!lands)
    Log().warn("press: '{}' is covered by '{}'", path, hit ? WidgetPath(*hit) : std::string("nothing that takes presses"));
  knownHit = {&engine, engine.clock().FrameCount() + 1, centre, engine.screenWidth, engine.screenHeight, hit};
  PressScreen(engine, centre, dt);
  knownHit = {};
  return lands;
}

UiInputField* FocusedInputField(const Scene& scene) {
  UiInputField* focused = nullptr;
  scene.ForEachComponent<UiInputField>([&](UiInputField* f, uint64_t) {
    if (!focused && f->IsFocused()) focused = f;
  });
  return focused;
}

bool TypeText(Scene& scene, std::string_view utf8) {
  UiInputField* f = FocusedInputField(scene);
  if (!f) return false;
  f->Type(utf8);
  return true;
}

bool PressKey(Scene& scene, UiKey key) {
  UiInputField* f = FocusedInputField(scene);
  if (!f) return false;
  if (key == UiKey::Backspace) f->Backspace();
  else f->EndEdit();
  return true;
}

}  // namespace hs
