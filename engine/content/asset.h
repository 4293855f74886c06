#pragma once
// The base of everything loaded from a content file and shared: sprites, clips, controllers, fonts.
#include <string>

namespace engine {

struct Asset {
  virtual ~Asset() = default;
  std::string path;  // relative to the content root
};

}  // namespace engine
