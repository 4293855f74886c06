#include "engine/physics/convex_pieces.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// Drops repeated corners and corners on a straight line between their neighbours.
std::vector<Vec2> Clean(std::vector<Vec2> p, float eps) {
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      const Vec2& prev = p[(i + p.size() - 1) % p.size()];
      const Vec2& next = p[(i + 1) % p.size()];
      if ((p[i] - prev).SqrMagnitude() <= eps * eps || std::fabs(Cross(prev, p[i], next)) <= eps * eps) {
        p.erase(p.begin() + static_cast<long>(i));
        changed = true;
        break;
      }
    }
  }
  if (p.size() < 3) p.clear();
  return p;
}

bool InsideOrOn(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

using Piece = std::vector<int>;  // corner indices, counter-clockwise

std::vector<Piece> Triangulate(const std::vector<Vec2>& p, float eps) {
  std::vector<int> ring(p.size());
  for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
  std::vector<Piece> triangles;
  while (ring.size() > 3) {
    const size_t n = ring.size();
    size_t ear = n;
    for (size_t i = 0; i < n && ear == n; ++i) {
      int a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
      if (Cross(p[a], p[b], p[c]) <= eps * eps) continue;  // reflex or flat
      bool empty = true;
      for (size_t k = 0; k < n && empty; ++k) {
        int q = ring[k];
        if (q == a || q == b || q == c) continue;
        if (SamePosition(p[q], p[a]) || SamePosition(p[q], p[b]) || SamePosition(p[q], p[c])) continue;
        empty = !InsideOrOn(p[q], p[a], p[b], p[c]);
      }
      if (empty) ear = i;
    }
    // A self-crossing outline may have no ear left: clip the most convex corner and go on.
    if (ear == n) {
      float best = -INFINITY;
      for (size_t i = 0; i < n; ++i) {
        float c = Cross(p[ring[(i + n - 1) % n]], p[ring[i]], p[ring[(i + 1) % n]]);
        if (c > best) best = c, ear = i;
      }
    }
    int a = ring[(ear + n - 1) % n], b = ring[ear], c = ring[(ear + 1) % n];
    if (Cross(p[a], p[b], p[c]) > eps * eps) triangles.push_back({a, b, c});
    ring.erase(ring.begin() + static_cast<long>(ear));
  }
  if (Cross(p[ring[0]], p[ring[1]], p[ring[2]]) > eps * eps) triangles.push_back(ring);
  return triangles;
}

// The union of two pieces sharing the edge u-v (u->v in `a`, v->u in `b`), if it is convex and small enough.
bool Merge(const Piece& a, const Piece& b, const std::vector<Vec2>& p, int maxCorners, float eps, Piece& out) {
  const size_t na = a.size(), nb = b.size();
  for (size_t i = 0; i < na; ++i) {
    int u = a[i], v = a[(i + 1) % na];
    for (size_t j = 0; j < nb; ++j) {
      if (b[j] != v || b[(j + 1) % nb] != u) continue;
      Piece merged;
      // a from v round to u, then b after u round to before v.
      for (size_t k = 0; k < na; ++k) merged.push_back(a[(i + 1 + k) % na]);
      for (size_t k = 2; k < nb; ++k) merged.push_back(b[(j + k) % nb]);
      // Corners left on a straight edge by the merge go.
      Piece corners;
      const size_t m = merged.size();
      for (size_t k = 0; k < m; ++k) {
        float c = Cross(p[merged[(k + m - 1) % m]], p[merged[k]], p[merged[(k + 1) % m]]);
        if (c < -eps * eps) return false;  // not convex
        if (c > eps * eps) corners.push_back(merged[k]);
      }
      if (static_cast<int>(corners.size()) > maxCorners || corners.size() < 3) return false;
      out = std::move(corners);
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<Vec2>& polygon, int maxCorners) {
  std::vector<std::vector<Vec2>> result;
  if (maxCorners < 3) return result;
  float extent = 0;
  for (Vec2 v : polygon) extent = std::max({extent, std::fabs(v.x), std::fabs(v.y)});
  for (Vec2 v : polygon)
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return result;
  const float eps = std::max(extent, 1.0f) * 1e-5f;
  std::vector<Vec2> p = Clean(polygon, eps);
  if (p.empty()) return result;
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());

  std::vector<Piece> pieces = Triangulate(p, eps);
  // Hertel-Mehlhorn style: merge neighbours while the union stays convex, first pairs first.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < pieces.size() && !merged; ++i)
      for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
        Piece joined;
        if (Merge(pieces[i], pieces[j], p, maxCorners, eps, joined)) {
          pieces[i] = std::move(joined);
          pieces.erase(pieces.begin() + static_cast<long>(j));
          merged = true;
        }
      }
  }
  for (const Piece& piece : pieces) {
    std::vector<Vec2> corners;
    for (int i : piece) corners.push_back(p[static_cast<size_t>(i)]);
    result.push_back(std::move(corners));
  }
  return result;
}

}  // namespace engine
