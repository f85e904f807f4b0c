// A text widget: rich text (see rich_text.h) laid out in its widget's rectangle.
#pragma once
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/ui/text_layout.h"

namespace hs {

class UiText : public Cloneable<UiText> {
 public:
  std::string text;                              // set by game code
  float fontSize = 28;                           // canvas units
  Color color{0.2f, 0.2f, 0.2f, 1};
  TextAlignX alignX = TextAlignX::Left;
  TextAlignY alignY = TextAlignY::Top;
  bool wrap = true;                              // break lines at the rectangle's width
  bool richText = true;                          // false: tags are shown as written
  float lineSpacing = 1;
  // Readability over busy backgrounds.
  bool outline = false;
  Color outlineColor = Color::Black();
  float outlineWidth = 2;                        // canvas units
  bool shadow = false;
  Color shadowColor{0, 0, 0, 0.5f};
  Vec2 shadowOffset{2, -2};                      // canvas units
};

}  // namespace hs
