#pragma once
// Files for the store tests: a throw-away folder, raw bytes, and raw SQL for planting damage that the
// store itself would never write.
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "engine/store/store.h"

struct sqlite3;

namespace engine {
// Readable entries in test failure messages.
inline void PrintTo(const StoreEntry& entry, std::ostream* out) { *out << '{' << entry.key << ", " << entry.value << '}'; }
}  // namespace engine

namespace engine::store_testing {

// A fresh folder under the system temp folder, removed with everything in it when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string ReadFileBytes(const std::filesystem::path& file);
void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes);

// Runs `body` as a user whom file permissions bind. Under the superuser (as CI runs) it runs in a child process
// that has dropped to the "nobody" user; its test failures fail the calling test.
void AsUnprivilegedUser(const std::function<void()>& body);

// Runs `body` in a child process with a small file system of its own (a tmpfs of `bytes`) mounted at `at`, as a user
// whom file permissions bind: the child gets user and mount namespaces of its own, so a normal user's run and the
// superuser's (as CI runs) both make the mount, and it gives up every privilege before `body` runs. Its test
// failures fail the calling test; a machine that cannot make the namespaces fails it too, it never skips.
void OnSmallDisk(const std::filesystem::path& at, std::size_t bytes, const std::function<void()>& body);

// Fills the file system of `filler` with that one file, until no byte more fits.
void FillDisk(const std::filesystem::path& filler);

// Another program holding the store's write lock, as a second copy of the game or a backup tool would.
class LockHolder {
 public:
  explicit LockHolder(const std::filesystem::path& path);
  ~LockHolder() { Release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  void Release();

 private:
  sqlite3* db_ = nullptr;
};

// Opens the store at `path` and quits with `key` = `value` kept, since another program holds the store meanwhile:
// the write goes to the pending file (or wherever the store keeps it for the next launch).
void QuitKeeping(const std::filesystem::path& path, const std::string& key, int value);

// Runs `sql` on the database file directly; fails the current test on an error.
void ExecuteSql(const std::filesystem::path& file, const std::string& sql);

// Writes `key` = `value` to the store at `path` as a program killed right after would: the write sits in the
// store's log (-wal, with its index -shm), not yet folded into the file.
void WriteLeavingTheLog(const std::filesystem::path& path, const std::string& key, int value);

}  // namespace engine::store_testing
