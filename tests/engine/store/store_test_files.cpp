/*
 * Implements the helpers with which the store tests prepare and inspect files without going
 * through a store. A failed folder creation, byte write or SQL call is reported to GoogleTest and
 * fails the running test. The ASSERT checks leave only the helper they stand in, so the calling
 * test still goes on after one fails.
 */
#include "tests/engine/store/store_test_files.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <grp.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace engine::store_testing {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pokko-store-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it gets the string's own writable buffer.
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // A test may have made parts read-only; give them back before removing.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
  // The iterator visits only what is inside, so the folder itself needs its own call; its entries
  // cannot be removed while it is read-only.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void AsUnprivilegedUser(const std::function<void()>& body) {
  if (geteuid() != 0) {
    body();
    return;
  }
  // The block runs in a child process, so what body changes in memory is lost to the caller, while
  // its file changes stay. Groups and group id must go before the user id, because a process that
  // has given up root may no longer change them. Exit code 3 means the drop failed, 1 that a check
  // in body failed; only 0 passes.
  EXPECT_EXIT(
      {
        constexpr uid_t kNobody = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
        prctl(PR_SET_DUMPABLE, 1);  // the leak checker must still be able to look at the process
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

// A file that cannot be opened gives an empty string and no test failure.
std::string ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "could not write " << file;
}

void ExecuteSql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK) << file;
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
  // The message stays null on success, which sqlite3_free accepts.
  sqlite3_free(error);
  sqlite3_close(db);
}

}  // namespace engine::store_testing
