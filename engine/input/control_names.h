#pragma once
// The names of controls. Keys use SDL's key names ("W", "Space", "Escape", "Left", "Return", "F11"); a name with
// a space ("Left Shift") may be written with "_" instead ("Left_Shift"). Gamepad controls start with "pad:": the
// buttons ("pad:a", "pad:b", "pad:start", "pad:dpright", ...) and stick or trigger directions with a sign
// ("pad:leftx+" is the left stick pushed right, "pad:lefty-" pushed up, "pad:righttrigger+"). Any other name is a
// virtual button ("Jump") or an on-screen control, named by its object.
#include <string>
#include <string_view>

namespace engine {

// The canonical spelling of a control name: keys as SDL spells them ("space" -> "Space"), gamepad names in lower
// case; other names unchanged.
std::string CanonicalControl(std::string_view name);

bool IsKeyName(std::string_view name);      // a keyboard key, as SDL names it ("_" for spaces)
bool IsPadName(std::string_view name);       // starts with "pad:"
bool IsKnownPadName(std::string_view name);  // and names a real button or axis direction
bool IsDeviceControl(std::string_view name);  // a key or a gamepad control (not a virtual or on-screen one)

// A name as a single word, for files that split lines at spaces ("Left Shift" -> "Left_Shift").
std::string ControlToken(std::string_view canonical);

// From SDL's codes (engine side): empty for keys and buttons without a name.
std::string KeyNameOf(int sdlKeycode);
std::string PadButtonNameOf(int sdlButton);
std::string PadAxisNameOf(int sdlAxis, bool positive);

}  // namespace engine
