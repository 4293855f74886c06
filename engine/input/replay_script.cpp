/*
 * Reads replay text into a list of steps and writes input events back as lines of the same format.
 * ParseReplay splits each line into words, checks the time or frame first and the event after it,
 * and throws a ReplayError with the line number at the first mistake. The Format functions are its
 * counterpart for recordings: names become single words and positions keep two decimals, the same
 * precision the parser rounds to.
 */
#include "engine/input/replay_script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/decimal_text.h"
#include "engine/input/control_names.h"
#include "engine/platform/message_text.h"

namespace engine {

namespace {

// Everything from "#" on is dropped, so "12 Space press # hop" gives three words, and a blank or
// comment line gives none.
std::vector<std::string> Tokens(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

// The whole word must be a number that fits: "12x", an empty word and an overflowing value all
// fail.
bool ParseLong(const std::string& s, long& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool ParseNumber(const std::string& s, double& out) { return ParseDecimal(s, out); }

// Writes the shortest form of two decimals: 12.50 becomes "12.5", 100.00 becomes "100" because the
// zeros stop at the point, and -0.001 becomes "0" rather than "-0".
std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

// Longer than any key, gamepad control or object name the game uses.
constexpr size_t kMaxControlName = 64;

}  // namespace

// Rounds to hundredths, so 12.347 becomes 12.35. Live and replayed positions both pass through
// here, which keeps a recorded run and its replay on the same points.
float QuantizePosition(float v) { return std::round(v * 100.0f) / 100.0f; }

ReplayScript ParseReplay(const std::string& text, const std::string& file) {
  ReplayScript script;
  script.file = file;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  long lastFrame = 0;
  double lastTime = 0;
  for (; std::getline(in, line); ) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> t = Tokens(line);
    if (t.empty()) continue;
    auto err = [&](const std::string& what) { return ReplayError(file, number, what); };
    // Tested after empty lines are skipped, so comments and blank lines may still follow the end.
    if (script.endFrame >= 0) throw err("nothing may follow the \"end\" line");

    ReplayStep step;
    step.line = number;
    if (t[0][0] == '@') {
      if (!ParseNumber(t[0].substr(1), step.time) || step.time < 0)
        throw err("'" + Shortened(t[0]) + "' is not a time; write @ and seconds, such as @2.5");
      if (step.time > kLongestRunSeconds)
        throw err("time " + Shortened(t[0]) + " is more than a day of game time, which no run reaches");
      if (step.time < lastTime) throw err("time " + Shortened(t[0]) + " comes before the time of a line above");
      lastTime = step.time;
    } else {
      if (!ParseLong(t[0], step.frame) || step.frame < 1)
        throw err("a line starts with a frame number (1 or more) or @seconds, found '" + Shortened(t[0]) + "'");
      if (step.frame > kLongestRunFrames)
        throw err("frame " + t[0] + " is more than a day of game time (" + std::to_string(kLongestRunFrames) +
                  " frames), which no run reaches");
      // Equal frames are allowed, since one frame can hold several events. Frames and times are
      // each checked only against their own kind, as nothing here relates the two.
      if (step.frame < lastFrame)
        throw err("frame " + t[0] + " comes before frame " + std::to_string(lastFrame) + " above");
      lastFrame = step.frame;
    }
    if (t.size() < 2) throw err("expected '<frame> <control> press|release'");

    if (t[1] == "end") {
      if (step.frame < 0) throw err("\"end\" takes a frame number, not a time");
      if (t.size() != 2) throw err("\"end\" takes nothing after it");
      script.endFrame = step.frame;
      continue;
    }

    // A word starting with "pointer" is read as a pointer, so no control can have such a name in a
    // replay. "pointer" without a number is an error.
    if (t[1].rfind("pointer", 0) == 0) {
      long id = 0;
      if (!ParseLong(t[1].substr(7), id) || id < 0 || id > 99)
        throw err("'" + Shortened(t[1]) + "' is not a pointer; write pointer0 (the mouse) or pointer1, pointer2, ... (touches)");
      if (t.size() != 5) throw err("expected '<frame> " + t[1] + " press|move|release <x> <y>'");
      InputEvent::Kind kind;
      if (t[2] == "press") kind = InputEvent::Kind::PointerDown;
      else if (t[2] == "move") kind = InputEvent::Kind::PointerMove;
      else if (t[2] == "release") kind = InputEvent::Kind::PointerUp;
      else throw err("a pointer can press, move or release, not '" + Shortened(t[2]) + "'");
      double x = 0, y = 0;
      if (!ParseNumber(t[3], x) || !ParseNumber(t[4], y))
        throw err("expected the pointer's position as two numbers, found '" + Shortened(t[3] + " " + t[4]) + "'");
      step.event = InputEvent::Pointer(kind, static_cast<int>(id),
                                       Vec2{QuantizePosition(static_cast<float>(x)), QuantizePosition(static_cast<float>(y))});
    } else {
      if (t.size() != 3) throw err("expected '<frame> <control> press|release'");
      if (t[1].size() > kMaxControlName) throw err("'" + Shortened(t[1], 40) + "' is too long for a control name");
      // Gamepad names form a fixed set and can be checked at once; other names wait until Input
      // feeds the step.
      if (IsPadName(t[1]) && !IsKnownPadName(t[1])) throw err("no gamepad control is called '" + t[1] + "'");
      std::string control = CanonicalControl(t[1]);
      if (t[2] == "press") step.event = InputEvent::Press(control);
      else if (t[2] == "release") step.event = InputEvent::Release(control);
      else throw err("a control is pressed or released, not '" + Shortened(t[2]) + "'");
    }
    script.steps.push_back(std::move(step));
  }
  return script;
}

// Frame 12 with Left Shift pressed gives "12 Left_Shift press"; a mouse move gives "12 pointer0
// move 320.5 180".
std::string FormatReplayLine(long frame, const InputEvent& e) {
  std::string out = std::to_string(frame) + " ";
  switch (e.kind) {
    case InputEvent::Kind::Press: return out + ControlToken(e.control) + " press";
    case InputEvent::Kind::Release: return out + ControlToken(e.control) + " release";
    case InputEvent::Kind::PointerDown: out += "pointer" + std::to_string(e.pointer) + " press "; break;
    case InputEvent::Kind::PointerMove: out += "pointer" + std::to_string(e.pointer) + " move "; break;
    case InputEvent::Kind::PointerUp: out += "pointer" + std::to_string(e.pointer) + " release "; break;
  }
  return out + Number(e.position.x) + " " + Number(e.position.y);
}

std::string FormatReplayEnd(long frame) { return std::to_string(frame) + " end"; }

}  // namespace engine
