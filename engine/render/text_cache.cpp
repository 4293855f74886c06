/*
 * Keeps rendered text as SDL textures, keyed by font file, raster size, outline, wrap width,
 * alignment and string. Get returns a stored entry or renders a new one and stamps it with the
 * current frame; EndFrame advances that frame count and drops stale entries. The renderer must
 * outlive the cache, whose destructor destroys the textures.
 */
#include "engine/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/render/font.h"

namespace engine {

TextCache::~TextCache() {
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

const TextCache::Entry& TextCache::Get(const Font& font, std::string_view text, int rasterSize, int outline,
                                       int wrapPixels, TextAlign align) {
  // The font's file rather than its address: an address can come back for another font once an asset is freed.
  std::string key = font.file() + '|' + std::to_string(rasterSize) + '|' +
                    std::to_string(outline) + '|' + std::to_string(wrapPixels) + '|' +
                    std::to_string(static_cast<int>(align)) + '|';
  key.append(text);
  auto [it, fresh] = entries_.try_emplace(std::move(key));
  Entry& e = it->second;
  e.lastUsed = frame_;
  // An entry whose rendering failed is also returned here with its null texture, so the attempt is
  // not repeated while the entry lives.
  if (!fresh || text.empty()) return e;

  TTF_Font* face = font.Face(rasterSize, outline);
  if (!face) return e;
  // SDL_ttf keeps the alignment in the font face, so it is set before each render.
  TTF_SetFontWrappedAlign(face, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_LEFT);
  std::string line(text);
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(face, line.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapPixels));
  if (!surface) return e;
  e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  e.width = surface->w;
  e.height = surface->h;
  SDL_FreeSurface(surface);
  if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  ++made_;
  return e;
}

void TextCache::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry last used in frame 10 survives frame 130 and goes at 131.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
