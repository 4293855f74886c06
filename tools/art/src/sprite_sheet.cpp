/*
 * Frame lookup by name is a linear scan returning the first match; a miss gives null from Find and
 * an ArtError from Get.
 */
#include "sprite_sheet.h"

#include "art_error.h"

namespace art {

const Frame* SpriteSheet::Find(std::string_view frameName) const {
  for (const Frame& frame : frames) {
    if (frame.name == frameName) return &frame;
  }
  return nullptr;
}

const Frame& SpriteSheet::Get(std::string_view frameName) const {
  const Frame* frame = Find(frameName);
  if (!frame) throw ArtError("sheet '" + name + "' has no frame '" + std::string(frameName) + "'");
  return *frame;
}

}  // namespace art
