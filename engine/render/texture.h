#pragma once
// A picture loaded from a PNG in the content folder (content path "sprites/hero.png"), or made from pixels in code.
//
// The pixels are read when the asset loads, so sizes and colours are known in headless tests with no renderer; the
// GPU copy is made on first draw and dropped when its renderer goes away. Textures draw with nearest filtering.
//   const engine::Texture* t = engine::Assets().Get<engine::Texture>("sprites/hero.png");
//   t->width(); t->PixelAt(3, 4);   // 0xRRGGBBAA
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/asset.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class AssetCache;

class Texture : public Asset {
 public:
  // Throws ContentError naming the file when it is missing or not a picture.
  static std::unique_ptr<Texture> Load(AssetCache& cache, const std::string& path);
  // Pixels row by row from the top, each 0xRRGGBBAA.
  static std::unique_ptr<Texture> FromPixels(int width, int height, const std::vector<uint32_t>& rgba);
  // One opaque white pixel; tinted, it fills rectangles.
  static std::unique_ptr<Texture> White();

  ~Texture() override;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // 0xRRGGBBAA; 0 outside the picture.
  uint32_t PixelAt(int x, int y) const;
  // Every pixel fully opaque (a sky, a backdrop): drawn untinted, it is copied without blending.
  bool opaque() const { return opaque_; }

  // Rows of a part of the picture that differ in what drawing them takes: a band of fully opaque rows can be copied
  // without blending, a band of fully transparent ones left out, and the rest blended only over the columns that
  // show something. `x0..x1`, `y0..y1` in texture pixels (ends excluded).
  struct Band {
    int x0, y0, x1, y1;
    bool opaque;
  };
  // The bands of the part at (x, y), w x h pixels, top to bottom, transparent ones left out; worked out once.
  const std::vector<Band>& BandsOf(int x, int y, int w, int h) const;

  // Engine-internal: the GPU copy for this renderer, made on first use. The software renderer blits 1:1 several
  // times faster than it scales or mirrors, so it also asks for copies enlarged `zoom` times and/or mirrored.
  SDL_Texture* Gpu(SDL_Renderer* renderer, int zoom = 1, bool mirrored = false) const;
  // Bytes of pixels in the GPU copies alive now: plain ones, and the enlarged or mirrored extras.
  struct GpuCopyBytes {
    size_t plain = 0, enlargedOrMirrored = 0;
  };
  static GpuCopyBytes GpuCopySizes();
  // Engine-internal: drops every GPU copy made for `renderer`, which is about to be destroyed.
  static void ReleaseGpuCopies(SDL_Renderer* renderer);

 private:
  explicit Texture(SDL_Surface* surface);
  void ReleaseGpu(SDL_Renderer* renderer) const;

  struct GpuCopy {
    SDL_Renderer* renderer;
    int zoom;
    bool mirrored;
    SDL_Texture* texture;
  };
  SDL_Surface* surface_ = nullptr;  // ARGB8888
  int width_ = 0, height_ = 0;
  bool opaque_ = true;
  mutable std::vector<GpuCopy> copies_;
  mutable std::unordered_map<uint64_t, std::vector<Band>> bands_;
};

}  // namespace engine
