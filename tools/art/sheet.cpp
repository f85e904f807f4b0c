// Contact sheet of the game's art, rasterised through SDL_image (the loader the game uses).
// Rigs are assembled from data/art/catalogue.json in their rest pose, so a wrong offset or
// draw order shows up here. Build and run with tools/art/sheet.sh.
//
//   sheet OUT.png COLUMNS CELL_PX PX_PER_UNIT item...
//   item: look:<id>     a rig look in its rest pose
//         pic:<name>    one picture, fitted into the cell
//         wide:<name>   one picture spanning a whole row
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using nlohmann::json;

// Lays the requested items out on a grid in command-line order, draws each with pictures
// rasterised at their final pixel size, and saves the grid as one PNG. main walks the items twice:
// first to count slots and size the sheet, then to draw, and both passes must place items by the
// same rule. Sizes, offsets and draw order come from the catalogue, in world units that the
// pixels-per-unit argument scales. Each picture is loaded, blitted and freed on the spot.
static std::string g_art = HS_ART_DIR;

// A name starting with a slash is taken as a complete path; other names resolve to an SVG under
// g_art. The caller owns the surface. Failure returns null after a message, and Blit and
// SDL_FreeSurface both accept null, so the picture is merely left out.
static SDL_Surface* LoadSized(const std::string& name, int w, int h) {
  std::string path = name[0] == '/' ? name : g_art + "/" + name + ".svg";
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    std::fprintf(stderr, "missing %s\n", path.c_str());
    return nullptr;
  }
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  // The sized SVG loader leaves the stream open, so it is closed here whether or not loading
  // worked.
  SDL_RWclose(rw);
  if (!s) std::fprintf(stderr, "cannot load %s: %s\n", path.c_str(), IMG_GetError());
  return s;
}

static void Blit(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
  if (!src) return;
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
  SDL_Rect r{x, y, src->w, src->h};
  SDL_BlitSurface(src, nullptr, dst, &r);
}

// With no font the sheet is still drawn, just without captions.
static void Label(TTF_Font* font, SDL_Surface* dst, const std::string& text, int x, int y) {
  if (!font) return;
  SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{20, 20, 30, 255});
  Blit(t, dst, x, y);
  SDL_FreeSurface(t);
}

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: sheet OUT.png COLUMNS CELL_PX PX_PER_UNIT item...\n");
    return 2;
  }
  const std::string out = argv[1];
  const int cols = std::stoi(argv[2]);
  const int cell = std::stoi(argv[3]);
  const double ppu = std::stod(argv[4]);
  std::vector<std::string> items(argv + 5, argv + argc);
  json cat;
  {
    std::ifstream in(g_art + "/catalogue.json");
    cat = json::parse(in);
  }
  IMG_Init(IMG_INIT_PNG);
  TTF_Init();
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 12);
  int slots = 0;
  // An item that spans a row first pads out the current row, then takes cols slots. With 4 columns
  // and 1 slot used, it adds 3 + 4, giving 8.
  for (auto& it : items)
    slots += (it.rfind("wide:", 0) == 0 || it.rfind("scene:", 0) == 0 || it.rfind("strip:", 0) == 0) ? ((slots % cols) ? cols - slots % cols : 0) + cols : 1;
  const int rows = (slots + cols - 1) / cols;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * cell, rows * cell, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 236, 232, 222, 255));
  int slot = 0;
  for (auto& it : items) {
    // Without a colon, npos + 1 wraps to 0, so kind and name are both the whole item and a bare
    // picture name is drawn like pic.
    const auto colon = it.find(':');
    const std::string kind = it.substr(0, colon), name = it.substr(colon + 1);
    // Must match the padding in the counting pass, or later items would miss the rows allotted to
    // them.
    if ((kind == "wide" || kind == "scene" || kind == "strip") && slot % cols) slot += cols - slot % cols;
    const int cx = (slot % cols) * cell, cy = (slot / cols) * cell;
    const bool row = kind == "wide" || kind == "scene" || kind == "strip";
    SDL_Rect bg{cx + 2, cy + 2, (row ? cols * cell : cell) - 4, cell - 4};
    if (kind == "strip" || kind == "scene")
      SDL_FillRect(sheet, &bg, SDL_MapRGBA(sheet->format, 196, 226, 246, 255));  // a plain sky behind scenery
    else
      SDL_FillRect(sheet, &bg, SDL_MapRGBA(sheet->format, (slot % 2) ? 250 : 244, 246, 240, 255));
    if (kind == "strip") {
      // pictures side by side at their true size, cropped to the row: checks that pieces tile
      size_t a = 0, b;
      // Kept fractional so rounding does not build up: after four pieces 33.4 px wide the next
      // starts at 133, not 132.
      double x = cx;
      SDL_Rect clip{cx, cy, cols * cell, cell};
      // Keeps tall or overlong pictures out of neighbouring rows. It is reset after the loop
      // because later fills and blits obey it too.
      SDL_SetClipRect(sheet, &clip);
      while (true) {
        b = name.find('|', a);
        const std::string pic = name.substr(a, b == std::string::npos ? std::string::npos : b - a);
        const json& info = cat["pictures"][pic];
        const double pw = info["size"][0].get<double>() * ppu, ph = info["size"][1].get<double>() * ppu;
        SDL_Surface* s = LoadSized(pic, (int)pw, (int)ph);
        Blit(s, sheet, (int)x, (int)(cy + cell * 0.55 + 0.5 * ppu - ph / 2));
        SDL_FreeSurface(s);
        x += pw;
        if (b == std::string::npos) break;
        a = b + 1;
      }
      SDL_SetClipRect(sheet, nullptr);
      slot += cols;
      continue;
    }
    if (kind == "scene") {
      std::vector<std::string> f;
      size_t a = 0, b;
      // The first field is the backdrop picture; the rest are looks to stand in front of it.
      while ((b = name.find('|', a)) != std::string::npos) {
        f.push_back(name.substr(a, b - a));
        a = b + 1;
      }
      f.push_back(name.substr(a));
      const int rowW = cols * cell;
      const json& info = cat["pictures"][f[0]];
      const double pw = info["size"][0].get<double>() * ppu, ph = info["size"][1].get<double>() * ppu;
      // the picture centre sits 0.5 world units below the walk line; show the walk line at 45% of the cell
      const double lineY = cy + cell * 0.45, centreY = lineY + 0.5 * ppu;
      // Three copies side by side, the middle one centred, extend a backdrop narrower than the
      // row.
      for (int k = -1; k <= 1; ++k) {
        SDL_Surface* s = LoadSized(f[0], (int)pw, (int)ph);
        SDL_Rect clip{cx, cy, rowW, cell};
        SDL_SetClipRect(sheet, &clip);
        Blit(s, sheet, (int)(cx + rowW / 2.0 - pw / 2 + k * pw), (int)(centreY - ph / 2));
        SDL_SetClipRect(sheet, nullptr);
        SDL_FreeSurface(s);
      }
      for (size_t i = 1; i < f.size(); ++i) {
        const json& look = cat["looks"][f[i]];
        const double scale = look.value("scale", 1.0);
        // Spaces the looks 1.1 units apart around the row's centre: three looks stand at -1.1, 0
        // and 1.1 units.
        const double rx = cx + rowW / 2.0 + (i - 1.0 - (f.size() - 2) / 2.0) * 1.1 * ppu;
        std::vector<std::pair<int, std::string>> order;
        for (auto& [part, pose] : look["pose"].items()) order.push_back({pose["order"].get<int>(), part});
        // Lower orders are drawn first and so lie behind; equal orders fall back to part name.
        std::sort(order.begin(), order.end());
        for (auto& [o, part] : order) {
          if (look["pose"][part].value("hidden", false) || look["parts"][part].is_null()) continue;
          const json& pose = look["pose"][part];
          const double w = pose["size"][0].get<double>() * ppu * scale, h = pose["size"][1].get<double>() * ppu * scale;
          SDL_Surface* s = LoadSized(look["parts"][part].get<std::string>(), (int)w, (int)h);
          Blit(s, sheet, (int)(rx + pose["offset"][0].get<double>() * ppu * scale - w / 2),
               (int)(lineY - pose["offset"][1].get<double>() * ppu * scale - h / 2));
          SDL_FreeSurface(s);
        }
      }
      slot += cols;
      continue;
    }
    if (kind == "look") {
      const json& look = cat["looks"][name];
      const double scale = look.value("scale", 1.0);
      // rig root at the bottom centre of the cell
      const double rx = cx + cell / 2.0, ry = cy + cell - 18;
      std::vector<std::pair<int, std::string>> order;
      for (auto& [part, pose] : look["pose"].items()) order.push_back({pose["order"].get<int>(), part});
      std::sort(order.begin(), order.end());
      for (auto& [o, part] : order) {
        if (look["pose"][part].value("hidden", false)) continue;
        const json& pic = look["parts"][part];
        if (pic.is_null()) continue;
        const json& pose = look["pose"][part];
        const double w = pose["size"][0].get<double>() * ppu * scale, h = pose["size"][1].get<double>() * ppu * scale;
        SDL_Surface* s = LoadSized(pic.get<std::string>(), (int)w, (int)h);
        const double x = rx + pose["offset"][0].get<double>() * ppu * scale - w / 2;
        // Offsets point upwards and locate the part's centre, while pixels count down from the top
        // edge. At 40 px per unit and scale 1, an offset of 0.5 and height of 1 put the top 40 px
        // above the root.
        const double y = ry - pose["offset"][1].get<double>() * ppu * scale - h / 2;
        Blit(s, sheet, (int)x, (int)y);
        SDL_FreeSurface(s);
      }
      Label(font, sheet, name, cx + 4, cy + cell - 16);
    } else {
      // A picture given by path has no catalogue entry to read, so it is fitted as a square.
      double w = 256, h = 256;
      if (name[0] != '/') {
        const json& info = cat["pictures"][name];
        w = info["px"][0].get<double>();
        h = info["px"][1].get<double>();
      }
      const double boxw = (kind == "wide" ? cols * cell : cell) - 8, boxh = cell - 22;
      // The tighter side sets the scale, preserving proportions. In a 200 px cell the box is 192
      // by 178, so a 512 by 256 picture scales by 0.375 to 192 by 96.
      const double f = std::min(boxw / w, boxh / h);
      w *= f;
      h *= f;
      SDL_Surface* s = LoadSized(name, (int)w, (int)h);
      Blit(s, sheet, (int)(cx + ((kind == "wide" ? cols * cell : cell) - w) / 2), (int)(cy + 4 + (boxh - h) / 2));
      SDL_FreeSurface(s);
      Label(font, sheet, name, cx + 4, cy + cell - 16);
    }
    // Strips and scenes have already advanced by a full row before their continue.
    slot += kind == "wide" ? cols : 1;
  }
  IMG_SavePNG(sheet, out.c_str());
  std::printf("%s: %dx%d\n", out.c_str(), sheet->w, sheet->h);
  return 0;
}
