/*
 * Turns named art files into SDL textures and keeps them until they go unused. A request goes
 * through SourceFor, which reads the file at the first use of its name; Get then rasterises SVG
 * text per size step, while Exact waits until a size has settled. Finished surfaces go to Upload,
 * which makes the texture, counts it and gives it an id; Drop is its counterpart. Between
 * BeginCollect and RasteriseCollected, Get and Exact only note the SVG sizes they lack. EndFrame
 * advances the frame number that use marks and eviction are measured against, so it has to run
 * once per drawn frame.
 */
#include "platform/render/texture_cache.h"

#include <SDL2/SDL_image.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <fstream>
#include <thread>

#include "platform/engine/log.h"

namespace hs {

namespace {

bool EndsWith(std::string_view s, std::string_view tail) {
  // The length is tested first because the subtraction is unsigned: with a shorter s it would wrap
  // and substr would throw.
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

bool ReadFile(const std::filesystem::path& path, std::vector<char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const auto size = in.tellg();
  // tellg gives -1 when the position cannot be read; without this test the cast below would ask
  // for a huge buffer.
  if (size < 0) return false;
  in.seekg(0, std::ios::beg);
  out.resize(static_cast<size_t>(size));
  in.read(out.data(), size);
  return static_cast<bool>(in) || in.eof();
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path artRoot)
    : renderer_(renderer), artRoot_(std::move(artRoot)) {}

TextureCache::~TextureCache() { Clear(); }

std::filesystem::path TextureCache::DefaultArtRoot() { return std::filesystem::path(HS_DATA_DIR) / "art"; }

// Rounds up, so a raster is shrunk rather than enlarged when drawn at the requested size. For 20
// the loop passes 8, 12 and 16 and returns 24; for 1537 it passes 1536 and ends with 2048. Zero
// and negative sizes give 8, and larger requests are held at 2048.
int TextureCache::SizeStep(int pixels) {
  // Powers of two and the halves between them: 8, 12, 16, 24, 32, 48, ... 2048.
  int step = 8;
  while (step < 2048) {
    if (pixels <= step) return step;
    const int between = step + step / 2;
    if (pixels <= between) return between;
    step *= 2;
  }
  return 2048;
}

void TextureCache::Drop(Picture& p) {
  if (p.texture) {
    SDL_DestroyTexture(p.texture);
    --textureCount_;
  }
  // Resetting the whole record clears the texture pointer, so a second Drop of the same picture
  // does nothing and textureCount_ stays in step with Upload.
  p = {};
}

// Destroys the textures of all sources and the built-in pictures, so references handed out earlier
// must not be used afterwards. Sources marked missing are forgotten too, and the next request
// reads their file again.
void TextureCache::Clear() {
  for (auto& [name, src] : sources_) {
    for (auto& s : src.sizes) Drop(s.picture);
    for (auto& e : src.exact) Drop(e.picture);
  }
  sources_.clear();
  Drop(dot_);
  Drop(disc_);
  Drop(placeholder_);
}

void TextureCache::EndFrame() {
  ++frame_;
  exactMadeThisFrame_ = 0;
  if (frame_ % kEvictEvery != 0) return;
  // Written as a sum because frame_ - kEvictFrames would wrap during the first 600 frames. A size
  // last used on frame 10 survives the check at 600 (610 < 600 is false) and goes at the next one,
  // 660.
  const auto unused = [this](uint64_t lastUse) { return lastUse + kEvictFrames < frame_; };
  for (auto& [name, src] : sources_) {
    // SVG sizes only: a PNG's one texture cannot be made again without its file.
    if (src.svg)
      std::erase_if(src.sizes, [&](Sized& s) {
        if (!unused(s.lastUse)) return false;
        // The predicate also destroys the texture, which works because erase_if tests each element
        // once, before removing it.
        Drop(s.picture);
        return true;
      });
    std::erase_if(src.exact, [&](ExactSize& e) {
      if (!unused(e.lastUse)) return false;
      Drop(e.picture);
      return true;
    });
  }
}

const Picture* TextureCache::Known(std::string_view name, int width, int height, bool mirrored) const {
  const auto it = sources_.find(name);
  // Looks in sources_ directly instead of through SourceFor, so an unknown name stays unknown and
  // no file is read.
  if (it == sources_.end() || it->second.missing) return nullptr;
  for (const auto& e : it->second.exact)
    if (e.width == width && e.height == height && e.mirrored == mirrored && e.picture.texture) return &e.picture;
  // Entries are added to sizes only with a finished texture, so the first one needs no test.
  return it->second.sizes.empty() ? nullptr : &it->second.sizes.front().picture;
}

const Picture* TextureCache::Exact(std::string_view name, int width, int height, bool mirrored) {
  // The product is taken in 64 bits because two large sides, such as 65536 by 65536, would
  // overflow an int before the comparison.
  if (width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > kMaxExactPixels) return nullptr;
  Source& src = SourceFor(name);
  if (src.missing || !src.svg) return nullptr;
  if (collecting_) {
    for (const auto& e : src.exact)
      if (e.width == width && e.height == height && e.mirrored == mirrored && e.picture.texture) return &e.picture;
    // Repeated requests are not filtered here; RasteriseCollected drops the duplicates.
    wantedExact_.push_back({std::string(name), width, height, mirrored});
    return nullptr;
  }
  ExactSize* entry = nullptr;
  for (auto& e : src.exact)
    if (e.width == width && e.height == height && e.mirrored == mirrored) entry = &e;
  if (!entry) {
    // Adding an entry can move the vector, so Picture pointers returned earlier for exact sizes of
    // this name may no longer be valid.
    src.exact.push_back({width, height, mirrored, {}, 0, 0});
    entry = &src.exact.back();
  }
  // Several requests within one frame count once. Asked for on frames 50, 51 and 52, an entry
  // reaches 3 and may be made on 52; if 51 is skipped, the run starts again at 1.
  if (entry->lastUse != frame_) {
    entry->frames = entry->lastUse + 1 == frame_ ? entry->frames + 1 : 1;
    entry->lastUse = frame_;
  }
  if (entry->picture.texture) return &entry->picture;
  // An entry held back by the frame's budget keeps its run, so it is still eligible when asked for
  // on the next frame.
  if (entry->frames < kStableFrames || exactMadeThisFrame_ >= kExactPerFrame) return nullptr;
  ++exactMadeThisFrame_;
  entry->picture = RasteriseExact(src, width, height, mirrored);
  return entry->picture.texture ? &entry->picture : nullptr;
}

Picture TextureCache::RasteriseExact(const Source& src, int width, int height, bool mirrored) {
  ++loads_;
  bool opaque = false;
  SDL_Surface* s = ExactSurface(src, width, height, mirrored, opaque);
  return s ? Upload(s, opaque) : Picture{};
}

SDL_Surface* TextureCache::ExactSurface(const Source& src, int width, int height, bool mirrored, bool& opaque) {
  // The rasteriser keeps the picture's proportions within the box; the one side that
  // falls short (by the rounding of a few pixels, or a sprite drawn out of proportion) is
  // stretched to the box once, here, instead of on every copy.
  SDL_RWops* rw = SDL_RWFromConstMem(src.bytes.data(), static_cast<int>(src.bytes.size() - 1));
  // A 2:1 picture asked for at 100 by 40 comes back as 80 by 40 and is stretched to 100 wide
  // below. The call leaves rw open, hence the separate close.
  SDL_Surface* raster = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!raster) return nullptr;
  // The stretch needs both surfaces in the same 32-bit format, and the pixel loop reads whole ARGB
  // words, so the conversion comes first.
  SDL_Surface* argb = raster->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? raster
                          : SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb != raster) SDL_FreeSurface(raster);
  if (!argb) return nullptr;
  SDL_Surface* out = argb;
  if (argb->w != width || argb->h != height) {
    out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out || SDL_SoftStretchLinear(argb, nullptr, out, nullptr) != 0) {
      if (out) SDL_FreeSurface(out);
      out = nullptr;
    }
    SDL_FreeSurface(argb);
    if (!out) return nullptr;
  }
  // Copied one to one, so no edge bleeding is needed.
  opaque = true;
  for (int y = 0; y < out->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
    if (mirrored) std::reverse(row, row + out->w);
    // This scan ends at the first translucent pixel, but the row loop goes on because the
    // remaining rows may still need mirroring.
    for (int x = 0; x < out->w && opaque; ++x) opaque = (row[x] >> 24) == 0xFF;
  }
  return out;
}

TextureCache::Source& TextureCache::SourceFor(std::string_view name) {
  auto it = sources_.find(name);
  // The entry is made even for a name without a file, so the failure is remembered. References to
  // it survive later insertions because an unordered_map does not move its elements.
  if (it == sources_.end()) it = sources_.emplace(std::string(name), Source{}).first;
  Source& src = it->second;
  if (!src.loaded) Load(name, src);
  return src;
}

void TextureCache::Load(std::string_view name, Source& src) {
  // Set before anything can fail, so a bad file is tried once rather than on each request.
  src.loaded = true;
  ++loads_;
  std::filesystem::path path;
  bool svg = false;
  if (EndsWith(name, ".svg") || EndsWith(name, ".png")) {
    path = artRoot_ / std::string(name);
    svg = EndsWith(name, ".svg");
  } else {
    path = artRoot_ / (std::string(name) + ".svg");
    svg = true;
    // Without an extension the SVG wins when both files exist; the PNG is the fallback.
    if (!std::filesystem::exists(path)) {
      path = artRoot_ / (std::string(name) + ".png");
      svg = false;
    }
  }
  std::vector<char> bytes;
  if (!ReadFile(path, bytes) || bytes.empty()) {
    Log().warn("picture '{}' not found under {}; drawing a placeholder", name, artRoot_.string());
    src.missing = true;
    return;
  }
  src.svg = svg;
  if (svg) {
    // The SVG rasteriser accepts almost anything; a file that is not even XML is damaged.
    pugi::xml_document doc;
    // The parse is only a check: load_buffer works on a copy, so bytes stays intact for the
    // rasteriser and doc is thrown away.
    const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
    if (!parsed || !doc.child("svg")) {
      Log().warn("picture '{}' is damaged ({}); drawing a placeholder", path.string(),
                 parsed ? "no <svg> element" : parsed.description());
      src.missing = true;
      return;
    }
    src.bytes = std::move(bytes);
    src.bytes.push_back('\0');
    return;  // rasterised per size step on demand
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!surface) {
    Log().warn("picture '{}' is damaged ({}); drawing a placeholder", path.string(), IMG_GetError());
    src.missing = true;
    return;
  }
  // The proportions are read before MakeTexture, which frees the surface.
  src.aspect = surface->h > 0 ? static_cast<float>(surface->w) / static_cast<float>(surface->h) : 1.0f;
  Picture pic = MakeTexture(surface);
  if (!pic.texture) {
    src.missing = true;
    return;
  }
  src.sizes.push_back({0, pic});
}

const Picture& TextureCache::Get(std::string_view name, int pixelSize) {
  Source& src = SourceFor(name);
  if (src.missing) return Placeholder();
  // Load either marks a PNG missing or gives it exactly one entry, so front() exists here.
  if (!src.svg) return src.sizes.front().picture;
  const int step = SizeStep(pixelSize);
  for (auto& s : src.sizes)
    if (s.step == step) {
      s.lastUse = frame_;
      return s.picture;
    }
  if (collecting_) {
    const auto same = [&](const std::pair<std::string, int>& w) { return w.second == step && w.first == name; };
    if (std::find_if(wanted_.begin(), wanted_.end(), same) == wanted_.end()) wanted_.emplace_back(std::string(name), step);
    return Placeholder();
  }
  ++loads_;
  // The SVG text is handed over without its terminating zero.
  SDL_RWops* rw = SDL_RWFromConstMem(src.bytes.data(), static_cast<int>(src.bytes.size() - 1));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, step, step) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surface || surface->w <= 0 || surface->h <= 0) {
    if (surface) SDL_FreeSurface(surface);
    Log().warn("picture '{}' is damaged (SVG does not load); drawing a placeholder", name);
    // Later requests now return before they reach the emptied bytes, whose size() - 1 would wrap.
    src.missing = true;
    src.bytes.clear();
    return Placeholder();
  }
  src.aspect = static_cast<float>(surface->w) / static_cast<float>(surface->h);
  Picture pic = MakeTexture(surface);
  // A failed upload is not held against the file: the source stays usable and the next Get tries
  // again.
  if (!pic.texture) return Placeholder();
  src.sizes.push_back({step, pic, frame_});
  return src.sizes.back().picture;
}

float TextureCache::Aspect(std::string_view name) {
  Source& src = SourceFor(name);
  if (src.missing) return 1.0f;
  // The proportions of an SVG come from a raster, so one without any size yet is asked for at the
  // 64 step first.
  if (src.svg && src.sizes.empty()) Get(name, 64);
  return src.aspect;
}

bool TextureCache::Exists(std::string_view name) {
  Source& src = SourceFor(name);
  if (!src.missing && src.svg && src.sizes.empty()) Get(name, 64);
  return !src.missing;
}

SDL_Surface* TextureCache::PrepareSurface(SDL_Surface* surface, bool& opaque) {
  SDL_Surface* argb = surface;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return nullptr;
  }
  // Bleeding changes colour but not alpha, so it does not affect the opacity scan that follows.
  BleedTransparentEdges(argb);
  opaque = true;
  for (int y = 0; y < argb->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x)
      if ((row[x] >> 24) != 0xFF) {
        opaque = false;
        break;
      }
  }
  return argb;
}

Picture TextureCache::MakeTexture(SDL_Surface* surface) {
  bool opaque = false;
  SDL_Surface* argb = PrepareSurface(surface, opaque);
  if (!argb) {
    Log().error("picture conversion failed: {}", SDL_GetError());
    return {};
  }
  return Upload(argb, opaque);
}

void TextureCache::BeginCollect() {
  collecting_ = true;
  wanted_.clear();
}

size_t TextureCache::RasteriseCollected(int threads) {
  collecting_ = false;
  struct Job {
    const Source* src;
    int step;
    SDL_Surface* surface = nullptr;
    bool opaque = false;
  };
  std::vector<Job> jobs;
  for (const auto& [name, step] : wanted_) {
    // Names are looked up again because a source may have been cleared or found damaged since it
    // was noted. The pointers kept in the jobs stay good because this function adds nothing to
    // sources_.
    auto it = sources_.find(name);
    if (it != sources_.end() && !it->second.missing && it->second.svg) jobs.push_back({&it->second, step});
  }
  wanted_.clear();
  struct ExactJob {
    Source* src;
    WantedExact want;
    SDL_Surface* surface = nullptr;
    bool opaque = false;
  };
  std::vector<ExactJob> exactJobs;
  for (WantedExact& w : wantedExact_) {
    auto it = sources_.find(w.name);
    if (it == sources_.end() || it->second.missing || !it->second.svg) continue;
    bool dup = false;
    for (const ExactJob& e : exactJobs)
      dup = dup || (e.src == &it->second && e.want.width == w.width && e.want.height == w.height &&
                    e.want.mirrored == w.mirrored);
    if (!dup) exactJobs.push_back({&it->second, std::move(w)});
  }
  wantedExact_.clear();
  // In batches of a few per thread, each uploaded (and its surfaces freed) before the next
  // is rasterised: the rasters never all sit in memory at once.
  const size_t total = jobs.size() + exactJobs.size();
  // One thread: SDL's surfaces share cached pixel formats whose reference counts the
  // rasteriser threads raced on (the thread sanitizer saw a format read while another
  // thread freed it), so the pictures are rasterised one after another for now.
  (void)threads;
  // With one thread a batch is three pictures, the pool below stays empty and work runs on the
  // calling thread.
  const int n = 1;
  const size_t batch = static_cast<size_t>(n) * 3;
  size_t made = 0;
  for (size_t from = 0; from < total; from += batch) {
    const size_t to = std::min(total, from + batch);
    std::atomic<size_t> next{from};
    auto work = [&] {
      for (size_t i; (i = next.fetch_add(1)) < to;) {
        // One index runs over both lists, size steps first. With 4 jobs and 5 exact jobs the
        // second batch covers 3 to 5: jobs[3], then exactJobs[0] and exactJobs[1].
        if (i >= jobs.size()) {
          ExactJob& e = exactJobs[i - jobs.size()];
          e.surface = ExactSurface(*e.src, e.want.width, e.want.height, e.want.mirrored, e.opaque);
          continue;
        }
        Job& j = jobs[i];
        SDL_RWops* rw = SDL_RWFromConstMem(j.src->bytes.data(), static_cast<int>(j.src->bytes.size() - 1));
        SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, j.step, j.step) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (s && (s->w <= 0 || s->h <= 0)) {
          SDL_FreeSurface(s);
          s = nullptr;
        }
        j.surface = s ? PrepareSurface(s, j.opaque) : nullptr;
      }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < std::min<int>(n, static_cast<int>(to - from)); ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    // Textures are made after the joins, so the renderer, the source lists and the counters are
    // touched only by the calling thread.
    for (size_t i = from; i < std::min(to, jobs.size()); ++i) {
      Job& j = jobs[i];
      Source& src = const_cast<Source&>(*j.src);
      if (!j.surface) continue;  // Get rasterises it again and reports the damage
      ++loads_;
      src.aspect = static_cast<float>(j.surface->w) / static_cast<float>(j.surface->h);
      Picture pic = Upload(j.surface, j.opaque);
      if (!pic.texture) continue;
      src.sizes.push_back({j.step, pic, frame_});
      ++made;
    }
    for (size_t i = std::max(from, jobs.size()); i < to; ++i) {
      ExactJob& e = exactJobs[i - jobs.size()];
      if (!e.surface) continue;
      ++loads_;
      Picture pic = Upload(e.surface, e.opaque);
      if (!pic.texture) continue;
      ExactSize* entry = nullptr;
      for (auto& x : e.src->exact)
        if (x.width == e.want.width && x.height == e.want.height && x.mirrored == e.want.mirrored) entry = &x;
      if (!entry) {
        e.src->exact.push_back({e.want.width, e.want.height, e.want.mirrored, {}, 0, 0});
        entry = &e.src->exact.back();
      }
      // An entry that already has a texture keeps it, and Drop takes the surplus one off the count
      // again.
      if (entry->picture.texture) {
        Drop(pic);
        continue;
      }
      entry->picture = pic;
      // The use mark starts now, so the picture gets its full time before eviction even if it is
      // not drawn at once.
      entry->lastUse = frame_;
      entry->frames = kStableFrames;
      ++made;
    }
  }
  return made;
}

Picture TextureCache::Upload(SDL_Surface* argb, bool opaque) {
  Picture pic;
  pic.opaque = opaque;
  pic.texture = SDL_CreateTextureFromSurface(renderer_, argb);
  // The size is read before the surface is freed. The free happens on failure too, so callers must
  // not touch the surface after Upload.
  pic.width = argb->w;
  pic.height = argb->h;
  SDL_FreeSurface(argb);
  if (!pic.texture) {
    Log().error("texture creation failed: {}", SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(pic.texture, SDL_ScaleModeLinear);
  ++textureCount_;
  // Shared by all caches in the process and starting at 1, which leaves 0 for a picture without a
  // texture. A new texture may get the address of a destroyed one, but not its id.
  static std::atomic<uint64_t> nextId{1};
  pic.id = nextId.fetch_add(1, std::memory_order_relaxed);
  return pic;
}

Picture TextureCache::MakeBuiltin(int size, bool soft) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return {};
  const float r = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
      const float d = std::sqrt(dx * dx + dy * dy);
      float a;
      if (soft) {
        // Smoothstep from the centre to the rim: in the 32-pixel dot r is 16, so a distance of 8
        // gives t = 0.5, a = 0.5 and alpha 128.
        const float t = std::clamp(1.0f - d / r, 0.0f, 1.0f);
        a = t * t * (3 - 2 * t);
      } else {
        // The edge fades over one pixel: in the 64-pixel disc a distance of 31.5 is fully opaque,
        // 32 gives alpha 128 and 32.5 is clear.
        a = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
      }
      row[x] = (static_cast<uint32_t>(a * 255.0f + 0.5f) << 24) | 0x00FFFFFFu;
    }
  }
  return MakeTexture(s);
}

const Picture& TextureCache::SoftDot() {
  if (!dot_.texture) dot_ = MakeBuiltin(32, true);
  return dot_;
}

const Picture& TextureCache::Disc() {
  if (!disc_.texture) disc_ = MakeBuiltin(64, false);
  return disc_;
}

const Picture& TextureCache::Placeholder() {
  if (placeholder_.texture) return placeholder_;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return placeholder_;
  for (int y = 0; y < 16; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < 16; ++x) row[x] = ((x / 4 + y / 4) % 2 == 0) ? 0xFFFF00FFu : 0xFF200020u;
  }
  placeholder_ = MakeTexture(s);
  if (placeholder_.texture) {
    // This has to follow MakeTexture, because Upload chooses linear scaling; nearest keeps the
    // squares sharp.
    SDL_SetTextureScaleMode(placeholder_.texture, SDL_ScaleModeNearest);
    placeholder_.placeholder = true;
  }
  return placeholder_;
}

void BleedTransparentEdges(SDL_Surface* surface) {
  if (!surface || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return;
  const int w = surface->w, h = surface->h;
  const int pitch = surface->pitch / 4;
  auto* px = static_cast<uint32_t*>(surface->pixels);
  // Neighbours are read from a copy so that pixels filled in this pass do not feed others in the
  // same pass. Colour therefore spreads one pixel per pass, two at most.
  std::vector<uint32_t> copy(static_cast<size_t>(pitch) * static_cast<size_t>(h));
  for (int pass = 0; pass < 2; ++pass) {
    std::copy(px, px + copy.size(), copy.begin());
    bool changed = false;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        uint32_t& p = px[y * pitch + x];
        if ((p >> 24) != 0) continue;
        uint32_t r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          const int yy = y + dy;
          if (yy < 0 || yy >= h) continue;
          for (int dx = -1; dx <= 1; ++dx) {
            const int xx = x + dx;
            if (xx < 0 || xx >= w || (dx == 0 && dy == 0)) continue;
            const uint32_t q = copy[yy * pitch + xx];
            // Opaque pixels, or pixels filled by the first pass (marked by colour != 0).
            if ((q >> 24) == 0 && (pass == 0 || (q & 0xFFFFFFu) == 0)) continue;
            r += (q >> 16) & 0xFF;
            g += (q >> 8) & 0xFF;
            b += q & 0xFF;
            ++n;
          }
        }
        if (n == 0) continue;
        // Alpha stays 0, so the picture looks the same unscaled. Two neighbours with red 255 and 0
        // give 127, as the division rounds down.
        p = ((r / n) << 16) | ((g / n) << 8) | (b / n);
        changed = true;
      }
    }
    if (!changed) break;
  }
}

}  // namespace hs
