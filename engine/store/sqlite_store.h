#pragma once
// The store on disk: one SQLite file, every write its own committed transaction, so a crash or a kill
// never loses an acknowledged write nor leaves the file unreadable.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/store.h"

namespace engine {

class SqliteStore : public Store {
 public:
  // Opens (creating the folder and file when needed) the store at `path`. Never fails: a damaged file is
  // moved aside under a dated name and a fresh one started; when no file can be written at all, the store
  // lives in memory for this run. Each of these is one log line.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& path);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int GetInt(const std::string& key) override;
  void SetInt(const std::string& key, int value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteAll() override;
  std::vector<StoreEntry> Entries() override;

  // False when the store fell back to memory: nothing written will outlive this run.
  bool IsPersistent() const;
  // The file in use; empty when in memory.
  const std::filesystem::path& FilePath() const;
  // SQLite's full integrity check of the file (slower than the quick one done at open); true when sound.
  bool CheckIntegrity();

  // The connection and its kept statements; defined only where SQLite is used.
  struct Impl;

 private:
  explicit SqliteStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
