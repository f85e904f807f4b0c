// How much of a picture's box is empty above its drawing: character parts are drawn in
// boxes with room to spare, and what stands over a head (a health bar, a number) belongs
// over the drawing, not over the box. Read once per picture from its SVG file.
#pragma once
#include <filesystem>
#include <string>

namespace hs {

// The folder the pictures are read from (data/art of the build), set when the game's
// feedback is built.
void SetPictureFolder(const std::filesystem::path& folder);

// The empty part above the drawing of picture `sprite` ("rig/knight/head"), as a fraction
// of its height (0 when the file is missing or cannot be read).
float PictureTopMargin(const std::string& sprite);

}  // namespace hs
