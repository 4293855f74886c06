#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <unordered_set>

#include "engine/content/asset_cache.h"
#include "engine/content/content_error.h"
#include "engine/platform/file_reader.h"

namespace engine {

namespace {
// Kept as ARGB8888: SDL's software renderer has fast blitters for it (a generic, several times slower one for
// RGBA8888), and GPU renderers take it as it is.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
// Moves alpha from the low byte to the high one: 0x11223344 becomes 0x44112233, and ToRgba turns
// it back.
uint32_t ToArgb(uint32_t rgba) { return (rgba >> 8) | (rgba << 24); }
uint32_t ToRgba(uint32_t argb) { return (argb << 8) | (argb >> 24); }

// Pictures are PNG files: the signature, then the header chunk with the width and height.
constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
// Eight times the widest sheet the game has; a picture this size takes 64 MiB once decoded.
constexpr uint32_t kMostPictureSide = 4096;
uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Textures that hold a GPU copy, so a renderer going away can take its copies with it.
std::unordered_set<const Texture*>& WithGpuCopy() {
  static std::unordered_set<const Texture*> textures;
  return textures;
}
}  // namespace

// Takes ownership of the surface, which must be non-null and ARGB8888, as the alpha test reads the
// top byte. Rows are found by pitch because they may be padded, and the scan ends at the first
// pixel that is not opaque.
Texture::Texture(SDL_Surface* surface) : surface_(surface), width_(surface->w), height_(surface->h) {
  for (int y = 0; y < height_ && opaque_; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
    for (int x = 0; x < width_; ++x)
      if ((row[x] >> 24) != 0xFF) {
        opaque_ = false;
        break;
      }
  }
}

Texture::~Texture() {
  // Null means the copies of every renderer; this also takes the texture out of the shared set,
  // which would otherwise keep a dangling pointer.
  ReleaseGpu(nullptr);
  SDL_FreeSurface(surface_);
}

std::unique_ptr<Texture> Texture::Load(AssetCache& cache, const std::string& path) {
  FileContents png = ReadWholeFile(cache.Resolve(path), FileKind::kPicture);
  if (!png.ok()) throw ContentError(path, "", png.error);
  // A small file can still claim a picture of gigabytes: the size is read from the header before decoding.
  if (png.bytes.size() < 24 || png.bytes.compare(0, 8, kPngSignature, 8) != 0 || png.bytes.compare(12, 4, "IHDR") != 0)
    throw ContentError(path, "", "not a PNG picture");
  const uint32_t width = BigEndian32(png.bytes, 16), height = BigEndian32(png.bytes, 20);
  if (width > kMostPictureSide || height > kMostPictureSide)
    throw ContentError(path, "", "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                                     " pixels; a side may be at most " + std::to_string(kMostPictureSide));
  SDL_Surface* loaded = IMG_LoadTyped_RW(SDL_RWFromConstMem(png.bytes.data(), static_cast<int>(png.bytes.size())), 1, "PNG");
  if (!loaded) throw ContentError(path, "", std::string("cannot read the picture: ") + IMG_GetError());
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, kFormat, 0);
  SDL_FreeSurface(loaded);
  if (!converted) throw ContentError(path, "", std::string("cannot convert the picture: ") + SDL_GetError());
  return std::unique_ptr<Texture>(new Texture(converted));
}

std::unique_ptr<Texture> Texture::FromPixels(int width, int height, const std::vector<uint32_t>& rgba) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
  if (!surface) return nullptr;
  SDL_LockSurface(surface);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) {
      size_t i = static_cast<size_t>(y) * width + x;
      // A list that is too short leaves the remaining pixels transparent, and surplus values are
      // ignored.
      row[x] = i < rgba.size() ? ToArgb(rgba[i]) : 0;
    }
  }
  SDL_UnlockSurface(surface);
  return std::unique_ptr<Texture>(new Texture(surface));
}

std::unique_ptr<Texture> Texture::White() { return FromPixels(1, 1, {0xFFFFFFFFu}); }

uint32_t Texture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
  return ToRgba(row[x]);
}

SDL_Texture* Texture::Gpu(SDL_Renderer* renderer, int zoom, bool mirrored) const {
  for (const GpuCopy& c : copies_)
    if (c.renderer == renderer && c.zoom == zoom && c.mirrored == mirrored) return c.texture;
  SDL_Texture* gpu = nullptr;
  if (zoom == 1 && !mirrored) {
    gpu = SDL_CreateTextureFromSurface(renderer, surface_);
  } else {
    SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, width_ * zoom, height_ * zoom, 32, kFormat);
    if (!big) return nullptr;
    for (int y = 0; y < big->h; ++y) {
      const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                           (y / zoom) * surface_->pitch);
      auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(big->pixels) + y * big->pitch);
      // Integer division repeats each source pixel zoom times. With width 3 and zoom 2, x 0 to 5
      // reads columns 0 0 1 1 2 2, or 2 2 1 1 0 0 when mirrored.
      for (int x = 0; x < big->w; ++x) to[x] = from[mirrored ? width_ - 1 - x / zoom : x / zoom];
    }
    gpu = SDL_CreateTextureFromSurface(renderer, big);
    SDL_FreeSurface(big);
  }
  // A failure is not stored, so the next call tries again.
  if (!gpu) return nullptr;
  SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
  copies_.push_back({renderer, zoom, mirrored, gpu});
  WithGpuCopy().insert(this);
  return gpu;
}

void Texture::ReleaseGpu(SDL_Renderer* renderer) const {
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (!renderer || it->renderer == renderer) {
      SDL_DestroyTexture(it->texture);
      it = copies_.erase(it);
    } else {
      ++it;
    }
  }
  if (copies_.empty()) WithGpuCopy().erase(this);
}

const std::vector<Texture::Band>& Texture::BandsOf(int x, int y, int w, int h) const {
  const uint64_t key = (static_cast<uint64_t>(x & 0xFFFF) << 48) | (static_cast<uint64_t>(y & 0xFFFF) << 32) |
                       (static_cast<uint64_t>(w & 0xFFFF) << 16) | static_cast<uint64_t>(h & 0xFFFF);
  if (auto it = bands_.find(key); it != bands_.end()) return it->second;
  std::vector<Band>& bands = bands_[key];
  x = std::max(0, x);
  y = std::max(0, y);
  const int right = std::min(width_, x + w), bottom = std::min(height_, y + h);
  // One pass over the rows: each is transparent (left out), opaque, or mixed; runs of a kind make one band, and a
  // mixed band spans the columns that show something in any of its rows.
  for (int row = y; row < bottom; ++row) {
    const auto* pixels = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + row * surface_->pitch);
    int first = -1, last = -1;
    bool opaque = true;
    for (int col = x; col < right; ++col) {
      const uint32_t alpha = pixels[col] >> 24;
      if (alpha != 0xFF) opaque = false;
      if (alpha != 0) {
        if (first < 0) first = col;
        last = col;
      }
    }
    if (first < 0) continue;
    if (opaque) first = x, last = right - 1;
    Band* previous = bands.empty() ? nullptr : &bands.back();
    if (previous && previous->y1 == row && previous->opaque == opaque) {
      previous->y1 = row + 1;
      previous->x0 = std::min(previous->x0, first);
      previous->x1 = std::max(previous->x1, last + 1);
    } else {
      bands.push_back({first, row, last + 1, row + 1, opaque});
    }
  }
  // A draw call costs more than a few rows blended: thin opaque bands between mixed ones are blended with them, and
  // a part that would still take many calls is drawn as one blended band over what shows.
  std::vector<Band> merged;
  for (Band b : bands) {
    if (b.opaque && b.y1 - b.y0 < 8) b.opaque = false;
    if (!merged.empty() && !merged.back().opaque && !b.opaque && merged.back().y1 == b.y0) {
      Band& m = merged.back();
      m = {std::min(m.x0, b.x0), m.y0, std::max(m.x1, b.x1), b.y1, false};
    } else {
      merged.push_back(b);
    }
  }
  constexpr size_t kMostBands = 4;
  if (merged.size() > kMostBands) {
    Band all = merged.front();
    for (const Band& b : merged) all = {std::min(all.x0, b.x0), all.y0, std::max(all.x1, b.x1), b.y1, false};
    merged.assign(1, all);
  }
  bands = std::move(merged);
  return bands;
}

Texture::GpuCopyBytes Texture::GpuCopySizes() {
  GpuCopyBytes bytes;
  for (const Texture* t : WithGpuCopy())
    for (const GpuCopy& c : t->copies_) {
      // Four bytes a pixel, with zoom counted in both directions: a 16x16 picture takes 1024 bytes
      // plain and 4096 at zoom 2.
      size_t size = static_cast<size_t>(t->width_) * t->height_ * 4 * c.zoom * c.zoom;
      (c.zoom == 1 && !c.mirrored ? bytes.plain : bytes.enlargedOrMirrored) += size;
    }
  return bytes;
}

void Texture::ReleaseGpuCopies(SDL_Renderer* renderer) {
  // Walks a snapshot, because ReleaseGpu erases a texture from the set when its last copy goes,
  // which would invalidate an iterator over the set itself.
  std::vector<const Texture*> holders(WithGpuCopy().begin(), WithGpuCopy().end());
  for (const Texture* t : holders) t->ReleaseGpu(renderer);
}

}  // namespace engine
