// Bodies and colliders from scene text: their fields, and the errors bad values give.
#include <gtest/gtest.h>

#include "engine/content/content_error.h"
#include "engine/content/type_registry.h"
#include "engine/loaders/register_engine_types.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/terrain_collider.h"
#include "tests/engine/physics/physics_scene.h"

namespace physics_test {
namespace {

// Builds objects from scene text and checks that the fields reach the components, or that a bad
// value raises an error naming its file and place. SetUp registers the engine's types before a
// test loads anything. Load then takes the text through the loader, the instantiator and the
// runtime, after which queries and steps work on the result as on objects made in code.
class PhysicsContentTest : public PhysicsScene {
 protected:
  void SetUp() override { engine::RegisterEngineTypes(); }
  void Load(const std::string& text) {
    auto scene = rt.loader.PrepareSceneText("Test", "scenes/Test.json", text);
    engine::Instantiator builder(rt.objects);
    for (const auto& r : scene->roots) builder.Build(*r, rt.objects.loadedScene(), nullptr);
    // References are resolved once all roots are built, so one object may refer to another further
    // down the text. Only then does the batch come to life.
    builder.ResolveReferences();
    rt.objects.BringToLife(builder.batch());
  }
};

TEST_F(PhysicsContentTest, FieldsComeFromTheScene) {
  Load(R"({"objects":[
    {"name":"hero","layer":"Player","position":[0,5],"components":[
      {"type":"RigidBody","bodyType":"Kinematic","mass":2,"gravityScale":0.5,"fixedAngle":true},
      {"type":"PolygonCollider","points":[[0,0],[1,0],[0,1]],"friction":0.1,"bounciness":0.5}]},
    {"name":"stage","layer":"Ground","components":[
      {"type":"TerrainCollider","width":2,"height":2,"cells":[0,1,1,1],"cellSize":2}]},
    {"name":"zone","position":[10,0],"components":[
      {"type":"BoxCollider","size":[2,1],"offset":[1,0],"isTrigger":true},
      {"type":"CircleCollider","radius":0.25,"enabled":false}]}
  ]})");
  engine::GameObject* hero = rt.objects.Find("hero");
  ASSERT_NE(hero, nullptr);
  auto* rb = hero->GetComponent<engine::RigidBody>();
  EXPECT_EQ(rb->bodyType(), engine::BodyType::Kinematic);
  EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
  EXPECT_TRUE(rb->fixedAngle());
  auto* polygon = hero->GetComponent<engine::PolygonCollider>();
  EXPECT_EQ(polygon->points().size(), 3u);
  EXPECT_FLOAT_EQ(polygon->bounciness(), 0.5f);
  EXPECT_EQ(polygon->attachedRigidBody(), rb);

  // Cells run row by row from the top left, so 0,1,1,1 leaves only the top left empty. At 2 units
  // a side the top right cell covers 2 to 4 on both axes, with its middle at (3, 3).
  const engine::LayerMask ground = rt.layers.GetMask({"Ground"});
  EXPECT_NE(world.OverlapCircle({3, 3}, 0.1f, ground), nullptr) << "top right cell, 2 units a side";
  EXPECT_EQ(world.OverlapCircle({1, 3}, 0.1f, ground), nullptr) << "top left is empty";
  EXPECT_NE(world.OverlapCircle({1, 1}, 0.1f, ground), nullptr);
  // An offset of 1 and a width of 2 put the box from x = 10 to 12. No step has run yet, so loading
  // alone makes colliders visible to queries.
  EXPECT_EQ(world.OverlapCircle({10.5f, 0}, 0.1f)->gameObject().name(), "zone");
  EXPECT_TRUE(world.OverlapCircle({10.5f, 0}, 0.1f)->isTrigger());
  // This probe reaches from 9.7 to 9.9: short of the box, but inside the circle, which would start
  // at 9.75 if it were enabled.
  EXPECT_EQ(world.OverlapCircle({9.8f, 0}, 0.1f), nullptr) << "the box is offset; the circle is off";
  Steps(5);
  EXPECT_EQ(hero->transform().position().y, 5) << "kinematic: no fall";
}

TEST_F(PhysicsContentTest, BadValuesAreContentErrorsNamingFileAndPlace) {
  struct Case {
    const char* name;
    const char* component;
    const char* message;
  };
  const Case cases[] = {
      {"an unknown body type", R"({"type":"RigidBody","bodyType":"Floating"})", "RigidBody > bodyType"},
      {"cells that do not fill the grid", R"({"type":"TerrainCollider","width":2,"height":2,"cells":[1,1,1]})",
       "TerrainCollider > cells"},
      {"a cell size of 0", R"({"type":"TerrainCollider","width":1,"height":1,"cells":[1],"cellSize":0})",
       "TerrainCollider > cellSize"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Load(std::string(R"({"objects":[{"name":"thing","components":[)") + c.component + "]}]}");
      // Records the failure without leaving the test, so the cleanup and the remaining cases still
      // run.
      ADD_FAILURE() << "no error";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.file(), "scenes/Test.json");
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // Removes whatever Load had built before it threw, so the next case starts without it.
    rt.objects.DestroyAll();
  }
}

}  // namespace
}  // namespace physics_test
