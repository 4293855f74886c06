#pragma once
// A sprite sheet: a PNG and the JSON list of its frames (content path "sprites/hero.json").
//   { "image": "hero.png", "pixelsPerUnit": 16, "ui": true, "scale": 2,
//     "frames": { "idle_0": { "x": 0, "y": 0, "w": 16, "h": 24, "pivot": [0.5, 0.0], "slice": [4, 4, 4, 4] } } }
// `image` is relative to the JSON file; `pivot` is the frame's anchor as a fraction of its size from the bottom-left
// (0.5, 0.5 when absent); `slice` gives nine-slice borders left, top, right, bottom in pixels; `ui` and `scale` say
// a sheet is meant for the screen, each art pixel shown as `scale` canvas pixels.
// A bad sheet is a ContentError naming the file and the frame.
#include <map>
#include <memory>
#include <string>

#include "engine/content/asset.h"
#include "engine/core/math.h"
#include "engine/render/rect.h"

namespace engine {

class AssetCache;
class Texture;

struct SpriteFrame {
  Rect rect;                  // pixels in the sheet's picture, y down
  Vec2 pivot{0.5f, 0.5f};     // fraction of the frame, from its bottom-left
  bool hasSlice = false;
  int slice[4] = {0, 0, 0, 0};  // left, top, right, bottom, pixels
};

class SpriteSheet : public Asset {
 public:
  static std::unique_ptr<SpriteSheet> Load(AssetCache& cache, const std::string& path);

  const Texture* texture = nullptr;
  float pixelsPerUnit = 16;
  bool ui = false;
  float uiScale = 1;
  std::map<std::string, SpriteFrame> frames;

  const SpriteFrame* Find(const std::string& name) const;
};

}  // namespace engine
