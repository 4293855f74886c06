#pragma once
// What the machine's OpenGL turned out to be, remembered in the data folder with the facts the answer depends on:
// the display, the environment values OpenGL drivers read, the graphics devices and the driver's own files. While
// they all hold, a launch takes the remembered name instead of asking again (gl_probe.h), so it neither waits for a
// probe nor pays for one; a new driver, device or display asks afresh.
//
//   if (auto name = RememberedGlRenderer(dataDir / kGlRendererNote)) ... else { ask; RememberGlRenderer(...); }
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

inline constexpr const char* kGlRendererNote = "gl-renderer.txt";

// The remembered name, or nullopt when there is none or a fact has changed since.
std::optional<std::string> RememberedGlRenderer(const std::filesystem::path& note);

// Keeps `renderer` with today's facts and `libraries` (the driver files the probe loaded). Empty, or why not.
std::string RememberGlRenderer(const std::filesystem::path& note, const std::string& renderer,
                               const std::vector<std::string>& libraries);

}  // namespace engine
