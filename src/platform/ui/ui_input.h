// The finger on the interface. Each frame, before the per-frame hooks, the engine's
// input hook hit-tests the pointer against the widget trees: a press goes to the
// topmost widget that blocks presses (buttons, input fields, widgets marked
// blocksPresses), and is handed up the hierarchy to the nearest button or input field.
// Such a press is marked PointerState::consumedByUi so that the world ignores it; a
// press on empty canvas passes through to the world.
//
// Tests and the autoplayer press like a player: PressWidget(engine, "CoreUI/HeroUI/Row1/Buy")
// puts the finger down at the widget's centre for one frame and lifts it the next.
#pragma once
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"

namespace hs {

class UiInputField;

// Sets Engine::inputHook to ProcessUiPointer.
void InstallUiInput(Engine& engine);
// The interface's share of one frame's pointer input (the input hook).
void ProcessUiPointer(Engine& engine);

// The topmost widget under a screen point that blocks presses, or null.
GameObject* HitTest(const Scene& scene, Vec2 screen, int screenWidth, int screenHeight);
GameObject* HitTest(Engine& engine, Vec2 screen);
// The object that takes a press landing on `hit`: `hit` or its nearest ancestor with an
// enabled button or input field; null when there is none.
GameObject* PressHandler(GameObject* hit);

// Finger down at `screen` (pixels) for one frame of `dt` seconds, then up for another.
// Installs the interface input hook when the engine has none.
void PressScreen(Engine& engine, Vec2 screen, double dt = 1.0 / 60.0);
// PressScreen at the centre of the widget at `path`. True when the press landed on that
// widget (on it or inside it, or handed to it); false (logged) when the widget is
// missing or hidden, or something above it took the press.
bool PressWidget(Engine& engine, std::string_view path, double dt = 1.0 / 60.0);

// Text typed into the focused input field; false when no field has the focus.
bool TypeText(Scene& scene, std::string_view utf8);
enum class UiKey { Backspace, Enter, Escape };
bool PressKey(Scene& scene, UiKey key);
// The input field with the focus, or null.
UiInputField* FocusedInputField(const Scene& scene);

}  // namespace hs
