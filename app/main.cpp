// Pokko's World: the command line, then the game.
#include <CLI/CLI.hpp>

#include "app/launch_options.h"

int main(int argc, char** argv) {
  app::LaunchOptions o;
  CLI::App cli{"Pokko's World - a jump-and-run adventure through the Mountain, the Dungeon and the Winter."};
  cli.get_formatter()->column_width(34);
  cli.add_flag("--headless", o.headless, "Run with no window and no sound device, at a fixed 1/60 s per frame");
  cli.add_option("--frames", o.frames, "Run this many frames, then exit")
      ->check([](const std::string& v) -> std::string {
        return !v.empty() && v.find_first_not_of("0123456789") == std::string::npos && std::stol(v) > 0
                   ? ""
                   : "expected a whole number of frames, 1 or more";
      });
  cli.add_option("--stage", o.stage, "Start in a stage, skipping splash and menu, e.g. Mountain:3")
      ->check([](const std::string& v) -> std::string {
        auto colon = v.find(':');
        std::string world = v.substr(0, colon);
        if (colon == std::string::npos || (world != "Mountain" && world != "Dungeon" && world != "Winter"))
          return "expected World:N with World one of Mountain, Dungeon, Winter";
        try {
          size_t used = 0;
          int n = std::stoi(v.substr(colon + 1), &used);
          if (used != v.size() - colon - 1 || n < 1 || n > 14) return "the stage number runs from 1 to 14";
        } catch (const std::exception&) {
          return "the stage number runs from 1 to 14";
        }
        return "";
      });
  cli.add_option("--scene", o.scene, "Start in a scene of the scene list (a designer's sandbox, say)");
  auto* shot = cli.add_option("--screenshot", o.screenshot, "Write the frame shown at game time --at to a PNG file");
  cli.add_option("--at", o.screenshotAt, "Game time in seconds of the --screenshot frame (default 0)")
      ->check(CLI::NonNegativeNumber)
      ->needs(shot);
  cli.add_option("--content", o.contentDir, "Load content from this folder")->check(CLI::ExistingDirectory);
  cli.add_option("--data-dir", o.dataDir, "Where the store and the analytics file live (default ~/.local/share/pokko)");
  cli.add_flag("--dump-store", o.dumpStore, "Print every stored entry as key, tab, value, sorted by key, and exit");
  cli.add_option("--seed", o.seed, "Random seed (default 1)");
  auto* record = cli.add_option("--record", o.record, "Record the live input to this file");
  cli.add_option("--replay", o.replay, "Replay input recorded (or written by hand) in this file")
      ->check(CLI::ExistingFile)
      ->excludes(record);
  cli.add_flag("--debug", o.debug, "Allow the debug window (F12)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "pokko: %s (see --help)\n", e.what());
    return 2;
  }
  return app::RunGame(o);
}
