#pragma once
// A fault in a content file: which file, where in it, and what is wrong. The game stops with exit code 2.
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string place, std::string what)
      : std::runtime_error(Compose(file, place, what)),
        file_(std::move(file)),
        place_(std::move(place)),
        detail_(std::move(what)) {}
  const std::string& file() const { return file_; }
  const std::string& place() const { return place_; }
  const std::string& detail() const { return detail_; }  // what is wrong, without file and place

 private:
  static std::string Compose(const std::string& file, const std::string& place, const std::string& what) {
    return "content error: " + file + (place.empty() ? "" : ": " + place) + ": " + what;
  }
  std::string file_, place_, detail_;
};

}  // namespace engine
