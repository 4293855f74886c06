// Bad launches, as a hostile user or a broken content folder makes them: each ends with one line saying what is
// wrong (after whatever the game logged before) and exit code 2, never an abort, a hang or a silent success.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/audio/wav_writer.h"
#include "tests/engine/store/store_test_files.h"

namespace {

struct Outcome {
  int exitCode = -1;
  std::string errors;  // what the game wrote on its error output
};

// Runs the game once through the shell, with dummy video and audio drivers, and gathers its exit
// code and error output. `args` is pasted in as it stands, so callers quote their own paths.
Outcome Launch(const std::string& args) {
  engine::store_testing::TempFolder scratch;
  std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 '" + std::string(POKKO_BINARY) +
                        "' " + args + " 2>'" + (scratch / "err").string() + "' >/dev/null";
  // A hung run is ended by timeout with status 124, which cannot pass for the expected 2.
  int status = std::system(command.c_str());
  Outcome out;
  out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  out.errors = engine::store_testing::ReadFileBytes(scratch / "err");
  return out;
}

// Opening a stream creates no folders, so the parents are made first. The temporary stream closes
// at the end of its statement, so the file is complete before a launch reads it.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A content folder with one scene that the first launch opens.
void SmallContent(const std::filesystem::path& root, const std::string& scenes, const std::string& bootScene) {
  Write(root / "project.json", R"({"scenes": )" + scenes + R"(, "layers": ["Default", "UI"]})");
  Write(root / "scenes/Boot.json", bootScene);
}

TEST(LaunchErrorsTest, EachIsOneLineAndExitCodeTwo) {
  engine::store_testing::TempFolder folder;
  const std::string data = " --data-dir '" + (folder / "data").string() + "'";
  auto content = [&](const std::string& name) { return " --content '" + (folder / name).string() + "'"; };

  SmallContent(folder / "empty-list", "[]", R"({"objects": []})");
  // 1e999 is well-formed JSON but lies past the largest double, about 1.8e308.
  SmallContent(folder / "huge-number", R"(["Boot"])", R"({"objects": [{"name": "A", "position": [1e999, 0]}]})");
  SmallContent(folder / "bad-sound", R"(["Boot"])",
               R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "clip": "sounds/odd.wav"}]}]})");
  audio_test::WriteWav(folder / "bad-sound/sounds/odd.wav", {.bits = 12});
  Write(folder / "typo.replay", "# a key that does not exist\n10 Rigth press\n");
  // A key of 1 MiB stays below the 8 MiB replay limit, so the line has to be refused, not the file
  // size.
  Write(folder / "long.replay", "10 " + std::string(1 << 20, 'x') + " press\n");
  // The largest signed 64-bit value still fits its type, so the range has to be refused.
  Write(folder / "far.replay", "9223372036854775807 end\n");
  Write(folder / "late.replay", "@1e308 Right press\n");

  struct Row {
    std::string args;
    std::string says;
  };
  // Each row pairs arguments with text the last error line must contain. Some numbers sit just
  // past a limit: 18446744073709551616 is 2 to the 64th, 1e39 exceeds a float, and 5184001 is one
  // over the maximum. /dev/zero never ends and /dev/full refuses every write.
  const std::vector<Row> rows = {
      {"--headless --frames 99999999999999999999", "--frames"},
      {"--headless --frames -3", "--frames"},
      {"--headless --screenshot x.png --at nan", "--at"},
      {"--headless --screenshot x.png --at 1e39", "--at"},
      {"--headless --frames 1 --seed 18446744073709551616", "--seed"},
      {"--headless --frames 1 --seed -1", "--seed"},
      {"--headless --frames 1" + content("empty-list"), "project.json: scenes: the scene list is empty"},
      {"--headless --frames 1" + content("huge-number"), "scenes/Boot.json: line 1"},
      {"--headless --frames 1" + content("bad-sound"), "sounds/odd.wav: samples"},
      {"--headless --frames 30 --replay '" + (folder / "typo.replay").string() + "'", "typo.replay: line 2"},
      {"--headless --frames 30 --replay '" + (folder / "long.replay").string() + "'", "long.replay: line 1"},
      {"--headless --frames 30 --replay /dev/zero", "/dev/zero: larger than 8 MiB, the most a replay may hold"},
      // Files that cannot be written, and runs that would never end.
      {"--headless --screenshot /dev/full --at 0.1", "cannot write /dev/full: No space left on device"},
      {"--stage Mountain:1 --map-picture /dev/full", "cannot write /dev/full: No space left on device"},
      {"--headless --frames 30 --record /dev/full", "cannot write the input recording /dev/full: No space left"},
      {"--headless --screenshot ''", "--screenshot: expected a file name"},
      {"--stage Mountain:1 --map-picture ''", "--map-picture: expected a file name"},
      {"--headless --frames 30 --record ''", "--record: expected a file name"},
      {"--headless --screenshot x.png --at 1e30", "--at: expected a time in seconds, from 0 to 86400"},
      {"--headless --frames 5184001", "--frames: expected a whole number of frames, from 1 to 5184000"},
      {"--headless --replay '" + (folder / "far.replay").string() + "'", "far.replay: line 1: frame 9223372036854775807"},
      {"--headless --replay '" + (folder / "late.replay").string() + "'", "late.replay: line 1: time @1e308"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args);
    Outcome out = Launch(row.args + data);
    EXPECT_EQ(out.exitCode, 2);
    ASSERT_FALSE(out.errors.empty());
    // Steps over the final newline to find where the last line starts: in a four-character text of
    // a, newline, b, newline, the search begins at index 2, finds the newline at 1 and keeps b.
    // With no earlier newline, npos plus 1 wraps to 0 and the whole text is taken.
    std::string last = out.errors.substr(out.errors.rfind('\n', out.errors.size() - 2) + 1);
    EXPECT_NE(last.find(row.says), std::string::npos) << out.errors;
  }
}

}  // namespace
