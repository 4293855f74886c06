/*
 * Checks and converts control names against SDL's own key and gamepad tables. The "pad:" prefix is
 * tested first and picks the gamepad rules; other names are tried as keys. A name that is neither
 * passes through CanonicalControl unchanged, so virtual buttons keep their spelling. The functions
 * at the end go the other way, from SDL codes to names in the same form.
 */
#include "engine/input/control_names.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

constexpr std::string_view kPadPrefix = "pad:";

// SDL's key code for a name, accepting "_" for spaces; SDLK_UNKNOWN when it names no key.
SDL_Keycode KeyFromName(std::string_view name) {
  if (name.empty()) return SDLK_UNKNOWN;
  std::string spaced(name);
  std::replace(spaced.begin(), spaced.end(), '_', ' ');
  // "#" starts a comment in replay files, so it cannot name a key there.
  if (spaced == "#") return SDLK_UNKNOWN;
  return SDL_GetKeyFromName(spaced.c_str());
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values, which a plain char outside ASCII can have, hence the
  // unsigned cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

bool IsKeyName(std::string_view name) { return KeyFromName(name) != SDLK_UNKNOWN; }

// substr stops at the end of the name, so one shorter than the prefix simply compares unequal.
bool IsPadName(std::string_view name) { return Lower(name.substr(0, kPadPrefix.size())) == kPadPrefix; }

bool IsKnownPadName(std::string_view name) {
  if (!IsPadName(name)) return false;
  std::string rest = Lower(name.substr(kPadPrefix.size()));
  if (rest.empty()) return false;
  if (SDL_GameControllerGetButtonFromString(rest.c_str()) != SDL_CONTROLLER_BUTTON_INVALID) return true;
  // What is no button must be an axis and a sign: "leftx+" splits into "leftx" and '+', while
  // "leftx" alone is refused.
  char sign = rest.back();
  if (sign != '+' && sign != '-') return false;
  rest.pop_back();
  SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(rest.c_str());
  if (axis == SDL_CONTROLLER_AXIS_INVALID) return false;
  // Triggers only go one way.
  bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  return !trigger || sign == '+';
}

bool IsDeviceControl(std::string_view name) { return IsPadName(name) || KeyFromName(name) != SDLK_UNKNOWN; }

// "left_shift" becomes "Left Shift" and "PAD:A" becomes "pad:a".
std::string CanonicalControl(std::string_view name) {
  if (IsPadName(name)) return Lower(name);
  if (SDL_Keycode key = KeyFromName(name); key != SDLK_UNKNOWN) return KeyNameOf(key);
  return std::string(name);
}

std::string ControlToken(std::string_view canonical) {
  std::string out(canonical);
  // KeyFromName turns the "_" back into a space, so a key's token still names the same key.
  std::replace(out.begin(), out.end(), ' ', '_');
  return out;
}

std::string KeyNameOf(int sdlKeycode) {
  // The phone's back key is the game's Escape.
  if (sdlKeycode == SDLK_AC_BACK) return "Escape";
  const char* name = SDL_GetKeyName(sdlKeycode);
  return name ? name : "";
}

std::string PadButtonNameOf(int sdlButton) {
  const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(sdlButton));
  return name ? std::string(kPadPrefix) + name : "";
}

std::string PadAxisNameOf(int sdlAxis, bool positive) {
  const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(sdlAxis));
  return name ? std::string(kPadPrefix) + name + (positive ? "+" : "-") : "";
}

}  // namespace engine
