// Pictures of the feature panels: a content picture that may not have been drawn yet
// falls back to a stock icon of the interface instead of the missing-picture checker.
#pragma once
#include <string>

namespace hs {

// True when data/art holds the picture `name` (as .svg or .png).
bool PanelPictureExists(const std::string& name);
// `name` when that picture exists, else `fallback`.
std::string PanelPictureOr(const std::string& name, const std::string& fallback);

}  // namespace hs
