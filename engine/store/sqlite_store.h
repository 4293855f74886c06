#pragma once
// The store on disk: one SQLite file, each Write one committed transaction, so a crash or a kill never loses an
// acknowledged write, never keeps part of one, and never leaves the file unreadable. A write that cannot land now
// (another program holds the file, the disk is full) is kept: reads see it, the next write carries it, and when the
// game quits before it lands it waits in "<store>.pending" for the next launch. A write never waits more than a few
// milliseconds for another program, so a busy store never stalls a frame.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/store.h"

namespace engine {

class SqliteStore : public Store {
 public:
  // Opens (creating the folder and file when needed) the store at `path`. Never fails: a file SQLite finds
  // damaged (not a database, corrupt, failing its check, not a store) is moved aside under a dated name and a
  // fresh one started; any other trouble (unreadable, disk full, locked) leaves the file where it is and the
  // store lives in memory for this run, holding what could be read. Each of these is one log line.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& path);

  // Every entry of the store at `path`, read without creating, changing or moving anything (no file: none).
  // On failure returns false with `error` saying why.
  static bool ReadEntries(const std::filesystem::path& path, std::vector<StoreEntry>& entries, std::string& error);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int GetInt(const std::string& key) override;
  std::string GetString(const std::string& key, const std::string& defaultValue) override;
  bool Write(const std::vector<StoreWrite>& writes) override;
  void DeleteAll() override;
  std::vector<StoreEntry> Entries() override;

  // False when the store fell back to memory: nothing written will outlive this run.
  bool IsPersistent() const;
  // The file in use; empty when in memory.
  const std::filesystem::path& FilePath() const;
  // Writes made but not landed yet.
  std::size_t PendingWrites() const;
  // SQLite's full integrity check of the file (slower than the quick one done at open); true when sound.
  bool CheckIntegrity();

  // The connection and its kept statements; defined only where SQLite is used.
  struct Impl;

 private:
  explicit SqliteStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
