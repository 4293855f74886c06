#pragma once
// What the fuzz targets share: a private view of the game's content (POKKO_FUZZ_CONTENT) for the fuzzing process,
// under POKKO_FUZZ_SCRATCH (scripts/fuzz empties it after each run): its folders are real and its files link to the
// game's, so it costs no copy; each input is written over one content file there (the link is replaced, never
// followed) and read back through the file reader, as the game reads its files. And a runtime set up as the game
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

class Content {
 public:
  static Content& Get() {
    static Content content;
    return content;
  }
  const std::filesystem::path& root() const { return root_; }

  // Writes the input as the content file `path` (a content path).
  void Write(const std::string& path, const uint8_t* data, size_t size) const {
    std::error_code ignored;
    std::filesystem::remove(root_ / path, ignored);  // a link to the game's own file goes, the file stays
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
    const char* scratch = std::getenv("POKKO_FUZZ_SCRATCH");
    std::filesystem::path base = scratch ? std::filesystem::path(scratch) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(base);
    std::string pattern = (base / "pokko-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    const std::filesystem::path from = std::filesystem::absolute(source);
    for (const auto& item : std::filesystem::recursive_directory_iterator(from)) {
      const std::filesystem::path to = root_ / std::filesystem::relative(item.path(), from);
      if (item.is_directory()) std::filesystem::create_directories(to);
      else std::filesystem::create_symlink(item.path(), to);
    }
    game::RegisterAll();
  }
  std::filesystem::path root_;
};

}  // namespace fuzz
