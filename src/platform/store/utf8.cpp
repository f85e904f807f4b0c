/*
 * Checks that text is UTF-8 that XML can hold, and repairs it when it is not. Both public
 * functions step through the text with Decode, which gives the length of one character or, for a
 * broken one, how many bytes to skip; XmlChar then filters what decoded well. SanitizeUtf8 runs
 * the check first and rebuilds the string only when that fails.
 */
#include "platform/store/utf8.h"

#include <cstdint>

namespace hs {
namespace {

// Length of the well-formed character at `s[i]` and its code point; 0 when ill-formed,
// with `bad` set to the length of its maximal ill-formed subpart (at least 1).
size_t Decode(std::string_view s, size_t i, char32_t& cp, size_t& bad) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  bad = 1;
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  size_t n;
  // The narrower second byte after E0, ED, F0 and F4 rules out overlong forms, surrogates and
  // values past U+10FFFF: E0 80 80 fails because 80 is below A0.
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) {
    n = 3, cp = c & 0x0F;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4, cp = c & 0x07;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  for (size_t k = 1; k < n; ++k) {
    if (i + k >= s.size()) return 0;
    const unsigned char t = b(i + k);
    if (t < (k == 1 ? lo : 0x80) || t > (k == 1 ? hi : 0xBF)) return 0;
    cp = (cp << 6) | (t & 0x3F);
    // Bytes accepted so far: in E2 82 41 the third byte fails with `bad` at 2, so one replacement
    // covers E2 82 and decoding resumes at 41.
    bad = k + 1;
  }
  return n;
}

bool XmlChar(char32_t cp) {
  if (cp < 0x20) return cp == 0x09 || cp == 0x0A || cp == 0x0D;
  return cp != 0xFFFE && cp != 0xFFFF;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    char32_t cp;
    size_t bad;
    const size_t n = Decode(text, i, cp, bad);
    if (n == 0 || !XmlChar(cp)) return false;
    i += n;
  }
  return true;
}

bool SanitizeUtf8(std::string& text) {
  if (IsValidUtf8(text)) return false;
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size();) {
    char32_t cp;
    size_t bad;
    const size_t n = Decode(text, i, cp, bad);
    if (n == 0) {
      out += kReplacement;
      i += bad;
    } else {
      if (XmlChar(cp)) out.append(text, i, n);
      else out += kReplacement;
      i += n;
    }
  }
  text = std::move(out);
  return true;
}

}  // namespace hs
