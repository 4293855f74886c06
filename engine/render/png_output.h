#pragma once
// Saves a picture as a PNG file the player named: encoded in memory first, then written with every write checked
// (output_file.h), so a file that could not be written whole is an error.
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace engine {

// Empty when `file` holds the picture; else why not.
std::string SavePng(SDL_Surface* picture, const std::filesystem::path& file);

}  // namespace engine
