#pragma once

#include <filesystem>

#include "music/song.h"

namespace music {

// Reads a song file (format in tools/music/README.md) and lays its order list out
// into one list of note events. Throws std::runtime_error with a readable message.
Song LoadSong(const std::filesystem::path& path);

}  // namespace music
