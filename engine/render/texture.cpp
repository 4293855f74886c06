#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unordered_set>

#include "engine/content/asset_cache.h"
#include "engine/content/content_error.h"

namespace engine {

namespace {
// Textures that hold a GPU copy, so a renderer going away can take its copies with it.
std::unordered_set<const Texture*>& WithGpuCopy() {
  static std::unordered_set<const Texture*> textures;
  return textures;
}
}  // namespace

Texture::Texture(SDL_Surface* surface) : surface_(surface), width_(surface->w), height_(surface->h) {}

Texture::~Texture() {
  ReleaseGpu();
  SDL_FreeSurface(surface_);
}

std::unique_ptr<Texture> Texture::Load(AssetCache& cache, const std::string& path) {
  std::filesystem::path file = cache.Resolve(path);
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) throw ContentError(path, "", std::string("cannot read the picture: ") + IMG_GetError());
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(loaded);
  if (!converted) throw ContentError(path, "", std::string("cannot convert the picture: ") + SDL_GetError());
  return std::unique_ptr<Texture>(new Texture(converted));
}

std::unique_ptr<Texture> Texture::FromPixels(int width, int height, const std::vector<uint32_t>& rgba) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
  if (!surface) return nullptr;
  SDL_LockSurface(surface);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) {
      size_t i = static_cast<size_t>(y) * width + x;
      row[x] = i < rgba.size() ? rgba[i] : 0;
    }
  }
  SDL_UnlockSurface(surface);
  return std::unique_ptr<Texture>(new Texture(surface));
}

std::unique_ptr<Texture> Texture::White() { return FromPixels(1, 1, {0xFFFFFFFFu}); }

uint32_t Texture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
  return row[x];
}

SDL_Texture* Texture::Gpu(SDL_Renderer* renderer) const {
  if (gpu_ && gpuRenderer_ == renderer) return gpu_;
  ReleaseGpu();
  gpu_ = SDL_CreateTextureFromSurface(renderer, surface_);
  if (!gpu_) return nullptr;
  gpuRenderer_ = renderer;
  SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
  WithGpuCopy().insert(this);
  return gpu_;
}

void Texture::ReleaseGpu() const {
  if (!gpu_) return;
  SDL_DestroyTexture(gpu_);
  gpu_ = nullptr;
  gpuRenderer_ = nullptr;
  WithGpuCopy().erase(this);
}

void Texture::ReleaseGpuCopies(SDL_Renderer* renderer) {
  std::vector<const Texture*> doomed;
  for (const Texture* t : WithGpuCopy())
    if (t->gpuRenderer_ == renderer) doomed.push_back(t);
  for (const Texture* t : doomed) t->ReleaseGpu();
}

}  // namespace engine
