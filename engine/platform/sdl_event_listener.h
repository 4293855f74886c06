#pragma once
// Engine-internal: something that wants every SDL event of the frame (input, the debug window).
// Register it with Graphics::AddEventListener; Graphics::BeginFrame is the only place that polls SDL events and it
// hands each event to every listener in the order they were added.
union SDL_Event;

namespace engine {

class SdlEventListener {
 public:
  virtual ~SdlEventListener() = default;
  virtual void OnSdlEvent(const SDL_Event& event) = 0;
};

}  // namespace engine
