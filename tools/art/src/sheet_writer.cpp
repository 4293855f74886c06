/*
 * Writes a sheet as a PNG plus a JSON list telling where each frame lies in it. Write drops helper
 * frames, packs the rest, and passes the same filtered sheet on to FrameListJson.
 */
#include "sheet_writer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "png_file.h"
#include "sheet_packer.h"
#include "text_file.h"

namespace art {

namespace {
// Pivots are written with at most four decimals so the committed JSON stays stable.
double Tidy(double value) { return std::round(value * 10000.0) / 10000.0; }
}  // namespace

// Frame i is paired with packed.rects[i], so packed must come from exactly these frames in this
// order. The ordered JSON type keeps keys as inserted, so frames are listed in sheet order.
std::string SheetWriter::FrameListJson(const SpriteSheet& sheet, const PackedSheet& packed) {
  nlohmann::ordered_json json;
  json["image"] = sheet.name + ".png";
  json["pixelsPerUnit"] = sheet.pixelsPerUnit;
  if (sheet.uiScale > 0) {
    json["ui"] = true;
    json["scale"] = sheet.uiScale;
  }
  nlohmann::ordered_json frames = nlohmann::ordered_json::object();
  for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
    const Frame& frame = sheet.frames[i];
    const PackedRect& r = packed.rects[i];
    nlohmann::ordered_json entry{{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h},
                                 {"pivot", {Tidy(frame.pivotX), Tidy(frame.pivotY)}}};
    if (frame.slice) entry["slice"] = *frame.slice;
    frames[frame.name] = std::move(entry);
  }
  json["frames"] = std::move(frames);
  return json.dump(1) + "\n";
}

void SheetWriter::Write(const SpriteSheet& source, const std::string& directory) {
  // Frames named with a leading '_' are building blocks for other frames only.
  SpriteSheet sheet = source;
  // Done on a copy, and before packing: filtering later would leave rects that no longer match the
  // frames.
  std::erase_if(sheet.frames, [](const Frame& frame) { return frame.name.starts_with('_'); });
  const PackedSheet packed = SheetPacker::Pack(sheet.frames, sheet.maxWidth);
  PngFile::Save(packed.image, directory + "/" + sheet.name + ".png");
  TextFile::Write(directory + "/" + sheet.name + ".json", FrameListJson(sheet, packed));
}

}  // namespace art
