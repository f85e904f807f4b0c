/*
 * Breaks styled runs into lines and places them. LayoutText cuts the runs into atoms (words,
 * stretches of spaces, single CJK characters, newlines), marks where a line may start, measures
 * them and fills lines greedily, noting each as a span of atoms. A second pass turns the spans
 * into segments and sets each baseline and height from the largest font metrics on the line.
 * Segments hold byte offsets into the runs, so the same runs are needed to read the result.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>

namespace hs {

// Needs `i` below s.size() and moves it forward by at least one byte, so loops over a text end. A
// broken sequence gives U+FFFD and moves one byte only, so a good character after it is not
// swallowed: in E4 41 the second call returns 'A'.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int len = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + static_cast<size_t>(len) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += static_cast<size_t>(len);
  return cp;
}

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||    // radicals, symbols and punctuation, kana, ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||    // hangul
         (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||    // compatibility forms
         (c >= 0xFF00 && c <= 0xFFEF) ||    // full-width forms
         (c >= 0x20000 && c <= 0x2FFFF);    // supplementary ideographs
}

namespace {

// Marks that must not start a line. Some, such as ” and …, lie outside the IsCjk ranges and end up
// in Word atoms, which is why MarkBreaks tests an atom's first and last characters and not just
// its kind.
bool NoBreakBefore(char32_t c) {
  switch (c) {
    case U'，': case U'。': case U'、': case U'；': case U'：': case U'？': case U'！': case U'）':
    case U'》': case U'」': case U'』': case U'】': case U'〉': case U'”': case U'’': case U'…':
    case U'·': case U'％': case U'～':
    case ',': case '.': case ';': case ':': case '!': case '?': case ')': case ']': case '}': case '%':
      return true;
    default:
      return false;
  }
}

bool NoBreakAfter(char32_t c) {
  switch (c) {
    case U'（': case U'《': case U'「': case U'『': case U'【': case U'〈': case U'“': case U'‘':
    case '(': case '[': case '{':
      return true;
    default:
      return false;
  }
}

enum class AtomKind { Word, Space, Cjk, Newline };

// `begin` and `end` are byte offsets in the text of `run`, end excluded.
struct Atom {
  size_t run, begin, end;
  AtomKind kind;
  char32_t first, last;
  float width = 0;
  bool breakBefore = false;  // a line may start at this atom
};

bool IsSpace(char32_t c) { return c == ' ' || c == '\t'; }

void Tokenize(const std::vector<TextRun>& runs, std::vector<Atom>& atoms) {
  for (size_t r = 0; r < runs.size(); ++r) {
    const std::string_view t = runs[r].text;
    size_t i = 0;
    while (i < t.size()) {
      const size_t start = i;
      const char32_t cp = NextCodePoint(t, i);
      Atom a{r, start, i, AtomKind::Word, cp, cp};
      if (cp == '\n') {
        a.kind = AtomKind::Newline;
      } else if (IsSpace(cp)) {
        a.kind = AtomKind::Space;
        while (i < t.size()) {
          size_t j = i;
          if (!IsSpace(NextCodePoint(t, j))) break;
          i = j;
        }
      } else if (IsCjk(cp)) {
        a.kind = AtomKind::Cjk;
      } else {
        while (i < t.size()) {
          size_t j = i;
          const char32_t next = NextCodePoint(t, j);
          if (next == '\n' || IsSpace(next) || IsCjk(next)) break;
          a.last = next;
          i = j;
        }
      }
      a.end = i;
      atoms.push_back(a);
    }
  }
}

// The first atom keeps breakBefore false, since a line starts there anyway. Spaces stay with what
// precedes them, and the break comes after them. In 你好， a line may start at 好 but not at the
// comma.
void MarkBreaks(std::vector<Atom>& atoms) {
  for (size_t k = 1; k < atoms.size(); ++k) {
    const Atom& prev = atoms[k - 1];
    Atom& cur = atoms[k];
    if (prev.kind == AtomKind::Newline || cur.kind == AtomKind::Newline || cur.kind == AtomKind::Space) {
      cur.breakBefore = false;
    } else if (prev.kind == AtomKind::Space) {
      cur.breakBefore = true;
    } else if (cur.kind == AtomKind::Cjk || prev.kind == AtomKind::Cjk) {
      cur.breakBefore = !NoBreakBefore(cur.first) && !NoBreakAfter(prev.last);
    } else {
      cur.breakBefore = false;  // one word split over two styles
    }
  }
}

}  // namespace

TextLayout LayoutText(const std::vector<TextRun>& runs, TextMeasurer& measurer, const LayoutOptions& opt) {
  TextLayout out;
  if (runs.empty()) return out;
  auto px = [&](size_t run) { return RunPixelSize(runs[run].size, opt.scale); };
  auto measure = [&](size_t run, size_t b, size_t e) {
    return measurer.Width(std::string_view(runs[run].text).substr(b, e - b), px(run));
  };

  std::vector<Atom> atoms;
  Tokenize(runs, atoms);
  MarkBreaks(atoms);
  for (Atom& a : atoms)
    if (a.kind != AtomKind::Newline) a.width = measure(a.run, a.begin, a.end);

  const bool limit = opt.wrap && opt.maxWidth > 0;
  struct Span {
    size_t begin, end;  // atoms
    size_t sizeRun;     // run whose size an empty line takes
  };
  std::vector<Span> spans;
  size_t lineStart = 0;
  float lineWidth = 0;
  size_t i = 0;
  while (i < atoms.size()) {
    if (atoms[i].kind == AtomKind::Newline) {
      spans.push_back({lineStart, i, atoms[i].run});
      lineStart = i + 1;
      lineWidth = 0;
      ++i;
      continue;
    }
    // Atoms i to j must stay together under the break rules: a word with its trailing spaces, or a
    // CJK character with the comma after it.
    size_t j = i + 1;
    while (j < atoms.size() && atoms[j].kind != AtomKind::Newline && !atoms[j].breakBefore) ++j;
    float width = 0, trailing = 0;
    for (size_t k = i; k < j; ++k) {
      width += atoms[k].width;
      trailing = atoms[k].kind == AtomKind::Space ? trailing + atoms[k].width : 0;
    }
    // Trailing spaces may hang past the edge. With maxWidth 100, a line at 60 and a unit of 48
    // whose last 8 are spaces, 60 + 40 still fits, and lineWidth then becomes 108.
    const float visible = width - trailing;
    // `lineStart < i` means the line already holds something; without it a wide first unit would
    // leave an empty line above itself.
    if (limit && lineStart < i && lineWidth + visible > opt.maxWidth) {
      spans.push_back({lineStart, i, atoms[i].run});
      lineStart = i;
      lineWidth = 0;
    }
    if (limit && visible > opt.maxWidth) {
      // Too wide for any line: cut it between characters, unless it is one character.
      bool single = j == i + 1;
      if (single) {
        size_t b = atoms[i].begin;
        NextCodePoint(runs[atoms[i].run].text, b);
        single = b >= atoms[i].end;
      }
      if (!single) {
        std::vector<Atom> pieces;
        for (size_t k = i; k < j; ++k) {
          const Atom& a = atoms[k];
          if (a.kind == AtomKind::Space) {
            pieces.push_back(a);
            continue;
          }
          size_t p = a.begin;
          while (p < a.end) {
            const size_t s = p;
            const char32_t cp = NextCodePoint(runs[a.run].text, p);
            Atom piece{a.run, s, p, a.kind, cp, cp};
            piece.width = measure(a.run, s, p);
            // Pieces may break anywhere, even before a comma; only the first keeps the flag its
            // atom had.
            piece.breakBefore = !(k == i && s == a.begin) || a.breakBefore;
            pieces.push_back(piece);
          }
        }
        // Spans pushed so far end at or before `i`, so replacing atoms from `i` on leaves their
        // indexes valid.
        atoms.erase(atoms.begin() + static_cast<std::ptrdiff_t>(i), atoms.begin() + static_cast<std::ptrdiff_t>(j));
        atoms.insert(atoms.begin() + static_cast<std::ptrdiff_t>(i), pieces.begin(), pieces.end());
        continue;  // lay the pieces out one by one
      }
    }
    lineWidth += width;
    i = j;
  }
  // No newline closes the last line, so it is added here; a text ending in a newline thus gets an
  // empty last line.
  spans.push_back({lineStart, atoms.size(), atoms.empty() ? 0 : atoms.back().run});

  // Lines: segments of one run each, trailing spaces dropped, one shared baseline.
  float top = 0;
  for (const Span& sp : spans) {
    size_t end = sp.end;
    while (end > sp.begin && atoms[end - 1].kind == AtomKind::Space) --end;
    TextLine line;
    line.firstSegment = out.segments.size();
    float x = 0;
    FontMetrics m{};
    bool any = false;
    for (size_t k = sp.begin; k < end;) {
      // Atoms that touch within one run become one segment, measured again as a whole because
      // kerning can make it differ from the sum of its parts.
      size_t e = k + 1;
      while (e < end && atoms[e].run == atoms[k].run && atoms[e].begin == atoms[e - 1].end) ++e;
      TextSegment seg{atoms[k].run, atoms[k].begin, atoms[e - 1].end, x, 0};
      seg.width = measure(seg.run, seg.begin, seg.end);
      x += seg.width;
      out.segments.push_back(seg);
      const FontMetrics fm = measurer.Metrics(px(seg.run));
      m.ascent = std::max(m.ascent, fm.ascent);
      m.descent = std::max(m.descent, fm.descent);
      m.lineSkip = std::max(m.lineSkip, fm.lineSkip);
      any = true;
      k = e;
    }
    if (!any) m = measurer.Metrics(px(sp.sizeRun));
    line.segmentCount = out.segments.size() - line.firstSegment;
    line.width = x;
    line.top = top;
    line.baseline = top + m.ascent;
    // Spacing cannot squeeze a line below its glyphs: with lineSkip 40, spacing 0.5, ascent 30 and
    // descent 8 the height is 38, not 20.
    line.height = std::max(m.lineSkip * opt.lineSpacing, m.ascent + m.descent);
    top += line.height;
    out.width = std::max(out.width, line.width);
    out.lines.push_back(line);
  }
  out.height = top;
  const float f = opt.alignX == TextAlignX::Left ? 0.0f : opt.alignX == TextAlignX::Center ? 0.5f : 1.0f;
  for (TextLine& line : out.lines) line.x = (out.width - line.width) * f;
  return out;
}

// CJK characters count as the full size and others as half: "ab你" at 20 px is 10 + 10 + 20 = 40.
float FixedWidthMeasurer::Width(std::string_view utf8, float sizePx) {
  float w = 0;
  for (size_t i = 0; i < utf8.size();) w += IsCjk(NextCodePoint(utf8, i)) ? sizePx : 0.5f * sizePx;
  return w;
}

}  // namespace hs
