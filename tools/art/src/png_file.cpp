/*
 * Converts between Image and PNG files by way of SDL surfaces in RGBA byte order, the same order
 * as the fields of Rgba. Any SDL failure becomes an ArtError that starts with the path.
 */
#include "png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include "art_error.h"

namespace art {

void PngFile::Save(const Image& image, const std::string& path) {
  if (image.Empty()) throw ArtError(path + ": refusing to write an empty image");
  // SDL only reads the buffer; the cast is for its C signature.
  void* pixels = const_cast<Rgba*>(image.Pixels().data());
  // The surface borrows the image's buffer and does not free it, so the image must outlive the
  // surface.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.Width(), image.Height(), 32,
                                                            image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) throw ArtError(path + ": " + SDL_GetError());
  const int result = IMG_SavePNG(surface, path.c_str());
  // Freed before the result is checked, so the throw does not leak it.
  SDL_FreeSurface(surface);
  if (result != 0) throw ArtError(path + ": " + IMG_GetError());
}

Image PngFile::Load(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) throw ArtError(path + ": " + IMG_GetError());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) throw ArtError(path + ": " + SDL_GetError());
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are pitch bytes apart, which can be more than four times the width.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) image.Set(x, y, {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace art
