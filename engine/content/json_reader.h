#pragma once
// The one way into a JSON content file. `ParseContentJson` reads the text and turns every fault the JSON library
// can report (bad syntax, numbers too large for a double, nesting too deep) into a ContentError naming the file
// and the line; `JsonReader` reads typed values out of the document only through checked accessors, so a wrong
// type, a whole number out of range or a number that is no finite float is a ContentError naming the place too.
// Only loaders include this (it pulls in nlohmann/json).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Parses `text`, the content of `file`; throws ContentError.
nlohmann::json ParseContentJson(const std::string& file, const std::string& text);

class JsonReader {
 public:
  using json = nlohmann::json;
  explicit JsonReader(std::string file) : file_(std::move(file)) {}
  const std::string& file() const { return file_; }

  [[noreturn]] void Fail(const std::string& place, const std::string& what) const;

  // The member `key` of `obj`, or nullptr when it has none or is no object.
  static const json* Find(const json& obj, const char* key);
  // The member `key` of `obj`; a fault when it is missing.
  const json& Need(const json& obj, const char* key, const std::string& place) const;

  // One value, checked. `place` names it in messages.
  int Int(const json& v, const std::string& place) const;                  // a whole number that fits an int
  uint32_t Unsigned(const json& v, const std::string& place) const;        // a whole number from 0 to 2^32-1
  float Float(const json& v, const std::string& place) const;              // a number that is a finite float
  double Double(const json& v, const std::string& place) const;            // a finite number
  bool Bool(const json& v, const std::string& place) const;
  const std::string& String(const json& v, const std::string& place) const;
  const json& Array(const json& v, const std::string& place) const;
  const json& Object(const json& v, const std::string& place) const;

  // Members of an object: required, or with a fallback when absent (null counts as absent for strings).
  int Int(const json& obj, const char* key, const std::string& place) const;
  int Int(const json& obj, const char* key, const std::string& place, int fallback) const;
  float Float(const json& obj, const char* key, const std::string& place) const;
  float Float(const json& obj, const char* key, const std::string& place, float fallback) const;
  bool Bool(const json& obj, const char* key, const std::string& place, bool fallback) const;
  std::string String(const json& obj, const char* key, const std::string& place) const;
  std::string String(const json& obj, const char* key, const std::string& place, const std::string& fallback) const;

  // A value as it appears in a message, shortened when long.
  static std::string Shown(const json& v);

 private:
  static std::string Member(const std::string& place, const char* key);
  std::string file_;
};

}  // namespace engine
