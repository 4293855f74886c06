// The pending file, where writes that could not land before quit wait for the next launch: one that is not what
// the game writes (damaged, too large, a number wider than 32 bits, more entries than the game has keys) is moved
// aside as a damaged store is and a fresh one starts; a disk still full at quit keeps the writes all the same, or
// keeps the last good pending file, and the log says the real reason.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/file_reader.h"
#include "engine/platform/log.h"
#include "engine/store/sqlite_store.h"
#include "tests/engine/store/store_test_files.h"

namespace engine {
namespace {

using store_testing::FillDisk;
using store_testing::LockHolder;
using store_testing::QuitKeeping;
using store_testing::ReadFileBytes;
using store_testing::TempFolder;
using store_testing::WriteFileBytes;

constexpr const char* kStoreTable = "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

std::vector<std::string> NamesIn(const std::filesystem::path& folder, const std::string& containing) {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder))
    if (item.path().filename().string().find(containing) != std::string::npos)
      names.push_back(item.path().filename().string());
  return names;
}

TEST(KeptWritesTest, APendingFileTheGameDidNotWriteIsMovedAsideAndAFreshOneStarts) {
  struct Row {
    const char* what;
    std::function<void(const std::filesystem::path&)> plant;
    const char* reason;
  };
  const std::vector<Row> rows = {
      {"not a database", [](const auto& f) { WriteFileBytes(f, "junk left by something else"); },
       "file is not a database"},
      {"one byte past its limit",
       [](const auto& f) {
         std::ofstream(f).close();
         std::filesystem::resize_file(f, MostBytes(FileKind::kKeptWrites) + 1);
       },
       "larger than 1 MiB"},
      {"a 64-bit number",
       [](const auto& f) {
         store_testing::ExecuteSql(f, std::string(kStoreTable) + "; INSERT INTO entries VALUES ('totCo', 4294967303)");
       },
       "\"totCo\" holds 4294967303, which is no 32-bit number"},
      {"more entries than the game has keys",
       [](const auto& f) {
         store_testing::ExecuteSql(f, std::string(kStoreTable) +
                                          "; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                          "5000) INSERT INTO entries SELECT 'junk' || i, i FROM n");
       },
       "more than 4096 entries"},
      {"a value that is no number nor text",
       [](const auto& f) {
         store_testing::ExecuteSql(f, std::string(kStoreTable) + "; INSERT INTO entries VALUES ('totCo', 1.5)");
       },
       "\"totCo\" holds neither a number nor text"},
      {"a database, but not a store",
       [](const auto& f) { store_testing::ExecuteSql(f, "CREATE TABLE scores (key, value)"); },
       "a database, but not a store"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TempFolder folder;
    const std::filesystem::path store = folder / "store.db";
    SqliteStore::Open(store)->SetInt("totCo", 120);
    row.plant(folder / "store.db.pending");
    const std::string planted = ReadFileBytes(folder / "store.db.pending");

    LogCapture log;
    auto open = SqliteStore::Open(store);
    EXPECT_TRUE(open->IsPersistent());
    EXPECT_EQ(open->GetInt("totCo"), 120) << "nothing of it is taken";
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("store.db.pending are damaged (" + std::string(row.reason)), std::string::npos)
        << log.Lines()[0];
    EXPECT_FALSE(std::filesystem::exists(folder / "store.db.pending"));
    const std::vector<std::string> aside = NamesIn(folder.Path(), "store.db.pending.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadFileBytes(folder / aside[0]) == planted) << "moved aside as it was";
  }

  // Writes kept after that start a fresh pending file, and it lands at the next launch.
  TempFolder folder;
  const std::filesystem::path store = folder / "store.db";
  WriteFileBytes(folder / "store.db.pending", "junk");
  QuitKeeping(store, "totCo", 150);
  LogCapture log;
  EXPECT_EQ(SqliteStore::Open(store)->GetInt("totCo"), 150);
  EXPECT_TRUE(log.Contains("wrote totCo, kept from the last run")) << (log.Lines().empty() ? "" : log.Lines()[0]);
  EXPECT_FALSE(std::filesystem::exists(folder / "store.db.pending"));
}

TEST(KeptWritesTest, ADiskStillFullAtQuitKeepsTheWritesAndSaysWhy) {
  TempFolder folder;
  store_testing::OnSmallDisk(folder.Path(), 256 * 1024, [&] {
    const std::filesystem::path store = folder / "store.db";
    const std::filesystem::path filler = folder / "filler";
    const std::string big(64 * 1024, 'c');  // more than the log has room for again
    {
      auto open = SqliteStore::Open(store);
      ASSERT_TRUE(open->SetInt("s2-1", 3));
      FillDisk(filler);
      EXPECT_FALSE(open->Write({{"totCo", 150}, {"LCO", big}}));
      LogCapture log;
      open.reset();  // quit, the disk still full
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_NE(log.Lines()[0].find("could not write totCo, LCO to " + store.string() + " (database or disk is full)"
                                    "; kept in " + store.string() + ".pending for the next launch"),
                std::string::npos)
          << log.Lines()[0];
    }
    EXPECT_GT(std::filesystem::file_size(folder / "store.db.pending"), 0u);
    EXPECT_TRUE(NamesIn(folder.Path(), ".new").empty());

    // Space again: they land.
    std::filesystem::remove(filler);
    {
      LogCapture log;
      auto open = SqliteStore::Open(store);
      EXPECT_TRUE(log.Contains("kept from the last run"));
      EXPECT_EQ(open->GetInt("totCo"), 150);
      EXPECT_EQ(open->GetString("LCO", ""), big);
      EXPECT_EQ(open->GetInt("s2-1"), 3);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "store.db.pending"));

    // With no room at all (none kept back either), the last good pending file stays as it was.
    QuitKeeping(store, "cH", 4);
    const std::string lastGood = ReadFileBytes(folder / "store.db.pending");
    ASSERT_FALSE(lastGood.empty());
    {
      LockHolder holder(store);  // the kept write cannot land at launch either
      auto open = SqliteStore::Open(store);
      std::filesystem::remove(folder / "store.db.reserve");
      FillDisk(filler);
      EXPECT_FALSE(open->SetInt("totCo", 160));
      LogCapture log;
      open.reset();
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_NE(log.Lines()[0].find("nor could they be kept in " + store.string() + ".pending (No space left on "
                                    "device); they are lost"),
                std::string::npos)
          << log.Lines()[0];
    }
    EXPECT_TRUE(ReadFileBytes(folder / "store.db.pending") == lastGood);
    EXPECT_TRUE(NamesIn(folder.Path(), ".new").empty());
    std::filesystem::remove(filler);
    EXPECT_EQ(SqliteStore::Open(store)->GetInt("cH"), 4);
  });
}

}  // namespace
}  // namespace engine
