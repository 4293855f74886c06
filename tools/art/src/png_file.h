#pragma once

#include <string>

#include "image.h"

namespace art {

// PNG reading and writing through SDL2_image.
class PngFile {
 public:
  static void Save(const Image& image, const std::string& path);
  static Image Load(const std::string& path);
};

}  // namespace art
