// Rich text: the tags the game's texts carry, turned into runs of one style.
//
//   <size=N> ... </size>                 font size N (canvas units, N > 0, decimals allowed)
//   <color=#RRGGBB> ... </color>          colour, opaque
//   <color=#RRGGBBAA> ... </color>        colour with alpha
//
// Tags nest; a closing tag closes the innermost open tag of its kind only when that is
// the innermost open tag of all, else it is shown as text. A tag left open lasts to the
// end. Anything else between '<' and '>' (other tags, bad numbers, bad colours, a '<'
// with no '>') is shown as it is written.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace hs {

struct TextRun {
  std::string text;  // UTF-8, tags removed
  float size = 0;    // canvas units
  Color color;
  bool operator==(const TextRun&) const = default;
};

// Runs of `text` in order; neighbouring runs always differ in style. Empty text gives no
// runs.
std::vector<TextRun> ParseRichText(std::string_view text, float baseSize, Color baseColor);
// The whole text as one run, tags and all.
std::vector<TextRun> PlainText(std::string_view text, float baseSize, Color baseColor);

// "#RRGGBB" or "#RRGGBBAA" (hex digits in either case); false for anything else.
bool ParseHexColor(std::string_view hex, Color& out);

// The text without its tags (what a reader sees).
std::string StripRichText(std::string_view text);

}  // namespace hs
