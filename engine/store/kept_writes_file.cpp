/*
 * Turns a list of store writes into the bytes of a small SQLite database and back, working on
 * databases held in memory so that SQLite itself never opens the file. Reading loads the bytes,
 * checks the database and its schema, then collects the rows; the resulting state tells the caller
 * whether to use the file, leave it or move it aside. Writing fills a fresh table, takes its image
 * and saves that, within the same entry and size limits.
 */
#include "engine/store/kept_writes_file.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/platform/file_reader.h"
#include "engine/platform/message_text.h"
#include "engine/platform/private_files.h"
#include "engine/store/sqlite_helpers.h"

namespace engine {
namespace {

using sqlite::DbHandle;
using sqlite::Statement;

// The database header's two format bytes say "write-ahead log" (2) in a file an earlier build kept in that mode; a
// file held in memory is read as a plain one (1), which it is once its log was folded in at close.
constexpr std::size_t kFormatBytes = 18;

// Starts from a new result, so rows collected before the damage was found are dropped and a file
// is never taken in by halves.
KeptWrites Damaged(std::string reason) {
  KeptWrites kept;
  kept.state = KeptWrites::State::kDamaged;
  kept.reason = std::move(reason);
  return kept;
}

// The open's return code is not needed: SQLite may hand back a connection even on failure, which
// must still be closed, and the handle takes it either way.
DbHandle OpenMemory() {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
  return DbHandle(raw);
}

std::string Error(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

}  // namespace

KeptWrites ReadKeptWrites(const std::filesystem::path& file) {
  KeptWrites kept;
  std::error_code ignored;
  // Looks at the link itself, so a symlink whose target is gone still counts as present and goes
  // on to be read.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ignored))) return kept;
  FileContents bytes = ReadWholeFile(file, FileKind::kKeptWrites);
  if (!bytes.ok()) {
    // A prefix test on the reader's message. WriteKeptWrites refuses to make an oversized file, so
    // one counts as damaged, while other read failures leave it in place.
    if (bytes.error.rfind("larger than", 0) == 0) return Damaged(bytes.error);
    kept.state = KeptWrites::State::kUnavailable;
    kept.reason = bytes.error;
    return kept;
  }
  if (bytes.bytes.size() > kFormatBytes + 1 && bytes.bytes[kFormatBytes] == 2 && bytes.bytes[kFormatBytes + 1] == 2)
    bytes.bytes[kFormatBytes] = bytes.bytes[kFormatBytes + 1] = 1;

  DbHandle db = OpenMemory();
  if (!db) return Damaged("out of memory");
  const auto size = static_cast<sqlite3_int64>(bytes.bytes.size());
  // Allocated by SQLite because FREEONCLOSE makes SQLite free it, even when deserializing fails.
  // An empty file asks for one byte, as a request for zero returns null and would pass for lack of
  // memory.
  auto* image = static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(size > 0 ? size : 1)));
  if (!image) return Damaged("out of memory");
  std::memcpy(image, bytes.bytes.data(), bytes.bytes.size());
  int rc = sqlite3_deserialize(db.get(), "main", image, size, size,
                               SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
  if (rc != SQLITE_OK) return Damaged(Error(db.get()));
  // Deserializing does not examine the pages, so this check comes before any row is trusted; `rc`
  // tells that it could not run, `problem` what it found.
  if (std::string problem = sqlite::QuickCheck(db.get(), rc); rc != SQLITE_OK || !problem.empty())
    return Damaged(rc != SQLITE_OK ? Error(db.get()) : problem);
  bool fresh = false;
  std::string mismatch;
  if (sqlite::CheckSchema(db.get(), fresh, mismatch) != SQLITE_OK) return Damaged(Error(db.get()));
  if (!mismatch.empty()) return Damaged(mismatch);
  kept.state = KeptWrites::State::kRead;
  if (fresh) return kept;  // an empty file (a full disk left it so): nothing kept

  Statement all = sqlite::Prepare(db.get(), "SELECT key, value FROM entries", rc);
  if (rc != SQLITE_OK) return Damaged(Error(db.get()));
  while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
    // Tested before adding, so exactly kMostKeptWrites entries are accepted and one more condemns
    // the file.
    if (kept.writes.size() == kMostKeptWrites)
      return Damaged("more than " + std::to_string(kMostKeptWrites) + " entries");
    std::string key = sqlite::ColumnText(all.get(), 0);
    switch (sqlite3_column_type(all.get(), 1)) {
      case SQLITE_INTEGER: {
        // A store holds 32-bit numbers: anything wider was never written by the game, and cutting it would
        // turn 4294967303 coins into 7.
        const sqlite3_int64 n = sqlite3_column_int64(all.get(), 1);
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
          return Damaged("\"" + Shortened(key) + "\" holds " + std::to_string(n) + ", which is no 32-bit number");
        kept.writes.push_back({std::move(key), static_cast<int>(n)});
        break;
      }
      case SQLITE_TEXT:
        kept.writes.push_back({std::move(key), sqlite::ColumnText(all.get(), 1)});
        break;
      default:
        return Damaged("\"" + Shortened(key) + "\" holds neither a number nor text");
    }
  }
  // The loop also ends on an error, and then the rows already read are not returned.
  if (rc != SQLITE_DONE) return Damaged(Error(db.get()));
  return kept;
}

bool WriteKeptWrites(const std::filesystem::path& file, const std::vector<StoreWrite>& writes, std::string& error) {
  if (writes.size() > kMostKeptWrites) {
    error = std::to_string(writes.size()) + " writes are more than a file of kept writes holds";
    return false;
  }
  DbHandle db = OpenMemory();
  int rc = db ? sqlite3_exec(db.get(), sqlite::kCreateTable, nullptr, nullptr, nullptr) : SQLITE_NOMEM;
  Statement upsert;
  if (rc == SQLITE_OK) upsert = sqlite::Prepare(db.get(), "INSERT OR REPLACE INTO entries (key, value) VALUES (?1, ?2)", rc);
  for (const StoreWrite& w : writes) {
    if (rc != SQLITE_OK) break;
    // A statement that has been stepped refuses new bindings until it is reset.
    sqlite3_reset(upsert.get());
    sqlite::BindText(upsert.get(), 1, w.key);
    if (const int* n = std::get_if<int>(&w.value)) sqlite3_bind_int(upsert.get(), 2, *n);
    else sqlite::BindText(upsert.get(), 2, std::get<std::string>(w.value));
    rc = sqlite3_step(upsert.get()) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db.get());
  }
  upsert.reset();
  if (rc != SQLITE_OK) {
    error = Error(db.get());
    return false;
  }
  sqlite3_int64 size = 0;
  unsigned char* image = sqlite3_serialize(db.get(), "main", &size, 0);
  if (!image) {
    error = "out of memory";
    return false;
  }
  // Copied so the image can be freed at once, before the early return below.
  const std::string bytes(reinterpret_cast<const char*>(image), static_cast<std::size_t>(size));
  sqlite3_free(image);
  if (bytes.size() > MostBytes(FileKind::kKeptWrites)) {
    error = "the writes take more room than a file of kept writes holds";
    return false;
  }
  // Reached only with a complete image within the limits; each failure above leaves the file on
  // disk untouched.
  return WriteFileWhole(file, bytes, error);
}

}  // namespace engine
