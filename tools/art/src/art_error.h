#pragma once

#include <stdexcept>
#include <string>

namespace art {

// Any fault in the art data: the message names the file and, where known, the line.
class ArtError : public std::runtime_error {
 public:
  explicit ArtError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace art
