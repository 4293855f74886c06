#pragma once
// What one animator state plays: a run of sprite frames, plus tracks that key other things over the clip's time
// (showing the sprite, switching a child or a component, moving, scaling, turning, tinting) and events that
// call a method of the animator's object at a moment of the clip.
#include <array>
#include <string>
#include <vector>

#include "engine/content/type_info.h"

namespace engine {

struct Sprite;

enum class AnimatorTrackProperty {
  Visible,   // the target's SpriteRenderer enabled (bool)
  Active,    // the target object active (bool)
  Enabled,   // a component of the target, by type, enabled (bool)
  Position,  // the target's local position (x, y or x, y, z)
  Scale,     // the target's local scale (x, y or x, y, z)
  Rotation,  // the target's local rotation, degrees
  Color,     // the target's SpriteRenderer colour (r, g, b, a)
};

enum class AnimatorInterpolation { Step, Linear };

using AnimatorValue = std::array<float, 4>;

struct AnimatorKey {
  float time = 0;  // seconds from the clip's start
  AnimatorValue value{};
};

struct AnimatorTrack {
  AnimatorTrackProperty property = AnimatorTrackProperty::Visible;
  std::string target;                  // child path from the animator's object; empty: the object itself
  const TypeInfo* component = nullptr; // Enabled tracks: the component type they switch
  AnimatorInterpolation interpolation = AnimatorInterpolation::Step;
  int width = 1;                       // numbers per key value
  std::vector<AnimatorKey> keys;       // ascending time, at least one
  int index = 0;                       // unique in its controller; animators keep per-track state by it

  // The value at `time` seconds of the clip: the first key's before it, the last key's after it.
  AnimatorValue Sample(float time) const;
  bool IsSwitch() const {
    return property == AnimatorTrackProperty::Visible || property == AnimatorTrackProperty::Active ||
           property == AnimatorTrackProperty::Enabled;
  }
};

struct AnimatorEvent {
  float time = 0;     // seconds from the clip's start
  std::string method; // called on every component of the animator's object that content may call it on
  MethodArg arg;      // none, int, float, bool or string
};

struct AnimatorClip {
  std::vector<const Sprite*> frames;
  float fps = 12;
  bool loop = true;
  float length = 1;  // seconds; from the frames or the last key when the file gives none
  std::vector<AnimatorTrack> tracks;
  std::vector<AnimatorEvent> events;

  // Seconds into the clip after `stateTime` seconds in the state: wrapped when looping, else held at the end.
  float LocalTime(float stateTime) const;
  // The frame shown at a clip time; -1 when the clip has no frames.
  int FrameAt(float localTime) const;
  // How many times a moment `at` of the clip passes while the state time goes from `from` (exclusive) to `to`
  // (inclusive). Looping clips pass it once a round.
  int Passes(float at, float from, float to) const;
};

}  // namespace engine
