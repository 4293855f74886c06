#pragma once
// Engine-internal: something that wants every SDL event of the frame (input, the debug window).
// Register it with Graphics::AddEventListener; Graphics::BeginFrame is the only place that polls SDL events and it
// hands each event to the listeners in their order, until one takes it for itself (the debug window takes the
// pointer while it is over the window, so the game beneath sees none of it).
union SDL_Event;

namespace engine {

class SdlEventListener {
 public:
  virtual ~SdlEventListener() = default;
  // Returns true when the event is this listener's alone: the listeners after it do not get it.
  virtual bool OnSdlEvent(const SDL_Event& event) = 0;
};

}  // namespace engine
