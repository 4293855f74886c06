#pragma once
// What the fuzz targets share: a private copy of the game's content for the fuzzing process (named by
// POKKO_FUZZ_CONTENT), into which each input is written as one content file, and a runtime set up as the game
// sets it up, with no picture or sound. An input may end in content that loads or in a content error; anything
// else (a crash, an abort, a sanitizer report, a hang) is a finding.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "game/register_all.h"
#include "game/state/play_setup.h"

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

class Content {
 public:
  static Content& Get() {
    static Content content;
    return content;
  }
  const std::filesystem::path& root() const { return root_; }

  // Writes the input as the content file `path` (a content path).
  void Write(const std::string& path, const uint8_t* data, size_t size) const {
    std::ofstream(root_ / path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                          static_cast<std::streamsize>(size));
  }

  // A runtime on this content with the project read and the play systems added, as a launch has them.
  std::unique_ptr<engine::Runtime> Runtime() const {
    auto rt = std::make_unique<engine::Runtime>(root_);
    rt->LoadProject();
    game::AddPlaySystems(*rt);
    return rt;
  }

 private:
  Content() {
    const char* source = std::getenv("POKKO_FUZZ_CONTENT");
    if (!source) {
      std::fprintf(stderr, "fuzz: set POKKO_FUZZ_CONTENT to the game's content folder\n");
      std::abort();
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "pokko-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    std::filesystem::copy(source, root_, std::filesystem::copy_options::recursive);
    game::RegisterAll();
    std::atexit([] { std::filesystem::remove_all(Get().root_); });
  }
  std::filesystem::path root_;
};

}  // namespace fuzz
