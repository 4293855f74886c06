// Writes that could not land, from quit to the next launch: the pending file is written at a quit that still has
// some, taken in at the next launch, moved aside like a damaged store when it is not what the game writes, and
// removed once its writes are in the store. A little room on the disk is kept back for it, so a disk that is full
// at quit still takes it.
#include <ctime>
#include <system_error>

#include "engine/platform/log.h"
#include "engine/platform/private_files.h"
#include "engine/store/damaged_store_file.h"
#include "engine/store/kept_writes_file.h"
#include "engine/store/sqlite_store_impl.h"

namespace engine {
namespace {

constexpr int kCloseBusyTimeoutMs = 1000;  // quitting may wait a little to get kept writes in
constexpr std::size_t kKeysShown = 8;
// Several times what the game's kept writes take as a file; given up only to write them at a quit on a full disk.
constexpr std::uint64_t kReservedBytes = 128 * 1024;

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
  std::filesystem::path result = path;
  result += suffix;
  return result;
}

std::filesystem::path ReserveFile(const std::filesystem::path& store) { return WithSuffix(store, ".reserve"); }

// The pending file and any companions an earlier build's pending file had.
void RemoveKeptFile(const std::filesystem::path& kept) {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::filesystem::path file = WithSuffix(kept, suffix);
    if (!IsSymlink(file)) std::filesystem::remove(file, ignored);
  }
}

bool MoveAside(const std::filesystem::path& kept, const std::string& reason) {
  std::error_code moveError;
  const auto movedTo = MoveDamagedFileAside(kept, std::time(nullptr), moveError);
  if (!movedTo) {
    Log("store: the writes kept in " + kept.string() + " are damaged (" + reason + ") and could not be moved aside (" +
        moveError.message() + "); left as it is");
    return false;
  }
  Log("store: the writes kept in " + kept.string() + " are damaged (" + reason + "); moved it to " +
      movedTo->string() + ", and writes kept from now on start a fresh one");
  return true;
}

// `older`, then `newer`, a newer value replacing an older one of its key.
std::vector<StoreWrite> Merged(std::vector<StoreWrite> older, const std::vector<StoreWrite>& newer) {
  for (const StoreWrite& w : newer) {
    std::erase_if(older, [&](const StoreWrite& old) { return old.key == w.key; });
    older.push_back(w);
  }
  return older;
}

}  // namespace

std::filesystem::path KeptWritesFile(const std::filesystem::path& store) { return WithSuffix(store, ".pending"); }

std::string KeysOf(const std::vector<StoreWrite>& writes) {
  std::string keys;
  for (std::size_t i = 0; i < writes.size() && i < kKeysShown; ++i) keys += (i ? ", " : "") + writes[i].key;
  if (writes.size() > kKeysShown) keys += " and " + std::to_string(writes.size() - kKeysShown) + " more";
  return keys;
}

void TakeKeptWrites(SqliteStore::Impl& store) {
  const std::filesystem::path kept = KeptWritesFile(store.path);
  KeptWrites read = ReadKeptWrites(kept);
  switch (read.state) {
    case KeptWrites::State::kNone:
      return;
    case KeptWrites::State::kUnavailable:
      Log("store: cannot read the writes kept in " + kept.string() + " (" + read.reason + "); left as it is");
      return;
    case KeptWrites::State::kDamaged:
      MoveAside(kept, read.reason);
      return;
    case KeptWrites::State::kRead:
      break;
  }
  if (read.writes.empty()) {
    RemoveKeptFile(kept);
    return;
  }
  if (store.Commit(read.writes) != SQLITE_OK) {
    // Played with as kept writes: read back, carried by the next write, and written to the file again at quit.
    Log("store: could not write the " + std::to_string(read.writes.size()) + " entries kept in " + kept.string() +
        " (" + store.lastFailure + "); kept to write again");
    store.pending = std::move(read.writes);
    store.keptFileOwed = true;
    return;
  }
  RemoveKeptFile(kept);
  Log("store: wrote " + KeysOf(read.writes) + ", kept from the last run");
}

void KeepForNextLaunch(SqliteStore::Impl& store) {
  if (store.pending.empty() || store.path.empty() || !store.db) return;
  sqlite3_busy_timeout(store.db.get(), kCloseBusyTimeoutMs);
  if (store.LandKept()) return;
  const std::string failed = "could not write " + KeysOf(store.pending) + " to " + store.path.string() + " (" +
                             store.lastFailure + ")";
  const std::filesystem::path kept = KeptWritesFile(store.path);
  // Writes an earlier run kept there and that are not among these are older: they stay, these replace the rest.
  KeptWrites earlier = ReadKeptWrites(kept);
  if (earlier.state == KeptWrites::State::kUnavailable) {
    Log("store: " + failed + ", and " + kept.string() + " cannot be read (" + earlier.reason +
        ") to keep them with its own; they are lost");
    return;
  }
  if (earlier.state == KeptWrites::State::kDamaged && !MoveAside(kept, earlier.reason)) {
    Log("store: " + failed + "; they are lost");
    return;
  }
  const std::vector<StoreWrite> all = Merged(std::move(earlier.writes), store.pending);
  std::string error;
  bool written = WriteKeptWrites(kept, all, error);
  if (!written) {
    // A full disk: the room kept back at launch is given up for them (and kept back again at the next launch).
    ReleaseRoom(ReserveFile(store.path));
    written = WriteKeptWrites(kept, all, error);
  }
  if (written) Log("store: " + failed + "; kept in " + kept.string() + " for the next launch");
  else Log("store: " + failed + ", nor could they be kept in " + kept.string() + " (" + error + "); they are lost");
}

void ReserveRoomForKeptWrites(const SqliteStore::Impl& store) {
  if (!store.path.empty()) ReserveRoom(ReserveFile(store.path), kReservedBytes);
}

}  // namespace engine
