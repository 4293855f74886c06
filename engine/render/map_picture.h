#pragma once
// A whole stage in one picture, for designers and reviewers: the world is drawn view by view through the given
// camera, exactly as the game draws it on screen (backgrounds that travel with the camera included, no screens or
// overlay), and the views are joined into one PNG covering the rectangle from (0, 0) to `size` in world units.
//   std::string error = engine::SaveMapPicture(graphics, camera, map->size, "m5.png");   // empty when written
// The camera is left where the last view put it; the picture is meant to end the run.
#include <filesystem>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Graphics;
class GameObject;

std::string SaveMapPicture(Graphics& graphics, GameObject& camera, Vec2 size, const std::filesystem::path& file);

}  // namespace engine
