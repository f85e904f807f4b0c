// The keyboard on the main screen. A shortcut is a press on the screen, the same press a
// finger makes: space taps the road, 1 to 3 press the spell buttons, letters press the
// menu buttons of the tabs, the arrows the page arrows (of the open panel, else the tab
// area's), Esc the close button of the dialog or panel on top (its "No" where it asks).
// A key whose button is not shown, or that a dialog covers, presses nothing. On the start
// screens Enter and space press the agree or start button (or a pop-up's own button) and
// Esc closes a pop-up. The player can turn the shortcuts off in the options.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "platform/engine/math.h"
#include "platform/input/keys.h"

namespace hs {

class Engine;
class Game;
class Scene;

struct ShortcutLine {
  const char* keys;  // as the options list them
  const char* what;
};
// What the options list: one line per group of keys.
inline constexpr std::array<ShortcutLine, 10> kShortcutLines = {{
    {"空格", "点击道路"},
    {"1 2 3", "施放法术"},
    {"H", "英雄（或所在地点的房间）"},
    {"S", "法术"},
    {"P A T", "力量、成就、旅行"},
    {"I", "物品"},
    {"O", "设置"},
    {"← →", "翻页"},
    {"Esc", "关闭对话框或面板"},
    {"Enter", "开始画面：同意、开始游戏（空格亦可）"},
}};

// The widget a key presses now ("" when it presses nothing or taps the road; see
// `road`). Exposed for the tests' messages.
struct ShortcutTarget {
  std::string path;   // the widget's path
  bool road = false;  // space: a tap on the road
};
std::optional<ShortcutTarget> FindShortcutTarget(const Scene& scene, Key key);

// The screen point (pixels) the key presses now, or none: the key is unbound, its button is
// hidden or covered, or the player turned the shortcuts off.
std::optional<Vec2> ShortcutPoint(Game& game, Key key);

// Presses what the key presses the way the window does (finger down one frame, up the
// next). False when it pressed nothing.
bool PressShortcut(Game& game, Key key);

}  // namespace hs
