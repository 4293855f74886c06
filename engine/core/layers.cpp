/*
 * Maps layer names to numbers and packs layers into bit masks, with unused slots left as empty
 * names.
 */
#include "engine/core/layers.h"

namespace engine {

bool Layers::SetNames(const std::vector<std::string>& names) {
  // Too many names leave the old table untouched.
  if (names.size() > kMax) return false;
  names_ = {};
  for (size_t i = 0; i < names.size(); ++i) names_[i] = names[i];
  if (names_[0].empty()) names_[0] = "Default";
  return true;
}

int Layers::NameToLayer(const std::string& name) const {
  for (int i = 0; i < kMax; ++i)
    if (!name.empty() && names_[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) const {
  static const std::string none;
  return layer >= 0 && layer < kMax ? names_[layer] : none;
}

LayerMask Layers::GetMask(std::initializer_list<const char*> names) const {
  LayerMask mask;
  for (const char* n : names) {
    int layer = NameToLayer(n);
    // Unknown names add no bit; layers 0 and 3 give 1 | 8 = 9.
    if (layer >= 0) mask.bits |= 1u << layer;
  }
  return mask;
}

}  // namespace engine
