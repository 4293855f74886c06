/*
 * Sets up the surroundings the store tests need and reaches the database behind the store's back,
 * through raw SQLite connections and byte streams. The two functions that fork a child share one
 * protocol: the body runs inside EXPECT_EXIT, and only exit status 0, given when no test failure
 * was recorded there, passes in the parent. What a body changes in memory is lost with its child,
 * so checks belong inside the body.
 */
#include "tests/engine/store/store_test_files.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sched.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/store/sqlite_store.h"

namespace engine::store_testing {

TempFolder::TempFolder() {
  // mkdtemp replaces the X's in place, so the pattern must be a writable string and is copied to
  // path_ only afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "pokko-store-XXXXXX").string();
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
  // The walk yields only what lies inside the folder, and entries cannot be removed from a folder
  // that is itself not writable.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void AsUnprivilegedUser(const std::function<void()>& body) {
  // Here the body runs in the test's own process, so its changes to captured variables stay,
  // unlike in the child below.
  if (geteuid() != 0) {
    body();
    return;
  }
  // Groups go before the user, since setuid gives up the right to change them. Status 3 means the
  // drop failed, 1 that the body did.
  EXPECT_EXIT(
      {
        constexpr uid_t kNobody = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
        prctl(PR_SET_DUMPABLE, 1);  // the leak checker must still be able to look at the process
        dup2(2, 1);                 // the child's test failures show in the calling test's message
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

namespace {

bool WriteProcFile(const char* file, const std::string& text) {
  std::ofstream out(file);
  out << text;
  // The kernel judges the text when it is written, so without the flush a refusal would go unseen
  // by good().
  out.flush();
  return out.good();
}

// In a child of its own: a user namespace mapping this user to itself, a mount namespace, and the tmpfs. Returns
// why not, or "".
std::string MountSmallDisk(const std::filesystem::path& at, std::size_t bytes) {
  // Read before unshare: in the new namespace the ids are unmapped until the maps below are
  // written.
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
  // An unprivileged process may write gid_map only after setgroups is denied. User 1000 gives the
  // line "1000 1000 1": id inside, id outside, a range of one.
  if (!WriteProcFile("/proc/self/setgroups", "deny") ||
      !WriteProcFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
      !WriteProcFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
    return "cannot map the user into its namespace";
  // Keeps mounts from propagating between this namespace and the one it was copied from.
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("mount --make-rprivate /: ") + std::strerror(errno);
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
  if (mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) != 0)
    return std::string("mount tmpfs: ") + std::strerror(errno);
  return "";
}

// Every capability gone, in this namespace too: from here on file permissions bind as they bind a normal user.
bool DropCapabilities() {
  // Version 3 spreads the capability bits over two structs, hence the array; pid 0 means the
  // caller.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct none[2] = {};
  return syscall(SYS_capset, &header, none) == 0;
}

}  // namespace

void OnSmallDisk(const std::filesystem::path& at, std::size_t bytes, const std::function<void()>& body) {
  // Mounting needs the new namespace's capabilities, so they are dropped only afterwards. The
  // mount vanishes with the child, so the parent never sees the files written there.
  EXPECT_EXIT(
      {
        const std::string trouble = MountSmallDisk(at, bytes);
        if (!trouble.empty()) {
          std::fprintf(stderr, "cannot make a small disk: %s\n", trouble.c_str());
          _exit(3);
        }
        if (!DropCapabilities()) _exit(4);
        prctl(PR_SET_DUMPABLE, 1);  // the leak checker must still be able to look at the process
        dup2(2, 1);                 // the child's test failures show in the calling test's message
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

std::string ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "could not write " << file;
}

void FillDisk(const std::filesystem::path& filler) {
  std::ofstream out(filler, std::ios::binary);
  const std::string block(4096, 'x');
  // Flushing each block makes a full disk fail the stream at once, which ends the loop. Nothing
  // else limits it, so call this only on a small disk.
  while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
  }
}

LockHolder::LockHolder(const std::filesystem::path& path) {
  sqlite3_open(path.c_str(), &db_);
  // IMMEDIATE takes the write lock now; a plain BEGIN would wait for the first write.
  EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
}

void LockHolder::Release() {
  // Lets the destructor follow an explicit Release without closing twice.
  if (!db_) return;
  sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db_);
  db_ = nullptr;
}

void QuitKeeping(const std::filesystem::path& path, const std::string& key, int value) {
  auto store = SqliteStore::Open(path);
  // Taken after the store has opened and held until after the reset, so the store also closes
  // while locked out.
  LockHolder holder(path);
  EXPECT_FALSE(store->SetInt(key, value));
  store.reset();
}

void ExecuteSql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK) << file;
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

void WriteLeavingTheLog(const std::filesystem::path& path, const std::string& key, int value) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK) << path;
  // Closing the last connection would otherwise fold the log into the file and delete it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The entries table must already exist, and the key is pasted in unescaped, so it may hold no
  // single quote.
  const std::string sql = "PRAGMA journal_mode=WAL; INSERT OR REPLACE INTO entries VALUES ('" + key + "', " +
                          std::to_string(value) + ")";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
  EXPECT_GT(std::filesystem::file_size(path.string() + "-wal"), 0u) << "the write is not in the log";
}

}  // namespace engine::store_testing
