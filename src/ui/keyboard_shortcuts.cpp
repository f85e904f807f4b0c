#include "ui/keyboard_shortcuts.h"

#include <initializer_list>
#include <string_view>

#include "core/game.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/widget.h"
#include "ui/comfort_options.h"
#include "ui/start_screens.h"

namespace hs {

namespace {

constexpr std::string_view kCanvas = "Canvas";
constexpr std::string_view kMainScreen = "CoreUI";
// Where space taps, as a share of the screen: the road in front of the army, above the tab
// area.
constexpr float kRoadX = 300.0f / 540.0f, kRoadY = 380.0f / 960.0f;

bool Shown(const GameObject* o) { return o && !o->IsDestroyed() && o->ActiveInHierarchy(); }

bool IsPressable(const GameObject& o) {
  const auto* b = o.GetComponent<UiButton>();
  return b && b->enabled() && b->interactable && Shown(&o);
}

// Every shown button under `o` (itself included), in drawing order.
template <class Visit>
void ForEachButton(GameObject& o, Visit& visit) {
  if (o.IsDestroyed() || !o.activeSelf()) return;
  if (IsPressable(o)) visit(o);
  for (GameObject* child : o.children()) ForEachButton(*child, visit);
}

bool HasButton(GameObject& o) {
  bool any = false;
  auto visit = [&](GameObject&) { any = true; };
  ForEachButton(o, visit);
  return any;
}

// The dialog or panel on top of the main screen: the last shown child of the canvas, other
// than the main screen itself, that offers a button.
GameObject* TopOverlay(const Scene& scene) {
  GameObject* canvas = scene.Find(std::string(kCanvas));
  if (!Shown(canvas)) return nullptr;
  const auto& children = canvas->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    GameObject* o = *it;
    if (o->name == kMainScreen || !Shown(o)) continue;
    if (HasButton(*o)) return o;
  }
  return nullptr;
}

// The topmost shown button under `root` with one of `names`.
GameObject* LastNamed(GameObject& root, std::initializer_list<std::string_view> names) {
  GameObject* found = nullptr;
  auto visit = [&](GameObject& o) {
    for (std::string_view n : names)
      if (o.name == n) found = &o;
  };
  ForEachButton(root, visit);
  return found;
}

std::optional<ShortcutTarget> TargetOf(const GameObject* o) {
  if (!o) return std::nullopt;
  return ShortcutTarget{WidgetPath(*o), false};
}

std::optional<ShortcutTarget> Path(const Scene& scene, std::string_view path) {
  GameObject* o = FindWidget(scene, path);
  return o && IsPressable(*o) ? TargetOf(o) : std::nullopt;
}

// H: the first tab of the place the army stands in (the heroes on the road).
std::optional<ShortcutTarget> PlaceTab(const Scene& scene) {
  GameObject* menu = FindWidget(scene, "Canvas/CoreUI/Menu");
  if (!Shown(menu)) return std::nullopt;
  for (GameObject* group : menu->children()) {
    if (!Shown(group) || group->GetComponent<UiButton>()) continue;
    for (GameObject* button : group->children())
      if (IsPressable(*button)) return TargetOf(button);
  }
  return std::nullopt;
}

}  // namespace

std::optional<ShortcutTarget> FindShortcutTarget(const Scene& scene, Key key) {
  if (const std::optional<std::string> start = StartScreenKeyTarget(scene, key))
    return start->empty() ? std::nullopt : Path(scene, *start);
  GameObject* overlay = TopOverlay(scene);
  switch (key) {
    case Key::Escape: {
      if (!overlay) return std::nullopt;
      if (GameObject* close = LastNamed(*overlay, {"Close", "No", "Cancel", "Ok"})) return TargetOf(close);
      // A notice of the dialog has only its confirming button: that closes it.
      if (overlay->name == "ConfirmUI") return TargetOf(LastNamed(*overlay, {"Yes"}));
      return std::nullopt;  // a choice the panel waits for (a perk): Esc cannot skip it
    }
    case Key::Left:
    case Key::Right: {
      const bool next = key == Key::Right;
      if (overlay) return TargetOf(LastNamed(*overlay, next ? std::initializer_list<std::string_view>{"Next", "NextPage"}
                                                          : std::initializer_list<std::string_view>{"Prev", "PrevPage"}));
      return Path(scene, next ? "Canvas/CoreUI/Main/Header/NextPage" : "Canvas/CoreUI/Main/Header/PrevPage");
    }
    default: break;
  }
  if (overlay) return std::nullopt;  // the main screen is covered
  switch (key) {
    case Key::Space: return ShortcutTarget{"", true};
    case Key::Digit1: return Path(scene, "Canvas/CoreUI/Spells/Spell1");
    case Key::Digit2: return Path(scene, "Canvas/CoreUI/Spells/Spell2");
    case Key::Digit3: return Path(scene, "Canvas/CoreUI/Spells/Spell3");
    case Key::H: return PlaceTab(scene);
    case Key::S: return Path(scene, "Canvas/CoreUI/Menu/Spell");
    case Key::P: return Path(scene, "Canvas/CoreUI/Menu/Powers");
    case Key::A: return Path(scene, "Canvas/CoreUI/Menu/Achievements");
    case Key::T: return Path(scene, "Canvas/CoreUI/Menu/Travel");
    case Key::O: return Path(scene, "Canvas/CoreUI/Top/Settings");
    case Key::I: return Path(scene, "Canvas/CoreUI/Boosts/Item");
    default: return std::nullopt;
  }
}

std::optional<Vec2> ShortcutPoint(Game& game, Key key) {
  if (!ComfortOptions::Read(game.store()).keyboard) return std::nullopt;
  Engine& engine = game.engine();
  const Scene& scene = engine.scene();
  const std::optional<ShortcutTarget> target = FindShortcutTarget(scene, key);
  if (!target) return std::nullopt;
  if (target->road) {
    if (!FindWidget(scene, "Canvas/CoreUI")) return std::nullopt;  // not the game's screen
    const Vec2 at{kRoadX * static_cast<float>(engine.screenWidth), kRoadY * static_cast<float>(engine.screenHeight)};
    // The tap is for the road: where the interface lies over that point, it waits.
    if (HitTest(engine, at)) return std::nullopt;
    return at;
  }
  GameObject* o = FindWidget(scene, target->path);
  if (!o) return std::nullopt;
  const auto placed = PlaceWidget(*o, engine.screenWidth, engine.screenHeight);
  if (!placed) return std::nullopt;
  const Vec2 centre = placed->ScreenCenter();
  // Pressed where a finger would land on it: only when nothing covers it there.
  GameObject* hit = HitTest(engine, centre);
  if (!hit) return std::nullopt;
  bool within = false;
  for (const GameObject* h = hit; h; h = h->parent()) within = within || h == o;
  if (!within && PressHandler(hit) != o) return std::nullopt;
  return centre;
}

bool PressShortcut(Game& game, Key key) {
  const std::optional<Vec2> at = ShortcutPoint(game, key);
  if (!at) return false;
  PressScreen(game.engine(), *at);
  return true;
}

}  // namespace hs
