#pragma once
// Turns a sketch into a first Tiled map (a .tmj document): auto-tiled ground and ledges, water and lava with their
// zones, the objects at the bottom middle of their cells with their properties and references, the stage camera
// bounded to the map, camera bounds, walls at both ends, a screen of drawn ground past each end and a fall zone
// below. Throws SketchError for a reference that names no object.
#include <nlohmann/json.hpp>

#include "sketch_format.h"

namespace stage_sketch {

nlohmann::json BuildMap(const Sketch& s);

// Lays the sketch's `paint` lines over the map BuildMap made: back tiles into the Back layer (made first in the map
// if it has none; its cells numbered from `backFirstGid`, where stage_backs::FillBack then adds the back tileset),
// decorations into Decor, and ground tiles over cells that are
// already whole ground (so a painted brick changes the look, never what the hero stands on). Tiles are named as in
// the tilesets (.tsj documents). Throws SketchError naming the line for an unknown tile or a tile of the wrong kind.
void PaintTiles(nlohmann::json& map, const Sketch& s, const nlohmann::json& worldTileset,
                const nlohmann::json& backTileset, int backFirstGid);

}  // namespace stage_sketch
