/*
 * Passes text between the game and the system clipboard through SDL. Both directions first check
 * that a real clipboard exists, and on failure leave the reason in `error`, which success does not
 * touch.
 */
#include "platform/input/clipboard.h"

#include <SDL2/SDL.h>

#include <fmt/format.h>

namespace hs {

bool ClipboardAvailable() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  // The offscreen and dummy drivers keep a clipboard of SDL's own that no other program sees.
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy";
}

bool CopyToClipboard(std::string_view text, std::string& error) {
  if (!ClipboardAvailable()) {
    error = "没有剪贴板（无窗口运行）";
    return false;
  }
  // SDL reads up to a terminating zero, which a string_view need not have.
  const std::string copy(text);
  if (SDL_SetClipboardText(copy.c_str()) != 0) {
    error = fmt::format("剪贴板拒绝了（{}）", SDL_GetError());
    return false;
  }
  return true;
}

std::optional<std::string> PasteFromClipboard(std::size_t maxBytes, std::string& error) {
  if (!ClipboardAvailable()) {
    error = "没有剪贴板（无窗口运行）";
    return std::nullopt;
  }
  if (!SDL_HasClipboardText()) {
    error = "剪贴板里没有文字";
    return std::nullopt;
  }
  char* raw = SDL_GetClipboardText();
  if (!raw) {
    error = fmt::format("剪贴板读不出来（{}）", SDL_GetError());
    return std::nullopt;
  }
  std::string text(raw);
  // SDL allocated this buffer, so SDL_free must release it; `text` holds its own copy.
  SDL_free(raw);
  if (text.empty()) {
    error = "剪贴板里没有文字";
    return std::nullopt;
  }
  // Counts bytes, not characters: with a limit of 10, three Chinese characters of 3 UTF-8 bytes
  // each pass (9), four do not (12).
  if (text.size() > maxBytes) {
    error = fmt::format("剪贴板里的文字太长（{} 字节，最多 {}）", text.size(), maxBytes);
    return std::nullopt;
  }
  return text;
}

}  // namespace hs
