// A scene's objects see the world as physics has set it up from their very first Update: the first frame of a new
// scene takes a physics step before it updates, whatever the phase of the step clock when the scene came in, and
// pays that step back so physics keeps pace with game time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/type_registry.h"
#include "engine/core/api.h"
#include "engine/core/runtime.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Notes how many physics steps it had seen when its first Update came.
struct FirstLook : engine::Behaviour {
  static inline int stepsBeforeFirstUpdate = -1;
  static inline int steps = 0;
  bool updated = false;
  void FixedUpdate() override { ++steps; }
  void Update() override {
    if (!updated) stepsBeforeFirstUpdate = steps;
    updated = true;
  }
  static void Describe(engine::TypeBuilder<FirstLook>&) {}
};

class NewSceneStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::TypeRegistry::Global().Register<FirstLook>("FirstLook");
    root = std::filesystem::temp_directory_path() / ("pokko-first-step-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "Empty.json") << R"({"objects":[]})";
    std::ofstream(root / "scenes" / "Field.json") << R"({"objects":[{"name":"Walker","components":[{"type":"FirstLook"}]}]})";
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  std::filesystem::path root;
};

TEST_F(NewSceneStepTest, TheFirstUpdateOfANewSceneFollowsAPhysicsStepAtAnyPhaseOfTheStepClock) {
  struct Row {
    int framesBefore;  // frames of 1/60 s run before the load, setting the clock's phase
    float firstFrame;  // the new scene's first frame: 0 (a test's or a launch's first frame) or 1/60 s
    float timeScale;
  };
  for (Row row : {Row{0, 0, 1}, Row{0, kFrame, 1}, Row{1, kFrame, 1}, Row{2, kFrame, 1}, Row{4, kFrame, 0.3f}}) {
    engine::Runtime rt(root);
    rt.scenes.SetSceneList({"Empty", "Field"});
    rt.scenes.LoadSceneNow("Empty");
    for (int i = 0; i < row.framesBefore; ++i) rt.Frame(kFrame);
    rt.time.timeScale = row.timeScale;
    FirstLook::steps = 0;
    FirstLook::stepsBeforeFirstUpdate = -1;
    rt.scenes.LoadScene("Field");
    rt.Frame(kFrame);  // the load lands at the end of this frame
    ASSERT_EQ(FirstLook::stepsBeforeFirstUpdate, -1) << "nothing of the new scene has updated yet";
    rt.Frame(row.firstFrame);
    const std::string where = std::to_string(row.framesBefore) + " frames before, a first frame of " +
                              std::to_string(row.firstFrame) + " s at time scale " + std::to_string(row.timeScale);
    EXPECT_EQ(FirstLook::stepsBeforeFirstUpdate, 1) << where;

    // The early step is paid back: a second later physics is behind game time by less than a step, never ahead.
    for (int i = 0; i < 60; ++i) rt.Frame(kFrame);
    EXPECT_LE(rt.time.fixedTime, rt.time.time + 1e-4f) << where;
    EXPECT_GT(rt.time.fixedTime, rt.time.time - rt.time.fixedDeltaTime) << where;
  }
}

TEST_F(NewSceneStepTest, WhileTimeStandsStillTheStepWaitsForTimeToRun) {
  engine::Runtime rt(root);
  rt.scenes.SetSceneList({"Empty", "Field"});
  rt.scenes.LoadSceneNow("Empty");
  FirstLook::steps = 0;
  rt.scenes.LoadScene("Field");
  rt.Frame(kFrame);
  rt.time.timeScale = 0;
  for (int i = 0; i < 10; ++i) rt.Frame(kFrame);
  EXPECT_EQ(FirstLook::steps, 0) << "no physics step while time stands still";
  rt.time.timeScale = 1;
  rt.Frame(kFrame);
  EXPECT_EQ(FirstLook::steps, 1) << "the owed step comes with the first frame time runs";
}

}  // namespace
