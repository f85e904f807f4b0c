/*
 * Hands a link to SDL for opening only after IsOpenableWebLink has accepted its form.
 */
#include "platform/net/web_link.h"

#include <SDL.h>

#include <string>

#include "platform/engine/log.h"

namespace hs {

bool IsOpenableWebLink(std::string_view url) {
  for (std::string_view scheme : {"https://", "http://"}) {
    if (url.substr(0, scheme.size()) != scheme) continue;
    const std::string_view rest = url.substr(scheme.size());
    if (rest.empty() || rest.front() == '/') return false;
    // Refuses spaces and control characters anywhere. Without the cast, UTF-8 bytes above 127
    // could be negative and be refused too.
    for (char c : url)
      if (static_cast<unsigned char>(c) <= ' ') return false;
    return true;
  }
  return false;
}

bool OpenWebLink(std::string_view url) {
  if (!IsOpenableWebLink(url)) return false;
  const std::string u(url);
  if (SDL_OpenURL(u.c_str()) != 0) {
    Log().warn("cannot open the web link: {}", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace hs
