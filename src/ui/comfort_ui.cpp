/*
 * Builds the comfort panel and runs it once it is on screen. AttachComfortPanel creates the
 * widgets, stores pointers to them in a ComfortUI component and wires each button to one of its
 * methods. The component keeps no copy of the options: a press reads them from the game's store,
 * alters one field and hands the result to Change, which writes, applies and redraws. Show reads
 * the store too, so what the panel displays is what was saved.
 */
#include "ui/comfort_ui.h"

#include <fmt/format.h>

#include "core/game.h"
#include "core/game_class.h"
#include "core/game_manager.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "ui/keyboard_shortcuts.h"
#include "ui/ui_builder.h"

namespace hs {

using namespace ui_look;

// Show runs on every opening because the state captions and the example are built empty, and the
// options may have been written since the panel was last drawn.
void ComfortUI::Open() {
  if (!panel) return;
  panel->SetActive(true);
  Show();
}

void ComfortUI::Close() {
  if (panel) panel->SetActive(false);
}

void ComfortUI::Show() {
  if (!game) return;
  const ComfortOptions o = ComfortOptions::Read(game->store());
  // Switch picture and caption are set independently, so a row missing either one still shows the
  // other.
  auto show = [&](UiImage* sw, UiText* state, bool on, const char* onText, const char* offText) {
    if (sw) sw->sprite = on ? onSprite : offSprite;
    if (state) state->text = on ? onText : offText;
  };
  show(keyboardSwitch, keyboardState, o.keyboard, "开", "关");
  show(motionSwitch, motionState, o.reduceMotion, "开", "关");
  // This row chooses between two notations, so the off caption names the other notation instead of
  // saying "off".
  show(notationSwitch, notationState, o.scientific, "科学记数", "万进单位");
  // A radio group: only the button whose index equals textSize gets the on sprite, and the rest
  // are reset in the same pass.
  for (int i = 0; i < ComfortOptions::kTextSizes; ++i)
    if (sizeButtons[i]) sizeButtons[i]->sprite = i == o.textSize ? onSprite : offSprite;
  if (example)
    example->text = fmt::format("例：{}　{}", GameClass::ConvertNumberToNiceNumber(12345678),
                                GameClass::ConvertNumberToNiceNumber(4.5e15));
}

// The order matters: the options are written first because Show reads them back from the store,
// and applied before Show so that the example amounts are formatted with the new options in force.
// The parameter is a copy, so callers can alter their own set freely.
void ComfortUI::Change(ComfortOptions options) {
  if (!game) return;
  options.Write(game->store());
  options.Apply(game->engine());
  // Every amount on screen is written again in the notation now in use.
  if (GameManager* gm = GameClass::GetGameManager()) gm->notices.MarkAllStale();
  Show();
}

// Flips the stored value, not what the switch displays, so the other options are written back as
// they were last saved.
void ComfortUI::PressKeyboard() {
  if (!game) return;
  ComfortOptions o = ComfortOptions::Read(game->store());
  o.keyboard = !o.keyboard;
  Change(o);
}

void ComfortUI::PressMotion() {
  if (!game) return;
  ComfortOptions o = ComfortOptions::Read(game->store());
  o.reduceMotion = !o.reduceMotion;
  Change(o);
}

// Valid sizes run from 0 to kTextSizes - 1. Anything else is dropped before the store is read, so
// no out-of-range index is saved.
void ComfortUI::PressTextSize(int size) {
  if (!game || size < 0 || size >= ComfortOptions::kTextSizes) return;
  ComfortOptions o = ComfortOptions::Read(game->store());
  o.textSize = size;
  Change(o);
}

void ComfortUI::PressNotation() {
  if (!game) return;
  ComfortOptions o = ComfortOptions::Read(game->store());
  o.scientific = !o.scientific;
  Change(o);
}

namespace {

// A row of the panel: its caption on the left (and a small hint under it).
GameObject* Row(Builder& b, GameObject* window, const char* name, float y, const char* caption, const char* hint) {
  // Anchored to the window's top centre, so y is negative and counts down from the top edge. Rows
  // are 116 high and placed 126 apart (-130, -256, ...), which leaves gaps of 10.
  GameObject* row = b.Box(window, name, {800, 116}, {0, y}, {0.5f, 1}, {0.5f, 1});
  b.Sliced(row, Art::For(false).slot, 20, 0.12f);
  // With a hint the caption moves up 18 to leave room beneath it; without one it sits on the row's
  // middle line.
  b.Text(b.Box(row, "Caption", {400, 56}, {24, hint ? 18.0f : 0.0f}, {0, 0.5f}, {0, 0.5f}), caption, 32, kInk,
         TextAlignX::Left);
  if (hint)
    b.Text(b.Box(row, "Hint", {440, 40}, {24, -28}, {0, 0.5f}, {0, 0.5f}), hint, 22, {0.35f, 0.22f, 0.1f, 1},
           TextAlignX::Left);
  return row;
}

// A switch on the right of a row: its picture says on or off, its caption which.
GameObject* Switch(Builder& b, GameObject* row, float width, UiImage*& picture, UiText*& state,
                   std::function<void()> onClick) {
  GameObject* o = b.Button(row, "Switch", {width, 84}, {-24, 0}, {1, 0.5f}, Art::For(false).button, "", "", std::move(onClick));
  // With the pivot on the right edge, the -24 offset is the margin to the row's right side
  // whatever the width, so the 170 and 220 wide switches line up.
  o->GetComponent<Widget>()->pivot = {1, 0.5f};
  // The reference parameters are the caller's ComfortUI fields, and filling them here is what lets
  // Show update this switch later.
  picture = o->GetComponent<UiImage>();
  state = b.Label(b.Box(o, "State", {width - 16, 56}), "", 30);
  return o;
}

}  // namespace

// The button callbacks hold a raw pointer to the ComfortUI component, so it must outlive them.
// Those inside the panel belong to the same object tree, but the opening button lives under
// optionsTab.
void AttachComfortPanel(Scene& scene, Game& game, GameObject* canvas, GameObject* optionsTab) {
  Builder b{scene};
  const Art good = Art::For(false);
  GameObject* panel = b.Fill(canvas, "Comfort");
  b.Image(panel, "", kShade);
  // The shade fills the canvas, and blocking presses keeps the screen behind from reacting to
  // those that miss the window.
  panel->GetComponent<Widget>()->blocksPresses = true;
  auto* ui = panel->AddComponent<ComfortUI>();
  ui->game = &game;
  ui->panel = panel;
  ui->onSprite = good.green;
  ui->offSprite = good.button;

  GameObject* window = b.Box(panel, "Window", {860, 1290}, {0, 0});
  b.Sliced(window, good.panel, 34, 0.1f);
  GameObject* header = b.Box(window, "Header", {620, 90}, {0, -20}, {0.5f, 1}, {0.5f, 1});
  b.Sliced(header, good.header, 26, 0.1f);
  b.Label(b.Fill(header, "Title"), "舒适与按键", 40);

  GameObject* keys = Row(b, window, "Keyboard", -130, "键盘快捷键", "按键与点击一样：见下方列表");
  Switch(b, keys, 170, ui->keyboardSwitch, ui->keyboardState, [ui] { ui->PressKeyboard(); });
  GameObject* motion = Row(b, window, "Motion", -256, "减少动态与闪光", "脉动、转场擦除、粒子、镜头滑动");
  Switch(b, motion, 170, ui->motionSwitch, ui->motionState, [ui] { ui->PressMotion(); });
  GameObject* size = Row(b, window, "TextSize", -382, "文字大小", nullptr);
  for (int i = 0; i < ComfortOptions::kTextSizes; ++i) {
    // Offsets run from the right edge: -284, -154 and -24 for i = 0, 1, 2, so 120 wide buttons
    // stand 10 apart. The literal 2 is the last index of three sizes and must change with
    // kTextSizes.
    GameObject* o = b.Button(size, "Size" + std::to_string(i + 1), {120, 84}, {-24.0f - (2 - i) * 130.0f, 0}, {1, 0.5f},
                             good.button, "", "", [ui, i] { ui->PressTextSize(i); });
    o->GetComponent<Widget>()->pivot = {1, 0.5f};
    ui->sizeButtons[i] = o->GetComponent<UiImage>();
    // Each label is larger than the one before (24, 28, 32), so the button previews its choice.
    b.Label(b.Box(o, "Label", {112, 56}), ComfortOptions::kTextSizeNames[static_cast<size_t>(i)], 24.0f + 4.0f * i);
  }
  GameObject* notation = Row(b, window, "Notation", -508, "数字写法", nullptr);
  Switch(b, notation, 220, ui->notationSwitch, ui->notationState, [ui] { ui->PressNotation(); });
  // Row got no hint and centred the caption, but the example text takes the hint's place, so the
  // caption is raised to where Row puts it above a hint.
  if (GameObject* caption = notation->FindChild("Caption")) caption->GetComponent<Widget>()->anchoredPosition = {24, 18};
  ui->example = b.Text(b.Box(notation, "Example", {500, 40}, {24, -28}, {0, 0.5f}, {0, 0.5f}), "", 22,
                       {0.35f, 0.22f, 0.1f, 1}, TextAlignX::Left);

  // The shortcuts, two columns of keys and what they press.
  GameObject* list = b.Box(window, "Shortcuts", {800, 470}, {0, -640}, {0.5f, 1}, {0.5f, 1});
  b.Rounded(list, {1, 0.97f, 0.9f, 0.55f}, 16);
  b.Text(b.Box(list, "Title", {760, 50}, {0, -10}, {0.5f, 1}, {0.5f, 1}), "快捷键", 30, kInk);
  std::string keysColumn, whatColumn;
  // Both columns grow in the same loop, so a key and its meaning share a line number. They stay
  // level only while font size, top offset and line spacing are equal in the two texts below.
  for (const ShortcutLine& line : kShortcutLines) {
    keysColumn += std::string(keysColumn.empty() ? "" : "\n") + line.keys;
    whatColumn += std::string(whatColumn.empty() ? "" : "\n") + line.what;
  }
  UiText* keysText = b.Text(b.Box(list, "Keys", {180, 400}, {20, -62}, {0, 1}, {0, 1}), keysColumn, 26, kInk,
                            TextAlignX::Right, TextAlignY::Top);
  keysText->lineSpacing = 1.15f;
  UiText* whatText = b.Text(b.Box(list, "What", {560, 400}, {-20, -62}, {1, 1}, {1, 1}), whatColumn, 26, kInk,
                            TextAlignX::Left, TextAlignY::Top);
  whatText->lineSpacing = 1.15f;

  b.Button(window, "Close", {260, 96}, {0, 40}, {0.5f, 0}, good.red, "", "关闭", [ui] { ui->Close(); }, 32)
      ->GetComponent<Widget>()
      ->pivot = {0.5f, 0};
  // Hidden only after everything is built; Open is what shows it.
  panel->SetActive(false);

  // The options tab's way in: the slim row takes three buttons now.
  if (optionsTab) {
    // Buttons 170 wide at steps of 180 leave gaps of 10. The first two slots go to existing
    // children, each skipped if not found, and the third to the new button.
    const float xs[3] = {-30, 150, 330};
    const char* names[2] = {"SaveTransfer", "Statistics"};
    for (int i = 0; i < 2; ++i)
      if (GameObject* o = optionsTab->FindChild(names[i])) {
        o->GetComponent<Widget>()->sizeDelta = {170, 70};
        o->GetComponent<Widget>()->anchoredPosition = {xs[i], -57};
      }
    GameObject* open = b.Box(optionsTab, "Comfort", {170, 70}, {xs[2], -57});
    b.Sliced(open, good.button, 18, 0.12f);
    open->AddComponent<UiButton>()->onClick.Subscribe([ui] { ui->Open(); });
    open->AddComponent<HudPulse>()->amount = 0.05f;
    b.Label(b.Fill(open, "Label"), "舒适与按键", 30);
  }
}

}  // namespace hs
