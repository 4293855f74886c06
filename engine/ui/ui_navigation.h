#pragma once
// Moving a keyboard or gamepad selection between buttons: from the selected button's rectangle, the nearest
// candidate in a direction. Candidates behind the selection (or level with it) do not count. A candidate in line
// with the selection (in its row for a move left or right, its column for up or down) beats any that is not, so
// Right from one answer of a dialog reaches the other answer, not a link below them. Among the rest, nearness and
// alignment both matter: the score is the distance along the direction over the square of the distance, so the
// button straight to the right beats one further away or far off to the side.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/rect.h"

namespace engine {

// `direction` in screen space (y down: up is (0, -1)). Returns the index into `candidates`, or -1 when none lies
// that way. The candidate at `self` (the selected one) is skipped.
int NearestInDirection(const Rect& from, Vec2 direction, const std::vector<Rect>& candidates, int self = -1);

}  // namespace engine
