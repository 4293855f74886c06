#include "engine/store/sqlite_store.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>

#include "engine/platform/file_reader.h"
#include "engine/platform/host.h"
#include "engine/platform/log.h"
#include "engine/platform/private_files.h"
#include "engine/store/damaged_store_file.h"
#include "engine/store/sqlite_store_impl.h"

namespace engine {

using sqlite::BindText;
using sqlite::ColumnText;
using sqlite::Statement;

namespace {

// How long SQLite waits for another program's lock. Opening happens at launch, where a second is no trouble;
// a write happens inside a frame, so it gives up after a few milliseconds and the write is kept for later.
constexpr int kOpenBusyTimeoutMs = 1000;
constexpr int kWriteBusyTimeoutMs = 3;

constexpr const char* kSelectValue = "SELECT value FROM entries WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO entries (key, value) VALUES (?1, ?2)";
constexpr const char* kDeleteAll = "DELETE FROM entries";
constexpr const char* kSelectAll = "SELECT key, value FROM entries ORDER BY key";
constexpr const char* kKeptInMemory = "; progress is kept in memory for this run only";
// The files SQLite keeps beside a store.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

// How a file is opened: normally, or only to read from it when it may not be changed.
enum class Access {
  kReadWrite,
  kReadOnly,
  kImmutable,  // read-only without the WAL machinery, for a folder where not even that can be written
};

// Why opening failed decides what is done about it.
enum class OpenProblem {
  kNone,
  kDamaged,      // SQLite says not a database or corrupt, it fails its check, or it is not a store: move it aside
  kReadOnly,     // sound but not writable: read it, change nothing
  kUnavailable,  // anything else (unreadable, disk full, I/O error, locked, out of memory): leave it alone
};

OpenProblem ProblemOf(int resultCode) {
  switch (resultCode & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return OpenProblem::kDamaged;
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return OpenProblem::kReadOnly;
    default:
      // An I/O error or a full disk says nothing about the file: a file moved aside for it would be progress lost.
      return OpenProblem::kUnavailable;
  }
}

bool IsBusy(int resultCode) { return (resultCode & 0xff) == SQLITE_BUSY || (resultCode & 0xff) == SQLITE_LOCKED; }

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
  std::filesystem::path result = path;
  result += suffix;
  return result;
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

std::string ValueText(const StoreWrite& w) {
  if (const int* n = std::get_if<int>(&w.value)) return std::to_string(*n);
  return std::get<std::string>(w.value);
}

// The name SQLite is given: the folder with every link in it resolved, so that SQLite may refuse a link anywhere
// in the name (SQLITE_OPEN_NOFOLLOW) and a link planted as the file itself is never followed.
std::string SqliteName(const std::filesystem::path& path) {
  std::error_code ignored;
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(folder, ignored);
  return ((resolved.empty() ? folder : resolved) / path.filename()).string();
}

// An SQLite URI for a file opened read-only; '%', '?' and '#' would otherwise be read as URI syntax.
std::string ReadOnlyUri(const std::string& path, Access access) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      uri += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  return uri + (access == Access::kImmutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

}  // namespace

namespace {

struct OpenAttempt {
  std::unique_ptr<SqliteStore::Impl> impl = std::make_unique<SqliteStore::Impl>();
  OpenProblem problem = OpenProblem::kNone;
  std::string reason;
  bool checked = false;  // the file passed its checks, so its entries can be read
};

OpenAttempt Failed(OpenAttempt attempt, int resultCode) {
  attempt.problem = ProblemOf(resultCode);
  attempt.reason = attempt.impl->LastError();
  return attempt;
}

OpenAttempt Failed(OpenAttempt attempt, OpenProblem problem, std::string reason) {
  attempt.problem = problem;
  attempt.reason = std::move(reason);
  return attempt;
}

// Opens the store file `path` (empty: a store in memory), checks it before changing anything, and readies
// the table and the kept statements. A read-only open stops after the checks with kReadOnly.
OpenAttempt TryOpen(const std::filesystem::path& path, Access access) {
  OpenAttempt attempt;
  SqliteStore::Impl& impl = *attempt.impl;
  impl.path = path;

  const bool inMemory = path.empty();
  const std::string file = inMemory ? "" : SqliteName(path);
  const std::string name = inMemory ? ":memory:" : access == Access::kReadWrite ? file : ReadOnlyUri(file, access);
  const int flags = (access == Access::kReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                  : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI) |
                    (inMemory ? 0 : SQLITE_OPEN_NOFOLLOW);
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  impl.db.reset(raw);
  if (rc != SQLITE_OK) return Failed(std::move(attempt), rc);
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);
  // Until the file has passed its checks, closing must not fold a WAL into it: a damaged file is kept as found.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  const std::string problem = sqlite::QuickCheck(raw, rc);
  if (rc != SQLITE_OK) return Failed(std::move(attempt), rc);
  if (!problem.empty()) return Failed(std::move(attempt), OpenProblem::kDamaged, problem);
  bool fresh = false;
  std::string mismatch;
  rc = sqlite::CheckSchema(raw, fresh, mismatch);
  if (rc != SQLITE_OK) return Failed(std::move(attempt), rc);
  if (!mismatch.empty()) return Failed(std::move(attempt), OpenProblem::kDamaged, mismatch);
  attempt.checked = true;
  if (access != Access::kReadWrite || sqlite3_db_readonly(raw, "main") == 1)
    return Failed(std::move(attempt), OpenProblem::kReadOnly, "the file is read-only");

  std::vector<std::string> rows;
  rc = impl.RunQuery("PRAGMA journal_mode=WAL", rows);
  if (rc != SQLITE_DONE) return Failed(std::move(attempt), rc);
  if (!inMemory && (rows.empty() || rows[0] != "wal"))
    Log("store: no write-ahead log for " + path.string() + ", journal mode " + (rows.empty() ? "?" : rows[0]));
  // NORMAL in WAL mode: a commit survives the process being killed; only a power cut can lose the last few.
  rc = sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Failed(std::move(attempt), rc);
  if (fresh) {
    rc = sqlite3_exec(raw, sqlite::kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Failed(std::move(attempt), rc);
  }
  // Taking the write lock once proves writes can land (a read-only index file next to it, say), changing nothing.
  // Another program holding it right now is no reason to give up the file: writes are kept until it lets go.
  rc = sqlite3_exec(raw, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK && !IsBusy(rc)) return Failed(std::move(attempt), rc);
  for (auto [sql, statement] : {std::pair{kSelectValue, &impl.selectValue}, std::pair{kUpsert, &impl.upsert},
                                std::pair{kDeleteAll, &impl.deleteAll}, std::pair{kSelectAll, &impl.selectAll}}) {
    rc = impl.Prepare(sql, *statement);
    if (rc != SQLITE_OK) return Failed(std::move(attempt), rc);
  }
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  sqlite3_busy_timeout(raw, kWriteBusyTimeoutMs);
  return attempt;
}

// A look at a file that may not be changed: without a log file beside it (or with an empty one, as a failed open
// leaves) the file holds everything and is read as it lies; with one, SQLite's read-only mode reads the log too,
// and may make an index file (-shm) beside it to do so. One it made goes when the look ends, so nothing it made
// outlives it: a read-only -shm left behind would keep the store read-only after the file's rights are mended.
class ReadOnlyView {
 public:
  explicit ReadOnlyView(const std::filesystem::path& path, std::optional<Access> access = std::nullopt) {
    for (const char* suffix : kCompanions)
      if (!Exists(WithSuffix(path, suffix))) absent_.push_back(WithSuffix(path, suffix));
    std::error_code noLog;
    const bool hasLog = std::filesystem::file_size(WithSuffix(path, "-wal"), noLog) > 0 && !noLog;
    attempt = TryOpen(path, access ? *access : hasLog ? Access::kReadOnly : Access::kImmutable);
  }
  ~ReadOnlyView() {
    attempt.impl.reset();
    std::error_code ignored;
    for (const std::filesystem::path& made : absent_)
      if (Exists(made) && !IsSymlink(made)) std::filesystem::remove(made, ignored);
  }
  ReadOnlyView(const ReadOnlyView&) = delete;
  ReadOnlyView& operator=(const ReadOnlyView&) = delete;

  OpenAttempt attempt;

 private:
  std::vector<std::filesystem::path> absent_;
};

bool ReadAll(sqlite3* db, std::vector<StoreEntry>& entries) {
  int rc = SQLITE_OK;
  Statement all = sqlite::Prepare(db, kSelectAll, rc);
  if (rc != SQLITE_OK) return false;
  while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) entries.push_back({ColumnText(all.get(), 0), ColumnText(all.get(), 1)});
  return rc == SQLITE_DONE;
}

// A store in memory, holding a copy of the entries of `source` (a sound file we may not change), if any.
std::unique_ptr<SqliteStore::Impl> OpenInMemory(const SqliteStore::Impl* source) {
  OpenAttempt attempt = TryOpen({}, Access::kReadWrite);
  if (attempt.problem != OpenProblem::kNone) {
    // Only an exhausted heap gets here; the store still answers, with defaults.
    Log("store: could not even open a store in memory: " + attempt.reason);
    return std::move(attempt.impl);
  }
  int rc = SQLITE_OK;
  Statement all = source ? sqlite::Prepare(source->db.get(), kSelectAll, rc) : Statement();
  if (!all) return std::move(attempt.impl);
  sqlite3_stmt* upsert = attempt.impl->upsert.get();
  while (sqlite3_step(all.get()) == SQLITE_ROW) {
    StatementUse use(upsert);
    // Bound as SQLite values, so each entry keeps its type.
    sqlite3_bind_value(upsert, 1, sqlite3_column_value(all.get(), 0));
    sqlite3_bind_value(upsert, 2, sqlite3_column_value(all.get(), 1));
    sqlite3_step(upsert);
  }
  return std::move(attempt.impl);
}

// A folder where not even SQLite's companion files can be made: read what is there, write nothing.
std::unique_ptr<SqliteStore::Impl> OpenInReadOnlyFolder(const std::filesystem::path& path) {
  const std::string name = path.string();
  if (!Exists(path)) {
    Log("store: cannot create " + name + " (the folder is read-only)" + kKeptInMemory);
    return OpenInMemory(nullptr);
  }
  std::optional<ReadOnlyView> view(std::in_place, path, Access::kReadOnly);
  // With no log file beside it the file holds everything, and can be read without the WAL index.
  if (!view->attempt.checked) view.emplace(path);
  if (!view->attempt.checked) {
    Log("store: cannot read " + name + " in a read-only folder (" + view->attempt.reason + ")" + kKeptInMemory);
    return OpenInMemory(nullptr);
  }
  Log("store: the folder of " + name + " is read-only; its entries are read, but changes are kept in memory for "
      "this run only");
  return OpenInMemory(view->attempt.impl.get());
}

// A file that is there but may not be written: its entries are played with, and nothing beside it is made.
std::unique_ptr<SqliteStore::Impl> OpenReadOnlyFile(const std::filesystem::path& path, const std::string& reason) {
  ReadOnlyView view(path);
  if (!view.attempt.checked) {
    Log("store: " + path.string() + " can be neither read nor written (" + view.attempt.reason + ")" + kKeptInMemory);
    return OpenInMemory(nullptr);
  }
  Log("store: " + path.string() + " cannot be written (" + reason +
      "); its entries are read, but changes are kept in memory for this run only");
  return OpenInMemory(view.attempt.impl.get());
}

// A link where one of the store's files belongs: the store cannot be used without writing through it.
std::optional<std::filesystem::path> LinkAmongStoreFiles(const std::filesystem::path& path) {
  if (IsSymlink(path)) return path;
  for (const char* suffix : kCompanions)
    if (IsSymlink(WithSuffix(path, suffix))) return WithSuffix(path, suffix);
  return std::nullopt;
}

// A companion SQLite made while the store was read-only keeps its rights, and would keep a store whose rights are
// mended read-only for good: it takes the store's rights again.
void MendCompanions(const std::filesystem::path& path) {
  for (const char* suffix : {"-wal", "-shm"})
    if (MendLikeModel(WithSuffix(path, suffix), path))
      Log("store: " + WithSuffix(path, suffix).string() + " could not be written; it has the rights of " +
          path.string() + " again");
}

// Removes the store file this launch made for a store that then could not open, and what SQLite made beside it.
void RemoveMadeFile(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  for (const char* suffix : kCompanions) std::filesystem::remove(WithSuffix(path, suffix), ignored);
}

// Makes the store's file, empty (SQLite takes an empty file for a new database), readable by its owner only.
bool MakeStoreFile(const std::filesystem::path& path, std::string& error) {
  std::FILE* file = OpenPrivateFile(path, PrivateWrite::kCreateNew, error);
  if (!file) return false;
  if (std::fclose(file) != 0) {
    error = "cannot close it";
    return false;
  }
  return true;
}

// The store at `path` opened and checked, the last run's kept writes taken in and room kept back for the next.
std::optional<std::unique_ptr<SqliteStore::Impl>> Opened(OpenAttempt& attempt) {
  if (attempt.problem != OpenProblem::kNone) return std::nullopt;
  TakeKeptWrites(*attempt.impl);
  ReserveRoomForKeptWrites(*attempt.impl);
  return std::move(attempt.impl);
}

// Copies of `path` and its log in a scratch folder, taken while no checkpoint moved the log into the file, so that
// reading them changes nothing beside the store (SQLite's read-only mode still writes the log's index).
class CopyToRead {
 public:
  explicit CopyToRead(const std::filesystem::path& path) {
    folder_ = MakeScratchFolder(error);
    if (folder_.empty()) return;
    for (int attempt = 0; attempt < 3; ++attempt) {
      FileContents before = ReadWholeFile(path, FileKind::kStore);
      FileContents log = ReadWholeFile(WithSuffix(path, "-wal"), FileKind::kStore);
      FileContents after = ReadWholeFile(path, FileKind::kStore);
      if (!before.ok() || !log.ok() || !after.ok()) {
        error = !before.ok() ? before.error : !log.ok() ? "its log: " + log.error : after.error;
        return;
      }
      if (before.bytes != after.bytes) continue;  // the game folded its log in meanwhile: again
      if (WriteFileWhole(copy(), before.bytes, error) && WriteFileWhole(WithSuffix(copy(), "-wal"), log.bytes, error))
        return;
      error = "cannot copy it to read it (" + error + ")";
      return;
    }
    error = "it kept changing while it was read";
  }
  ~CopyToRead() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  CopyToRead(const CopyToRead&) = delete;
  CopyToRead& operator=(const CopyToRead&) = delete;

  std::filesystem::path copy() const { return folder_ / "store.db"; }
  std::string error;

 private:
  std::filesystem::path folder_;
};

}  // namespace

bool SqliteStore::ReadEntries(const std::filesystem::path& path, std::vector<StoreEntry>& entries, std::string& error) {
  entries.clear();
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(path, ec);
  if (!std::filesystem::exists(status)) return true;
  if (std::filesystem::is_directory(status)) {
    error = path.string() + " is a folder, not a store";
    return false;
  }
  if (std::filesystem::is_symlink(status)) {
    error = path.string() + " is a symbolic link, which is not followed";
    return false;
  }
  std::error_code noLog;
  const bool hasLog = std::filesystem::file_size(WithSuffix(path, "-wal"), noLog) > 0 && !noLog;
  std::optional<CopyToRead> copy;
  if (hasLog) {
    copy.emplace(path);
    if (!copy->error.empty()) {
      error = "cannot read " + path.string() + " (" + copy->error + ")";
      return false;
    }
  }
  OpenAttempt attempt = TryOpen(copy ? copy->copy() : path, copy ? Access::kReadOnly : Access::kImmutable);
  if (!attempt.checked) {
    error = "cannot read " + path.string() + " (" + attempt.reason + ")";
    return false;
  }
  if (!ReadAll(attempt.impl->db.get(), entries)) {
    error = "cannot read " + path.string() + " (" + attempt.impl->LastError() + ")";
    return false;
  }
  return true;
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& path) {
  auto make = [](std::unique_ptr<Impl> impl) { return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(impl))); };
  const std::string name = path.string();
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");

  if (const std::string trouble = MakePrivateFolder(folder); !trouble.empty()) {
    Log("store: cannot create the folder " + folder.string() + " (" + trouble + ")" + kKeptInMemory);
    return make(OpenInMemory(nullptr));
  }
  if (!CanChange(folder)) return make(OpenInReadOnlyFolder(path));
  if (const auto link = LinkAmongStoreFiles(path)) {
    Log("store: " + link->string() + " is a symbolic link; it is left as it is and not followed" + kKeptInMemory);
    return make(OpenInMemory(nullptr));
  }

  const bool existed = Exists(path);
  std::error_code ignored;
  // A folder where the file belongs can never become a store, and moving it aside loses nothing in it.
  const bool isFolder = std::filesystem::is_directory(std::filesystem::symlink_status(path, ignored));
  // Opened for writing, SQLite would make its companions with the file's read-only rights.
  if (existed && !isFolder && !CanChange(path)) return make(OpenReadOnlyFile(path, "the file is read-only"));
  if (existed) MendCompanions(path);
  std::string makeError;
  if (!existed && !MakeStoreFile(path, makeError)) {
    Log("store: cannot create " + name + " (" + makeError + ")" + kKeptInMemory);
    return make(OpenInMemory(nullptr));
  }

  OpenAttempt attempt = isFolder ? Failed(OpenAttempt{}, OpenProblem::kDamaged, "a folder, not a file")
                                 : TryOpen(path, Access::kReadWrite);
  if (auto opened = Opened(attempt)) return make(std::move(*opened));
  if (!existed) {
    attempt.impl.reset();
    RemoveMadeFile(path);
    Log("store: cannot create " + name + " (" + attempt.reason + ")" + kKeptInMemory);
    return make(OpenInMemory(nullptr));
  }
  switch (attempt.problem) {
    case OpenProblem::kNone:
    case OpenProblem::kDamaged:
      break;
    case OpenProblem::kReadOnly:
      if (!attempt.checked) {
        Log("store: " + name + " can be neither read nor written (" + attempt.reason + ")" + kKeptInMemory);
        return make(OpenInMemory(nullptr));
      }
      Log("store: " + name + " cannot be written (" + attempt.reason +
          "); its entries are read, but changes are kept in memory for this run only");
      return make(OpenInMemory(attempt.impl.get()));
    case OpenProblem::kUnavailable: {
      // Kept where it is, to be tried again at the next launch; what can be read is played with meanwhile.
      attempt.impl.reset();
      ReadOnlyView view(path);
      Log("store: " + name + " cannot be used now (" + attempt.reason + "); it is left as it is and tried again " +
          "at the next launch" +
          (view.attempt.checked ? std::string("; its entries are read, and") + (kKeptInMemory + 1) : kKeptInMemory));
      return make(OpenInMemory(view.attempt.checked ? view.attempt.impl.get() : nullptr));
    }
  }

  attempt.impl.reset();  // closed before it is moved, without touching it
  std::error_code moveError;
  const std::optional<std::filesystem::path> movedTo = MoveDamagedFileAside(path, std::time(nullptr), moveError);
  if (!movedTo) {
    Log("store: " + name + " is damaged (" + attempt.reason + ") and could not be moved aside (" +
        moveError.message() + ")" + kKeptInMemory);
    return make(OpenInMemory(nullptr));
  }
  Log("store: " + name + " is damaged (" + attempt.reason + "); moved it to " + movedTo->string() +
      " and started a fresh store");
  OpenAttempt fresh = MakeStoreFile(path, makeError) ? TryOpen(path, Access::kReadWrite)
                                                     : Failed(OpenAttempt{}, OpenProblem::kUnavailable, makeError);
  if (auto opened = Opened(fresh)) return make(std::move(*opened));
  Log("store: cannot create a fresh " + name + " (" + fresh.reason + ")" + kKeptInMemory);
  return make(OpenInMemory(nullptr));
}

SqliteStore::SqliteStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SqliteStore::~SqliteStore() { KeepForNextLaunch(*impl_); }

std::size_t SqliteStore::PendingWrites() const { return impl_->pending.size(); }

int SqliteStore::GetInt(const std::string& key) {
  if (const StoreWrite* kept = impl_->FindPending(key)) {
    const int* n = std::get_if<int>(&kept->value);
    return n ? *n : 0;
  }
  sqlite3_stmt* statement = impl_->selectValue.get();
  if (!statement) return 0;
  StatementUse use(statement);
  BindText(statement, 1, key);
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE) impl_->LogFailure("read \"" + key + "\"");
    return 0;
  }
  // Anything but an integer that fits 32 bits is damage, read as absent.
  if (sqlite3_column_type(statement, 0) != SQLITE_INTEGER) return 0;
  const std::int64_t value = sqlite3_column_int64(statement, 0);
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return 0;
  return static_cast<int>(value);
}

bool SqliteStore::Write(const std::vector<StoreWrite>& writes) { return impl_->WriteAll(writes); }

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) {
  if (const StoreWrite* kept = impl_->FindPending(key)) {
    const std::string* text = std::get_if<std::string>(&kept->value);
    return text ? *text : defaultValue;
  }
  sqlite3_stmt* statement = impl_->selectValue.get();
  if (!statement) return defaultValue;
  StatementUse use(statement);
  BindText(statement, 1, key);
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE) impl_->LogFailure("read \"" + key + "\"");
    return defaultValue;
  }
  if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) return defaultValue;
  return ColumnText(statement, 0);
}


void SqliteStore::DeleteAll() {
  // Writes kept from the last run go too: they would bring deleted progress back at the next launch.
  impl_->pending.clear();
  impl_->keptFileOwed = false;
  std::error_code ignored;
  if (!impl_->path.empty() && !IsSymlink(KeptWritesFile(impl_->path)))
    std::filesystem::remove(KeptWritesFile(impl_->path), ignored);
  sqlite3_stmt* statement = impl_->deleteAll.get();
  if (!statement) return;
  StatementUse use(statement);
  if (sqlite3_step(statement) != SQLITE_DONE) impl_->LogFailure("delete every entry");
  else host::DataFolderWritten();
}

std::vector<StoreEntry> SqliteStore::Entries() {
  std::vector<StoreEntry> entries;
  sqlite3_stmt* statement = impl_->selectAll.get();
  if (!statement) return entries;
  StatementUse use(statement);
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
    entries.push_back({ColumnText(statement, 0), ColumnText(statement, 1)});
  if (rc != SQLITE_DONE) impl_->LogFailure("list the entries");
  for (const StoreWrite& kept : impl_->pending) {
    auto at = std::lower_bound(entries.begin(), entries.end(), kept.key,
                               [](const StoreEntry& e, const std::string& key) { return e.key < key; });
    if (at != entries.end() && at->key == kept.key) at->value = ValueText(kept);
    else entries.insert(at, {kept.key, ValueText(kept)});
  }
  return entries;
}

bool SqliteStore::IsPersistent() const { return !impl_->path.empty() && impl_->upsert; }

const std::filesystem::path& SqliteStore::FilePath() const { return impl_->path; }

bool SqliteStore::CheckIntegrity() {
  if (!impl_->db) return false;
  std::vector<std::string> rows;
  const int rc = impl_->RunQuery("PRAGMA integrity_check", rows);
  return rc == SQLITE_DONE && rows.size() == 1 && rows[0] == "ok";
}

}  // namespace engine
