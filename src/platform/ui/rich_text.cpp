/*
 * Splits tagged text into runs of one size and colour in a single pass. Plain characters gather in
 * a pending string, while a stack holds the open styles with the current one on top; an accepted
 * tag first writes the pending text out as a run, then pushes or pops a style. A tag whose value
 * does not parse stays in the text.
 */
#include "platform/ui/rich_text.h"

#include <cstdlib>

namespace hs {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseSize(std::string_view s, float& out) {
  // Digits with an optional fraction; no sign, no exponent, no spaces.
  if (s.empty()) return false;
  size_t i = 0, digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (i != s.size() || digits == 0) return false;
  out = std::strtof(std::string(s).c_str(), nullptr);
  return out > 0 && out < 10000;
}

// Each entry holds both size and colour, so one pop restores the whole earlier style; `kind`
// records which tag opened it.
struct Style {
  enum Kind { Base, Size, Colour } kind;
  float size;
  Color color;
};

}  // namespace

bool ParseHexColor(std::string_view hex, Color& out) {
  if (hex.size() != 7 && hex.size() != 9) return false;
  if (hex[0] != '#') return false;
  float ch[4] = {0, 0, 0, 1};
  // Seven characters give three rounds and leave alpha at 1; nine give a fourth that fills it, so
  // 80 becomes 128 / 255, about 0.5.
  for (size_t k = 0; k * 2 + 1 < hex.size(); ++k) {
    const int hi = HexDigit(hex[1 + 2 * k]), lo = HexDigit(hex[2 + 2 * k]);
    if (hi < 0 || lo < 0) return false;
    ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

std::vector<TextRun> ParseRichText(std::string_view text, float baseSize, Color baseColor) {
  std::vector<TextRun> runs;
  std::vector<Style> stack{{Style::Base, baseSize, baseColor}};
  std::string pending;
  // Must run before the stack changes, because it takes the style from the top. Text that follows
  // a run of equal style joins it, for example when a size tag opened and closed around nothing.
  auto flush = [&] {
    if (pending.empty()) return;
    const Style& st = stack.back();
    if (!runs.empty() && runs.back().size == st.size && runs.back().color == st.color) {
      runs.back().text += pending;
    } else {
      runs.push_back({pending, st.size, st.color});
    }
    pending.clear();
  };

  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '<') {
      pending += c;
      ++i;
      continue;
    }
    // A tag runs to the next '>' with no '<' in between.
    const size_t close = text.find('>', i + 1);
    const size_t nextOpen = text.find('<', i + 1);
    // In "a < b" followed by a real tag, the next '<' comes before the '>', so only this one
    // character becomes text and the real tag is still found.
    if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
      pending += c;
      ++i;
      continue;
    }
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    bool taken = false;
    if (tag.starts_with("size=")) {
      float size = 0;
      if (ParseSize(tag.substr(5), size)) {
        flush();
        stack.push_back({Style::Size, size, stack.back().color});
        taken = true;
      }
    } else if (tag.starts_with("color=")) {
      Color col;
      if (ParseHexColor(tag.substr(6), col)) {
        flush();
        stack.push_back({Style::Colour, stack.back().size, col});
        taken = true;
      }
    } else if (tag == "/size" || tag == "/color") {
      const Style::Kind kind = tag == "/size" ? Style::Size : Style::Colour;
      // The size check keeps the base entry on the stack, so back() is valid throughout.
      if (stack.size() > 1 && stack.back().kind == kind) {
        flush();
        stack.pop_back();
        taken = true;
      }
    }
    if (taken) {
      i = close + 1;
    } else {
      pending += c;  // shown as text; the rest of the tag follows as text too
      ++i;
    }
  }
  flush();
  return runs;
}

std::vector<TextRun> PlainText(std::string_view text, float baseSize, Color baseColor) {
  if (text.empty()) return {};
  return {TextRun{std::string(text), baseSize, baseColor}};
}

std::string StripRichText(std::string_view text) {
  std::string out;
  // The size and colour passed here do not matter, since only the text of the runs is kept.
  for (const TextRun& r : ParseRichText(text, 1, Color::White())) out += r.text;
  return out;
}

}  // namespace hs
