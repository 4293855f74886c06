/*
 * Merges two kinds of hold, the set of pointers on the control and one flag for its keys, into a
 * single held state. PointerEnter, PointerLeave and ReadBindings update their part and then go
 * through Refresh, which calls the target only when the merged state changes. A second finger
 * landing on a held control therefore calls nothing.
 */
#include "engine/input/on_screen_button.h"

#include "engine/content/content_error.h"
#include "engine/content/type_info.h"
#include "engine/core/game_object.h"
#include "engine/input/control_names.h"
#include "engine/input/input.h"
#include "engine/ui/method_call.h"

namespace engine {

void OnScreenButton::Describe(TypeBuilder<OnScreenButton>& t) {
  t.Field("target", &OnScreenButton::target)
      .Field("press", &OnScreenButton::press)
      .Field("pressArgument", &OnScreenButton::pressArgument)
      .Field("release", &OnScreenButton::release)
      .Field("releaseArgument", &OnScreenButton::releaseArgument)
      .Field("bindings", &OnScreenButton::bindings)
      .Field("normalColor", &OnScreenButton::normalColor)
      .Field("pressedColor", &OnScreenButton::pressedColor);
}

void OnScreenButton::OnFieldsLoaded() {
  CheckMethodCall(target.Get(), press, pressArgument, "OnScreenButton > press");
  CheckMethodCall(target.Get(), release, releaseArgument, "OnScreenButton > release");
  // Only gamepad names are checked here; a misspelt key name passes.
  for (size_t i = 0; i < bindings.size(); ++i)
    if (IsPadName(bindings[i]) && !IsKnownPadName(bindings[i]))
      throw ContentError("", "OnScreenButton > bindings[" + std::to_string(i) + "]",
                         "no gamepad control is called '" + bindings[i] + "'");
}

void OnScreenButton::OnDisable() {
  // Both parts are emptied first, so the Refresh below sees no hold and calls release once if the
  // control was held.
  pointers_.clear();
  keysHeld_ = false;
  // Going away with its scene, it calls nobody: the target may be going too.
  if (gameObject().isDestroyed()) held_ = false;
  else Refresh();
}

void OnScreenButton::PointerEnter(int pointer) {
  pointers_.insert(pointer);
  Refresh();
}

void OnScreenButton::PointerLeave(int pointer) {
  pointers_.erase(pointer);
  Refresh();
}

void OnScreenButton::ReadBindings(const Input& input) {
  bool anyHeld = false;
  bool tapped = false;  // pressed and let go within one frame
  auto read = [&](const Input::Edges& e) {
    if (e.held) anyHeld = true;
    else if (e.down && e.up) tapped = true;
  };
  // A replay or a test presses the control by its object's name (never a virtual button of the same name).
  read(input.RawControl(gameObject().name()));
  for (const auto& b : bindings) read({input.GetKey(b), input.GetKeyDown(b), input.GetKeyUp(b)});
  // A tap that began and ended between two frames leaves nothing held, so the plain path would
  // miss it. This Refresh calls press, and the one below, with the flag back to false, calls
  // release in the same frame.
  if (!anyHeld && tapped && !held_) {
    keysHeld_ = true;
    Refresh();
  }
  keysHeld_ = anyHeld;
  Refresh();
}

void OnScreenButton::Refresh() {
  bool now = keysHeld_ || !pointers_.empty();
  if (now == held_) return;
  // Set before the call, so the called method already reads the new state from held().
  held_ = now;
  if (now) CallMethod(target, press, pressArgument);
  else CallMethod(target, release, releaseArgument);
}

}  // namespace engine
