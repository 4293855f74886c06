// Pokko's World: the command line, then the game.
#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>

#include "app/launch_options.h"
#include "engine/core/decimal_text.h"
#include "engine/input/replay_script.h"
#include "engine/platform/host.h"

namespace {

// A whole number written in plain digits, from `least` to `most`.
template <typename T>
CLI::Validator WholeNumber(T least, T most, const std::string& what) {
  // CLI11 takes an empty string from a validator as acceptance and any other string as the error
  // message to show, so `what` is the text the player reads.
  return CLI::Validator(
      [least, most, what](const std::string& v) -> std::string {
        T n{};
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // from_chars stops at the first character it cannot use and still reports success, so
        // "12x" gives 12 and only the test of `end` turns it down. A number too big for T is
        // caught by `ec`.
        bool ok = !v.empty() && v[0] != '-' && ec == std::errc() && end == v.data() + v.size() && n >= least &&
                  n <= most;
        return ok ? "" : what;
      },
      "");
}

// Game time in seconds that a run reaches: from 0 to a day (nan, inf or 1e30 would never come).
std::string CheckSeconds(const std::string& v) {
  float t = 0;
  // Comparisons with NaN are false, so a NaN fails the range test without a check of its own.
  bool ok = engine::ParseDecimal(v, t) && t >= 0 && t <= engine::kLongestRunSeconds;
  return ok ? "" : "expected a time in seconds, from 0 to " +
                       std::to_string(static_cast<long>(engine::kLongestRunSeconds)) + " (a day of game time)";
}

// A file name to write to: an empty one names no file, and a run waiting to write it would never end.
std::string CheckFileName(const std::string& v) { return v.empty() ? "expected a file name" : ""; }

// The command line, then the game; returns the exit code.
int Launch(int argc, char** argv) {
  // The options below are bound to these fields by reference, so `o` has to outlive the parse. A
  // field whose option is not given keeps its default.
  app::LaunchOptions o;
  CLI::App cli{"Pokko's World - a jump-and-run adventure through the Mountain, the Dungeon and the Winter."};
  cli.get_formatter()->column_width(34);
  cli.add_flag("--headless", o.headless, "Run with no window and no sound device, at a fixed 1/60 s per frame");
  cli.add_option("--frames", o.frames, "Run this many frames, then exit")
      ->check(WholeNumber<long>(1, engine::kLongestRunFrames,
                                "expected a whole number of frames, from 1 to " +
                                    std::to_string(engine::kLongestRunFrames) + " (a day of game time)"));
  auto* stageOption = cli.add_option("--stage", o.stage, "Start in a stage, skipping splash and menu, e.g. Mountain:3")
      ->check([](const std::string& v) -> std::string {
        auto colon = v.find(':');
        std::string world = v.substr(0, colon);
        // Without a colon, substr returns the whole text, so a bare "Mountain" would pass as a
        // world name. The npos test turns it down before `colon + 1` is used.
        if (colon == std::string::npos || (world != "Mountain" && world != "Dungeon" && world != "Winter"))
          return "expected World:N with World one of Mountain, Dungeon, Winter";
        try {
          size_t used = 0;
          int n = std::stoi(v.substr(colon + 1), &used);
          // stoi also stops quietly at a stray character: "Mountain:3x" uses 1 character of the 2
          // after the colon and is refused. StartInStage later repeats this stoi with no catch,
          // relying on this check.
          if (used != v.size() - colon - 1 || n < 1 || n > 14) return "the stage number runs from 1 to 14";
        } catch (const std::exception&) {
          // stoi throws when there is no number, as in "Mountain:", or when it does not fit an
          // int.
          return "the stage number runs from 1 to 14";
        }
        return "";
      });
  cli.add_option("--scene", o.scene, "Start in a scene of the scene list (a designer's sandbox, say)");
  auto* shot = cli.add_option("--screenshot", o.screenshot, "Write the frame shown at game time --at to a PNG file")
                   ->check(CheckFileName);
  cli.add_option("--at", o.screenshotAt, "Game time in seconds of the --screenshot frame (default 0)")
      ->check(CheckSeconds)
      ->needs(shot);
  cli.add_option("--map-picture", o.mapPicture, "Write the whole stage of --stage as one PNG, drawn as the game "
                 "draws it, and exit (no window)")
      ->check(CheckFileName)
      ->needs(stageOption);
  cli.add_option("--content", o.contentDir, "Load content from this folder")->check(CLI::ExistingDirectory);
  cli.add_option("--data-dir", o.dataDir, "Where the store and the analytics file live (default ~/.local/share/pokko)");
  cli.add_flag("--dump-store", o.dumpStore, "Print every stored entry as key, tab, value, sorted by key, and exit");
  cli.add_option("--seed", o.seed, "Random seed (default 1)")
      ->check(WholeNumber<uint64_t>(0, std::numeric_limits<uint64_t>::max(), "expected a whole number from 0 to " +
                                           std::to_string(std::numeric_limits<uint64_t>::max())));
  // Kept so that --replay can exclude it: a run either records or replays.
  auto* record = cli.add_option("--record", o.record, "Record the live input to this file")->check(CheckFileName);
  cli.add_option("--replay", o.replay, "Replay input recorded (or written by hand) in this file")
      ->check(CLI::ExistingFile)
      ->excludes(record);
  cli.add_flag("--debug", o.debug, "Allow the debug window (F12)");
  // Left empty when not given, which is how RendererAsked knows to look at POKKO_RENDERER. That
  // variable does not pass through this check.
  cli.add_option("--renderer", o.renderer, "auto (default: the software renderer where OpenGL is only a software "
                 "rasteriser, else the GPU), gpu or software; POKKO_RENDERER says the same")
      ->check(CLI::IsMember({"auto", "gpu", "software"}));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // Help requests are ParseErrors too in CLI11, so they must be caught before the general
    // handler, which would report them as mistakes with exit code 2.
    return cli.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "pokko: %s (see --help)\n", e.what());
    return 2;
  }
  // `o` ends with this function, while a web page's frames run later; Session therefore holds its
  // own copy.
  return app::RunGame(o);
}

}  // namespace

int main(int argc, char** argv) { return engine::host::MainEnds(Launch(argc, argv)); }
