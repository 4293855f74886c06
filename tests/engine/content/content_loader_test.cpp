// Scenes and templates from JSON: fields of every kind, references, and errors that name file, place and key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/content_error.h"
#include "engine/content/type_registry.h"
#include "engine/core/api.h"
#include "engine/core/runtime.h"

namespace {

// Loads JSON scenes through a real Runtime and checks either the live objects that come out or the
// text of the ContentError that stops them. Gadget carries the fields under test, and Describe
// binds each one to the key used in the JSON. The fixture puts a Coin template in a temporary
// directory, then Load takes scene text through parsing, building, reference resolving and waking.
// One test inspects a scene that loads; the other feeds in a table of bad scenes and looks for
// fragments in each message.
struct Gadget : engine::Behaviour {
  int count = 0;
  float speed = 0;
  bool armed = false;
  std::string label;
  engine::Vec2 offset;
  engine::Color tint;
  engine::LayerMask mask;
  engine::ObjectRef target;
  engine::Ref<Gadget> partner;
  engine::PrefabRef spawn;
  std::vector<int> steps;
  std::vector<engine::ObjectRef> stops;
  static void Describe(engine::TypeBuilder<Gadget>& t) {
    t.Field("count", &Gadget::count)
        .Field("speed", &Gadget::speed)
        .Field("armed", &Gadget::armed)
        .Field("label", &Gadget::label)
        .Field("offset", &Gadget::offset)
        .Field("tint", &Gadget::tint)
        .Field("mask", &Gadget::mask)
        .Field("target", &Gadget::target)
        .Field("partner", &Gadget::partner)
        .Field("spawn", &Gadget::spawn)
        .Field("steps", &Gadget::steps)
        .Field("stops", &Gadget::stops);
  }
};

class ContentLoaderTest : public ::testing::Test {
 protected:
  // Gadget has to be registered before any Load, because the JSON names component types by string.
  // This runs before each test, so the same name is registered again in the same process.
  void SetUp() override {
    engine::TypeRegistry::Global().Register<Gadget>("Gadget");
    // The process id and the test name together keep parallel runs and the tests of one run out of
    // each other's directories.
    root = std::filesystem::temp_directory_path() /
           ("pokko-loader-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root / "prefabs");
    rt = std::make_unique<engine::Runtime>(root);
    // A name's place in this list is its layer number: Default 0, Ground 1, Box 2. The mask and
    // layer expectations below depend on this order.
    rt->layers.SetNames({"Default", "Ground", "Box"});
    // Coin's target names its own child, which lets the tests check that each instance points at
    // its own Shine.
    Write("prefabs/Coin.json",
          R"({"name":"Coin","tag":"Coin","components":[{"type":"Gadget","count":1,"target":"Shine"}],
              "children":[{"name":"Shine"}]})");
  }
  // The runtime goes first, so it no longer exists when its content directory is deleted.
  void TearDown() override {
    rt.reset();
    std::filesystem::remove_all(root);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next line runs. The directory must already exist; SetUp makes only prefabs.
  void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
  // The path is only a label for error messages: the text is passed in directly and no
  // scenes/Test.json is written.
  void Load(const std::string& text) {
    auto scene = rt->loader.PrepareSceneText("Test", "scenes/Test.json", text);
    engine::Instantiator builder(rt->objects);
    for (const auto& r : scene->roots) builder.Build(*r, rt->objects.loadedScene(), nullptr);
    // Runs after every root is built, so a reference may point forward: object A targets B/C, and
    // B comes later in the list.
    builder.ResolveReferences();
    rt->objects.BringToLife(builder.batch());
  }
  std::filesystem::path root;
  std::unique_ptr<engine::Runtime> rt;
};

TEST_F(ContentLoaderTest, EveryFieldKindAndReferencesByPath) {
  Load(R"({"objects":[
    {"name":"A","position":[1,2],"components":[{"type":"Gadget","count":3,"speed":1.5,"armed":true,"label":"hi",
      "offset":[0.5,-1],"tint":"#FF000080","mask":["Ground","Box"],"target":"B/C","partner":"B",
      "spawn":"Coin","steps":[1,2,3],"stops":["B","B/C"]}]},
    {"name":"B","layer":"Box","components":[{"type":"Gadget"}],"children":[{"name":"C","active":false}]},
    {"prefab":"Coin","name":"Coin2","position":[5,0],"fields":{"Gadget.count":7}}
  ]})");
  engine::GameObject* a = rt->objects.Find("A");
  ASSERT_NE(a, nullptr);
  auto* g = a->GetComponent<Gadget>();
  EXPECT_EQ(g->count, 3);
  EXPECT_FLOAT_EQ(g->speed, 1.5f);
  EXPECT_TRUE(g->armed);
  EXPECT_EQ(g->label, "hi");
  EXPECT_EQ(g->offset, (engine::Vec2{0.5f, -1}));
  // The last two hex digits of #FF000080 are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(g->tint.a, 128 / 255.0f, 1e-6);
  // Ground is layer 1 and Box is layer 2, so bits 1 and 2 are set: 2 + 4 = 6, or 0b110.
  EXPECT_EQ(g->mask.bits, 0b110u);
  ASSERT_TRUE(g->target);
  EXPECT_EQ(g->target->name(), "C") << "references reach inactive objects";
  EXPECT_EQ(g->partner->gameObject().name(), "B");
  ASSERT_TRUE(g->spawn);
  EXPECT_EQ(g->steps, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(g->stops.size(), 2u);
  EXPECT_EQ(g->stops[1]->name(), "C");
  EXPECT_EQ(rt->objects.Find("B")->layer(), 2);

  // The instance is found by its own name, while its tag still comes from the template. The key
  // Gadget.count joins component type and field, and its 7 replaces the template's 1.
  engine::GameObject* coin = rt->objects.Find("Coin2");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->tag(), "Coin");
  EXPECT_EQ(coin->GetComponent<Gadget>()->count, 7) << "instance fields override the template";
  EXPECT_EQ(coin->GetComponent<Gadget>()->target->transform().parent(), &coin->transform())
      << "a template's own references point into its instance";

  // Instantiating the template at run time: a position, no rotation, its own child.
  engine::GameObject* copy = engine::Instantiate(g->spawn, {3, 4, 0});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().position(), (engine::Vec3{3, 4, 0}));
  // The copy's target must hang under the copy itself, not under Coin2 or the template.
  EXPECT_EQ(copy->GetComponent<Gadget>()->target->transform().parent(), &copy->transform());
}

TEST_F(ContentLoaderTest, MalformedContentNamesFileAndPlace) {
  // The template lists itself as a child; loading it has to end in an error instead of building
  // without end.
  Write("prefabs/Loop.json", R"({"name":"Loop","children":[{"prefab":"Loop"}]})");
  // The misspelt key sits in the template, so the message must name the template's file, not just
  // the scene that uses it.
  Write("prefabs/Broken.json", R"({"name":"Broken","components":[{"type":"Gadget","cont":1}]})");
  struct Row {
    std::string text;
    std::vector<const char*> mustName;
  };
  // The numeric rows probe different limits: 99999999999 does not fit a 32-bit int, 1e999
  // overflows even a double and is refused as JSON, while 1e39 fits a double but exceeds the
  // largest float, about 3.4e38. The last row nests 100 arrays to pass the depth limit.
  const std::vector<Row> rows = {
      {R"({"objects":[{"name":"A","components":[{"type":"Gadget","cuont":1}]}]})", {"scenes/Test.json", "cuont", "\"A\""}},
      {R"({"objects":[{"name":"A","components":[{"type":"Gizmo"}]}]})", {"scenes/Test.json", "Gizmo"}},
      {R"({"objects":[{"name":"A","components":[{"type":"Gadget","count":"three"}]}]})", {"count", "whole number"}},
      {R"({"objects":[{"name":"A","components":[{"type":"Gadget","count":1.5}]}]})", {"count"}},
      {R"({"objects":[{"name":"A","components":[{"type":"Gadget","count":99999999999}]}]})", {"count", "range"}},
      {R"({"objects":[{"name":"A","components":[{"type":"Gadget","mask":["Water"]}]}]})", {"mask", "Water"}},
      {R"({"objects":[{"name":"A","components":[{"type":"Gadget","target":"Nowhere"}]}]})", {"target", "Nowhere"}},
      {R"({"objects":[{"name":"A","components":[{"type":"Gadget","partner":"B"}]},{"name":"B"}]})", {"partner"}},
      {R"({"objects":[{"name":"A","components":[{"type":"Gadget","spawn":"Ghost"}]}]})", {"spawn", "Ghost"}},
      {R"({"objects":[{"name":"A","components":[{"type":"Gadget","spawn":"../etc/passwd"}]}]})", {"spawn"}},
      {R"({"objects":[{"name":"A","colour":1}]})", {"colour"}},
      {R"({"objects":[{"position":[1,2]}]})", {"objects[0]", "name"}},
      {R"({"objects":[{"name":"A","position":[1]}]})", {"position"}},
      {R"({"objects":[{"name":"A","layer":"Sky"}]})", {"layer", "Sky"}},
      {R"({"objects":[{"prefab":"Coin","fields":{"nothing":1}}]})", {"fields", "nothing"}},
      {R"({"objects":[{"prefab":"Loop"}]})", {"Loop", "contains itself"}},
      {R"({"objects":[{"prefab":"Broken"}]})", {"prefabs/Broken.json", "cont"}},
      {R"({"objects":[{"name":"A",}]})", {"scenes/Test.json", "JSON"}},
      {R"([1,2])", {"scenes/Test.json"}},
      {R"({"objects":{"name":"A"}})", {"objects"}},
      {R"({"objects":[{"name":"A","position":[1e999,0]}]})", {"scenes/Test.json", "line 1", "JSON"}},
      {R"({"objects":[{"name":"A","position":[1e39,0]}]})", {"position", "too large"}},
      {R"({"objects":[{"name":"A","rotation":1e308}]})", {"rotation", "too large"}},
      {R"({"objects":[{"name":"A","components":[{"type":"Gadget","speed":-1e39}]}]})", {"speed", "too large"}},
      {"{\n\"objects\": [\n" + std::string(100, '[') + std::string(100, ']') + "]}", {"scenes/Test.json", "deeper"}},
  };
  for (const Row& row : rows) {
    try {
      Load(row.text);
      // Reached only when Load did not throw. The failure is not fatal, so the remaining rows
      // still run.
      ADD_FAILURE() << "accepted: " << row.text;
    } catch (const engine::ContentError& e) {
      std::string message = e.what();
      // Every fragment must occur somewhere in the message; order and surrounding wording are
      // free.
      for (const char* part : row.mustName)
        EXPECT_NE(message.find(part), std::string::npos) << "'" << message << "' should name " << part;
    }
  }
}

}  // namespace
