#pragma once

#include <filesystem>

#include "sfx/effect.h"

namespace sfx {

// Reads the effects file (format in tools/sfx/README.md). Throws std::runtime_error
// naming the effect and field at fault.
EffectSet LoadEffects(const std::filesystem::path& path);

}  // namespace sfx
