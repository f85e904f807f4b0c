// The system clipboard. It exists only while a window's video is up (SDL's); headless and
// offscreen runs have none, and say so instead of failing quietly.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hs {

// True when a clipboard can be reached now.
bool ClipboardAvailable();
// Puts `text` on the clipboard; false with `error` when there is none or it refused.
bool CopyToClipboard(std::string_view text, std::string& error);
// The clipboard's text, or none with `error`: no clipboard, nothing on it, or more than
// `maxBytes` (refused, not cut).
std::optional<std::string> PasteFromClipboard(std::size_t maxBytes, std::string& error);

}  // namespace hs
