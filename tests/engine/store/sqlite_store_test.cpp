// The file store: what survives a reopen, how damaged values and damaged files are dealt with.
#include "engine/store/sqlite_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "tests/engine/store/store_test_files.h"

namespace engine {
namespace {

using store_testing::ExecuteSql;
using store_testing::ReadFileBytes;
using store_testing::TempFolder;
using store_testing::WriteFileBytes;

// The files in `folder` whose names mark them as moved aside (not their companions), sorted.
std::vector<std::filesystem::path> DamagedFilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    const std::string name = item.path().filename().string();
    // SQLite names a companion by adding a suffix to the database's own name, so a moved one ends
    // in these. Counting them would break the checks that expect exactly one damaged file.
    const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    if (name.starts_with("store.db.damaged-") && !companion) found.push_back(item.path());
  }
  // A directory is iterated in no promised order.
  std::sort(found.begin(), found.end());
  return found;
}

// A store file written by the store itself and closed, with `entries` strings of `valueLength` bytes.
void MakeStoreFile(const std::filesystem::path& file, int entries, std::size_t valueLength) {
  // The store closes when this function returns, so a caller may then read, cut or overwrite the
  // file's bytes. With 0 entries what is left is an empty store whose table is ready for planted
  // rows.
  auto store = SqliteStore::Open(file);
  for (int i = 0; i < entries; ++i) store->SetString("key" + std::to_string(i), std::string(valueLength, 'v'));
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  std::vector<std::filesystem::path> DamagedFiles() const { return DamagedFilesIn(folder_.Path()); }

  TempFolder folder_;
  // Built from folder_, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  std::filesystem::path path_ = folder_ / "store.db";
};

TEST_F(SqliteStoreTest, ReopenKeepsEveryValueWithItsTypeInANewFolder) {
  // Two folder levels are missing here, so opening has to create both.
  const std::filesystem::path nested = folder_ / "data/pokko/store.db";
  {
    LogCapture log;
    // The inner scope closes this store before the second one opens; what is read further down
    // therefore comes from the file.
    auto store = SqliteStore::Open(nested);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->FilePath(), nested);
    store->SetInt("totCo", 1234);
    store->SetInt("cH", INT_MIN);
    store->SetString("LCO", "638712345678901234");
    store->SetString("digits", "42");
    // The message is evaluated only when the check fails, that is when there is at least one line,
    // so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  }
  LogCapture log;
  auto store = SqliteStore::Open(nested);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  EXPECT_EQ(store->GetInt("totCo"), 1234);
  EXPECT_EQ(store->GetInt("cH"), INT_MIN);
  EXPECT_EQ(store->GetString("LCO", "0"), "638712345678901234");
  // Text made of digits stays text: GetInt gives 0 instead of parsing "42", while GetString still
  // returns it.
  EXPECT_EQ(store->GetInt("digits"), 0);
  EXPECT_EQ(store->GetString("digits", "none"), "42");
  EXPECT_TRUE(store->CheckIntegrity());
}

TEST_F(SqliteStoreTest, DamagedValuesReadAsZeroAndCanBeWrittenOver) {
  struct Case {
    std::string key;
    std::string sqlValue;  // planted as it might be found in a file touched by hand or by a fault
    int expectedInt;
    std::string expectedString;
  };
  // The bounds are tested from both sides: 2147483647 reads as itself, 2147483648 as 0 rather than
  // wrapped or clamped, and the same at the lower end. GetString gives its default for everything
  // but text, integers included.
  const std::vector<Case> cases = {
      {"text", "'42'", 0, "42"},
      {"real", "3.5", 0, "default"},
      {"tooBig", "2147483648", 0, "default"},
      {"tooSmall", "-2147483649", 0, "default"},
      {"huge", "9223372036854775807", 0, "default"},
      {"null", "NULL", 0, "default"},
      {"blob", "x'00ff10'", 0, "default"},
      {"largest", "2147483647", INT_MAX, "default"},
      {"smallest", "-2147483648", INT_MIN, "default"},
  };
  // Creates the table and closes the file, so that the plain SQL below has somewhere to insert
  // values the store's own setters could not write.
  MakeStoreFile(path_, 0, 0);
  for (const Case& c : cases)
    ExecuteSql(path_, "INSERT INTO entries (key, value) VALUES ('" + c.key + "', " + c.sqlValue + ")");

  LogCapture log;
  auto store = SqliteStore::Open(path_);
  EXPECT_TRUE(log.Lines().empty()) << "damaged values are not a damaged file: " << log.Lines().front();
  // Values that read as 0 or as the default still count as entries; none is dropped on opening.
  EXPECT_EQ(store->Entries().size(), cases.size());
  for (const Case& c : cases) {
    EXPECT_EQ(store->GetInt(c.key), c.expectedInt) << c.key;
    EXPECT_EQ(store->GetString(c.key, "default"), c.expectedString) << c.key;
    // Writing replaces the planted value whatever its type was, so a key does not stay damaged.
    store->SetInt(c.key, 11);
    EXPECT_EQ(store->GetInt(c.key), 11) << c.key;
  }
}

TEST(SqliteStoreDamagedFileTest, DamagedFileIsMovedAsideUntouchedAndAFreshStoreStarts) {
  struct Case {
    std::string name;
    std::function<void(const std::filesystem::path&)> damage;
  };
  const std::vector<Case> cases = {
      {"a few bytes of text", [](const std::filesystem::path& file) { WriteFileBytes(file, "not a database"); }},
      {"pages of garbage",
       [](const std::filesystem::path& file) {
         std::string bytes(16384, '\0');
         // A fixed pattern, the same on every run: byte 0 is 13 and byte 1 is 7932 % 251 = 151, so
         // the file does not begin with SQLite's header text.
         for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
         WriteFileBytes(file, bytes);
       }},
      {"a broken page inside a real store",
       [](const std::filesystem::path& file) {
         // 300 values of 200 bytes are 60,000 bytes of text, enough to spread over many pages.
         MakeStoreFile(file, 300, 200);
         std::string bytes = ReadFileBytes(file);
         ASSERT_GT(bytes.size(), 4u * 4096);
         // Overwrites bytes 8192 to 12287 and leaves the header at the start of the file intact,
         // so a look at the header alone would not find this damage. The size check above makes
         // sure the range lies inside the file.
         for (std::size_t i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
         WriteFileBytes(file, bytes);
       }},
      {"a real store cut short",
       [](const std::filesystem::path& file) {
         MakeStoreFile(file, 300, 200);
         std::string bytes = ReadFileBytes(file);
         // The first half keeps a valid header, but pages that the database refers to are gone.
         bytes.resize(bytes.size() / 2);
         WriteFileBytes(file, bytes);
       }},
      {"a database of another shape",
       [](const std::filesystem::path& file) { ExecuteSql(file, "CREATE TABLE entries (name TEXT, score INTEGER)"); }},
      {"a folder where the file belongs",
       [](const std::filesystem::path& file) { std::filesystem::create_directory(file); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::filesystem::path path = folder / "store.db";
    c.damage(path);
    // Noted before opening, because afterwards the path holds the fresh store and no longer what
    // was planted.
    const bool wasFolder = std::filesystem::is_directory(path);
    const std::string damagedBytes = wasFolder ? "" : ReadFileBytes(path);

    LogCapture log;
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store->IsPersistent());
    const std::vector<std::filesystem::path> damaged = DamagedFilesIn(folder.Path());
    // Stops here unless there is exactly one, since damaged[0] is used from here on.
    ASSERT_EQ(damaged.size(), 1u);
    // The whole name has to match: eight digits, a dash and six digits, with nothing after them
    // when no other damaged file is in the folder.
    EXPECT_TRUE(std::regex_match(damaged[0].filename().string(), std::regex(R"(store\.db\.damaged-\d{8}-\d{6})")))
        << damaged[0];
    if (wasFolder)
      EXPECT_TRUE(std::filesystem::is_directory(damaged[0]));
    else
      EXPECT_TRUE(ReadFileBytes(damaged[0]) == damagedBytes) << "the damaged file must be kept as it was";
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(path.string()));
    EXPECT_TRUE(log.Contains(damaged[0].string())) << log.Lines()[0];

    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("cH", 3);
    // Closes the fresh store first, so the value read next must have reached the file, and the
    // silent log shows that the new file is not taken for damaged in turn.
    store.reset();
    LogCapture reopenLog;
    EXPECT_EQ(SqliteStore::Open(path)->GetInt("cH"), 3);
    EXPECT_TRUE(reopenLog.Lines().empty());
  }
}

TEST_F(SqliteStoreTest, CompanionFilesMoveWithTheDamagedFile) {
  LogCapture log;
  WriteFileBytes(path_, "not a database");
  // Left in place, this log would lie beside the fresh store under the very name SQLite looks for,
  // so it has to move along with its database.
  WriteFileBytes(folder_ / "store.db-wal", "log of the damaged file");
  WriteFileBytes(folder_ / "store.db-shm", "index of the damaged file");
  auto store = SqliteStore::Open(path_);
  store->SetInt("k", 1);
  const std::vector<std::filesystem::path> damaged = DamagedFiles();
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_EQ(ReadFileBytes(damaged[0].string() + "-wal"), "log of the damaged file");
  // SQLite rebuilds its shared-memory index on every open; it holds no data, so only its move matters.
  EXPECT_TRUE(std::filesystem::exists(damaged[0].string() + "-shm"));
  EXPECT_EQ(store->GetInt("k"), 1);
}

TEST_F(SqliteStoreTest, RepeatedDamageKeepsEveryDamagedFile) {
  // Twice within the same second: the second file may not replace the first.
  LogCapture log;
  for (const char* bytes : {"first damaged file", "second damaged file"}) {
    WriteFileBytes(path_, bytes);
    // The returned store is destroyed at the end of this statement. The first pass thus leaves a
    // closed fresh store at path_, which the second pass overwrites with its own damaged bytes.
    SqliteStore::Open(path_);
  }
  std::vector<std::string> contents;
  for (const auto& file : DamagedFiles()) contents.push_back(ReadFileBytes(file));
  // Sorted by content, so the result does not depend on how the second file's name was made
  // different from the first.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damaged file", "second damaged file"}));
}

TEST_F(SqliteStoreTest, FolderThatCannotBeCreatedFallsBackToMemory) {
  // A regular file stands where a parent folder is needed, so creating the folder fails whatever
  // the user's rights are.
  WriteFileBytes(folder_ / "occupied", "a file where the data folder should be");
  LogCapture log;
  auto store = SqliteStore::Open(folder_ / "occupied/store.db");
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_TRUE(store->FilePath().empty());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("memory")) << log.Lines()[0];
  store->SetInt("totCo", 5);
  store->SetString("LCO", "9");
  EXPECT_EQ(store->GetInt("totCo"), 5);
  EXPECT_EQ(store->GetString("LCO", "0"), "9");
}

// A file that cannot be written, or not even read, is never moved aside nor changed: the run plays on memory
// (with what could be read), and the file is tried again at the next launch.
TEST(SqliteStoreReadOnlyTest, WhatCannotBeWrittenOrReadIsLeftAsItWas) {
  // Root is not bound by permission bits, so for root the cases below would open as writable
  // stores.
  store_testing::AsUnprivilegedUser([] {
    namespace fs = std::filesystem;
    struct Case {
      std::string name;
      bool withFile;
      fs::perms filePermissions;
      fs::perms folderPermissions;
      int readsBack;
    };
    // On a folder the execute bit allows reaching the files in it; without it the store could not
    // even be read, and the expected 77 would be 0.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec;
    const std::vector<Case> cases = {
        {"a read-only file", true, fs::perms::owner_read, fs::perms::owner_all, 77},
        {"a file in a read-only folder", true, fs::perms::owner_read | fs::perms::owner_write, readOnly, 77},
        {"no file in a read-only folder", false, fs::perms::none, readOnly, 0},
        {"an unreadable file", true, fs::perms::none, fs::perms::owner_all, 0},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      TempFolder folder;
      const fs::path path = folder / "store.db";
      std::string fileBytes;
      if (c.withFile) {
        // The temporary store closes at the end of the statement, so the bytes noted next are
        // those of a finished file. This has to come before the folder loses its write permission.
        SqliteStore::Open(path)->SetInt("totCo", 77);
        fileBytes = ReadFileBytes(path);
        fs::permissions(path, c.filePermissions);
      }
      fs::permissions(folder.Path(), c.folderPermissions);

      LogCapture log;
      auto store = SqliteStore::Open(path);
      EXPECT_FALSE(store->IsPersistent());
      EXPECT_EQ(log.Lines().size(), 1u);
      EXPECT_EQ(store->GetInt("totCo"), c.readsBack);
      store->SetInt("totCo", 78);
      EXPECT_EQ(store->GetInt("totCo"), 78);
      // Closed while the permissions are still withheld, so that quitting with an unsaved 78 is
      // covered by the checks below as well.
      store.reset();

      // The folder must be writable again before TempFolder goes, and the file readable before its
      // bytes can be compared.
      fs::permissions(folder.Path(), fs::perms::owner_all);
      EXPECT_EQ(fs::exists(path), c.withFile);
      EXPECT_TRUE(DamagedFilesIn(folder.Path()).empty());
      if (c.withFile) {
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        // Compared before the next open, which may itself write to the file.
        EXPECT_TRUE(ReadFileBytes(path) == fileBytes) << "the file was changed";
        EXPECT_EQ(SqliteStore::Open(path)->GetInt("totCo"), 77) << "the progress is there again at the next launch";
      }
    }
  });
}

// A store made read-only leaves nothing beside it that outlives that: once its rights are mended it takes writes
// again at the next launch, also when an earlier build left read-only companions beside it.
TEST(SqliteStoreReadOnlyTest, NothingMadeWhileReadOnlyOutlivesIt) {
  store_testing::AsUnprivilegedUser([] {
    namespace fs = std::filesystem;
    struct Case {
      const char* name;
      bool logNotFoldedIn;     // a write still in the store's log, as a kill leaves it
      bool readOnlyLeftovers;  // an empty -wal and a -shm made read-only beside the file
    };
    const Case cases[] = {
        {"a read-only file", false, false},
        {"a read-only file with its log not folded in", true, false},
        {"read-only companions an earlier run left", false, true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      TempFolder folder;
      const fs::path path = folder / "store.db";
      SqliteStore::Open(path)->SetInt("totCo", 77);
      // Leaves cH = 5 in the log only, so reading 5 below proves that the log was read as well as
      // the main file.
      if (c.logNotFoldedIn) store_testing::WriteLeavingTheLog(path, "cH", 5);
      auto names = [&] {
        std::vector<std::string> found;
        for (const auto& item : fs::directory_iterator(folder.Path())) found.push_back(item.path().filename());
        std::sort(found.begin(), found.end());
        return found;
      };
      // In this case the store file itself stays writable and only its companions are read-only;
      // in the others the file is made read-only, opened once and then mended.
      if (c.readOnlyLeftovers) {
        WriteFileBytes(folder / "store.db-wal", "");
        WriteFileBytes(folder / "store.db-shm", std::string(32768, '\0'));
        fs::permissions(folder / "store.db-wal", fs::perms::owner_read);
        fs::permissions(folder / "store.db-shm", fs::perms::owner_read);
      } else {
        // Listed before the read-only open, since a log left by the step above belongs there and
        // must be neither removed nor added to.
        const std::vector<std::string> before = names();
        fs::permissions(path, fs::perms::owner_read);
        {
          // Scoped so that the store is closed before the names are compared: what counts is what
          // remains after the run.
          auto store = SqliteStore::Open(path);
          EXPECT_FALSE(store->IsPersistent());
          EXPECT_EQ(store->GetInt("totCo"), 77);
          EXPECT_EQ(store->GetInt("cH"), c.logNotFoldedIn ? 5 : 0) << "what the log holds is read too";
        }
        EXPECT_EQ(names(), before) << "a file was made beside the read-only store";
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
      }

      // All three cases meet here with a writable store file. A read-only companion still in the
      // way would make this open fall back to memory or the write below fail.
      auto store = SqliteStore::Open(path);
      EXPECT_TRUE(store->IsPersistent()) << "the store is writable again";
      EXPECT_TRUE(store->SetInt("lplyd", 1));
      EXPECT_EQ(store->GetInt("totCo"), 77);
    }
  });
}

}  // namespace
}  // namespace engine
