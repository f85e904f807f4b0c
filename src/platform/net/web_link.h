// Opening a web address in the player's browser.
#pragma once
#include <string_view>

namespace hs {

// Opens an http or https address with a host. Anything else (an empty setting, a bare
// scheme, another scheme) opens nothing and returns false; so does a machine without a
// browser, with one log line.
bool OpenWebLink(std::string_view url);
// Whether `url` is an address OpenWebLink would open.
bool IsOpenableWebLink(std::string_view url);

}  // namespace hs
