#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "art_error.h"
#include "palette.h"

namespace art {

// The palette colour a painter's parameters give a role ({"lit": "v", ...}); a missing role is an error naming the
// painter, so a parameter file with a typo says which colour it lacks.
inline Rgba RoleColour(const Palette& palette, const nlohmann::json& colours, const char* role, const char* painter) {
  if (!colours.contains(role)) throw ArtError(std::string(painter) + ": colour '" + role + "' missing");
  return palette.Get(colours.at(role).get<std::string>());
}

}  // namespace art
