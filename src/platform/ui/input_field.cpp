/*
 * Edits the text of a focused field at its end; without the focus each method returns at once.
 * Typing and deleting raise onValueChanged, ending the edit raises onEndEdit.
 */
#include "platform/ui/input_field.h"

#include "platform/ui/text_layout.h"

namespace hs {

namespace {
size_t CodePoints(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
    NextCodePoint(s, i);
    ++n;
  }
  return n;
}
}  // namespace

void UiInputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the event, so a handler that calls EndEdit again does nothing.
  focused_ = false;
  onEndEdit.Raise(text);
}

void UiInputField::Type(std::string_view utf8) {
  if (!focused_ || utf8.empty()) return;
  size_t count = CodePoints(text);
  bool changed = false;
  for (size_t i = 0; i < utf8.size();) {
    const size_t start = i;
    const char32_t cp = NextCodePoint(utf8, i);
    if (cp < 0x20 || cp == 0x7F || cp == 0xFFFD) continue;  // control bytes and broken UTF-8
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    text.append(utf8.substr(start, i - start));
    ++count;
    changed = true;
  }
  if (changed) onValueChanged.Raise(text);
}

void UiInputField::Backspace() {
  if (!focused_ || text.empty()) return;
  // Steps back over continuation bytes to the lead byte: for C3 A9 the cut moves from 1 to 0 and
  // both bytes go.
  size_t cut = text.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.erase(cut);
  onValueChanged.Raise(text);
}

}  // namespace hs
