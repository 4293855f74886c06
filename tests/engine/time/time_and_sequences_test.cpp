// Game time, fixed steps, timed sequences and delayed calls under different time scales.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/type_registry.h"
#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The component the tests put on their objects: it owns the sequences and counts fixed steps and
// calls by name.
struct StepCounter : engine::Behaviour {
  int fixedSteps = 0;
  int calls = 0;
  void FixedUpdate() override { ++fixedSteps; }
  void Ping() { ++calls; }
  // Makes Ping reachable by the text name that Invoke and InvokeRepeating take.
  static void Describe(engine::TypeBuilder<StepCounter>& t) { t.Method("Ping", &StepCounter::Ping); }
};

// Counts its live sequence frames, so a test can see when the locals are freed.
struct Sentinel {
  // Points at a counter in the test, which must outlive the sequence.
  int* alive;
  explicit Sentinel(int* a) : alive(a) { ++*alive; }
  ~Sentinel() { --*alive; }
};

// The coroutine frame holds only a reference to the log across each co_await, so the caller's
// vector must outlive the sequence. The Sentinel lives in that frame too: the count falls when the
// frame is destroyed, whether the body reached its end or was cut off at a wait.
engine::Routine Sequence(std::vector<std::string>& log, int* alive, float wait) {
  Sentinel s(alive);
  log.push_back("begin");
  co_await engine::Wait(wait);
  log.push_back("after wait");
  co_await engine::NextFrame();
  log.push_back("next frame");
}

class TimeTest : public ::testing::Test {
 protected:
  // The registry is global while the runtime is new for each test, so the type is registered again
  // every time.
  void SetUp() override { engine::TypeRegistry::Global().Register<StepCounter>("StepCounter"); }
  engine::Runtime rt;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(kFrame);
  }
};

TEST_F(TimeTest, FixedStepsFollowTheTimeScale) {
  struct Row {
    float scale;
    int frames;
    int steps;
  };
  // 60 frames of 1/60 s = 1 s of real time; fixed steps are 0.02 s of game time.
  for (Row row : {Row{1.0f, 60, 50}, Row{0.3f, 60, 15}, Row{0.0f, 60, 0}}) {
    auto& counter = engine::CreateObject("c").AddComponent<StepCounter>();
    rt.time.timeScale = row.scale;
    // The rows share one runtime whose time keeps growing, so each row measures a difference.
    float before = rt.time.time;
    Frames(row.frames);
    // Expected steps are frames / 60 * scale / 0.02: at scale 0.3, one real second is 0.3 s of
    // game time, or 15 steps. The tolerance of one covers rounding at a step boundary.
    EXPECT_NEAR(counter.fixedSteps, row.steps, 1) << "time scale " << row.scale;
    // The scale doubles as the expected seconds only because each row runs 60 frames, one real
    // second.
    EXPECT_NEAR(rt.time.time - before, row.scale, 1e-3) << "game time at scale " << row.scale;
    engine::Destroy(&counter.gameObject());
    rt.time.timeScale = 1;
    // Gives the Destroy a frame to take effect before the next row creates its object.
    Frames(1);
  }
}

TEST_F(TimeTest, SequenceRunsToItsFirstWaitAtOnceAndWaitsInScaledTime) {
  std::vector<std::string> log;
  int alive = 0;
  auto& owner = engine::CreateObject("owner").AddComponent<StepCounter>();
  rt.time.timeScale = 0.5f;
  engine::StartRoutine(owner, Sequence(log, &alive, 0.2f));
  // No frame has run yet, so StartRoutine itself must have run the body up to its first co_await.
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  int frames = 0;
  // The cap of 100 frames turns a wait that never ends into a failed check instead of a hang.
  while (log.size() == 1 && frames < 100) {
    Frames(1);
    ++frames;
  }
  // 0.2 s of game time at half speed is 24 frames of 1/60 s.
  EXPECT_GE(frames, 24);
  // One frame more is allowed because the summed float time may fall just short of 0.2 s at frame
  // 24.
  EXPECT_LE(frames, 25);
  EXPECT_EQ(log.back(), "after wait");
  Frames(1);
  EXPECT_EQ(log.back(), "next frame");
  EXPECT_EQ(alive, 0) << "a finished sequence frees its locals";
}

// Each wait starts right after the previous one ends, so lateness in one would push back all later
// ticks.
engine::Routine Ticker(std::vector<long>& frames) {
  for (;;) {
    co_await engine::Wait(0.1f);
    frames.push_back(engine::Time().frameCount);
  }
}

TEST_F(TimeTest, ChainedWaitsDoNotDriftAsGameTimeAddsUp) {
  std::vector<long> frames;
  auto& owner = engine::CreateObject("owner").AddComponent<StepCounter>();
  Frames(600);  // start late, where rounding of the summed time shows
  engine::StartRoutine(owner, Ticker(frames));
  Frames(600);
  ASSERT_EQ(frames.size(), 100u);
  // A wait of 0.1 s is exactly 6 frames, so 600 frames hold 100 ticks. If rounding left the time a
  // hair short, a wait would take a seventh frame and break the gap.
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 6) << "tick " << i;
}

TEST_F(TimeTest, TimeScaleZeroHoldsSequences) {
  std::vector<std::string> log;
  int alive = 0;
  auto& owner = engine::CreateObject("owner").AddComponent<StepCounter>();
  engine::StartRoutine(owner, Sequence(log, &alive, 0.1f));
  // Set after the start, so the wait is already pending when time stops; the 120 frames below are
  // 2 s of real time against a wait of 0.1 s.
  rt.time.timeScale = 0;
  Frames(120);
  EXPECT_EQ(log.size(), 1u);
  rt.time.timeScale = 1;
  // Six frames make up the 0.1 s, and the seventh leaves room for rounding.
  Frames(7);
  EXPECT_GE(log.size(), 2u) << "the wait resumes once time runs again";
}

TEST_F(TimeTest, DestroyingTheOwnerEndsTheSequenceAndFreesItsLocals) {
  std::vector<std::string> log;
  int alive = 0;
  auto& owner = engine::CreateObject("owner").AddComponent<StepCounter>();
  engine::StartRoutine(owner, Sequence(log, &alive, 1.0f));
  EXPECT_EQ(alive, 1);
  engine::Destroy(&owner.gameObject());
  Frames(1);
  EXPECT_EQ(alive, 0);
  // Two seconds, twice the wait, so a sequence still alive would have logged again.
  Frames(120);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(rt.scheduler.routineCount(), 0u);
}

TEST_F(TimeTest, SequenceOnAPersistentObjectSurvivesASceneLoad) {
  std::vector<std::string> log;
  int alive = 0;
  auto& keeper = engine::CreateObject("keeper").AddComponent<StepCounter>();
  engine::DontDestroyOnLoad(keeper.gameObject());
  auto& local = engine::CreateObject("local").AddComponent<StepCounter>();
  std::vector<std::string> localLog;
  int localAlive = 0;
  engine::StartRoutine(keeper, Sequence(log, &alive, 0.1f));
  engine::StartRoutine(local, Sequence(localLog, &localAlive, 0.1f));
  // A scene switch destroys the loaded scene's objects at once.
  rt.objects.DestroySceneNow(rt.objects.loadedScene());
  rt.objects.SetLoadedScene(rt.objects.NewSceneHandle());
  // The wait takes about 6 frames and NextFrame one more, so 10 are enough to finish.
  Frames(10);
  EXPECT_EQ(log.back(), "next frame");
  EXPECT_EQ(localAlive, 0);
  EXPECT_EQ(localLog.size(), 1u);
}

TEST_F(TimeTest, DelayedCallsByNameOnceAndRepeating) {
  auto& c = engine::CreateObject("c").AddComponent<StepCounter>();
  engine::Invoke(c, "Ping", 0.1f);
  // Five frames are 0.083 s and seven are 0.117 s, on either side of the 0.1 s delay.
  Frames(5);
  EXPECT_EQ(c.calls, 0);
  Frames(2);
  EXPECT_EQ(c.calls, 1);
  Frames(60);
  EXPECT_EQ(c.calls, 1) << "a single call happens once";

  c.calls = 0;
  // The first delay is 0.5 s, and the calls then repeat every 0.25 s.
  engine::InvokeRepeating(c, "Ping", 0.5f, 0.25f);
  Frames(29);  // 0.483 s
  EXPECT_EQ(c.calls, 0);
  Frames(2);  // 0.517 s
  EXPECT_EQ(c.calls, 1);
  Frames(30);  // ~1.017 s: calls at 0.5, 0.75, 1.0
  EXPECT_EQ(c.calls, 3);
  engine::CancelInvoke(c, "Ping");
  // Another second would bring about four more calls if the repetition were still running.
  Frames(60);
  EXPECT_EQ(c.calls, 3);
}

TEST_F(TimeTest, UnknownMethodNameLogsAndDoesNothingElse) {
  engine::LogCapture log;
  auto& c = engine::CreateObject("c").AddComponent<StepCounter>();
  engine::Invoke(c, "Pong", 0);
  Frames(2);
  EXPECT_EQ(c.calls, 0);
  EXPECT_TRUE(log.Contains("no method 'Pong'"));
}

}  // namespace
