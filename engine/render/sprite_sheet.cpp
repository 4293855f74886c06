/*
 * Reads a sprite sheet's JSON into a checked set of named frames over one texture. Load resolves
 * the picture first, then the sheet-wide numbers, then passes each frame to ReadFrame, which tests
 * it against the picture's size. The first bad value throws a ContentError, so a caller gets a
 * complete sheet or none. Sprites later look frames up with Find.
 */
#include "engine/render/sprite_sheet.h"

#include "engine/content/asset_cache.h"
#include "engine/content/content_error.h"
#include "engine/content/json_reader.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

using nlohmann::json;

// A missing key gives the fallback unless it is required; a key that is present goes through
// JsonReader, so the fallback does not hide a bad value.
float Number(const json& obj, const char* key, const std::string& file, const std::string& place, float fallback,
             bool required) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) throw ContentError(file, place, std::string("missing \"") + key + "\"");
    return fallback;
  }
  return JsonReader(file).Float(*it, place);
}

SpriteFrame ReadFrame(const json& f, const std::string& file, const std::string& place, const Texture& texture) {
  if (!f.is_object()) throw ContentError(file, place, "a frame is an object with x, y, w, h");
  // Unknown keys are refused so that a misspelt optional key, such as "pivto", is reported instead
  // of quietly leaving the default.
  for (const auto& [key, value] : f.items())
    if (key != "x" && key != "y" && key != "w" && key != "h" && key != "pivot" && key != "slice")
      throw ContentError(file, place, "unknown key \"" + key + "\"");
  SpriteFrame frame;
  frame.rect = {Number(f, "x", file, place, 0, true), Number(f, "y", file, place, 0, true),
                Number(f, "w", file, place, 0, true), Number(f, "h", file, place, 0, true)};
  const Rect& r = frame.rect;
  if (r.w <= 0 || r.h <= 0) throw ContentError(file, place, "w and h must be above 0");
  // Touching the edge is allowed: in a picture 256 wide, x 240 with w 16 ends at 256 and passes,
  // while x 241 throws.
  if (r.x < 0 || r.y < 0 || r.Right() > texture.width() || r.Bottom() > texture.height())
    throw ContentError(file, place,
                       "the frame reaches outside the picture (" + std::to_string(texture.width()) + "x" +
                           std::to_string(texture.height()) + ")");
  if (auto it = f.find("pivot"); it != f.end()) {
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
      throw ContentError(file, place + ".pivot", "a pivot is [x, y], fractions of the frame");
    // This reader hides the Rect r inside this block; the slice check further down uses the Rect
    // again.
    JsonReader r(file);
    frame.pivot = {r.Float((*it)[0], place + ".pivot"), r.Float((*it)[1], place + ".pivot")};
  }
  if (auto it = f.find("slice"); it != f.end()) {
    if (!it->is_array() || it->size() != 4) throw ContentError(file, place + ".slice", "a slice is [left, top, right, bottom]");
    for (int i = 0; i < 4; ++i) {
      // The type is tested first, so 4.5 or 4.0 is refused before Int reads it.
      if (!(*it)[i].is_number_integer() || JsonReader(file).Int((*it)[i], place + ".slice") < 0)
        throw ContentError(file, place + ".slice", "slice borders are whole pixels, 0 or more");
      frame.slice[i] = (*it)[i].get<int>();
    }
    // Opposite borders may meet but not cross: left 8 and right 8 fit a frame 16 wide, 8 and 9 do
    // not.
    if (frame.slice[0] + frame.slice[2] > r.w || frame.slice[1] + frame.slice[3] > r.h)
      throw ContentError(file, place + ".slice", "the borders are wider than the frame");
    frame.hasSlice = true;
  }
  return frame;
}

}  // namespace

std::unique_ptr<SpriteSheet> SpriteSheet::Load(AssetCache& cache, const std::string& path) {
  json doc = ParseContentJson(path, cache.ReadText(path));
  if (!doc.is_object()) throw ContentError(path, "", "a sprite sheet is an object with \"image\" and \"frames\"");
  auto sheet = std::make_unique<SpriteSheet>();

  auto image = doc.find("image");
  if (image == doc.end() || !image->is_string()) throw ContentError(path, "image", "missing the picture's file name");
  std::string dir = std::filesystem::path(path).parent_path().generic_string();
  // "hero.png" in "sprites/hero.json" becomes "sprites/hero.png"; a sheet with no folder uses the
  // bare name, without a leading slash.
  std::string imagePath = dir.empty() ? image->get<std::string>() : dir + "/" + image->get<std::string>();
  // Tested here so that the error names the sheet that asks for the picture.
  if (!cache.Exists(imagePath)) throw ContentError(path, "image", "there is no picture " + imagePath);
  // Must come before the frames are read, because ReadFrame needs the picture's width and height.
  sheet->texture = cache.Get<Texture>(imagePath);

  sheet->pixelsPerUnit = Number(doc, "pixelsPerUnit", path, "pixelsPerUnit", 16, false);
  // Sprites divide by this number to get their size in units, so zero cannot be let through.
  if (sheet->pixelsPerUnit <= 0) throw ContentError(path, "pixelsPerUnit", "must be above 0");
  if (auto ui = doc.find("ui"); ui != doc.end()) {
    if (!ui->is_boolean()) throw ContentError(path, "ui", "must be true or false");
    sheet->ui = ui->get<bool>();
  }
  sheet->uiScale = Number(doc, "scale", path, "scale", 1, false);
  if (sheet->uiScale <= 0) throw ContentError(path, "scale", "must be above 0");

  auto frames = doc.find("frames");
  if (frames == doc.end() || !frames->is_object()) throw ContentError(path, "frames", "missing the frame list");
  for (const auto& [name, f] : frames->items())
    sheet->frames.emplace(name, ReadFrame(f, path, "frame \"" + name + "\"", *sheet->texture));
  return sheet;
}

// The pointer leads into the map: it stays good while other frames are added, but not once its
// frame is erased or the sheet is destroyed.
const SpriteFrame* SpriteSheet::Find(const std::string& name) const {
  auto it = frames.find(name);
  return it == frames.end() ? nullptr : &it->second;
}

}  // namespace engine
