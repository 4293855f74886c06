#pragma once
#include <filesystem>

namespace engine {

// The folder the store and other per-player files live in: $XDG_DATA_HOME/pokko when that is set to an
// absolute path, otherwise ~/.local/share/pokko.
std::filesystem::path DefaultDataDir();

}  // namespace engine
