/*
 * Resolves a method name and a text argument against a game object, either to test the pair or to
 * make the call. Both entry points go through Prepare, which finds the first component type
 * offering the name, converts the text to that method's kind and reports trouble as a sentence,
 * empty meaning good. CheckMethodCall throws that sentence and drops the result; CallMethod logs
 * it, or passes the converted value on to the method. No lookup is kept between calls, so each one
 * sees the object's present components.
 */
#include "engine/ui/method_call.h"

#include <charconv>
#include <typeinfo>

#include "engine/content/content_error.h"
#include "engine/content/type_registry.h"
#include "engine/core/decimal_text.h"
#include "engine/core/game_object.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

constexpr const char* kSetActive = "SetActive";

const TypeInfo* TypeOf(const Component& c) {
  // The component's own type comes first; without one, typeid on the reference gives the dynamic
  // class, which the global registry looks up.
  return c.type() ? c.type() : TypeRegistry::Global().Find(typeid(c));
}

struct Found {
  Component* component = nullptr;
  const MethodInfo* method = nullptr;
};

// The first component of the object whose type has the method.
Found FindMethod(const GameObject& go, const std::string& name) {
  for (const auto& c : go.components())
    if (const TypeInfo* t = TypeOf(*c))
      if (const MethodInfo* m = t->FindMethod(name)) return {c.get(), m};
  return {};
}

const char* KindName(int argIndex) {
  switch (argIndex) {
    case 1: return "a whole number";
    case 2: return "a number";
    case 3: return "true or false";
    case 4: return "a text";
    default: return "nothing";
  }
}

// The argument as the method takes it; an empty string with what is wrong otherwise.
std::string Convert(int argIndex, const std::string& text, MethodArg& out) {
  switch (argIndex) {
    case 0:
      if (!text.empty()) return "takes no argument, but is given \"" + text + "\"";
      out = std::monostate{};
      return {};
    case 1: {
      int v = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      // from_chars stops at the first character it cannot use, so "12x" yields 12 with `end` short
      // of the text's end and is refused; "3000000000" is refused through `ec`, being out of int
      // range.
      if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return "takes a whole number, and \"" + text + "\" is not one";
      out = v;
      return {};
    }
    case 2: {
      float v = 0;
      if (!ParseDecimal(text, v))
        return "takes a number, and \"" + text + "\" is not one";
      out = v;
      return {};
    }
    case 3:
      if (text != "true" && text != "false") return "takes true or false, not \"" + text + "\"";
      out = text == "true";
      return {};
    case 4:
      out = text;
      return {};
    default:
      return std::string("takes ") + KindName(argIndex);
  }
}

// What is wrong with the wiring (empty when nothing), and the call ready to make.
std::string Prepare(const GameObject& go, const std::string& method, const std::string& argument, Found& found,
                    MethodArg& arg) {
  // Tested before the components, so a component method of this name is never reached. `found`
  // stays empty on this path, and callers must not use it.
  if (method == kSetActive) {
    if (argument != "true" && argument != "false") return "SetActive takes true or false, not \"" + argument + "\"";
    arg = argument == "true";
    return {};
  }
  found = FindMethod(go, method);
  if (!found.method) return "no component of '" + go.name() + "' has a method '" + method + "'";
  std::string wrong = Convert(found.method->argIndex, argument, arg);
  if (!wrong.empty()) return "'" + method + "' " + wrong;
  return {};
}

}  // namespace

void CheckMethodCall(const GameObject* target, const std::string& method, const std::string& argument,
                     const std::string& place) {
  if (method.empty()) return;
  if (!target) throw ContentError("", place, "a method '" + method + "' is named but no \"target\" object");
  Found found;
  MethodArg arg;
  std::string wrong = Prepare(*target, method, argument, found, arg);
  if (!wrong.empty()) throw ContentError("", place, wrong);
}

void CallMethod(const ObjectRef& target, const std::string& method, const std::string& argument) {
  if (method.empty()) return;
  GameObject* go = target.Get();
  if (!go || go->isDestroyed()) {
    Log("ui: the object for '" + method + "' is gone");
    return;
  }
  Found found;
  MethodArg arg;
  std::string wrong = Prepare(*go, method, argument, found, arg);
  if (!wrong.empty()) {
    Log("ui: " + wrong);
    return;
  }
  // Has to come before the call below, since `found.method` is null for SetActive; Prepare has
  // left a bool in `arg`, as std::get needs.
  if (method == kSetActive) return go->SetActive(std::get<bool>(arg));
  found.method->call(*found.component, arg);
}

}  // namespace engine
