/*
 * Finds how far below the top of its viewBox an SVG picture starts. PictureTopMargin answers from
 * a cache and calls Measure on a miss; Measure loads the file and lets Walk go through the
 * elements, lowering one running value, top, to the smallest y it meets. SVG's y axis points down,
 * so the smallest y is the highest point.
 */
#include "ui/feedback/picture_bounds.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <vector>

namespace hs {

namespace {

std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

// Anything that cannot start a number is a separator, and a sign or second point also ends one:
// "10-5" gives 10 and -5. A lone sign that strtof rejects is stepped over, so the loop always
// moves on.
std::vector<float> Numbers(const char* s) {
  std::vector<float> out;
  while (*s) {
    if (std::isdigit(static_cast<unsigned char>(*s)) || *s == '-' || *s == '.' || *s == '+') {
      char* end = nullptr;
      const float v = std::strtof(s, &end);
      if (end == s) {
        ++s;
        continue;
      }
      out.push_back(v);
      s = end;
    } else {
      ++s;
    }
  }
  return out;
}

// The y values a path's absolute commands visit (an arc's end point only).
void PathYs(const char* d, float& top) {
  char command = 0;
  std::string chunk;
  auto flush = [&] {
    const std::vector<float> n = Numbers(chunk.c_str());
    if (command == 'A') {
      // An arc takes seven numbers and its end y is the last, so "5 5 0 0 1 10 20" yields 20.
      for (size_t i = 6; i < n.size(); i += 7) top = std::min(top, n[i]);
    } else if (command != 'Z' && command != 0) {
      // The rest is read as x, y pairs, control points included. A Bézier curve stays within its
      // control points, so this may place the top a little too high but not too low.
      for (size_t i = 1; i < n.size(); i += 2) top = std::min(top, n[i]);
    }
    chunk.clear();
  };
  for (const char* p = d; *p; ++p) {
    // The letter e is kept in the chunk because it can be an exponent, as in 1e-3. At a new
    // command the numbers gathered so far belong to the previous one, so flush runs before command
    // changes.
    if (std::isalpha(static_cast<unsigned char>(*p)) && *p != 'e' && *p != 'E') {
      flush();
      command = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    } else {
      chunk.push_back(*p);
    }
  }
  flush();
}

void Walk(const pugi::xml_node& n, float& top) {
  for (const pugi::xml_node& c : n.children()) {
    if (c.type() != pugi::node_element) continue;
    const std::string name = c.name();
    // Shapes in defs are not drawn where they are defined, so they must not count.
    if (name == "defs") continue;
    if (name == "rect") top = std::min(top, c.attribute("y").as_float());
    else if (name == "circle") top = std::min(top, c.attribute("cy").as_float() - c.attribute("r").as_float());
    else if (name == "ellipse") top = std::min(top, c.attribute("cy").as_float() - c.attribute("ry").as_float());
    else if (name == "polygon" || name == "polyline") {
      const std::vector<float> n2 = Numbers(c.attribute("points").value());
      for (size_t i = 1; i < n2.size(); i += 2) top = std::min(top, n2[i]);
    } else if (name == "path") {
      PathYs(c.attribute("d").value(), top);
    }
    Walk(c, top);
  }
}

float Measure(const std::string& sprite) {
  if (sprite.empty() || Folder().empty()) return 0;
  pugi::xml_document doc;
  if (!doc.load_file((Folder() / (sprite + ".svg")).c_str())) return 0;
  const pugi::xml_node svg = doc.document_element();
  const std::vector<float> box = Numbers(svg.attribute("viewBox").value());
  if (box.size() != 4 || box[3] <= 0) return 0;
  // The search starts at the bottom edge of the box. With a viewBox of "0 0 100 200" and a highest
  // point at y = 50 the margin is 50 / 200 = 0.25; a drawing that reaches above the box is clamped
  // to 0.
  float top = box[1] + box[3];
  Walk(svg, top);
  return std::clamp((top - box[1]) / box[3], 0.0f, 1.0f);
}

}  // namespace

void SetPictureFolder(const std::filesystem::path& folder) { Folder() = folder; }

float PictureTopMargin(const std::string& sprite) {
  static std::map<std::string, float, std::less<>> known;
  if (auto it = known.find(sprite); it != known.end()) return it->second;
  // Failures are remembered as 0 too, so a missing file is tried once. Setting another folder
  // later does not clear these answers.
  const float m = Measure(sprite);
  known.emplace(sprite, m);
  return m;
}

}  // namespace hs
