#pragma once
// A TrueType font. Content names a file in the content folder ("fonts/round.ttf") or one of the system's DejaVu
// fonts as "system:DejaVuSans-Bold" (any name of a file in /usr/share/fonts/truetype/dejavu/, without ".ttf").
//   const engine::Font* f = engine::Assets().Get<engine::Font>("system:DejaVuSans-Bold");
// Sizes are pixel heights; each size (and outline width) is opened once, when first used.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/content/asset.h"
#include "engine/core/math.h"

struct _TTF_Font;

namespace engine {

class AssetCache;

class Font : public Asset {
 public:
  static constexpr const char* kSystemPrefix = "system:";
  static constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";

  static std::unique_ptr<Font> Load(AssetCache& cache, const std::string& path);
  ~Font() override;

  // The width and height of one line (or several, split at '\n') at `size`, in pixels.
  Vec2 Measure(std::string_view text, int size) const;

  // Engine-internal: the face for a pixel size and an outline width.
  _TTF_Font* Face(int size, int outline = 0) const;
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  mutable std::map<std::pair<int, int>, _TTF_Font*> faces_;
};

}  // namespace engine
