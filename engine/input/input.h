#pragma once
// The game's input: keys, gamepads, virtual buttons and pointers, as edges and states of the current frame.
//
//   engine::Input& in = engine::GameInput();
//   if (in.GetButtonDown("Jump")) ...       // virtual button: W, Space, Up arrow or gamepad A went down
//   if (in.GetKeyDown("F")) ...             // keys by name, see control_names.h
//   if (in.GetKeyUp("W")) ...
//   for (const auto& p : in.pointers()) ... // mouse (0) and touches (1, 2, ...) in canvas pixels
//
// Edges: "down this frame" and "up this frame" hold for the whole frame after the event arrived, for every fixed
// step and update of that frame. Input takes the frame's events in its BeginFrame; add it to the runtime after
// Graphics (which polls SDL), so it sees the events of the same frame:
//   auto& gfx = rt.AddSystem(std::make_unique<engine::Graphics>(...));
//   auto& in = rt.AddSystem(std::make_unique<engine::Input>());
//   in.ListenTo(gfx);                       // SDL events, gamepads plugged in and out while running
//
// Virtual buttons: "Jump" (W, Space, Up, pad:a), "Drop" (Down, S, the pad's d-pad down or left stick down: held with
// Jump, the hero drops through a jump-through ledge), "Submit" (Return, Space, pad:a), "NavUp"/"NavDown"/"NavLeft"/
// "NavRight" (arrows, d-pad, left stick) and "Escape" (the Escape key, the phone's back key, pad:b). Each also
// follows the control of its own name, so a test or a replay can press "Jump" itself. SetButton changes them.
//
// Tests and tools press controls and pointers directly; like device events they count from the next frame:
//   in.Press("Space"); rt.Frame(1.0f / 60); in.GetButtonDown("Jump") == true
//
// Record and replay (replay_script.h has the file format):
//   in.StartRecording("run.replay");        // every event of the run from now on, with its frame
//   in.StartReplay("run.replay");           // live devices are ignored; the file's events are fed at their frames
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/system.h"
#include "engine/input/input_event.h"
#include "engine/input/replay_script.h"
#include "engine/platform/sdl_event_listener.h"

namespace engine {

class Graphics;

struct Pointer {
  int id = 0;              // 0 the mouse, 1... touches
  Vec2 position;           // canvas pixels, y down
  bool down = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
};

class Input : public System, public SdlEventListener {
 public:
  static constexpr float kStickDeadZone = 0.5f;   // a stick direction is pressed beyond half way
  static constexpr float kStickRelease = 0.4f;    // and released inside 40 %, so it does not flicker

  Input();
  ~Input() override;

  // Current state and this frame's edges of a key, gamepad control, virtual button or on-screen control name.
  bool GetKey(std::string_view name) const { return Find(name).held; }
  bool GetKeyDown(std::string_view name) const { return Find(name).pressed == frame_; }
  bool GetKeyUp(std::string_view name) const { return Find(name).released == frame_; }
  bool GetButton(std::string_view name) const { return GetKey(name); }
  bool GetButtonDown(std::string_view name) const { return GetKeyDown(name); }
  bool GetButtonUp(std::string_view name) const { return GetKeyUp(name); }

  // A control by its own name only, never a virtual button of that name (an on-screen control pressed by a
  // replay or a test).
  struct Edges {
    bool held = false, down = false, up = false;
  };
  Edges RawControl(std::string_view name) const;

  // On-screen controls answer to their object's name; the UI tells Input which names are on screen, so a replay
  // line naming none of the game's controls is an error.
  void NoteOnScreenControl(const std::string& name) { onScreenControls_.insert(name); }

  // A virtual button follows its sources (and the control of its own name).
  void SetButton(const std::string& name, std::vector<std::string> sources);

  // Pointers that are down or went up this frame, by id.
  std::vector<Pointer> pointers() const;
  // The kind of device the player pressed last: the pointer (touch, mouse), the keyboard or a gamepad; None
  // before the first press.
  enum class Device { None, Pointer, Keyboard, Gamepad };
  Device lastDevice() const { return lastDevice_; }
  // The screen is made to be touched (a touch screen, or any web page): on-screen controls start shown.
  bool hasTouchScreen() const;
  // The window lost the keyboard, was minimised or hidden, or the app went to the background, this frame. A replay
  // ignores the window, so it plays the same wherever it runs.
  bool FocusLostThisFrame() const { return focusLost_ == frame_; }
  void LoseFocus() { focusLostPending_ = true; }  // as if the window lost it, from the next frame

  // Every event taken this frame, in order (the UI reads pointer presses from here).
  const std::vector<InputEvent>& frameEvents() const { return frameEvents_; }
  long frame() const { return frame_; }

  // Programmatic input, taken at the next frame.
  void Press(std::string_view control);
  void Release(std::string_view control);
  void PointerDown(int pointer, Vec2 position);
  void PointerMove(int pointer, Vec2 position);
  void PointerUp(int pointer, Vec2 position);

  // Record and replay. StartRecording throws std::runtime_error when the file cannot be written; StartReplay
  // throws ReplayError naming the file and line of a bad line. A write that fails later (a full disk) stops the
  // recording, and recordingError says why.
  void StartRecording(const std::filesystem::path& file);
  void StopRecording();  // writes the "end" line
  const std::string& recordingError() const { return recordError_; }
  void StartReplay(const std::filesystem::path& file);
  void StartReplayText(const std::string& text, const std::string& fileForMessages);
  bool replaying() const { return replay_ != nullptr; }
  // The replay has fed its last event and, when the file has an "end" line, reached that frame.
  bool replayDone() const;

  // SDL events: key, gamepad, mouse and touch events, gamepads added and removed, focus lost.
  // Never takes an event from the listeners after it.
  bool OnSdlEvent(const SDL_Event& event) override;
  // Listens to the window's events and opens the gamepads.
  void ListenTo(Graphics& graphics);

  // Takes the events that arrived since the last frame (once per frame, whoever asks first).
  void BeginFrame() override;
  void EnsureFrameTaken() { BeginFrame(); }

 private:
  void TakeSdlEvent(const SDL_Event& e);
  struct State {
    bool held = false;
    long pressed = -1;   // frame of the last press
    long released = -1;  // frame of the last release
  };
  struct Virtual {
    std::vector<std::string> sources;  // canonical names, its own name first
    State state;
  };
  struct PointerState {
    Vec2 position;
    bool down = false;
    long pressed = -1, released = -1;
  };
  struct Replay {
    ReplayScript script;
    size_t next = 0;
  };

  const State& Find(std::string_view name) const;
  // Device level: a control is held while any device holds it; only changes become events.
  void Hold(const std::string& control, int device, bool down);
  void ReleaseDevice(int device);
  void Queue(InputEvent e);
  void Apply(const InputEvent& e);
  void PadAxis(int device, int axis, float value);
  int TouchPointer(long long touch, long long finger, bool allocate);
  void OpenPad(int deviceIndex);
  void ClosePad(int instanceId);

  long frame_ = 0;
  long localFrames_ = 0;  // frame count when no runtime is current
  std::unordered_map<std::string, State> controls_;
  std::map<std::string, Virtual> virtuals_;
  std::map<int, PointerState> pointers_;
  mutable std::unordered_map<std::string, std::string> canonical_;  // names asked for -> their key spelling
  std::vector<InputEvent> pending_;
  std::vector<InputEvent> frameEvents_;

  std::unordered_map<std::string, std::set<int>> holders_;        // control -> devices holding it
  std::map<std::pair<int, int>, bool> axisHeld_;                 // (device, axis*2+sign) -> held
  std::map<std::pair<long long, long long>, int> touches_;        // SDL finger -> pointer id
  std::map<int, void*> pads_;                                     // instance id -> SDL_GameController*
  bool mouseDown_ = false;
  Device lastDevice_ = Device::None;
  bool focusLostPending_ = false;
  long focusLost_ = -1;

  bool IsControl(const std::string& name) const;

  std::set<std::string> onScreenControls_;
  std::unique_ptr<Replay> replay_;
  // Writes `text` to the recording, checked; a failure ends it.
  void Record(const std::string& text);
  std::FILE* record_ = nullptr;
  std::filesystem::path recordFile_;
  std::string recordError_;

  bool padsStarted_ = false;
};

// The running game's input; added to the current runtime on first use when the app has not added one (so call it
// from components and tests, not from another system's frame hooks).
Input& GameInput();

}  // namespace engine
