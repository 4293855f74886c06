#pragma once
// Splits a simple polygon (either winding, convex or not) into convex pieces of at most `maxCorners` corners, each
// counter-clockwise: ear clipping into triangles, then neighbouring pieces are merged while the union stays convex
// and small enough. Repeated points and points on a straight edge are dropped first. Self-crossing outlines give
// some covering of the outline, not an error.
#include <vector>

#include "engine/core/math.h"

namespace engine {

std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<Vec2>& polygon, int maxCorners = 8);

}  // namespace engine
