#pragma once
// Engine-internal: text drawn once into a texture and kept while it is still being drawn, so a label is made
// again only when its string or style changes. Entries not drawn for a while are dropped.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/text_style.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Font;

class TextCache {
 public:
  static constexpr long kKeepFrames = 120;

  explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // raster pixels
    long lastUsed = 0;
  };
  // White text at `rasterSize` pixels (with an outline of `outline` pixels when above 0); null texture when the
  // text is empty or cannot be drawn.
  const Entry& Get(const Font& font, std::string_view text, int rasterSize, int outline, int wrapPixels,
                   TextAlign align);

  void EndFrame();
  size_t size() const { return entries_.size(); }
  long made() const { return made_; }

 private:
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> entries_;
  long frame_ = 0;
  long made_ = 0;
};

}  // namespace engine
