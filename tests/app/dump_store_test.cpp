// --dump-store only reads: it makes no folder and no file, changes nothing and moves nothing, whatever it finds.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "engine/store/sqlite_store.h"
#include "tests/engine/store/store_test_files.h"

namespace {

using engine::store_testing::ReadFileBytes;
using engine::store_testing::TempFolder;
using engine::store_testing::WriteFileBytes;

int DumpStore(const std::filesystem::path& dataDir, std::string& out) {
  std::string command = "'" + std::string(POKKO_BINARY) + "' --dump-store --data-dir '" + dataDir.string() +
                        "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  out.clear();
  char buffer[256];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::set<std::string> FilesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder)) names.insert(item.path().filename().string());
  return names;
}

TEST(DumpStoreTest, ReadsWithoutMakingChangingOrMovingAnything) {
  TempFolder folder;
  std::string out;

  // No data folder yet: nothing to print, and still no folder.
  EXPECT_EQ(DumpStore(folder / "none", out), 0);
  EXPECT_EQ(out, "");
  EXPECT_FALSE(std::filesystem::exists(folder / "none"));

  // A store: its entries, sorted, and not one file more or changed.
  std::filesystem::create_directories(folder / "sound");
  engine::SqliteStore::Open(folder / "sound/store.db")->Write({{"totCo", 12}, {"LCO", "99"}, {"cH", 3}});
  const std::set<std::string> before = FilesIn(folder / "sound");
  const std::string bytes = ReadFileBytes(folder / "sound/store.db");
  EXPECT_EQ(DumpStore(folder / "sound", out), 0);
  EXPECT_EQ(out, "LCO\t99\ncH\t3\ntotCo\t12\n");
  EXPECT_EQ(FilesIn(folder / "sound"), before);
  EXPECT_TRUE(ReadFileBytes(folder / "sound/store.db") == bytes);

  // A damaged store: an error, and the file stays where and as it is.
  std::filesystem::create_directories(folder / "damaged");
  WriteFileBytes(folder / "damaged/store.db", "not a database at all");
  EXPECT_NE(DumpStore(folder / "damaged", out), 0);
  EXPECT_EQ(FilesIn(folder / "damaged"), std::set<std::string>{"store.db"});
  EXPECT_EQ(ReadFileBytes(folder / "damaged/store.db"), "not a database at all");
}

// A store whose last writes are still in its log, as a killed run leaves it: they are printed, and not a byte nor
// a modification time of the store, its log or the log's index changes.
TEST(DumpStoreTest, AStoreWithItsLogNotFoldedInIsReadWithoutTouchingAFile) {
  TempFolder folder;
  engine::SqliteStore::Open(folder / "store.db")->Write({{"totCo", 12}});
  engine::store_testing::WriteLeavingTheLog(folder / "store.db", "cH", 5);
  auto snapshot = [&] {
    std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> files;
    for (const auto& item : std::filesystem::directory_iterator(folder.Path()))
      files[item.path().filename()] = {ReadFileBytes(item.path()), std::filesystem::last_write_time(item.path())};
    return files;
  };
  const auto before = snapshot();
  ASSERT_TRUE(before.contains("store.db-shm"));
  std::string out;
  EXPECT_EQ(DumpStore(folder.Path(), out), 0);
  EXPECT_EQ(out, "cH\t5\ntotCo\t12\n");
  EXPECT_TRUE(snapshot() == before) << "a file of the store was changed";
}

}  // namespace
