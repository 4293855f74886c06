#pragma once
// The HUD band: the strip along the top of the view where the HUD sits (hearts, star slots, coin and stone
// counters, the pause button and the video offers). The stage camera may rise this far above the map's top, so
// with the camera at its highest the band covers only what lies above the map, and it keeps the hero below the
// band; stages keep what the player must see out of it, and the HUD's top row stays inside it.
namespace game {

inline constexpr float kHudBand = 2.0f;  // world units (tiles) down from the top of the view

}  // namespace game
