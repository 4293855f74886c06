/*
 * Turns SDL events, scripted presses and replay steps into one queue of input changes, applied
 * once a frame. SDL events enter through TakeSdlEvent; controls then pass through Hold, which
 * tracks who holds what and queues only real changes, while pointer events are queued directly.
 * BeginFrame adds the replay steps that are due, swaps the queue out, applies it and writes it to
 * an open recording. Apply stamps controls, virtual buttons and pointers with frame_, so an edge
 * query just compares a stamp with the current frame and nothing has to be reset. BeginFrame must
 * therefore run before a frame's queries.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/core/runtime.h"
#include "engine/input/control_names.h"
#include "engine/platform/file_reader.h"
#include "engine/platform/host.h"
#include "engine/platform/log.h"
#include "engine/render/graphics.h"

namespace engine {

namespace {

// Device ids as kept in holders_. Gamepads use their SDL instance ids, which are not negative, so
// they cannot meet these two. kMouse is a pointer id, not a device.
constexpr int kKeyboard = -1;
constexpr int kScript = -2;  // Press/Release from code
constexpr int kMouse = 0;

const std::vector<std::pair<std::string, std::vector<std::string>>>& DefaultButtons() {
  static const std::vector<std::pair<std::string, std::vector<std::string>>> buttons = {
      {"Jump", {"W", "Space", "Up", "pad:a"}},
      {"Drop", {"Down", "S", "pad:dpdown", "pad:lefty+"}},
      {"Submit", {"Return", "Keypad Enter", "Space", "pad:a"}},
      {"Escape", {"Escape", "pad:b"}},
      {"NavUp", {"Up", "pad:dpup", "pad:lefty-"}},
      {"NavDown", {"Down", "pad:dpdown", "pad:lefty+"}},
      {"NavLeft", {"Left", "pad:dpleft", "pad:leftx-"}},
      {"NavRight", {"Right", "pad:dpright", "pad:leftx+"}},
  };
  return buttons;
}

Vec2 Quantized(Vec2 p) { return {QuantizePosition(p.x), QuantizePosition(p.y)}; }

}  // namespace

Input::Input() {
  for (const auto& [name, sources] : DefaultButtons()) SetButton(name, sources);
}

Input::~Input() {
  StopRecording();
  // Graphics and Input live and die with the runtime, which never polls events while tearing down, so the
  // listener is not taken back here (Graphics may already be gone).
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// --- state ------------------------------------------------------------------------------------------------

const Input::State& Input::Find(std::string_view name) const {
  static const State idle;
  std::string key(name);
  // The first pass tries the name as given, the second its canonical spelling: "space" misses,
  // becomes "Space" and is looked up again. Virtual buttons come first, so GetKey("Escape") reads
  // the button of that name and answers to pad:b too.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (auto v = virtuals_.find(key); v != virtuals_.end()) return v->second.state;
    if (auto c = controls_.find(key); c != controls_.end()) return c->second;
    if (attempt == 1) break;
    // Another spelling of a key ("space"); remembered, as SDL looks names up one by one.
    auto known = canonical_.find(key);
    if (known == canonical_.end()) known = canonical_.emplace(key, CanonicalControl(key)).first;
    if (known->second == key) break;
    key = known->second;
  }
  return idle;
}

Input::Edges Input::RawControl(std::string_view name) const {
  auto it = controls_.find(std::string(name));
  if (it == controls_.end()) return {};
  return {it->second.held, it->second.pressed == frame_, it->second.released == frame_};
}

// Replaces the whole button, sources and state. The name itself goes in first and unchanged, so an
// event whose control is "Jump" drives the button Jump.
void Input::SetButton(const std::string& name, std::vector<std::string> sources) {
  Virtual v;
  v.sources.push_back(name);
  for (const auto& s : sources) v.sources.push_back(CanonicalControl(s));
  // A source already down makes the new button held but gives no press edge, so rebinding in
  // mid-hold does not count as a fresh press.
  for (const auto& s : v.sources) {
    auto it = controls_.find(s);
    if (it != controls_.end() && it->second.held) v.state.held = true;
  }
  virtuals_[name] = std::move(v);
}

// A lifted pointer is still listed, with down false, in the frame of its release, so a tap that
// starts and ends within one frame is seen.
std::vector<Pointer> Input::pointers() const {
  std::vector<Pointer> out;
  for (const auto& [id, p] : pointers_)
    if (p.down || p.released == frame_) out.push_back({id, p.position, p.down, p.pressed == frame_, p.released == frame_});
  return out;
}

void Input::Apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::Press:
    case InputEvent::Kind::Release: {
      bool down = e.kind == InputEvent::Kind::Press;
      State& s = controls_[e.control];
      if (s.held == down) return;
      if (down && IsDeviceControl(e.control)) lastDevice_ = IsPadName(e.control) ? Device::Gamepad : Device::Keyboard;
      // A press and a release in the same frame leave held false but stamp both frames, so
      // GetKeyDown and GetKeyUp are both true.
      s.held = down;
      (down ? s.pressed : s.released) = frame_;
      for (auto& [name, v] : virtuals_) {
        if (std::find(v.sources.begin(), v.sources.end(), e.control) == v.sources.end()) continue;
        // The button is held while at least one source is. With W down, pressing Space changes
        // nothing for Jump, and letting W go keeps it held until Space is up: one press edge and
        // one release edge in all.
        bool held = std::any_of(v.sources.begin(), v.sources.end(), [&](const std::string& src) {
          auto it = controls_.find(src);
          return it != controls_.end() && it->second.held;
        });
        if (held == v.state.held) continue;
        v.state.held = held;
        (held ? v.state.pressed : v.state.released) = frame_;
      }
      return;
    }
    case InputEvent::Kind::PointerDown:
    case InputEvent::Kind::PointerMove:
    case InputEvent::Kind::PointerUp: {
      PointerState& p = pointers_[e.pointer];
      p.position = e.position;
      if (e.kind == InputEvent::Kind::PointerDown) lastDevice_ = Device::Pointer;
      if (e.kind == InputEvent::Kind::PointerDown) {
        p.down = true;
        p.pressed = frame_;
      } else if (e.kind == InputEvent::Kind::PointerUp) {
        p.down = false;
        p.released = frame_;
      }
      return;
    }
  }
}

// --- the frame --------------------------------------------------------------------------------------------

void Input::BeginFrame() {
  // Without a runtime each call counts as a new frame. With one, a second call in the same frame
  // returns at the next line, so the events are not taken twice.
  long frame = Runtime::HasCurrent() ? Runtime::Current().time.frameCount : ++localFrames_;
  if (frame == frame_) return;
  frame_ = frame;
  if (replay_) {
    double now = Runtime::HasCurrent() ? Runtime::Current().time.time : 0.0;
    auto& steps = replay_->script.steps;
    // Steps are fed in file order up to the first one not yet due, so a frame step written after a
    // time step waits for it. Steps whose frame has already passed are caught up.
    for (; replay_->next < steps.size(); ++replay_->next) {
      const ReplayStep& step = steps[replay_->next];
      // The small margin keeps a clock just short of the mark from delaying a step by a frame:
      // @2.5 is already due at 2.49995.
      bool due = step.frame >= 0 ? step.frame <= frame_ : now + 1e-4 >= step.time;
      if (!due) break;
      bool named = step.event.kind == InputEvent::Kind::Press || step.event.kind == InputEvent::Kind::Release;
      // Checked when the step is due rather than in ParseReplay, because virtual buttons and
      // on-screen controls are known only to the running game.
      if (named && !IsControl(step.event.control))
        throw ReplayError(replay_->script.file, step.line,
                          "no key, gamepad control, virtual button or on-screen control is called '" +
                              step.event.control + "'");
      pending_.push_back(step.event);
    }
  }
  if (focusLostPending_) {
    focusLostPending_ = false;
    focusLost_ = frame_;
  }
  frameEvents_.clear();
  // The swap leaves pending_ empty, so input queued while this frame runs waits for the next one
  // and frameEvents_ stays the same throughout the frame.
  frameEvents_.swap(pending_);
  for (const InputEvent& e : frameEvents_) Apply(e);
  if (record_ && !frameEvents_.empty()) {
    std::string lines;
    for (const InputEvent& e : frameEvents_) lines += FormatReplayLine(frame_, e) + '\n';
    Record(lines);
  }
}

bool Input::IsControl(const std::string& name) const {
  return IsKeyName(name) || IsKnownPadName(name) || virtuals_.count(name) || onScreenControls_.count(name);
}

void Input::Queue(InputEvent e) { pending_.push_back(std::move(e)); }

// An event is queued only when the holder set changes between empty and not empty. If the keyboard
// and a script both hold Space, the first press is queued, the second is not, and the release
// comes when the last of them lets go. Repeated presses by one device count once.
void Input::Hold(const std::string& control, int device, bool down) {
  if (control.empty()) return;
  std::set<int>& who = holders_[control];
  bool before = !who.empty();
  if (down) who.insert(device);
  else who.erase(device);
  bool after = !who.empty();
  if (before != after) Queue(after ? InputEvent::Press(control) : InputEvent::Release(control));
}

void Input::ReleaseDevice(int device) {
  // Hold alters only the set under an existing key here and adds or removes no entry of holders_,
  // so the loop stays valid. Controls that another device still holds produce no release.
  for (auto& [control, who] : holders_)
    if (who.count(device)) {
      std::string name = control;
      Hold(name, device, false);
    }
  // The stick directions must be forgotten too, or one still marked held would not press again in
  // PadAxis.
  for (auto it = axisHeld_.begin(); it != axisHeld_.end();)
    it = it->first.first == device ? axisHeld_.erase(it) : std::next(it);
}

// All scripted presses share one id, so a single Release undoes any number of Press calls for a
// control.
void Input::Press(std::string_view control) { Hold(CanonicalControl(control), kScript, true); }
void Input::Release(std::string_view control) { Hold(CanonicalControl(control), kScript, false); }
void Input::PointerDown(int pointer, Vec2 p) {
  Queue(InputEvent::Pointer(InputEvent::Kind::PointerDown, pointer, Quantized(p)));
}
void Input::PointerMove(int pointer, Vec2 p) {
  Queue(InputEvent::Pointer(InputEvent::Kind::PointerMove, pointer, Quantized(p)));
}
void Input::PointerUp(int pointer, Vec2 p) {
  Queue(InputEvent::Pointer(InputEvent::Kind::PointerUp, pointer, Quantized(p)));
}

// --- record and replay ------------------------------------------------------------------------------------

void Input::StartRecording(const std::filesystem::path& file) {
  StopRecording();
  recordError_.clear();
  recordFile_ = file;
  record_ = std::fopen(file.c_str(), "w");
  if (!record_) throw std::runtime_error("cannot write the input recording " + file.string() + ": " + std::strerror(errno));
  Record("# Pokko's World input, one event a line: <frame> <control> press|release,\n"
         "# <frame> pointer<N> press|move|release <x> <y>, and <frame> end.\n");
  if (!recordError_.empty()) throw std::runtime_error(recordError_);
}

// Each frame's lines reach the file at once, so a crash keeps the run up to it.
void Input::Record(const std::string& text) {
  if (!record_) return;
  if (std::fputs(text.c_str(), record_) >= 0 && std::fflush(record_) == 0) return;
  recordError_ = "cannot write the input recording " + recordFile_.string() + ": " + std::strerror(errno);
  std::fclose(record_);
  record_ = nullptr;
}

void Input::StopRecording() {
  if (!record_) return;
  Record(FormatReplayEnd(frame_) + '\n');
  // Record closes the file itself when a write fails, and it must not be closed a second time.
  if (!record_) return;
  if (std::fclose(record_) != 0)
    recordError_ = "cannot write the input recording " + recordFile_.string() + ": " + std::strerror(errno);
  record_ = nullptr;
}

void Input::StartReplay(const std::filesystem::path& file) {
  FileContents text = ReadWholeFile(file, FileKind::kReplay);
  if (!text.ok()) throw ReplayError(file.string(), 0, text.error);
  StartReplayText(text.bytes, file.string());
}

void Input::StartReplayText(const std::string& text, const std::string& fileForMessages) {
  auto replay = std::make_unique<Replay>();
  // Parsed before replay_ is replaced, so a bad script throws and leaves the current input state
  // as it was.
  replay->script = ParseReplay(text, fileForMessages);
  replay_ = std::move(replay);
  // The replay is the only input from now on: whatever live devices held is let go.
  holders_.clear();
  axisHeld_.clear();
  touches_.clear();
  mouseDown_ = false;
}

bool Input::hasTouchScreen() const { return host::TouchFirst(); }

bool Input::replayDone() const {
  if (!replay_) return false;
  if (replay_->next < replay_->script.steps.size()) return false;
  // With "300 end" and a last step at frame 120, the replay is done from frame 300 on; without an
  // end line, as soon as the last step is fed.
  return replay_->script.endFrame < 0 || frame_ >= replay_->script.endFrame;
}

// --- SDL --------------------------------------------------------------------------------------------------

void Input::ListenTo(Graphics& graphics) {
  graphics.AddEventListener(*this);
  if (!padsStarted_) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) padsStarted_ = true;
    else Log(std::string("input: no gamepads: ") + SDL_GetError());
  }
}

// The device index is only a place in SDL's current list and can shift as pads come and go. The
// instance id stays with the pad, so it is the key in pads_ and the device id given to Hold.
void Input::OpenPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log(std::string("input: cannot open gamepad: ") + SDL_GetError());
    return;
  }
  int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (pads_.count(id)) {
    SDL_GameControllerClose(pad);  // already open (SDL reports pads present at start-up again)
    return;
  }
  pads_[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  Log(std::string("input: gamepad connected: ") + (name ? name : "unnamed"));
}

void Input::ClosePad(int instanceId) {
  // An unplugged pad sends no more button releases, so whatever it held is let go here.
  ReleaseDevice(instanceId);
  auto it = pads_.find(instanceId);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
  pads_.erase(it);
  Log("input: gamepad disconnected");
}

void Input::PadAxis(int device, int axis, float value) {
  // Each axis is two controls, each with its own held flag. Pushing the left stick right to 0.55
  // presses pad:leftx+, 0.45 keeps it held and 0.38 releases it. The flag's key is axis * 2, plus
  // 1 for the positive side, so axis 1 uses 2 and 3.
  for (bool positive : {true, false}) {
    float along = positive ? value : -value;
    bool& held = axisHeld_[{device, axis * 2 + (positive ? 1 : 0)}];
    bool now = held ? along > kStickRelease : along > kStickDeadZone;
    if (now == held) continue;
    held = now;
    Hold(PadAxisNameOf(axis, positive), device, now);
  }
}

// Only a finger going down may claim a number. Moves and lifts of an unknown finger get -1, which
// the caller ignores.
int Input::TouchPointer(long long touch, long long finger, bool allocate) {
  auto key = std::make_pair(touch, finger);
  if (auto it = touches_.find(key); it != touches_.end()) return it->second;
  if (!allocate) return -1;
  // The lowest free number, so the same touches get the same pointers in every run.
  std::set<int> used;
  // With 1 and 3 in use the next finger gets 2; 0 stays reserved for the mouse.
  for (const auto& entry : touches_) used.insert(entry.second);
  int id = 1;
  while (used.count(id)) ++id;
  touches_[key] = id;
  return id;
}

bool Input::OnSdlEvent(const SDL_Event& e) {
  TakeSdlEvent(e);
  return false;
}

void Input::TakeSdlEvent(const SDL_Event& e) {
  // Gamepads are opened and closed during a replay too; nothing else from the devices counts then.
  if (e.type == SDL_CONTROLLERDEVICEADDED) return OpenPad(e.cdevice.which);
  if (e.type == SDL_CONTROLLERDEVICEREMOVED) return ClosePad(e.cdevice.which);
  if (replay_) return;

  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return;
      std::string name = KeyNameOf(e.key.keysym.sym);
      // Only keys whose names read back the same in a replay file count.
      if (name.empty() || CanonicalControl(ControlToken(name)) != name) return;
      Hold(name, kKeyboard, e.type == SDL_KEYDOWN);
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      Hold(PadButtonNameOf(e.cbutton.button), e.cbutton.which, e.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    case SDL_CONTROLLERAXISMOTION:
      PadAxis(e.caxis.which, e.caxis.axis, std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as finger events; SDL's copies of them as mouse events would count twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Losing focus also clears mouseDown_, so a late button release after that forced one is
      // dropped here.
      if (down == mouseDown_) return;
      mouseDown_ = down;
      Vec2 at{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      down ? PointerDown(kMouse, at) : PointerUp(kMouse, at);
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
      PointerMove(kMouse, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      // SDL gives finger positions as fractions of the letterboxed logical screen.
      Vec2 at{e.tfinger.x * Window::kLogicalWidth, e.tfinger.y * Window::kLogicalHeight};
      int id = TouchPointer(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return;
      if (e.type == SDL_FINGERDOWN) PointerDown(id, at);
      else if (e.type == SDL_FINGERMOTION) PointerMove(id, at);
      else {
        PointerUp(id, at);
        touches_.erase({e.tfinger.touchId, e.tfinger.fingerId});
      }
      return;
    }
    case SDL_APP_WILLENTERBACKGROUND:
      LoseFocus();
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) LoseFocus();
      // Keys and buttons let go while another window has the keyboard never report their release.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        LoseFocus();
        ReleaseDevice(kKeyboard);
        if (mouseDown_) {
          mouseDown_ = false;
          auto it = pointers_.find(kMouse);
          // Released at the position last applied in a frame, or at 0, 0 if the mouse has had none
          // yet.
          PointerUp(kMouse, it != pointers_.end() ? it->second.position : Vec2{});
        }
      }
      return;
    default:
      return;
  }
}

// --- access -----------------------------------------------------------------------------------------------

Input& GameInput() {
  Runtime& rt = Runtime::Current();
  // An Input created here is not attached to any Graphics, so it takes scripted and replayed input
  // but no SDL events until ListenTo is called.
  if (Input* in = rt.GetSystem<Input>()) return *in;
  return rt.AddSystem(std::make_unique<Input>());
}

}  // namespace engine
