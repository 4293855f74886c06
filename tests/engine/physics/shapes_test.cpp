// Where colliders are: offsets, scale, mirroring, rotation, child objects, concave polygons and tile grids.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/convex_pieces.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/terrain_collider.h"
#include "engine/physics/terrain_mesher.h"
#include "tests/engine/physics/physics_scene.h"

namespace physics_test {
namespace {

using engine::CellRect;
using engine::Vec2;

// Checks collider geometry by probing single points of a live world, and checks the merging and
// splitting functions on plain data with no world at all. Solid is the probe the fixture tests
// share. The functions are held to exact lists where the result is worked out by hand, and to
// properties such as coverage, area and convexity where it is not.
class ShapesTest : public PhysicsScene {
 protected:
  // The probe has a radius of 0.02, so a point just outside an edge would still count as solid.
  // Keep test points further from the edges than that.
  bool Solid(Vec2 p) { return world.OverlapCircle(p, 0.02f) != nullptr; }
};

TEST_F(ShapesTest, ShapesFollowOffsetScaleMirroringRotationAndParents) {
  struct Case {
    const char* name;
    std::function<void()> build;
    std::vector<Vec2> inside, outside;
  };
  const Case cases[] = {
      {"offset", [this] { Box(Object("o", {0, 0}), {1, 1}).SetOffset({1, 0}); }, {{1, 0}}, {{-1, 0}, {0, 0}}},
      {"a negative x scale mirrors the offset",
       [this] {
         engine::GameObject& o = Object("o", {0, 0});
         o.transform().SetLocalScale({-1, 1, 1});
         Box(o, {1, 1}).SetOffset({1, 0});
       },
       {{-1, 0}}, {{1, 0}}},
      {"scale grows the size",
       [this] {
         engine::GameObject& o = Object("o", {0, 0});
         o.transform().SetLocalScale({2, 2, 1});
         Box(o, {1, 1});
       },
       {{0.9f, 0.9f}}, {{1.1f, 0}}},
      {"rotation turns the offset",
       [this] {
         engine::GameObject& o = Object("o", {0, 0});
         o.transform().SetRotation(90);
         Box(o, {1, 1}).SetOffset({1, 0});
       },
       {{0, 1}}, {{1, 0}}},
      {"a child collider of a mirrored body",
       [this] {
         engine::GameObject& body = Object("body", {0, 0});
         body.transform().SetLocalScale({-1, 1, 1});
         Body(body, engine::BodyType::Dynamic);
         engine::GameObject& child = Object("child", {0, 0}, &body);
         // Object placed the child in world coordinates, and this replaces that with a place
         // relative to the mirrored body. The child's 1 and the offset's 0.5 both flip, so the box
         // is centred on x = -1.5 and spans -1.75 to -1.25, which leaves (-1, 0) free.
         child.transform().SetLocalPosition({1, 0, 0});
         Box(child, {0.5f, 0.5f}).SetOffset({0.5f, 0});
       },
       {{-1.5f, 0}}, {{1.5f, 0}, {-1, 0}}},
      {"a circle takes the larger scale",
       [this] {
         engine::GameObject& o = Object("o", {0, 0});
         // The radius becomes 0.5 x 3 = 1.5 in both directions, so the collider stays round and
         // covers 1.4 along x although the x scale is 1.
         o.transform().SetLocalScale({1, 3, 1});
         Circle(o, 0.5f);
       },
       {{0, 1.4f}, {1.4f, 0}}, {{0, 1.6f}}},
      {"a concave polygon",
       [this] {
         // (1.5, 1.5) lies in the notch, which the convex hull of these corners would touch.
         Object("o", {0, 0}).AddComponent<engine::PolygonCollider>().SetPoints(
             {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
       },
       {{0.5f, 1.5f}, {1.5f, 0.5f}, {0.5f, 0.5f}}, {{1.5f, 1.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.build();
    for (Vec2 p : c.inside) EXPECT_TRUE(Solid(p)) << p.x << ", " << p.y;
    for (Vec2 p : c.outside) EXPECT_FALSE(Solid(p)) << p.x << ", " << p.y;
    // Without this the shapes of earlier rows would answer the probes of later ones.
    rt.objects.DestroyAll();
  }
}

TEST_F(ShapesTest, ShapesFollowScaleAndOffsetChangesAtTheNextStep) {
  engine::GameObject& stone = Object("stone", {0, 0});
  auto& box = Box(stone, {0.5f, 0.5f});
  box.SetOffset({1, 0});
  Steps(1);
  ASSERT_TRUE(Solid({1, 0}));
  stone.transform().SetLocalScale({-1, 1, 1});
  Steps(1);
  EXPECT_TRUE(Solid({-1, 0}));
  EXPECT_FALSE(Solid({1, 0}));
  // The offset is still mirrored, so the box is centred on -1 and spans -2.5 to 0.5.
  box.SetSize({3, 0.5f});
  Steps(1);
  EXPECT_TRUE(Solid({-2.4f, 0}));
  EXPECT_TRUE(Solid({0.4f, 0}));
}

TEST(TerrainMesherTest, MergesSolidCellsIntoFewRectangles) {
  struct Case {
    const char* name;
    int width, height;
    std::vector<int> cells;  // first row at the top
    // Column, row, width and height, with rows counted from the bottom although cells start at the
    // top. Whole vectors are compared, so the order of the rectangles matters too.
    std::vector<CellRect> rects;
  };
  const Case cases[] = {
      {"no cells", 3, 2, {0, 0, 0, 0, 0, 0}, {}},
      {"one cell at the bottom left", 2, 2, {0, 0, 1, 0}, {{0, 0, 1, 1}}},
      {"a floor", 4, 2, {0, 0, 0, 0, 1, 1, 1, 1}, {{0, 0, 4, 1}}},
      {"a solid block", 3, 2, {1, 1, 1, 1, 1, 1}, {{0, 0, 3, 2}}},
      {"an L", 3, 2, {1, 0, 0, 1, 1, 1}, {{0, 0, 1, 2}, {1, 0, 2, 1}}},
      {"a step: the wide run first", 3, 2, {1, 1, 1, 0, 1, 1}, {{0, 1, 3, 1}, {1, 0, 2, 1}}},
      {"a checkerboard", 2, 2, {1, 0, 0, 1}, {{0, 1, 1, 1}, {1, 0, 1, 1}}},
      {"missing cells are empty", 2, 2, {1, 1}, {{0, 1, 2, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::MergeCells(c.width, c.height, c.cells), c.rects);
  }
}

TEST(TerrainMesherTest, RectanglesCoverExactlyTheSolidCells) {
  const int w = 23, h = 11;
  std::vector<int> cells(w * h);
  uint32_t seed = 12345;
  for (int& cell : cells) {
    seed = seed * 1664525u + 1013904223u;
    cell = (seed >> 24) % 3 != 0;
  }
  // Counts visits instead of marking them, so two overlapping rectangles leave a 2 where cells
  // holds a 1. The index below turns the rows over: y = 0 is the last row, starting at 10 * 23 =
  // 230.
  std::vector<int> cover(w * h, 0);
  const auto rects = engine::MergeCells(w, h, cells);
  for (const CellRect& r : rects)
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) cover[(h - 1 - y) * w + x]++;
  EXPECT_EQ(cover, cells) << "every solid cell once, nothing else";
  int solid = 0;
  for (int cell : cells) solid += cell;
  EXPECT_LT(rects.size() * 2, static_cast<size_t>(solid)) << "merged, not one box per cell";
}

TEST(TerrainMesherTest, ShapedCellsSideBySideJoinWhileTheyStayOneConvexPolygon) {
  // Shapes in a cell's units: a 1:1 rise, the lower and upper tiles of a 1:2 rise, a half block.
  const std::vector<std::vector<Vec2>> shapes = {
      {{0, 0}, {1, 0}, {1, 1}}, {{0, 0}, {1, 0}, {1, 0.5f}}, {{0, 0}, {1, 0}, {1, 1}, {0, 0.5f}},
      {{0, 0}, {1, 0}, {1, 0.5f}, {0, 0.5f}}};
  // A cell value of 0 is empty, 1 is a whole cell and n from 2 up picks shapes[n - 2]. Reordering
  // shapes means renumbering these.
  constexpr int kSteep = 2, kLow = 3, kHigh = 4, kHalf = 5;
  struct Case {
    const char* name;
    int width, height;
    std::vector<int> cells;
    std::vector<std::vector<Vec2>> pieces;  // counter-clockwise from the lowest-left corner
  };
  // The 1:2 tiles meet at (1, 0.5) on one straight slope, so that corner vanishes. Two 1:1 tiles
  // would drop from (1, 1) to (1, 0) between them, which no convex outline allows.
  const Case cases[] = {
      {"a 1:2 rise is one wedge", 2, 1, {kLow, kHigh}, {{{0, 0}, {2, 0}, {2, 1}}}},
      {"a 1:1 rise up a diagonal stays one piece per cell", 2, 2, {0, kSteep, kSteep, 1},
       {{{1, 1}, {2, 1}, {2, 2}}, {{0, 0}, {1, 0}, {1, 1}}}},
      {"two 1:1 rises side by side are a saw, not one shape", 2, 1, {kSteep, kSteep},
       {{{0, 0}, {1, 0}, {1, 1}}, {{1, 0}, {2, 0}, {2, 1}}}},
      {"half blocks in a row make one slab", 3, 1, {kHalf, kHalf, kHalf}, {{{0, 0}, {3, 0}, {3, 0.5f}, {0, 0.5f}}}},
      {"a whole cell between shapes is the rectangles' part", 3, 1, {kLow, 1, kHigh},
       {{{0, 0}, {1, 0}, {1, 0.5f}}, {{2, 0}, {3, 0}, {3, 1}, {2, 0.5f}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::MergeShapedCells(c.width, c.height, c.cells, shapes), c.pieces);
  }
  EXPECT_TRUE(engine::MergeCells(3, 1, {kLow, 1, kHigh}) == (std::vector<CellRect>{{1, 0, 1, 1}}))
      << "shaped cells are not whole cells";
}

TEST_F(ShapesTest, TerrainGridStandsOnItsObjectWithTheTopRowFirst) {
  engine::GameObject& stage = Object("stage", {10, 0});
  auto& terrain = stage.AddComponent<engine::TerrainCollider>();
  // The L of 3 x 2 cells, each 0.5 wide, covers x 10 to 11.5 and y 0 to 1, with the object's
  // position at its lower left.
  terrain.SetGrid(3, 2, {1, 0, 0, 1, 1, 1}, 0.5f);
  Steps(1);
  EXPECT_EQ(terrain.rects().size(), 2u);
  EXPECT_TRUE(Solid({10.25f, 0.75f}));  // top-left cell
  EXPECT_FALSE(Solid({10.75f, 0.75f}));
  EXPECT_TRUE(Solid({11.25f, 0.25f}));   // bottom-right cell
  EXPECT_FALSE(Solid({11.6f, 0.25f}));   // past the grid
}

TEST(ConvexPiecesTest, PolygonsSplitIntoConvexPiecesOfTheSameArea) {
  // Shoelace formula: positive for counter-clockwise corners, negative for clockwise ones, which
  // is why the polygon's own area is made absolute at the end.
  auto area = [](const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return a / 2;
  };
  auto regular = [](int n, float r) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) p.push_back({r * std::cos(i * 6.2831853f / n), r * std::sin(i * 6.2831853f / n)});
    return p;
  };
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    float r = i % 2 ? 0.4f : 1.0f;
    star.push_back({r * std::cos(i * 0.6283185f), r * std::sin(i * 0.6283185f)});
  }
  struct Case {
    const char* name;
    std::vector<Vec2> polygon;
    int pieces;  // -1: any number
  };
  // The twelve-cornered shape is already convex, but a piece may have at most eight corners, so it
  // needs two.
  const Case cases[] = {
      {"a square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {"a clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
      {"corners on an edge go", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.5f}}, 1},
      {"an L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2},
      {"twelve corners", regular(12, 1), 2},
      {"a star", star, -1},
      {"all on a line", {{0, 0}, {1, 0}, {2, 0}}, 0},
      {"two points", {{0, 0}, {1, 1}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto pieces = engine::ConvexPieces(c.polygon);
    if (c.pieces >= 0) {
      EXPECT_EQ(static_cast<int>(pieces.size()), c.pieces);
    }
    float total = 0;
    for (const auto& piece : pieces) {
      EXPECT_GE(piece.size(), 3u);
      EXPECT_LE(piece.size(), 8u);
      for (size_t i = 0; i < piece.size(); ++i) {
        Vec2 a = piece[i], b = piece[(i + 1) % piece.size()], d = piece[(i + 2) % piece.size()];
        // The turn at b has to be strictly to the left, so a straight corner, whose product is 0,
        // fails as well.
        EXPECT_GT((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x), 0) << "convex, counter-clockwise";
      }
      total += area(piece);
    }
    EXPECT_NEAR(total, std::fabs(area(c.polygon)), 1e-4f);
  }
}

}  // namespace
}  // namespace physics_test
