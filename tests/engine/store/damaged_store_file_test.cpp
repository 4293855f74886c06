/*
 * Checks how a damaged store file is named and moved out of the way. One test looks at the name
 * alone; the others work on a temporary folder and look at which names and bytes are left. All of
 * them use one fixed time, so repeated moves compete for the same name. The fixture switches the
 * process to UTC before each test and puts the old zone back afterwards.
 */
#include "engine/store/damaged_store_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "tests/engine/store/store_test_files.h"

namespace engine {
namespace {

using store_testing::ReadFileBytes;
using store_testing::TempFolder;
using store_testing::WriteFileBytes;

constexpr std::time_t kDecember22At235900Utc = 1797983940;

// Names are in local time; pin the zone so the expected names hold anywhere.
class DamagedStoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string, because the setenv call below may invalidate the pointer.
    if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    setenv("TZ", "UTC", 1);
    // Makes the C library read the changed TZ.
    tzset();
  }
  void TearDown() override {
    if (savedTz_)
      setenv("TZ", savedTz_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

  // Empty when TZ was not set at all, so that TearDown removes it instead of setting it to
  // nothing.
  std::optional<std::string> savedTz_;
  TempFolder folder_;
};

TEST_F(DamagedStoreFileTest, NameCarriesDateAndTimeAndANumberAfterTheFirst) {
  const std::filesystem::path file = "/data/store.db";
  EXPECT_EQ(DamagedFileName(file, kDecember22At235900Utc), "/data/store.db.damaged-20261222-235900");
  EXPECT_EQ(DamagedFileName(file, kDecember22At235900Utc, 3), "/data/store.db.damaged-20261222-235900-3");
}

TEST_F(DamagedStoreFileTest, MovingNeverReplacesAnEarlierDamagedFileOrItsCompanions) {
  const std::filesystem::path file = folder_ / "store.db";
  std::error_code error;

  WriteFileBytes(file, "first");
  WriteFileBytes(folder_ / "store.db-wal", "first wal");
  std::optional<std::filesystem::path> first = MoveDamagedFileAside(file, kDecember22At235900Utc, error);
  ASSERT_TRUE(first) << error.message();
  EXPECT_EQ(first->filename(), "store.db.damaged-20261222-235900");

  // Only a companion holds the next name: the whole set must still go elsewhere.
  WriteFileBytes(folder_ / "store.db.damaged-20261222-235900-2-shm", "someone else's");
  WriteFileBytes(file, "second");
  std::optional<std::filesystem::path> second = MoveDamagedFileAside(file, kDecember22At235900Utc, error);
  ASSERT_TRUE(second) << error.message();
  // The plain name belongs to the first file and number 2 is blocked by the stray "-shm", which
  // leaves number 3.
  EXPECT_EQ(second->filename(), "store.db.damaged-20261222-235900-3");

  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "store.db-wal"));
  EXPECT_EQ(ReadFileBytes(*first), "first");
  EXPECT_EQ(ReadFileBytes(first->string() + "-wal"), "first wal");
  EXPECT_EQ(ReadFileBytes(*second), "second");
  EXPECT_EQ(ReadFileBytes(folder_ / "store.db.damaged-20261222-235900-2-shm"), "someone else's");
}

TEST_F(DamagedStoreFileTest, AMissingFileIsReportedAndNothingMoves) {
  std::error_code error;
  EXPECT_FALSE(MoveDamagedFileAside(folder_ / "store.db", kDecember22At235900Utc, error));
  EXPECT_TRUE(error);
  // A failed move must not leave a target or a companion behind either.
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

}  // namespace
}  // namespace engine
