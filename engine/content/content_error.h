#pragma once
// A fault in a content file: which file, where in it, and what is wrong. The game stops with exit code 2.
#include <stdexcept>
#include <string>

#include "engine/platform/message_text.h"

namespace engine {

class ContentError : public std::runtime_error {
 public:
  // A message stays readable whatever the file holds: a place or a detail quoting a huge value is cut in its middle.
  static constexpr std::size_t kMostPart = 600;

  ContentError(std::string file, std::string place, std::string what)
      : std::runtime_error(Compose(file, place, what)),
        file_(ShortenedMiddle(file, kMostPart)),
        place_(ShortenedMiddle(place, kMostPart)),
        detail_(ShortenedMiddle(what, kMostPart)) {}
  const std::string& file() const { return file_; }
  const std::string& place() const { return place_; }
  const std::string& detail() const { return detail_; }  // what is wrong, without file and place

 private:
  static std::string Compose(const std::string& file, const std::string& place, const std::string& what) {
    return "content error: " + ShortenedMiddle(file, kMostPart) +
           (place.empty() ? "" : ": " + ShortenedMiddle(place, kMostPart)) + ": " + ShortenedMiddle(what, kMostPart);
  }
  std::string file_, place_, detail_;
};

}  // namespace engine
