#pragma once
// One change of input as the game sees it: a control (key, gamepad button, stick direction, virtual or on-screen
// control, all by name) pressed or released, or a pointer (mouse 0, touches 1, 2, ...) going down, moving or going
// up at a point of the 640x360 canvas (x right, y down). Live devices, tests and replays all produce these; a
// recording is a list of them with their frame numbers.
#include <string>

#include "engine/core/math.h"

namespace engine {

struct InputEvent {
  enum class Kind { Press, Release, PointerDown, PointerMove, PointerUp };

  Kind kind = Kind::Press;
  std::string control;  // Press and Release
  int pointer = 0;      // pointer kinds: 0 is the mouse, touches count from 1
  Vec2 position;        // pointer kinds, canvas pixels

  bool isPointer() const { return kind != Kind::Press && kind != Kind::Release; }
  bool operator==(const InputEvent&) const = default;

  static InputEvent Press(std::string control) { return {Kind::Press, std::move(control), 0, {}}; }
  static InputEvent Release(std::string control) { return {Kind::Release, std::move(control), 0, {}}; }
  static InputEvent Pointer(Kind kind, int pointer, Vec2 position) { return {kind, {}, pointer, position}; }
};

}  // namespace engine
