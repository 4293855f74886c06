#pragma once
// One frame of a sprite sheet, named in content as "sprites/hero.json#idle_0".
//   const engine::Sprite* s = engine::Assets().Get<engine::Sprite>("sprites/hero.json#idle_0");
//   s->SizeInUnits();   // frame size / pixels per unit
// A sprite can also be made in code over any texture (set texture, rect, pivot and pixelsPerUnit).
#include <memory>
#include <string>

#include "engine/content/asset.h"
#include "engine/core/math.h"
#include "engine/render/rect.h"

namespace engine {

class AssetCache;
class Texture;
class SpriteSheet;

struct Sprite : Asset {
  // "sheet.json#frame"; throws ContentError naming the sheet and the frame when there is no such frame.
  static std::unique_ptr<Sprite> Load(AssetCache& cache, const std::string& path);

  const Texture* texture = nullptr;
  const SpriteSheet* sheet = nullptr;  // null for sprites made in code
  std::string frameName;
  Rect rect;                  // pixels in the texture, y down
  Vec2 pivot{0.5f, 0.5f};     // fraction of the frame, from its bottom-left
  float pixelsPerUnit = 16;
  float uiScale = 1;          // canvas pixels per art pixel for screen sheets
  bool hasSlice = false;
  int slice[4] = {0, 0, 0, 0};  // nine-slice borders: left, top, right, bottom, pixels

  Vec2 SizeInUnits() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

}  // namespace engine
