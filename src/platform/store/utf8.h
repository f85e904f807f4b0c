// UTF-8 checks for text that comes from files: the store's document and what it writes.
#pragma once
#include <string>
#include <string_view>

namespace hs {

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF) and holds only characters XML 1.0 allows (tab, line feed, carriage return and
// everything from U+0020 except U+FFFE and U+FFFF).
bool IsValidUtf8(std::string_view text);
// `text` with every ill-formed sequence, and every character XML cannot hold, replaced by
// U+FFFD (one per maximal ill-formed subpart, as Unicode recommends). True when something
// was replaced.
bool SanitizeUtf8(std::string& text);

}  // namespace hs
