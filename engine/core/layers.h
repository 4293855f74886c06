#pragma once
// Named layers (at most 16, the physics' category bits), set from the project file.
#include <array>
#include <string>
#include <vector>

#include "engine/core/refs.h"

namespace engine {

class Layers {
 public:
  static constexpr int kMax = 16;
  Layers() { names_[0] = "Default"; }

  // Replaces the names; index = layer number. Returns false when there are too many.
  bool SetNames(const std::vector<std::string>& names);
  // The layer with this exact name, or -1.
  int NameToLayer(const std::string& name) const;
  const std::string& LayerToName(int layer) const;
  LayerMask GetMask(std::initializer_list<const char*> names) const;

 private:
  std::array<std::string, kMax> names_;
};

// The running game's layers.
Layers& GameLayers();

}  // namespace engine
