// Line layout of rich-text runs: line breaking (Latin text at spaces, CJK text between
// any two characters, except before closing and after opening punctuation; a word wider
// than the line is cut between characters), hard breaks at '\n', mixed sizes on a line
// sharing one baseline, and left / centre / right alignment. Works in pixels of the
// size the text is drawn at and needs no display: measurements come from a
// TextMeasurer (fonts through SDL_ttf, or a fixed-width stand-in in tests).
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/ui/rich_text.h"

namespace hs {

struct FontMetrics {
  float ascent = 0;    // baseline to the top of the tallest glyphs, pixels
  float descent = 0;   // baseline to the bottom, pixels (positive)
  float lineSkip = 0;  // baseline to baseline, pixels
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Advance width of `utf8` in one font size (pixels).
  virtual float Width(std::string_view utf8, float sizePx) = 0;
  virtual FontMetrics Metrics(float sizePx) = 0;
};

enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

// A piece of one run on one line.
struct TextSegment {
  size_t run = 0;              // index into the runs
  size_t begin = 0, end = 0;   // byte range in that run's text
  float x = 0;                 // from the line's left edge, pixels
  float width = 0;
};

struct TextLine {
  size_t firstSegment = 0, segmentCount = 0;
  float x = 0;         // left edge in the block (after alignment)
  float top = 0;       // from the block's top, pixels, y down
  float baseline = 0;  // from the block's top
  float width = 0;     // without trailing spaces
  float height = 0;
};

struct TextLayout {
  std::vector<TextSegment> segments;
  std::vector<TextLine> lines;
  float width = 0;   // widest line
  float height = 0;  // all lines
};

struct LayoutOptions {
  float scale = 1;          // pixels per canvas unit: run sizes are multiplied by it
  float maxWidth = 0;       // pixels; 0 or less: no limit
  bool wrap = true;         // break lines at maxWidth
  float lineSpacing = 1;    // multiplies the line height
  TextAlignX alignX = TextAlignX::Left;
};

TextLayout LayoutText(const std::vector<TextRun>& runs, TextMeasurer& measurer, const LayoutOptions& options);

// The whole-pixel font size a run of `size` canvas units is drawn at.
inline float RunPixelSize(float size, float scale) {
  const float px = static_cast<float>(static_cast<int>(size * scale + 0.5f));
  return px < 1 ? 1 : px;
}

// UTF-8 helpers: the code point at `i` (advancing `i`; malformed bytes give U+FFFD and
// advance by one), and whether a code point is CJK (breaks between any two).
char32_t NextCodePoint(std::string_view s, size_t& i);
bool IsCjk(char32_t c);

// A measurer with fixed advances: half the size for narrow characters, the full size for
// CJK ones; ascent 0.8, descent 0.2 and line skip 1.2 times the size. For tests and as a
// stand-in when no font can be opened.
class FixedWidthMeasurer : public TextMeasurer {
 public:
  float Width(std::string_view utf8, float sizePx) override;
  FontMetrics Metrics(float sizePx) override { return {0.8f * sizePx, 0.2f * sizePx, 1.2f * sizePx}; }
};

}  // namespace hs
