// The replay file: what each line means, what is refused (naming file and line), and lines that read back as
// they were written.
#include "engine/input/replay_script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::InputEvent;
using Kind = InputEvent::Kind;

TEST(ReplayScriptTest, ReadsEveryKindOfLine) {
  const std::string text =
      "# a run to the right\n"
      "\n"
      "120 Right press\n"
      "150 jump press   # virtual button, by name\n"
      "150 space release\n"
      "158 pad:DPRight press\r\n"
      "160 Left_Shift press\n"
      "@2.5 MoveRight release\n"
      "200 pointer1 press 520 300.25\n"
      "201 pointer1 move 521.5 299\n"
      "202 pointer0 release 0 0\n"
      "900 end\n"
      "# nothing but comments after the end\n";
  engine::ReplayScript s = engine::ParseReplay(text, "run.replay");
  // A step is due either at a frame or at a time; the one that does not apply is -1.
  struct Want {
    long frame;
    double time;
    InputEvent event;
    int line;
  };
  // Names of keys and pad controls come back in their standard spelling: "space" as "Space",
  // "pad:DPRight" as "pad:dpright", "Left_Shift" as "Left Shift". The coordinates are whole
  // numbers, halves and quarters, which a float holds exactly, so comparing with == is sound.
  const Want want[] = {
      {120, -1, InputEvent::Press("Right"), 3},
      {150, -1, InputEvent::Press("jump"), 4},  // not a key: kept as written
      {150, -1, InputEvent::Release("Space"), 5},
      {158, -1, InputEvent::Press("pad:dpright"), 6},
      {160, -1, InputEvent::Press("Left Shift"), 7},
      {-1, 2.5, InputEvent::Release("MoveRight"), 8},
      {200, -1, InputEvent::Pointer(Kind::PointerDown, 1, {520, 300.25f}), 9},
      {201, -1, InputEvent::Pointer(Kind::PointerMove, 1, {521.5f, 299}), 10},
      {202, -1, InputEvent::Pointer(Kind::PointerUp, 0, {0, 0}), 11},
  };
  // Has to be an ASSERT, since the loop below indexes s.steps up to this size.
  ASSERT_EQ(s.steps.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(s.steps[i].frame, want[i].frame) << i;
    EXPECT_EQ(s.steps[i].time, want[i].time) << i;
    EXPECT_EQ(s.steps[i].event, want[i].event) << i;
    EXPECT_EQ(s.steps[i].line, want[i].line) << i;
  }
  // The end line is kept apart from the steps: the text has ten commands, the table nine.
  EXPECT_EQ(s.endFrame, 900);
}

TEST(ReplayScriptTest, BadLinesNameTheFileAndLine) {
  struct Case {
    std::string text;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"120 Right push\n", 1, "not 'push'"},
      {"# ok\n120 Right\n", 2, "expected '<frame> <control> press|release'"},
      {"abc Right press\n", 1, "frame number"},
      {"0 Right press\n", 1, "frame number (1 or more)"},
      {"-5 Right press\n", 1, "frame number"},
      {"10 A press\n20 A release\n15 A press\n", 3, "frame 15 comes before frame 20"},
      {"@x Jump press\n", 1, "not a time"},
      {"@-1 Jump press\n", 1, "not a time"},
      {"@2 Jump press\n@1 Jump release\n", 2, "comes before"},
      {"10 pad:dpsideways press\n", 1, "no gamepad control is called 'pad:dpsideways'"},
      {"10 pad:lefttrigger- press\n", 1, "no gamepad control"},
      {"10 pointer press 1 2\n", 1, "is not a pointer"},
      {"10 pointerX press 1 2\n", 1, "is not a pointer"},
      {"10 pointer1 press 1\n", 1, "press|move|release <x> <y>"},
      {"10 pointer1 tap 1 2\n", 1, "not 'tap'"},
      {"10 pointer1 press 1 nan\n", 1, "two numbers"},
      {"10 Right press extra\n", 1, "expected '<frame> <control> press|release'"},
      {"@5 end\n", 1, "takes a frame number"},
      {"10 end now\n", 1, "takes nothing after it"},
      {"10 end\n11 Right press\n", 2, "nothing may follow"},
  };
  for (const Case& c : cases) {
    try {
      engine::ParseReplay(c.text, "tests/replays/x.replay");
      // Runs only if the parser took the line. The failure is recorded and the loop goes on to the
      // next case.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const engine::ReplayError& e) {
      EXPECT_EQ(e.line(), c.line) << c.text;
      EXPECT_EQ(e.file(), "tests/replays/x.replay");
      std::string what = e.what();
      EXPECT_NE(what.find("tests/replays/x.replay: line " + std::to_string(c.line)), std::string::npos) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

TEST(ReplayScriptTest, WrittenLinesReadBackTheSame) {
  // "Left Shift" is here because a space also separates the fields of a line, so the writer must
  // put the name in a form the parser can read back. The first pointer is quantized because lines
  // carry two decimals: 123.456 is written as 123.46, and the unrounded value would not compare
  // equal after reading.
  const InputEvent events[] = {
      InputEvent::Press("Space"),
      InputEvent::Release("Left Shift"),
      InputEvent::Press("pad:leftx+"),
      InputEvent::Press("Jump"),
      InputEvent::Pointer(Kind::PointerDown, 2, {engine::QuantizePosition(123.456f), engine::QuantizePosition(0.1f)}),
      InputEvent::Pointer(Kind::PointerMove, 0, {-3, 359.99f}),
      InputEvent::Pointer(Kind::PointerUp, 11, {640, 0}),
  };
  std::string text;
  long frame = 1;
  // The increment comes after use, so event i is written at frame i + 1. The seven events take
  // frames 1 to 7 and leave frame 8 for the end line.
  for (const InputEvent& e : events) text += engine::FormatReplayLine(frame++, e) + "\n";
  text += engine::FormatReplayEnd(frame) + "\n";
  engine::ReplayScript s = engine::ParseReplay(text, "round.replay");
  ASSERT_EQ(s.steps.size(), std::size(events)) << text;
  for (size_t i = 0; i < std::size(events); ++i) {
    EXPECT_EQ(s.steps[i].event, events[i]) << text;
    EXPECT_EQ(s.steps[i].frame, static_cast<long>(i) + 1);
  }
  EXPECT_EQ(s.endFrame, frame);
  // Pins the text itself, which the round trip cannot do: rounded to two decimals and without
  // trailing zeros, so 0.1 stays "0.1".
  EXPECT_EQ(engine::FormatReplayLine(7, events[4]), "7 pointer2 press 123.46 0.1");
}

}  // namespace
