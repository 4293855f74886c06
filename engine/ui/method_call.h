#pragma once
// Content wiring a control to the game: a method of a component on some object, by name, with an optional
// argument written as text. The methods are the ones a component type lists in its Describe; the argument is
// read as the method's kind ("1" for int, "0.5" for float, "true"/"false" for bool, any text for string).
// Besides the components' methods, "SetActive" with "true" or "false" shows or hides the object itself.
// Used by UIButton (click) and OnScreenButton (press and release).
#include <string>

#include "engine/core/refs.h"

namespace engine {

struct MethodInfo;
struct TypeInfo;

// Throws ContentError(file "", `place`, what is wrong) when `target` has no such method or `argument` does not
// fit it. An empty `method` wires nothing and is fine.
void CheckMethodCall(const GameObject* target, const std::string& method, const std::string& argument,
                     const std::string& place);

// Calls the method; when the object is gone or the wiring is wrong, writes a log line and calls nothing.
void CallMethod(const ObjectRef& target, const std::string& method, const std::string& argument);

}  // namespace engine
