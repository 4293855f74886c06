// Replays feed their events at the recorded frames, so a run with the same input is the same run; a recording
// of injected input replays to the same behaviour.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "tests/engine/store/store_test_files.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Moves by its input in fixed steps and notes every edge it sees, so two runs can be compared.
struct Walker : engine::Behaviour {
  std::vector<std::string> log;
  float x = 0, y = 0;
  void FixedUpdate() override {
    auto& in = engine::GameInput();
    if (in.GetKey("Right")) x += 0.1f;
    if (in.GetButtonDown("Jump")) y += 1;
  }
  void Update() override {
    auto& in = engine::GameInput();
    long f = engine::Time().frameCount;
    for (const char* name : {"Jump", "Right", "F"}) {
      if (in.GetButtonDown(name)) log.push_back(std::to_string(f) + " " + name + " down");
      if (in.GetButtonUp(name)) log.push_back(std::to_string(f) + " " + name + " up");
    }
    for (const auto& p : in.pointers())
      if (p.pressedThisFrame || p.releasedThisFrame)
        log.push_back(std::to_string(f) + " pointer" + std::to_string(p.id) + (p.down ? " down " : " up ") +
                      std::to_string(p.position.x) + "," + std::to_string(p.position.y));
  }
  std::string State() const { return std::to_string(x) + " " + std::to_string(y); }
};

struct GameRun {
  engine::Runtime rt;
  engine::Input& in = rt.AddSystem(std::make_unique<engine::Input>());
  Walker& walker = rt.objects.Create("walker").AddComponent<Walker>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(kFrame);
  }
};

const char* kScript = R"(# right, a jump, a shot and a tap
10 Right press
@0.5 F press      # game time 0.5 s: the start of frame 31
31 F release
40 Jump press
44 Jump release
50 pointer1 press 100.5 200
52 pointer1 release 110 200
60 Right release
70 end
)";

TEST(ReplayTest, SameReplayDrivesTheSameRunTwice) {
  std::vector<std::string> logs[2];
  std::string states[2];
  for (int i = 0; i < 2; ++i) {
    GameRun run;
    run.in.StartReplayText(kScript, "walk.replay");
    run.Frames(69);
    EXPECT_FALSE(run.in.replayDone()) << "the end line is frame 70";
    run.Frames(1);
    EXPECT_TRUE(run.in.replayDone());
    logs[i] = run.walker.log;
    states[i] = run.walker.State();
  }
  const std::vector<std::string> want = {
      "10 Right down", "31 F down", "31 F up", "40 Jump down", "44 Jump up",
      "50 pointer1 down 100.500000,200.000000", "52 pointer1 up 110.000000,200.000000", "60 Right up"};
  EXPECT_EQ(logs[0], want);
  EXPECT_EQ(logs[1], logs[0]);
  EXPECT_EQ(states[1], states[0]);
  EXPECT_NE(states[0], "0.000000 0.000000");
}

TEST(ReplayTest, LiveDevicesAreIgnoredDuringAReplay) {
  GameRun run;
  run.in.StartReplayText("5 Space press\n", "x.replay");
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_RIGHT;
  run.in.OnSdlEvent(key);
  run.Frames(5);
  EXPECT_FALSE(run.in.GetKey("Right"));
  EXPECT_TRUE(run.in.GetKeyDown("Space"));
}

TEST(ReplayTest, RecordingReplaysToTheSameRun) {
  auto file = std::filesystem::temp_directory_path() /
              ("pokko-record-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".replay");
  std::vector<std::string> recordedLog;
  std::string recordedState;
  {
    GameRun live;
    live.in.StartRecording(file);
    // Input as it comes from devices and code, at frames of the run.
    struct At {
      int frame;
      void (*act)(engine::Input&);
    };
    const At script[] = {
        {3, [](engine::Input& in) { in.Press("Right"); }},
        {8, [](engine::Input& in) { in.Press("Space"); in.Release("Space"); }},  // a tap within one frame
        {9, [](engine::Input& in) { in.PointerDown(2, {33.333f, 12}); }},
        {12, [](engine::Input& in) { in.PointerMove(2, {40, 12}); in.PointerUp(2, {41, 13}); }},
        {15, [](engine::Input& in) { in.Release("Right"); }},
    };
    int frame = 0;
    for (const At& a : script) {
      live.Frames(a.frame - 1 - frame);
      frame = a.frame - 1;
      a.act(live.in);
    }
    live.Frames(30 - frame);
    live.in.StopRecording();
    recordedLog = live.walker.log;
    recordedState = live.walker.State();
  }
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("8 Space press\n8 Space release\n"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("9 pointer2 press 33.33 12\n"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("30 end\n"), std::string::npos) << text.str();

  GameRun replay;
  replay.in.StartReplay(file);
  replay.Frames(30);
  EXPECT_TRUE(replay.in.replayDone());
  EXPECT_EQ(replay.walker.log, recordedLog);
  EXPECT_EQ(replay.walker.State(), recordedState);
  EXPECT_GE(recordedLog.size(), 6u);
  std::filesystem::remove(file);
}

TEST(ReplayTest, MissingFileIsAnError) {
  // Under a plain file, where no folder can ever be made, whoever runs the test.
  engine::store_testing::TempFolder folder;
  engine::store_testing::WriteFileBytes(folder / "plain", "not a folder");
  GameRun run;
  EXPECT_THROW(run.in.StartReplay(folder / "plain" / "none.replay"), engine::ReplayError);
  EXPECT_THROW(run.in.StartReplay(folder / "none.replay"), engine::ReplayError);
  EXPECT_THROW(run.in.StartRecording(folder / "plain" / "out.replay"), std::runtime_error);
}

// A recording whose file stops taking bytes part way through the run (a disk filling up) says so and stops, and
// what it wrote before is kept; the game must not report it as written.
TEST(ReplayTest, ARecordingThatCannotBeWrittenOnSaysWhy) {
  engine::store_testing::TempFolder folder;
  EXPECT_EXIT(
      {
        // Files of this process may grow to 200 bytes: the heading fits, the run's lines do not.
        signal(SIGXFSZ, SIG_IGN);
        rlimit most{};
        most.rlim_cur = most.rlim_max = 200;
        setrlimit(RLIMIT_FSIZE, &most);
        GameRun run;
        run.in.StartRecording(folder / "run.replay");
        const bool startedClean = run.in.recordingError().empty();
        for (int i = 0; i < 40 && run.in.recordingError().empty(); ++i) {
          run.in.Press("Right");
          run.Frames(1);
          run.in.Release("Right");
          run.Frames(1);
        }
        run.in.StopRecording();
        const std::string error = run.in.recordingError();
        std::fprintf(stderr, "%s\n", error.c_str());
        _exit(startedClean && !error.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "cannot write the input recording .*run.replay: File too large");
  const std::string kept = engine::store_testing::ReadFileBytes(folder / "run.replay");
  EXPECT_EQ(kept.rfind("# Pokko's World input", 0), 0u) << kept;
}

}  // namespace

namespace {

// A line naming no control of the game stops the replay when it comes due, naming its line; keys, gamepad
// controls and virtual buttons of the game pass.
TEST(ReplayTest, UnknownControlIsAnErrorNamingTheLine) {
  GameRun run;
  run.in.SetButton("Dash", {"Left Shift"});
  run.in.StartReplayText("2 Left_Shift press\n3 pad:a press\n4 Dash press\n5 Jump press\n6 Rigth press\n",
                         "typo.replay");
  run.Frames(5);
  try {
    run.Frames(1);
    ADD_FAILURE() << "'Rigth' was accepted";
  } catch (const engine::ReplayError& e) {
    EXPECT_EQ(e.line(), 5);
    EXPECT_NE(std::string(e.what()).find("'Rigth'"), std::string::npos) << e.what();
  }
}

}  // namespace
