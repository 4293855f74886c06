#pragma once
// Files for the store tests: a throw-away folder, raw bytes, and raw SQL for planting damage that the
// store itself would never write.
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "engine/store/store.h"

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

// Runs `sql` on the database file directly; fails the current test on an error.
void ExecuteSql(const std::filesystem::path& file, const std::string& sql);

}  // namespace engine::store_testing
