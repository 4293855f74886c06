/*
 * Turns content text into a JSON tree and then into range-checked C++ values, reporting faults as
 * ContentError. ParseContentJson comes first and gives the tree; a JsonReader, which holds just
 * the file name for messages, then reads values out of it. The accessors that take a key find the
 * member, extend the place text with that key and hand over to the single-value accessor of the
 * same name, so type and range rules live in one spot. The references and pointers handed back
 * point into the caller's tree, which must outlive them.
 */
#include "engine/content/json_reader.h"

#include <cmath>
#include <limits>

#include "engine/content/content_error.h"
#include "engine/platform/message_text.h"

namespace engine {

using nlohmann::json;

namespace {

// Deeper nesting than any content needs; it also keeps the library's recursive printing and copying safe.
constexpr int kMaxDepth = 64;

// Finds where the library stopped on a document it refused, by reading it once more without building it.
struct ErrorLocator : nlohmann::json_sax<json> {
  size_t position = 0;
  std::string message;
  // Returning true tells the parser to go on; the values themselves are ignored, since this pass
  // is after the position alone.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  // Copies the text out because the exception belongs to the parser; returning false ends the pass
  // at this first fault.
  bool parse_error(std::size_t pos, const std::string&, const nlohmann::detail::exception& e) override {
    position = pos;
    message = e.what();
    return false;
  }
};

std::string LineAndColumn(const std::string& text, size_t position) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i + 1 < position && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The library's messages start with "[json.exception.parse_error.101] parse error at line 1, column 2: ".
std::string Reason(const std::string& message) {
  size_t colon = message.rfind(": ");
  return Shortened(colon == std::string::npos ? message : message.substr(colon + 2), 160);
}

// Not derived from the library's exception type, so the caller can tell its own depth limit from a
// syntax error.
struct TooDeep {};

}  // namespace

json ParseContentJson(const std::string& file, const std::string& text) {
  try {
    // The callback runs while the tree is being built, so a document that nests too deep is
    // dropped before the rest is read. Returning true keeps the value.
    return json::parse(text, [](int depth, json::parse_event_t, json&) {
      if (depth > kMaxDepth) throw TooDeep{};
      return true;
    });
  } catch (const TooDeep&) {
    throw ContentError(file, "", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
  } catch (const json::exception&) {
    ErrorLocator locator;
    json::sax_parse(text, &locator);
    std::string place = locator.message.empty() ? std::string() : LineAndColumn(text, locator.position);
    throw ContentError(file, place, "not valid JSON (" + Reason(locator.message) + ")");
  }
}

// Never returns, which is why accessors may end in a call to it without a return statement.
void JsonReader::Fail(const std::string& place, const std::string& what) const {
  throw ContentError(file_, place, what);
}

// A member holding an explicit null is still found: the result points to a null value and is not
// nullptr.
const json* JsonReader::Find(const json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// Checks the type before calling Find, which answers nullptr both for a non-object and for a
// missing key; the two get different messages.
const json& JsonReader::Need(const json& obj, const char* key, const std::string& place) const {
  if (!obj.is_object()) Fail(place, "expected a JSON object, found " + Shown(obj));
  const json* v = Find(obj, key);
  if (!v) Fail(place, std::string("missing \"") + key + "\"");
  return *v;
}

// The library stores parsed non-negative whole numbers as unsigned and negative ones as signed,
// hence two range checks. 3000000000 takes the unsigned branch, exceeds 2147483647 and falls
// through to the last Fail; 2.0 is stored as a float and is refused as not whole.
int JsonReader::Int(const json& v, const std::string& place) const {
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    auto n = v.get<json::number_integer_t>();
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
  } else if (v.is_number_unsigned()) {
    auto n = v.get<json::number_unsigned_t>();
    if (n <= static_cast<json::number_unsigned_t>(std::numeric_limits<int>::max())) return static_cast<int>(n);
  } else {
    Fail(place, "expected a whole number, found " + Shown(v));
  }
  Fail(place, "the whole number " + Shown(v) + " is out of range");
}

// -1 is an integer but not unsigned, so it passes both branches and is reported as out of range,
// while 1.5 is reported as the wrong type.
uint32_t JsonReader::Unsigned(const json& v, const std::string& place) const {
  if (v.is_number_unsigned()) {
    auto n = v.get<json::number_unsigned_t>();
    if (n <= std::numeric_limits<uint32_t>::max()) return static_cast<uint32_t>(n);
  } else if (!v.is_number_integer()) {
    Fail(place, "expected a whole number of 0 or more, found " + Shown(v));
  }
  Fail(place, "the whole number " + Shown(v) + " is out of range");
}

double JsonReader::Double(const json& v, const std::string& place) const {
  if (!v.is_number()) Fail(place, "expected a number, found " + Shown(v));
  double d = v.get<double>();
  // The value is left out of the message because the library prints a non-finite number as null.
  if (!std::isfinite(d)) Fail(place, "the number is not finite");
  return d;
}

float JsonReader::Float(const json& v, const std::string& place) const {
  double d = Double(v, place);
  // Checked while still a double, since converting a value beyond float's range is undefined. 1e39
  // fails here though it is a valid double.
  if (std::fabs(d) > std::numeric_limits<float>::max()) Fail(place, "the number " + Shown(v) + " is too large");
  return static_cast<float>(d);
}

bool JsonReader::Bool(const json& v, const std::string& place) const {
  if (!v.is_boolean()) Fail(place, "expected true or false, found " + Shown(v));
  return v.get<bool>();
}

const std::string& JsonReader::String(const json& v, const std::string& place) const {
  if (!v.is_string()) Fail(place, "expected a string, found " + Shown(v));
  return v.get_ref<const std::string&>();
}

const json& JsonReader::Array(const json& v, const std::string& place) const {
  if (!v.is_array()) Fail(place, "expected a list, found " + Shown(v));
  return v;
}

const json& JsonReader::Object(const json& v, const std::string& place) const {
  if (!v.is_object()) Fail(place, "expected a JSON object, found " + Shown(v));
  return v;
}

// Place "Player" and key "speed" give "Player > speed"; at the top level the key stands alone.
std::string JsonReader::Member(const std::string& place, const char* key) {
  return place.empty() ? std::string(key) : place + " > " + key;
}

// A missing member is reported at the object's place, a bad value at the member's own.
int JsonReader::Int(const json& obj, const char* key, const std::string& place) const {
  return Int(Need(obj, key, place), Member(place, key));
}
// The fallback covers absence only: a member that is present with the wrong type or range still
// fails.
int JsonReader::Int(const json& obj, const char* key, const std::string& place, int fallback) const {
  const json* v = Find(obj, key);
  return v ? Int(*v, Member(place, key)) : fallback;
}
float JsonReader::Float(const json& obj, const char* key, const std::string& place) const {
  return Float(Need(obj, key, place), Member(place, key));
}
float JsonReader::Float(const json& obj, const char* key, const std::string& place, float fallback) const {
  const json* v = Find(obj, key);
  return v ? Float(*v, Member(place, key)) : fallback;
}
bool JsonReader::Bool(const json& obj, const char* key, const std::string& place, bool fallback) const {
  const json* v = Find(obj, key);
  return v ? Bool(*v, Member(place, key)) : fallback;
}
std::string JsonReader::String(const json& obj, const char* key, const std::string& place) const {
  return String(Need(obj, key, place), Member(place, key));
}
std::string JsonReader::String(const json& obj, const char* key, const std::string& place,
                               const std::string& fallback) const {
  const json* v = Find(obj, key);
  return v && !v->is_null() ? String(*v, Member(place, key)) : fallback;
}

std::string JsonReader::Shown(const json& v) {
  // A long string is cut before it is quoted, so showing it copies no more of it than is shown.
  if (v.is_string() && v.get_ref<const std::string&>().size() > kShownLength)
    return json(Shortened(v.get_ref<const std::string&>())).dump(-1, ' ', false, json::error_handler_t::replace);
  // The replace handler swaps invalid UTF-8 for a substitute character; the default one would
  // throw and hide the fault being reported. Indent -1 keeps the output on one line.
  return Shortened(v.dump(-1, ' ', false, json::error_handler_t::replace));
}

}  // namespace engine
