// Pictures as textures of one SDL renderer. A picture is named by its path under the art
// folder without extension ("rig/knight/helm" -> data/art/rig/knight/helm.svg or .png).
// SVG pictures are rasterised at the size they are shown at, rounded up to a size step,
// and kept per (name, step); PNG pictures are loaded once at their own size. Files are
// read once per name; a frame that shows only known pictures does no file work. A picture
// that is missing or damaged draws as a magenta checker and is logged once.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hs {

struct Picture {
  SDL_Texture* texture = nullptr;  // owned by the cache
  int width = 0, height = 0;       // texture size in pixels
  bool placeholder = false;        // the picture was missing or damaged
  bool opaque = false;             // every pixel is fully opaque (drawn without blending)
  uint64_t id = 0;                 // unique to this texture for the process (0: none)
};

class TextureCache {
 public:
  // `renderer` must outlive the cache. `artRoot` defaults to the game's data/art folder.
  explicit TextureCache(SDL_Renderer* renderer, std::filesystem::path artRoot = DefaultArtRoot());
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  static std::filesystem::path DefaultArtRoot();

  // The picture `name` with its larger side about `pixelSize` pixels (SVG) or at its own
  // size (PNG). Never fails: a missing picture gives the placeholder. The reference is
  // for drawing now: valid until the cache is cleared or destroyed, the next Get of the
  // same picture, or an EndFrame that finds it unused.
  const Picture& Get(std::string_view name, int pixelSize);
  // Width / height of the picture as authored (1 when unknown or missing).
  float Aspect(std::string_view name);
  // True when the picture file exists and loads.
  bool Exists(std::string_view name);

  // Built-in pictures, made on first use: a soft round dot (particles), an anti-aliased
  // white disc (rounded corners) and the placeholder.
  const Picture& SoftDot();
  const Picture& Disc();
  const Picture& Placeholder();

  // The size step a requested pixel size is rounded up to (8 ... 2048).
  static int SizeStep(int pixels);

  // The SVG picture `name` rasterised at exactly width x height pixels (mirrored left to
  // right when asked), so that a copy of it needs no scaling; null while that size is not
  // yet stable. A size becomes stable once it has been asked for on kStableFrames frames in
  // a row, and at most kExactPerFrame new ones are made a frame (a sprite that keeps
  // changing size, or a burst of new ones, is drawn scaled from its size step meanwhile).
  const Picture* Exact(std::string_view name, int width, int height, bool mirrored);
  // A picture of `name` already made, without making one or marking it used: the one of
  // exactly that size if there is one, else any size of it; null when none is made yet.
  const Picture* Known(std::string_view name, int width, int height, bool mirrored) const;
  static constexpr int kStableFrames = 3;
  static constexpr int kExactPerFrame = 4;
  static constexpr int kMaxExactPixels = 2048 * 2048;

  // Marks the end of a drawn frame: textures unused for kEvictFrames frames are dropped
  // (checked every kEvictEvery frames), so pictures of places left behind do not pile up.
  void EndFrame();
  static constexpr uint64_t kEvictFrames = 600;
  static constexpr uint64_t kEvictEvery = 60;
  uint64_t Frame() const { return frame_; }

  // Warming a whole screen at once: between BeginCollect and RasteriseCollected, Get and
  // Exact note the SVG sizes they lack instead of rasterising them one by one (Get answers
  // with the placeholder, Exact with null; an exact size noted so counts as stable);
  // RasteriseCollected then rasterises all of them on up to `threads` worker threads and
  // makes their textures. Returns how many it made.
  void BeginCollect();
  size_t RasteriseCollected(int threads);
  bool Collecting() const { return collecting_; }

  void Clear();
  size_t TextureCount() const { return textureCount_; }
  // Rasterisations and file loads done so far (a steady frame adds none).
  uint64_t LoadCount() const { return loads_; }

 private:
  struct Sized {
    int step;
    Picture picture;
    uint64_t lastUse = 0;  // frame_ when last asked for
  };
  struct ExactSize {
    int width, height;
    bool mirrored;
    Picture picture;       // no texture until the size is stable
    uint64_t lastUse = 0;  // frame_ when last asked for
    int frames = 0;        // frames in a row it was asked for
  };
  struct Source {
    bool loaded = false;    // the file was looked for
    bool missing = false;   // not found or damaged: placeholder
    bool svg = false;
    std::vector<char> bytes;  // SVG text kept for rasterising at new sizes
    float aspect = 1;
    std::vector<Sized> sizes;  // SVG per step; PNG has one entry with step 0
    std::vector<ExactSize> exact;  // SVG at drawn sizes (see Exact)
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  Source& SourceFor(std::string_view name);
  void Load(std::string_view name, Source& src);
  Picture MakeTexture(SDL_Surface* surface);  // takes ownership of the surface
  // The thread-safe half of MakeTexture: 32-bit ARGB with bled edges (frees `surface`, null
  // on failure), and whether every pixel is opaque.
  static SDL_Surface* PrepareSurface(SDL_Surface* surface, bool& opaque);
  Picture Upload(SDL_Surface* argb, bool opaque);  // takes ownership
  Picture MakeBuiltin(int size, bool soft);
  Picture RasteriseExact(const Source& src, int width, int height, bool mirrored);
  // The thread-safe half of RasteriseExact: the 32-bit ARGB surface, or null.
  static SDL_Surface* ExactSurface(const Source& src, int width, int height, bool mirrored, bool& opaque);
  void Drop(Picture& p);

  SDL_Renderer* renderer_;
  std::filesystem::path artRoot_;
  std::unordered_map<std::string, Source, Hash, std::equal_to<>> sources_;
  Picture dot_, disc_, placeholder_;
  size_t textureCount_ = 0;
  uint64_t loads_ = 0;
  uint64_t frame_ = 1;       // drawn frames so far (EndFrame), for the use marks
  bool collecting_ = false;  // see BeginCollect
  std::vector<std::pair<std::string, int>> wanted_;  // (name, step) noted while collecting
  struct WantedExact {
    std::string name;
    int width, height;
    bool mirrored;
  };
  std::vector<WantedExact> wantedExact_;  // noted by Exact while collecting
  int exactMadeThisFrame_ = 0;
};

// Fills the colour of fully transparent pixels from their opaque neighbours so that
// scaled drawing shows no dark fringe. `surface` must be 32-bit.
void BleedTransparentEdges(SDL_Surface* surface);

}  // namespace hs
