#pragma once
// An engine service that takes part in the frame: input, physics, animation, drawing, sound.
// The frame calls each hook in this order; see Runtime::Frame.

namespace engine {

class System {
 public:
  virtual ~System() = default;
  virtual void BeginFrame() {}                 // read input events
  virtual void AfterFixedUpdate(float /*dt*/) {}  // the physics step and its contact callbacks
  virtual void Animate(float /*dt*/) {}        // animators, particles
  virtual void Render() {}                     // world, UI, overlay pass
  virtual void EndFrame() {}                   // audio
};

}  // namespace engine
