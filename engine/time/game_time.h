#pragma once
// Game time: scaled time since start, the frame and fixed step durations, and the time scale.
// A time scale of 0 stops fixed steps, timed sequences and game time; 0.3 slows them.

namespace engine {

struct GameTime {
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr int kMaxFixedStepsPerFrame = 8;
  static constexpr float kMaxFrameTime = 0.1f;  // a long stall is not replayed as many steps

  float time = 0;               // scaled game time since start (in a fixed step: the step's time)
  float deltaTime = 0;          // scaled duration of this frame (in a fixed step: the fixed step)
  float fixedDeltaTime = kFixedDeltaTime;
  float timeScale = 1;
  float fixedTime = 0;          // game time of the last fixed step
  double realTime = 0;          // unscaled seconds since start
  float realDeltaTime = 0;
  long frameCount = 0;
  bool inFixedStep = false;
  float renderBlend = 1;        // how far the picture is through the last fixed step, 0 to 1 (Transform::RenderPosition)

  void Reset() { *this = GameTime{}; }
};

// The running game's time.
GameTime& Time();

}  // namespace engine
