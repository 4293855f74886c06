#pragma once
// Recorded input as text a person can read and write, one event a line:
//
//   # the hero runs right and jumps
//   120 Right press            <frame> <control> press|release
//   150 Jump press
//   158 Jump release
//   @3.5 Right release         @<seconds of game time> instead of a frame number
//   200 pointer1 press 520 300 <frame> pointer<N> press|move|release <x> <y>   (canvas pixels, y down)
//   900 end                    the recorded run ended after this frame
//
// Frames count from 1 (the first frame the game runs). Controls are key names, gamepad names, virtual buttons or
// on-screen controls (see control_names.h). Events are fed in the order of the file: a line is due at its frame
// (or once game time reaches its seconds), and never before the line above it. Frame numbers must not go back.
#include <string>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/input/input_event.h"

namespace engine {

class ReplayError : public ContentError {
 public:
  ReplayError(const std::string& file, int line, const std::string& what)
      : ContentError(file, line > 0 ? "line " + std::to_string(line) : "", what), line_(line) {}
  int line() const { return line_; }  // 0 for the file as a whole

 private:
  int line_;
};

// The game time of one frame of a recorded run: headless runs use it, and a replay in the window too, so a replay
// means the same wherever it plays.
constexpr float kReplayFrameSeconds = 1.0f / 60;
// The longest run a replay, --frames or --at may ask for: a day of game time. Anything later would never come.
constexpr double kLongestRunSeconds = 24.0 * 60 * 60;
constexpr long kLongestRunFrames = 24L * 60 * 60 * 60;

struct ReplayStep {
  long frame = -1;    // due at this frame, or (when negative)
  double time = -1;   // due once game time reaches this many seconds
  InputEvent event;
  int line = 0;       // in the file, for messages
};

struct ReplayScript {
  std::string file;  // for messages
  std::vector<ReplayStep> steps;
  long endFrame = -1;  // the "end" line's frame; -1 when the file has none
};

// Reads replay text; `file` names it in errors. Throws ReplayError naming the file and the line. Whether a control
// name names a real control depends on the running game (its virtual buttons and on-screen controls): Input checks
// that when the line comes due.
ReplayScript ParseReplay(const std::string& text, const std::string& file);

// One line (without the newline) in the form ParseReplay reads back to the same event.
std::string FormatReplayLine(long frame, const InputEvent& event);
std::string FormatReplayEnd(long frame);

// Pointer positions are kept to hundredths of a pixel, so a position written to a file reads back unchanged.
float QuantizePosition(float v);

}  // namespace engine
