// A store in trouble loses nothing: on a full disk the file stays where it is and its progress is there again once
// space is freed; writes that cannot land (full disk, another program holding the file) are kept, read back, and
// written with the next write or at the next launch; only what landed is reported as written.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <vector>

#include "engine/platform/log.h"
#include "engine/store/sqlite_store.h"
#include "tests/engine/store/store_test_files.h"

namespace engine {
namespace {

using store_testing::FillDisk;
using store_testing::LockHolder;
using store_testing::ReadFileBytes;
using store_testing::TempFolder;

bool AnyDamagedFileIn(const std::filesystem::path& folder) {
  for (const auto& item : std::filesystem::directory_iterator(folder))
    if (item.path().filename().string().find("damaged") != std::string::npos) return true;
  return false;
}

TEST(StoreTroubleTest, AFullDiskKeepsTheStoreAndItsProgressComesBackOnceThereIsSpace) {
  TempFolder folder;
  store_testing::OnSmallDisk(folder.Path(), 256 * 1024, [&] {
    const std::filesystem::path path = folder / "store.db";
    const std::filesystem::path filler = folder / "filler";
    SqliteStore::Open(path)->Write({{"s2-1", 3}, {"totCo", 120}});
    const std::string fileBytes = ReadFileBytes(path);

    // The next launch finds the disk full.
    FillDisk(filler);
    {
      LogCapture log;
      auto store = SqliteStore::Open(path);
      EXPECT_FALSE(store->IsPersistent());
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_TRUE(log.Lines()[0].ends_with("it is left as it is and tried again at the next launch; its entries are "
                                           "read, and progress is kept in memory for this run only"))
          << log.Lines()[0];
      EXPECT_EQ(store->GetInt("s2-1"), 3) << "the progress is shown all the same";
      store->SetInt("totCo", 130);
    }
    EXPECT_FALSE(AnyDamagedFileIn(folder.Path()));
    EXPECT_TRUE(ReadFileBytes(path) == fileBytes);

    // Space again: everything is there, and the store is the file again.
    std::filesystem::remove(filler);
    {
      LogCapture log;
      auto store = SqliteStore::Open(path);
      EXPECT_TRUE(store->IsPersistent());
      EXPECT_TRUE(log.Lines().empty());
      EXPECT_EQ(store->GetInt("s2-1"), 3);
      EXPECT_EQ(store->GetInt("totCo"), 120);

      // The disk fills up while playing: the write is kept, read back, and lands with the next one.
      FillDisk(filler);
      std::string big(64 * 1024, 'c');
      EXPECT_FALSE(store->Write({{"s2-2", 2}, {"LCO", big}}));
      EXPECT_EQ(store->PendingWrites(), 2u);
      EXPECT_EQ(store->GetInt("s2-2"), 2);
      EXPECT_EQ(store->GetString("LCO", ""), big);
      std::filesystem::remove(filler);
      EXPECT_TRUE(store->SetInt("cH", 3));
      EXPECT_EQ(store->PendingWrites(), 0u);
    }
    auto store = SqliteStore::Open(path);
    EXPECT_EQ(store->GetInt("s2-2"), 2);
    EXPECT_EQ(store->GetString("LCO", "").size(), 64u * 1024);
  });
}

TEST(StoreTroubleTest, WritesToABusyStoreAreKeptAndLandLater) {
  TempFolder folder;
  const std::filesystem::path path = folder / "store.db";
  auto store = SqliteStore::Open(path);
  ASSERT_TRUE(store->SetInt("cH", 3));

  // Blocked: nothing lands, nothing is lost, the game reads what it wrote.
  LockHolder holder(path);
  {
    LogCapture log;
    EXPECT_FALSE(store->Write({{"s2-1", 3}, {"totCo", 140}, {"totAm", 9}}));
    EXPECT_FALSE(store->SetInt("totCo", 150));
    EXPECT_TRUE(log.Contains("kept to write again"));
  }
  EXPECT_EQ(store->PendingWrites(), 3u) << "a newer value replaces the kept one of its key";
  EXPECT_EQ(store->GetInt("s2-1"), 3);
  EXPECT_EQ(store->GetInt("totCo"), 150);
  EXPECT_EQ(store->Entries(), (std::vector<StoreEntry>{{"cH", "3"}, {"s2-1", "3"}, {"totAm", "9"}, {"totCo", "150"}}));

  // Let go: the next write carries the kept ones.
  holder.Release();
  EXPECT_TRUE(store->SetInt("lplyd", 1));
  EXPECT_EQ(store->PendingWrites(), 0u);
  store.reset();
  std::vector<StoreEntry> onDisk;
  std::string error;
  ASSERT_TRUE(SqliteStore::ReadEntries(path, onDisk, error)) << error;
  EXPECT_EQ(onDisk, (std::vector<StoreEntry>{
                        {"cH", "3"}, {"lplyd", "1"}, {"s2-1", "3"}, {"totAm", "9"}, {"totCo", "150"}}));
}

TEST(StoreTroubleTest, WritesStillKeptAtQuitLandAtTheNextLaunch) {
  TempFolder folder;
  const std::filesystem::path path = folder / "store.db";
  auto store = SqliteStore::Open(path);
  {
    LockHolder holder(path);
    EXPECT_FALSE(store->Write({{"s2-1", 3}, {"LCO", "638500000000000000"}}));
    LogCapture log;
    store.reset();  // quitting while the other program still holds the file
    EXPECT_TRUE(log.Contains("for the next launch")) << (log.Lines().empty() ? "" : log.Lines()[0]);
  }
  LogCapture log;
  store = SqliteStore::Open(path);
  EXPECT_TRUE(log.Contains("kept from the last run"));
  EXPECT_EQ(store->GetInt("s2-1"), 3);
  EXPECT_EQ(store->GetString("LCO", ""), "638500000000000000");
  EXPECT_FALSE(std::filesystem::exists(folder / "store.db.pending"));
}

}  // namespace
}  // namespace engine
