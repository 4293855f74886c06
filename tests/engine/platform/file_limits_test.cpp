// Every kind of file the game reads is held to its limit where the game reads it: one byte past the limit is
// refused with an error naming the limit, before the file costs memory; a file at the limit still reads; a device
// with no end is cut off one byte past the limit; and a huge value in a bad file costs memory in proportion to it
// and makes an error of readable length.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/content/asset_cache.h"
#include "engine/content/content_error.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/loaders/register_engine_types.h"
#include "engine/platform/file_reader.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "tests/engine/store/store_test_files.h"

namespace engine {
namespace {

using store_testing::TempFolder;

// A file of `size` bytes that takes no room on the disk: only its length matters to the limits.
void SparseFile(const std::filesystem::path& file, std::uint64_t size) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).close();
  std::filesystem::resize_file(file, size);
}

// What the game says when it reads `contentPath` the way it reads that kind of file, or "" when it read it.
std::string ErrorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

TEST(FileLimitsTest, EachKindOneBytePastItsLimitIsRefusedWhereTheGameReadsIt) {
  TempFolder folder;
  AssetCache cache(folder.Path());
  Runtime rt;
  Input& input = rt.AddSystem(std::make_unique<Input>());
  struct Row {
    const char* file;
    FileKind kind;
    std::function<void()> read;
    const char* says;
  };
  const Row rows[] = {
      {"scenes/Big.json", FileKind::kContent, [&] { cache.ReadText("scenes/Big.json"); },
       "larger than 8 MiB, the most a content file may hold"},
      {"big.replay", FileKind::kReplay, [&] { input.StartReplay(folder / "big.replay"); },
       "larger than 8 MiB, the most a replay may hold"},
      {"sprites/big.png", FileKind::kPicture, [&] { cache.Get<Texture>("sprites/big.png"); },
       "larger than 16 MiB, the most a picture may hold"},
      {"sounds/big.wav", FileKind::kSound, [&] { cache.Get<AudioClip>("sounds/big.wav"); },
       "larger than 64 MiB, the most a sound file may hold"},
      {"fonts/big.ttf", FileKind::kFont, [&] { cache.Get<Font>("fonts/big.ttf"); },
       "larger than 32 MiB, the most a font may hold"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    SparseFile(folder / row.file, MostBytes(row.kind) + 1);
    const std::string error = ErrorOf(row.read);
    EXPECT_NE(error.find(row.says), std::string::npos) << error;
    EXPECT_NE(error.find(row.file), std::string::npos) << "the error names the file: " << error;
  }

  // At the limit exactly, a file is read.
  std::string scene = R"({"objects": []})";
  scene.resize(MostBytes(FileKind::kContent), ' ');
  store_testing::WriteFileBytes(folder / "scenes/Full.json", scene);
  EXPECT_EQ(cache.ReadText("scenes/Full.json").size(), MostBytes(FileKind::kContent));
}

TEST(FileLimitsTest, AFileWithNoEndIsCutOffPastTheLimit) {
  TempFolder folder;
  AssetCache cache(folder.Path());
  std::filesystem::create_directories(folder / "scenes");
  std::filesystem::create_symlink("/dev/zero", folder / "scenes/Endless.json");
  EXPECT_NE(ErrorOf([&] { cache.ReadText("scenes/Endless.json"); }).find("larger than 8 MiB"), std::string::npos);

  Runtime rt;
  Input& input = rt.AddSystem(std::make_unique<Input>());
  EXPECT_NE(ErrorOf([&] { input.StartReplay("/dev/zero"); }).find("larger than 8 MiB"), std::string::npos);
}

TEST(FileLimitsTest, APictureClaimingMoreThanAPhoneCanHoldIsRefusedBeforeDecoding) {
  TempFolder folder;
  AssetCache cache(folder.Path());
  // A PNG signature and a header chunk saying 100000 x 100000 pixels (40 GB decoded), in 33 bytes.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0\0\0\0\0", 33);
  std::filesystem::create_directories(folder / "sprites");
  store_testing::WriteFileBytes(folder / "sprites/huge.png", png);
  const std::string error = ErrorOf([&] { cache.Get<Texture>("sprites/huge.png"); });
  EXPECT_NE(error.find("100000 x 100000 pixels; a side may be at most 4096"), std::string::npos) << error;
}

// How much more memory than it had the process took at its peak while running `body`, in a child process.
std::uint64_t PeakGrowthBytes(const std::function<void()>& body) {
  auto status = [](const char* field) -> std::uint64_t {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
      if (line.rfind(field, 0) == 0) return std::stoull(line.substr(std::string(field).size())) * 1024;
    return 0;
  };
  int fds[2];
  if (pipe(fds) != 0) return 0;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const std::uint64_t before = status("VmRSS:");
    body();
    const std::uint64_t growth = status("VmHWM:") - before;
    _exit(write(fds[1], &growth, sizeof growth) == sizeof growth ? 0 : 1);
  }
  close(fds[1]);
  std::uint64_t growth = 0;
  const bool got = read(fds[0], &growth, sizeof growth) == sizeof growth;
  close(fds[0]);
  int exitStatus = 0;
  waitpid(child, &exitStatus, 0);
  EXPECT_TRUE(got) << "the child measured nothing";
  return growth;
}

TEST(FileLimitsTest, AHugeNameCostsMemoryInProportionAndMakesAReadableError) {
  RegisterEngineTypes();
  TempFolder folder;
  constexpr std::size_t kName = 1 << 20;
  const std::string name(kName, 'n');
  // An object with that name, fields on several components, and one bad value at the end.
  std::string scene = R"({"objects": [{"name": ")" + name + R"(", "components": [)";
  for (int i = 0; i < 8; ++i)
    scene += R"({"type": "BoxCollider", "size": [1, 1], "offset": [0, 0], "isTrigger": false}, )";
  scene += R"({"type": "BoxCollider", "size": [1, 1]}], "layer": ")" + name + R"("}]})";
  std::filesystem::create_directories(folder / "scenes");
  store_testing::WriteFileBytes(folder / "scenes/Long.json", scene);

  const std::uint64_t growth = PeakGrowthBytes([&] {
    Runtime rt(folder.Path());
    rt.layers.SetNames({"Default"});
    ErrorOf([&] { rt.loader.PrepareScene("Long", "scenes/Long.json"); });
  });
  EXPECT_LT(growth, 64u * kName) << "a 1 MiB name took " << growth / (1 << 20) << " MiB";

  Runtime rt(folder.Path());
  rt.layers.SetNames({"Default"});
  const std::string error = ErrorOf([&] { rt.loader.PrepareScene("Long", "scenes/Long.json"); });
  EXPECT_NE(error.find("unknown layer"), std::string::npos) << error.substr(0, 300);
  EXPECT_LT(error.size(), 2000u);
}

}  // namespace
}  // namespace engine
