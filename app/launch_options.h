#pragma once
// What the command line asked for.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct LaunchOptions {
  bool headless = false;
  std::optional<long> frames;         // run this many frames, then exit 0
  std::string stage;                  // "Mountain:3"
  std::string scene;                  // a scene of the scene list
  std::string screenshot;             // PNG to write
  float screenshotAt = 0;             // game time of the frame to capture
  std::string mapPicture;             // PNG of the whole stage of --stage, then exit
  std::string contentDir;             // empty: the content folder next to the binary
  std::string dataDir;                // empty: the XDG data folder
  bool dumpStore = false;
  uint64_t seed = 1;
  std::string record, replay;
  bool debug = false;
  std::string renderer;               // "auto", "gpu", "software"; empty: POKKO_RENDERER, else auto
};

// Runs the game; returns the process exit code (2 for a content error).
int RunGame(const LaunchOptions& options);

}  // namespace app
