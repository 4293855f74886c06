#pragma once
// A file the player asked for by name (a screenshot, a map picture): written in place, every write and the close
// checked, so a full disk or a device that takes nothing (/dev/full) is an error, never an empty file reported
// as written.
#include <filesystem>
#include <string>

namespace engine {

// Writes `bytes` as `file` (making its folder when needed). False with `error` saying why.
bool WriteOutputFile(const std::filesystem::path& file, const std::string& bytes, std::string& error);

}  // namespace engine
