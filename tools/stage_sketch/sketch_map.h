#pragma once
// Turns a sketch into a first Tiled map (a .tmj document): auto-tiled ground and ledges, water and lava with their
// zones, the objects at the bottom middle of their cells with their properties and references, the stage camera
// bounded to the map, camera bounds, walls at both ends, a screen of drawn ground past each end and a fall zone
// below. Throws SketchError for a reference that names no object.
#include <nlohmann/json.hpp>

#include "sketch_format.h"

namespace stage_sketch {

nlohmann::json BuildMap(const Sketch& s);

}  // namespace stage_sketch
