#include "engine/ui/ui_navigation.h"

namespace engine {

namespace {
// Whether `a` and `b` share some of their extent across the direction of travel: the same row for a move left or
// right, the same column for a move up or down.
bool InLine(const Rect& a, const Rect& b, Vec2 dir) {
  if (dir.x != 0) return a.y < b.Bottom() && b.y < a.Bottom();
  return a.x < b.Right() && b.x < a.Right();
}
}  // namespace

int NearestInDirection(const Rect& from, Vec2 dir, const std::vector<Rect>& candidates, int self) {
  Vec2 start{from.x + from.w / 2, from.y + from.h / 2};
  int best = -1, bestInLine = -1;
  float bestScore = 0, bestInLineScore = 0;
  for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
    if (i == self) continue;
    const Rect& c = candidates[i];
    Vec2 v = Vec2{c.x + c.w / 2, c.y + c.h / 2} - start;
    float along = v.x * dir.x + v.y * dir.y;
    if (along <= 0) continue;
    float score = along / v.SqrMagnitude();
    if (score > bestScore) {
      bestScore = score;
      best = i;
    }
    if (InLine(from, c, dir) && score > bestInLineScore) {
      bestInLineScore = score;
      bestInLine = i;
    }
  }
  return bestInLine >= 0 ? bestInLine : best;
}

}  // namespace engine
