#pragma once

#include <string>

namespace art {

// Whole-file reads and writes; failures throw ArtError with the path.
class TextFile {
 public:
  static std::string Read(const std::string& path);
  static void Write(const std::string& path, const std::string& text);
};

}  // namespace art
