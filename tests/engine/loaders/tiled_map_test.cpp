// Stages from Tiled maps: tiles, ground, template instances with their properties, zones, references, and errors
// that name the map and the object.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/content_error.h"
#include "engine/loaders/register_engine_types.h"
#include "engine/loaders/tiled_map.h"
#include "engine/content/type_registry.h"
#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/tile_layer_renderer.h"

namespace {

// Writes small Tiled maps as text, has the engine build a stage from each, and checks the objects,
// tiles and colliders that come out, or the words of the error. Map and ShapedMap set a test's own
// piece into a fixed map; BuildStage saves the text in the fixture's temporary content folder,
// loads it as an asset and wakes a stage object that holds it. Marker is the component the test
// template carries, with a number, a reference and a vector for map properties to set. The last
// test hands over a path in place of a loaded asset, to see when the reading happens.
struct Marker : engine::Behaviour {
  int value = 0;
  engine::ObjectRef link;
  engine::Vec2 aim;
  // The strings are the names that map properties and the template's JSON go by, so renaming one
  // means changing the maps below; the rows with "valeu" count on a name that is not listed here
  // being an error.
  static void Describe(engine::TypeBuilder<Marker>& t) {
    t.Field("value", &Marker::value).Field("link", &Marker::link).Field("aim", &Marker::aim);
  }
};

// A 4 x 3 map: a floor of grass tiles (solid) with a flower (not solid) above it; two floor tiles are flipped in
// Tiled (the second vertically and diagonally, the last horizontally).
std::string Map(const std::string& objects, const std::string& extraLayer = "") {
  return R"({"orientation":"orthogonal","infinite":false,"width":4,"height":3,"tilewidth":16,"tileheight":16,
    "tilesets":[{"firstgid":1,"source":"tilesets/mountain.tsj"}],
    "layers":[
      {"type":"tilelayer","name":"Ground","width":4,"height":3,"data":[0,0,0,0, 0,27,0,0, 1,1610612738,2,2147483651]},
      {"type":"objectgroup","name":"Objects","objects":[)" +
         objects + "]}" + extraLayer + "]}";
}

// A 5 x 2 map whose tileset is written in it: tile 0 is whole; tiles 1 to 3 have collision shapes drawn in Tiled:
// a 1:1 rise (a polygon), the two tiles of a 1:2 rise (polygons) and a half block (a rectangle), or the objectgroup
// given for tile 1.
std::string ShapedMap(const std::string& riseShape = "") {
  // Each shaped tile is marked solid as well, and `objects` fills its collision group as given, so
  // a caller can put in one shape, several or a faulty one.
  auto tile = [](int id, const std::string& objects) {
    return R"({"id":)" + std::to_string(id) + R"(,"properties":[{"name":"solid","type":"bool","value":true}],
      "objectgroup":{"type":"objectgroup","draworder":"index","name":"","x":0,"y":0,"objects":[)" + objects + "]}}";
  };
  // Points are pixels from the object's x and y, here the tile's top-left corner, with y growing
  // downwards: y 16 is the bottom edge of the tile and y 0 its top.
  auto polygon = [](const std::string& points) {
    return R"({"id":1,"name":"","type":"","x":0,"y":0,"width":0,"height":0,"rotation":0,"visible":true,"polygon":[)" +
           points + "]}";
  };
  // An empty argument means the 1:1 rise, a triangle along the bottom edge and up the right side.
  // A given text replaces the whole object list of tile 1, so it must be complete objects and not
  // just points.
  const std::string rise = riseShape.empty() ? polygon(R"({"x":0,"y":16},{"x":16,"y":16},{"x":16,"y":0})") : riseShape;
  // With firstgid 1 the top row 2, 3, 4, 2147483650, 5 is tiles 1, 2, 3, 1 and 4; the fourth is
  // 0x80000002, gid 2 flipped horizontally, which turns the rise into a fall. The bottom row is
  // whole tile 0 five times.
  return R"({"orientation":"orthogonal","infinite":false,"width":5,"height":2,"tilewidth":16,"tileheight":16,
    "tilesets":[{"firstgid":1,"name":"shaped","image":"tilesets/mountain.png","columns":8,"tilecount":32,
                 "tilewidth":16,"tileheight":16,"tiles":[
      {"id":0,"properties":[{"name":"solid","type":"bool","value":true}]},
      )" + tile(1, rise) + "," +
         tile(2, polygon(R"({"x":0,"y":16},{"x":16,"y":16},{"x":16,"y":8})")) + "," +
         tile(3, polygon(R"({"x":0,"y":16},{"x":16,"y":16},{"x":16,"y":0},{"x":0,"y":8})")) + "," +
         tile(4, R"({"id":1,"name":"","type":"","x":0,"y":8,"width":16,"height":8,"rotation":0,"visible":true})") +
         R"(]}],
    "layers":[{"type":"tilelayer","name":"Ground","width":5,"height":2,"data":[2,3,4,2147483650,5, 1,1,1,1,1]}]})";
}

// Gives each test a content folder and a runtime of its own, so maps written by one test are not
// seen by another.
class TiledMapTest : public ::testing::Test {
 protected:
  // The types are registered before anything is loaded, since the template names Marker by its
  // string. Files come next and the runtime last, opened on a folder that is already filled.
  void SetUp() override {
    engine::RegisterEngineTypes();
    engine::TypeRegistry::Global().Register<Marker>("Marker");
    // The process id and the test's name keep runs at the same time out of each other's folder.
    root = std::filesystem::temp_directory_path() /
           ("pokko-tiled-" + std::to_string(::getpid()) + "-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(root / "stages" / "tilesets");
    std::filesystem::create_directories(root / "prefabs");
    // Both the tileset and its image are needed: Map refers to the .tsj, ShapedMap to the .png
    // directly. Overwriting lets a folder left behind under the same name be used again, where
    // copy_file would otherwise fail.
    for (const char* f : {"mountain.tsj", "mountain.png"})
      std::filesystem::copy_file(std::filesystem::path(POKKO_TEST_SOURCE_DIR) / "content/stages/tilesets" / f,
                                 root / "stages/tilesets" / f, std::filesystem::copy_options::overwrite_existing);
    // The template sets value to 1 while Marker itself starts at 0. The stream is a temporary, so
    // the file is closed at the end of this statement and complete before it is read.
    std::ofstream(root / "prefabs/Thing.json") << R"({"name":"Thing","components":[{"type":"Marker","value":1}]})";
    rt = std::make_unique<engine::Runtime>(root);
    // The place in the list is the layer's number, so "Trigger" is 2, which the pond is checked
    // for.
    rt->layers.SetNames({"Default", "Ground", "Trigger"});
  }
  void TearDown() override {
    // The runtime goes first, while the folder it was opened on still exists.
    rt.reset();
    std::filesystem::remove_all(root);
  }
  // Builds a stage from the text of a map and returns its object, with the layers and objects of
  // the map as children. An error in the map leaves this method as an exception, which the test of
  // broken maps catches.
  engine::GameObject& BuildStage(const std::string& text) {
    std::ofstream(root / "stages/test.tmj") << text;
    // The object stays dormant until its map is set; waking it first would start a TiledMap that
    // has nothing to build from.
    engine::GameObject& stage = rt->objects.CreateDormant("Stage", rt->objects.loadedScene());
    auto& map = stage.AddComponent<engine::TiledMap>();
    // The path is the same on every call, so a test that builds more than one map clears the
    // assets in between.
    map.map = rt->assets.Get<engine::TiledMapAsset>("stages/test.tmj");
    rt->objects.BringToLife({stage.id()});
    return stage;
  }
  std::filesystem::path root;
  std::unique_ptr<engine::Runtime> rt;
};

TEST_F(TiledMapTest, TilesGroundTemplatesZonesAndReferences) {
  // Object 1 links to object 2, which comes later in the list, so the reference can only be
  // resolved once the later object is known. The vector travels as a string holding a JSON array.
  // Object 2 has a size and no type, which makes it a zone and not an instance of a template.
  engine::GameObject& stage = BuildStage(Map(R"(
    {"id":1,"name":"","type":"Thing","x":24,"y":32,"point":true,
     "properties":[{"name":"value","type":"int","value":7},{"name":"link","type":"object","value":2},
                   {"name":"aim","type":"string","value":"[1.5, -2]"}]},
    {"id":2,"name":"Pond","type":"","x":0,"y":16,"width":32,"height":16,
     "properties":[{"name":"tag","type":"string","value":"Water"},{"name":"layer","type":"string","value":"Trigger"}]})"));

  engine::Transform* ground = stage.transform().Find("Ground");
  ASSERT_NE(ground, nullptr);
  auto* tiles = ground->gameObject().GetComponent<engine::TileLayerRenderer>();
  ASSERT_NE(tiles, nullptr);
  // The flip bits are gone from the numbers here: 0x60000002 reads 2 and 0x80000003 reads 3. They
  // show up in `flips` at the same index instead.
  EXPECT_EQ(tiles->tiles, (std::vector<int>{0, 0, 0, 0, 0, 27, 0, 0, 1, 2, 2, 3}));
  using engine::TileLayerRenderer;
  EXPECT_EQ(tiles->flips, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            TileLayerRenderer::kFlipVertical | TileLayerRenderer::kFlipDiagonal, 0,
                                            TileLayerRenderer::kFlipHorizontal}));
  auto* terrain = ground->gameObject().GetComponent<engine::TerrainCollider>();
  ASSERT_NE(terrain, nullptr);
  // One entry for each cell in the map's own order, top row first: index 5 holds the flower, gid
  // 27, and is 0, and the four floor cells are 1 whether flipped or not.
  EXPECT_EQ(terrain->cells(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1})) << "the flower is not solid";
  // The map gives this layer no tag property, so the tag is the loader's doing.
  EXPECT_EQ(ground->gameObject().tag(), "Ground");

  engine::Transform* thing = stage.transform().Find("Thing");
  ASSERT_NE(thing, nullptr);
  // Tiled's (24, 32) px from the top-left of a 48 px high map is (1.5, 1) in world units.
  EXPECT_EQ(thing->position(), (engine::Vec3{1.5f, 1.0f, 0}));
  auto* marker = thing->gameObject().GetComponent<Marker>();
  // The property's 7 has replaced the template's 1.
  EXPECT_EQ(marker->value, 7);
  EXPECT_EQ(marker->aim, (engine::Vec2{1.5f, -2}));
  // Stops here when the link is empty, as the lines after it follow the link.
  ASSERT_TRUE(marker->link);
  EXPECT_EQ(marker->link->name(), "Pond");

  engine::GameObject& pond = marker->link->transform().gameObject();
  EXPECT_EQ(pond.tag(), "Water");
  // The property says "Trigger" by name; 2 is its place in the names given in SetUp.
  EXPECT_EQ(pond.layer(), 2);
  auto* box = pond.GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger());
}

// A tile layer with a `type` is an instance of that template with the layer's tiles drawn on it: its properties
// set the template's fields, its references reach the map's objects, and its tiles make no ground unless it asks.
TEST_F(TiledMapTest, ATypedTileLayerIsATemplateWithItsTiles) {
  // Cover sets its template's fields through the layer's own properties, with `link` pointing at
  // object 3, the Room zone. Wall differs in having `collide`, so the two show ground with and
  // without it.
  engine::GameObject& stage = BuildStage(Map(R"({"id":3,"name":"Room","type":"","x":0,"y":0,"width":32,"height":16})",
      R"(,{"type":"tilelayer","name":"Cover","width":4,"height":3,"data":[0,0,0,0, 10,10,0,0, 0,0,0,0],
          "properties":[{"name":"type","type":"string","value":"Thing"},{"name":"value","type":"int","value":4},
                        {"name":"link","type":"object","value":3}]},
         {"type":"tilelayer","name":"Wall","width":4,"height":3,"data":[0,0,0,10, 0,0,0,10, 0,0,0,0],
          "properties":[{"name":"type","type":"string","value":"Thing"},{"name":"collide","type":"bool","value":true}]})"));
  engine::GameObject& cover = stage.transform().Find("Cover")->gameObject();
  auto* marker = cover.GetComponent<Marker>();
  ASSERT_NE(marker, nullptr) << "the template's component";
  EXPECT_EQ(marker->value, 4);
  ASSERT_TRUE(marker->link);
  EXPECT_EQ(marker->link->name(), "Room");
  auto* tiles = cover.GetComponent<engine::TileLayerRenderer>();
  ASSERT_NE(tiles, nullptr);
  // Points are in world units with y upwards, one unit to a 16 px tile. (0.5, 1.5) is column 0 of
  // the middle row, where the data has 10; (2.5, 1.5) is column 2 of that row, which is empty.
  EXPECT_EQ(tiles->TileAtPoint({0.5f, 1.5f}), 10) << "the tile drawn at a point of the world";
  EXPECT_EQ(tiles->TileAtPoint({2.5f, 1.5f}), 0);
  EXPECT_EQ(cover.GetComponent<engine::TerrainCollider>(), nullptr) << "a typed layer is no ground by itself";
  EXPECT_NE(stage.transform().Find("Wall")->gameObject().GetComponent<engine::TerrainCollider>(), nullptr)
      << "unless it says collide";
}

TEST_F(TiledMapTest, TilesWithACollisionShapeBecomeGroundOfThatShape) {
  engine::GameObject& stage = BuildStage(ShapedMap());
  engine::Transform* ground = stage.transform().Find("Ground");
  ASSERT_NE(ground, nullptr);
  std::vector<engine::TerrainCollider*> terrains;
  // Walks all components because more than one collider is expected on the object. The checks by
  // index below also hold the colliders to their order: whole tiles first.
  for (const auto& c : ground->gameObject().components())
    if (auto* t = dynamic_cast<engine::TerrainCollider*>(c.get())) terrains.push_back(t);
  ASSERT_EQ(terrains.size(), 2u) << "whole tiles in one collider, shaped tiles in another";
  // Column, row, width and height in cells, with rows counted from the bottom: the five whole
  // tiles of the last data row merge into one rectangle at row 0.
  EXPECT_EQ(terrains[0]->rects(), (std::vector<engine::CellRect>{{0, 0, 5, 1}}));
  EXPECT_TRUE(terrains[0]->pieces().empty());
  using Shape = std::vector<engine::Vec2>;
  // The 1:1 rise; the 1:2 rise and the 1:1 rise flipped into a fall, one peak; the half block.
  EXPECT_EQ(terrains[1]->pieces(), (std::vector<Shape>{{{0, 1}, {1, 1}, {1, 2}},
                                                       {{1, 1}, {4, 1}, {3, 2}},
                                                       {{4, 1}, {5, 1}, {5, 1.5f}, {4, 1.5f}}}));
  EXPECT_TRUE(terrains[1]->rects().empty());
  EXPECT_EQ(ground->gameObject().tag(), "Ground");
}

TEST_F(TiledMapTest, JumpThroughTilesBecomeAOneWayColliderOfTheirOwn) {
  // mountain.tsj's thin ledge (tile 41, gid 42, property oneWay) beside a whole grass tile.
  engine::GameObject& stage = BuildStage(Map("", R"(,{"type":"tilelayer","name":"Shelf","width":4,"height":3,
      "data":[0,0,0,0, 42,42,2,0, 0,0,0,0]})"));
  std::vector<engine::TerrainCollider*> terrains;
  for (const auto& c : stage.transform().Find("Shelf")->gameObject().components())
    if (auto* t = dynamic_cast<engine::TerrainCollider*>(c.get())) terrains.push_back(t);
  ASSERT_EQ(terrains.size(), 2u);
  EXPECT_FALSE(terrains[0]->oneWay());
  // Only the grass tile, gid 2, at column 2 of the middle row; the ledges beside it must not add
  // to the solid rectangle.
  EXPECT_EQ(terrains[0]->rects(), (std::vector<engine::CellRect>{{2, 1, 1, 1}}));
  EXPECT_TRUE(terrains[1]->oneWay()) << "the ledge's own collider, solid only from above";
  ASSERT_EQ(terrains[1]->pieces().size(), 1u) << "the two boards joined";
  // The middle row spans y 1 to 2 and five of 16 pixels are 0.3125, so the boards reach down to
  // 1.6875. Two tiles side by side give one piece from x 0 to 2, with no seam between them.
  EXPECT_EQ(terrains[1]->pieces()[0], (std::vector<engine::Vec2>{{0, 1.6875f}, {2, 1.6875f}, {2, 2}, {0, 2}}))
      << "the boards' top five pixels";
}

TEST_F(TiledMapTest, BrokenMapsNameTheFileAndTheObject) {
  // A map that must be refused, and the pieces of text that must all occur in the error's message.
  struct Row {
    std::string text;
    std::vector<std::string> mustName;
  };
  // The number rows differ in where they break. 1e999 is too large even for a double and fails as
  // JSON; 1e39 and 1e308 fit a double but not a float, which ends near 3.4e38; in object 16 the x
  // and the width of 3e38 each fit, but their sum of 6e38 does not. 4294967296 is 2^32, one more
  // than 32 bits can hold, while 500 is a proper gid that no tile of the set has.
  std::vector<Row> rows = {
      {Map(R"({"id":5,"type":"Ghost","x":0,"y":0,"point":true})"), {"stages/test.tmj", "object id 5", "Ghost"}},
      {Map(R"({"id":6,"type":"Thing","x":0,"y":0,"point":true,"properties":[{"name":"valeu","type":"int","value":1}]})"),
       {"object id 6", "valeu"}},
      {Map(R"({"id":7,"type":"Thing","x":0,"y":0,"point":true,"properties":[{"name":"value","type":"string","value":"x"}]})"),
       {"object id 7", "value"}},
      {Map(R"({"id":8,"type":"Thing","x":0,"y":0,"point":true,"properties":[{"name":"link","type":"object","value":99}]})"),
       {"object id 8", "99"}},
      {Map(R"({"id":9,"name":"Flat","x":0,"y":0,"width":0,"height":0})"), {"object id 9"}},
      {Map("", R"(,{"type":"tilelayer","name":"Packed","width":4,"height":3,"encoding":"base64","data":"AAAA"})"),
       {"Packed", "CSV"}},
      {Map("", R"(,{"type":"tilelayer","name":"Odd","width":4,"height":3,"data":[1,2,3]})"), {"Odd"}},
      {Map("", R"(,{"type":"tilelayer","name":"Cover","width":4,"height":3,"data":[0,0,0,0,0,0,0,0,0,0,0,1],
                   "properties":[{"name":"type","type":"string","value":"Ghost"}]})"),
       {"layer \"Cover\"", "Ghost"}},
      {Map("", R"(,{"type":"tilelayer","name":"Cover","width":4,"height":3,"data":[0,0,0,0,0,0,0,0,0,0,0,1],
                   "properties":[{"name":"type","type":"string","value":"Thing"},{"name":"valeu","type":"int","value":1}]})"),
       {"layer \"Cover\"", "valeu"}},
      {Map("", R"(,{"type":"tilelayer","name":"Far","width":4,"height":3,"data":[500,0,0,0,0,0,0,0,0,0,0,0]})"),
       {"Far", "500"}},
      {R"({"orientation":"isometric","width":1,"height":1,"tilewidth":16,"tileheight":16,"tilesets":[],"layers":[]})",
       {"orthogonal"}},
      {"{not json", {"stages/test.tmj", "JSON"}},
      // Wrong types and numbers no float can hold: each a content error, never an abort.
      {Map(R"({"id":"x","type":"Thing","x":0,"y":0,"point":true})"), {"stages/test.tmj", "id", "whole number"}},
      {Map(R"({"id":10,"type":"Thing","x":0,"y":0,"point":"yes"})"), {"object id 10", "point"}},
      {Map(R"({"id":11,"type":"Thing","x":1e39,"y":0,"point":true})"), {"object id 11", "x", "too large"}},
      {Map(R"({"id":12,"type":"Thing","x":0,"y":0,"rotation":1e308,"point":true})"), {"object id 12", "rotation"}},
      {Map(R"({"id":16,"type":"Thing","x":3e38,"y":0,"width":3e38,"height":16})"), {"object id 16", "range"}},
      {Map(R"({"id":13,"type":"Thing","x":1e999,"y":0,"point":true})"), {"stages/test.tmj", "line 5", "JSON"}},
      {Map(R"({"id":14,"type":"Thing","x":0,"y":0,"point":true,"properties":[{"name":"value","type":5,"value":1}]})"),
       {"object id 14", "type"}},
      {Map(R"({"id":15,"type":"Thing","x":0,"y":0,"point":true,"properties":[{"name":"aim","type":"string","value":"[1e999, 0]"}]})"),
       {"object id 15", "aim"}},
      {Map("", R"(,{"type":"objectgroup","name":"Hidden","visible":"yes","objects":[]})"), {"Hidden", "visible"}},
      {Map("", R"(,{"type":"objectgroup","name":"NoList","objects":5})"), {"NoList", "objects"}},
      {Map("", R"(,{"type":"tilelayer","name":"Huge","width":1,"height":1,"data":[4294967296]})"), {"Huge", "range"}},
      {R"({"orientation":"orthogonal","infinite":"no","width":1,"height":1,"tilewidth":16,"tileheight":16,"tilesets":[],"layers":[]})",
       {"infinite"}},
      {R"({"orientation":"orthogonal","width":1,"height":1,"tilewidth":16,"tileheight":16,"layers":[],
          "tilesets":[{"firstgid":1,"image":"tilesets/mountain.png","columns":1,"tilecount":1,"tilewidth":16,
                       "tileheight":16,"tiles":[5]}]})",
       {"tilesets[0]", "tile"}},
  };
  // Writes a collision object around the part that is under test. It already has a rotation of 0,
  // and the rotated row adds 45 behind it, counting on the later value being the one read.
  auto object = [](const std::string& shape) {
    return R"({"id":1,"name":"","type":"","x":0,"y":0,"rotation":0,"visible":true,)" + shape + "}";
  };
  const std::string triangle = R"("polygon":[{"x":0,"y":16},{"x":16,"y":16},{"x":16,"y":0}])";
  // The shapes go in as tile 1 of ShapedMap, so every message must name that tile. The third
  // polygon is a dart with a dent at (8, 8); the fourth reaches x 24 on a 16 px tile; the fifth
  // has all its points on y 16 and so encloses nothing.
  for (const auto& [shape, why] : std::vector<std::pair<std::string, std::string>>{
           {object(triangle) + "," + object(triangle), "one rectangle or one convex polygon"},
           {object(R"("width":16,"height":8,"ellipse":true)"), "rectangle or a convex polygon"},
           {object(R"("polygon":[{"x":0,"y":16},{"x":8,"y":8},{"x":16,"y":16},{"x":8,"y":0}])"), "convex"},
           {object(R"("polygon":[{"x":0,"y":16},{"x":24,"y":16},{"x":24,"y":0}])"), "outside the tile"},
           {object(R"("polygon":[{"x":0,"y":16},{"x":8,"y":16},{"x":16,"y":16}])"), "area"},
           {object(triangle + R"(,"rotation":45)"), "rotated"}})
    rows.push_back({ShapedMap(shape), {"stages/test.tmj", "tile 1", why}});
  for (const Row& row : rows) {
    // All rows are written to the same path, so what was loaded for an earlier row has to go
    // before the new text is read.
    rt->assets.Clear();
    try {
      BuildStage(row.text);
      // Reached only when nothing was thrown. It does not end the test, so the remaining rows are
      // still tried.
      ADD_FAILURE() << "accepted: " << row.text;
    } catch (const engine::ContentError& e) {
      std::string message = e.what();
      for (const auto& part : row.mustName)
        EXPECT_NE(message.find(part), std::string::npos) << "'" << message << "' should name " << part;
    }
  }
}

// A world lists all its stages but reads only the one played: a stage whose map is broken costs nothing until it
// is switched on, and then stops the game with the map's error. The stage screen reads a map's name alone.
TEST_F(TiledMapTest, AStageIsReadWhenItIsFirstSwitchedOnAndItsNameAlone) {
  std::ofstream(root / "stages/good.tmj") << Map("");
  std::ofstream(root / "stages/broken.tmj") << "{not json";
  // Lacks the tilesets, orientation and height of a playable map, which reading the name alone
  // must not mind. The layer's "name" and the property "colour" stand before the wanted property,
  // so taking the first name or the first property would give a wrong answer.
  std::ofstream(root / "stages/named.tmj")
      << R"({"layers":[{"type":"tilelayer","name":"Ground","data":[1,2,3]}],"width":3,
            "properties":[{"name":"colour","type":"string","value":"red"},{"name":"name","type":"string","value":"The Fork"}]})";
  // Makes a stage that knows its map by path only. It is switched off before it is brought to
  // life, since a live and active stage would read its map at once.
  auto stageOf = [&](const char* name, const char* map) -> engine::GameObject& {
    engine::GameObject& stage = rt->objects.CreateDormant(name, rt->objects.loadedScene());
    stage.SetActive(false);
    stage.AddComponent<engine::TiledMap>().mapPath = map;
    rt->objects.BringToLife({stage.id()});
    return stage;
  };
  engine::GameObject& good = stageOf("Good", "stages/good.tmj");
  // Bringing this one to life must not throw, though its file is not even JSON.
  engine::GameObject& broken = stageOf("Broken", "stages/broken.tmj");
  EXPECT_EQ(good.GetComponent<engine::TiledMap>()->map, nullptr) << "read before it was played";
  good.SetActive(true);
  EXPECT_TRUE(good.GetComponent<engine::TiledMap>()->built());
  EXPECT_FALSE(good.transform().children().empty());
  try {
    // The error comes straight out of SetActive, to whoever switches the stage on.
    broken.SetActive(true);
    ADD_FAILURE() << "a broken map was played";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("stages/broken.tmj"), std::string::npos) << e.what();
  }

  EXPECT_EQ(rt->assets.Get<engine::TiledMapName>("stages/named.tmj")->name, "The Fork");
  // A map without a name property gives an empty name and no error, although its layers have
  // names; broken JSON is still an error, even for the name alone.
  EXPECT_EQ(rt->assets.Get<engine::TiledMapName>("stages/good.tmj")->name, "");
  EXPECT_THROW(rt->assets.Get<engine::TiledMapName>("stages/broken.tmj"), engine::ContentError);
}

}  // namespace
