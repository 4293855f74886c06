// The order of lifecycle hooks for creation, activation, deactivation and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/api.h"
#include "engine/core/runtime.h"

namespace {

// Drives a Runtime by hand and compares the hooks that ran, in order, with the expected list.
// Every Recorder appends to this one journal, so a test clears it before the step it wants to
// measure. The engine's free functions, such as CreateObject and Destroy, take no runtime yet act
// on the one the test holds, so that Runtime must exist first. Later tests cover waking, stale
// ids, delayed destruction, lookup by name and transforms.
std::vector<std::string> journal;

// The label is read when a hook runs, not when the component is added. On a live object Awake and
// OnEnable have already been logged as "r" by the time AddComponent returns.
struct Recorder : engine::Behaviour {
  std::string label = "r";
  void Awake() override { journal.push_back(label + ".Awake"); }
  void OnEnable() override { journal.push_back(label + ".OnEnable"); }
  void Start() override { journal.push_back(label + ".Start"); }
  void Update() override { journal.push_back(label + ".Update"); }
  void OnDisable() override { journal.push_back(label + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

using Steps = std::vector<std::string>;

struct Case {
  const char* name;
  // Acts on a live object `a` (with one Recorder) between frames; returns the hooks expected after that step.
  std::vector<std::pair<std::function<void(engine::GameObject&, engine::Runtime&)>, Steps>> steps;
};

class LifecycleTest : public ::testing::Test {
 protected:
  // The journal is a global and outlives the fixture, whereas rt is made anew for each test.
  void SetUp() override { journal.clear(); }
  engine::Runtime rt;
};

TEST_F(LifecycleTest, HookOrderForEachSequence) {
  auto frame = [](engine::GameObject&, engine::Runtime& rt) { rt.Frame(1.0f / 60); };
  auto off = [](engine::GameObject& a, engine::Runtime&) { a.SetActive(false); };
  auto on = [](engine::GameObject& a, engine::Runtime&) { a.SetActive(true); };
  auto disable = [](engine::GameObject& a, engine::Runtime&) { a.GetComponent<Recorder>()->SetEnabled(false); };
  auto enable = [](engine::GameObject& a, engine::Runtime&) { a.GetComponent<Recorder>()->SetEnabled(true); };
  // Destroy only marks the object, so a frame has to follow before OnDestroy shows up. An active
  // object still gets its Update in that frame.
  auto destroy = [](engine::GameObject& a, engine::Runtime& rt) {
    engine::Destroy(&a);
    rt.Frame(1.0f / 60);
  };
  // Start runs once, in the first frame that finds the component enabled, so reactivating gives
  // OnEnable but no second Start. In the last case OnDisable was already logged by the off step
  // and is not repeated by the destruction.
  const std::vector<Case> cases = {
      {"create then frames", {{frame, {"r.Start", "r.Update"}}, {frame, {"r.Update"}}}},
      {"deactivate and reactivate",
       {{frame, {"r.Start", "r.Update"}}, {off, {"r.OnDisable"}}, {frame, {}}, {on, {"r.OnEnable"}},
        {frame, {"r.Update"}}}},
      {"disable component before first frame delays Start",
       {{disable, {"r.OnDisable"}}, {frame, {}}, {enable, {"r.OnEnable"}}, {frame, {"r.Start", "r.Update"}}}},
      {"destroy is deferred to the end of the frame",
       {{frame, {"r.Start", "r.Update"}}, {destroy, {"r.Update", "r.OnDisable", "r.OnDestroy"}}}},
      {"destroy while inactive calls OnDestroy only", {{off, {"r.OnDisable"}}, {destroy, {"r.OnDestroy"}}}},
  };
  for (const auto& c : cases) {
    journal.clear();
    engine::GameObject& a = engine::CreateObject("a");
    // Copied now because the reference dangles once a case has destroyed the object; the id can
    // still be looked up.
    const engine::ObjectId id = a.id();
    a.AddComponent<Recorder>();
    EXPECT_EQ(journal, (Steps{"r.Awake", "r.OnEnable"})) << c.name;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      journal.clear();
      // Each step uses the same reference, so destroy may only stand last in a case.
      c.steps[i].first(a, rt);
      EXPECT_EQ(journal, c.steps[i].second) << c.name << ", step " << i;
    }
    // All cases share one runtime. An object left alive would write its Update into the next
    // case's journal, so it is destroyed here; Get gives null if the case already did so.
    if (engine::GameObject* left = rt.objects.Get(id)) {
      engine::Destroy(left);
      rt.Frame(1.0f / 60);
    }
  }
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWakesOnFirstActivation) {
  engine::GameObject& parent = rt.objects.CreateDormant("parent", rt.objects.loadedScene());
  engine::GameObject& child = rt.objects.CreateDormant("child", rt.objects.loadedScene());
  rt.objects.SetParent(child, &parent);
  // The object is dormant, so no hook has run yet and the new label is in place for Awake.
  child.AddComponent<Recorder>().label = "child";
  // Only the parent is switched off. The child stays active in itself, but is held back by its
  // parent.
  parent.SetActive(false);
  rt.objects.BringToLife({parent.id(), child.id()});
  rt.Frame(1.0f / 60);
  EXPECT_TRUE(journal.empty());
  parent.SetActive(true);
  // Both hooks run inside SetActive, without a frame; Start is absent because no frame has
  // followed.
  EXPECT_EQ(journal, (Steps{"child.Awake", "child.OnEnable"}));
  EXPECT_TRUE(child.activeInHierarchy());
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAndStaleIdsReadAsGone) {
  engine::GameObject& parent = engine::CreateObject("parent");
  engine::GameObject& child = engine::CreateObject("child");
  child.transform().SetParent(&parent.transform());
  engine::ObjectId parentId = parent.id(), childId = child.id();
  // Only the parent is destroyed; the child has to go with it.
  engine::Destroy(&parent);
  EXPECT_NE(rt.objects.Get(childId), nullptr) << "destruction waits for the end of the frame";
  rt.Frame(1.0f / 60);
  EXPECT_EQ(rt.objects.Get(parentId), nullptr);
  EXPECT_EQ(rt.objects.Get(childId), nullptr);
  // The slot is reused, but the old id stays dead.
  engine::GameObject& next = engine::CreateObject("next");
  EXPECT_EQ(rt.objects.Get(parentId), nullptr);
  EXPECT_NE(rt.objects.Get(next.id()), nullptr);
}

TEST_F(LifecycleTest, DelayedDestructionWaitsInGameTime) {
  engine::GameObject& a = engine::CreateObject("a");
  engine::ObjectId id = a.id();
  engine::Destroy(&a, 0.5f);
  for (int i = 0; i < 25; ++i) rt.Frame(1.0f / 60);  // ~0.42 s
  EXPECT_NE(rt.objects.Get(id), nullptr);
  // Ten more frames make 35 / 60, about 0.58 s, which is past the 0.5 s delay.
  for (int i = 0; i < 10; ++i) rt.Frame(1.0f / 60);
  EXPECT_EQ(rt.objects.Get(id), nullptr);
}

TEST_F(LifecycleTest, FindByExactNameAmongActiveAndPersistentObjects) {
  engine::GameObject& keeper = engine::CreateObject("GameMaster");
  engine::DontDestroyOnLoad(keeper);
  engine::GameObject& hidden = engine::CreateObject("Hidden");
  hidden.SetActive(false);
  engine::GameObject& parent = engine::CreateObject("Parent");
  engine::GameObject& child = engine::CreateObject("Child");
  child.transform().SetParent(&parent.transform());

  EXPECT_EQ(engine::FindObject("GameMaster"), &keeper);
  EXPECT_EQ(engine::FindObject("gamemaster"), nullptr) << "names compare case-sensitively";
  EXPECT_EQ(engine::FindObject("Hidden"), nullptr);
  EXPECT_EQ(engine::FindObject("Child"), &child);
  parent.SetActive(false);
  EXPECT_EQ(engine::FindObject("Child"), nullptr) << "a child of an inactive parent is not active";
}

TEST(TransformTest, WorldPositionThroughParentsAndMirroring) {
  engine::Runtime rt;
  engine::GameObject& parent = engine::CreateObject("parent");
  engine::GameObject& child = engine::CreateObject("child");
  child.transform().SetParent(&parent.transform(), false);
  parent.transform().SetLocalPosition({10, 5, 0});
  child.transform().SetLocalPosition({2, 1, 0});
  EXPECT_EQ(child.transform().position(), (engine::Vec3{12, 6, 0}));
  parent.transform().SetLocalScale({-1, 1, 1});
  // The child's local x of 2 is multiplied by -1 before the parent's 10 is added: 10 - 2 = 8.
  EXPECT_EQ(child.transform().position(), (engine::Vec3{8, 6, 0})) << "a negative x scale mirrors the children";
  child.transform().SetPosition(engine::Vec3{0, 0, 0});
  EXPECT_TRUE(engine::SamePosition(child.transform().position(), engine::Vec3{0, 0, 0}));
  // Setting a world position solves for the local one through the mirrored parent: (0 - 10) / -1 =
  // 10.
  EXPECT_FLOAT_EQ(child.transform().localPosition().x, 10);
}

}  // namespace
