/*
 * Builds a sprite from a "sheet#frame" path by fetching the sheet through the asset cache and
 * looking the frame up in it. The frame's values are copied into the sprite, while the texture and
 * the sheet stay plain pointers that the sprite does not own.
 */
#include "engine/render/sprite.h"

#include "engine/content/asset_cache.h"
#include "engine/content/content_error.h"
#include "engine/render/sprite_sheet.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::Load(AssetCache& cache, const std::string& path) {
  // Splits at the first '#': "sprites/ui.json#star_full" gives "sprites/ui.json" and "star_full".
  // An empty half on either side is refused.
  size_t hash = path.find('#');
  if (hash == std::string::npos || hash == 0 || hash + 1 == path.size())
    throw ContentError(path, "", "a sprite is named \"sheet.json#frame\"");
  std::string sheetPath = path.substr(0, hash), frameName = path.substr(hash + 1);
  const SpriteSheet* sheet = cache.Get<SpriteSheet>(sheetPath);
  const SpriteFrame* frame = sheet->Find(frameName);
  if (!frame) throw ContentError(sheetPath, "frame \"" + frameName + "\"", "the sheet has no such frame");

  auto sprite = std::make_unique<Sprite>();
  sprite->texture = sheet->texture;
  sprite->sheet = sheet;
  sprite->frameName = frameName;
  sprite->rect = frame->rect;
  sprite->pivot = frame->pivot;
  sprite->pixelsPerUnit = sheet->pixelsPerUnit;
  sprite->uiScale = sheet->uiScale;
  sprite->hasSlice = frame->hasSlice;
  for (int i = 0; i < 4; ++i) sprite->slice[i] = frame->slice[i];
  return sprite;
}

}  // namespace engine
