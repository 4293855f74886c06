/*
 * Creates, opens, replaces and removes files with POSIX calls, because permissions, link handling
 * and flushing need flags that the standard streams do not offer. The openers refuse a link as the
 * last part of the path and set the mode again on files they make. Whole-file replacement goes
 * through a side file and a rename, and the reserve file is filled with real bytes so that
 * deleting it gives back room.
 */
#include "engine/platform/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kPrivateFile = 0600;

// With O_NOFOLLOW, open reports a link as ELOOP, whose system text speaks of too many levels of
// links and would puzzle a player.
std::string Why(int error) {
  if (error == ELOOP) return "it is a symbolic link, which is not followed here";
  return std::strerror(error);
}

// On false, errno still holds the reason from the failed write, which WriteFileWhole reads.
bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

// Opens an existing `file` with `flags`, or makes it 0600 (the umask would otherwise decide). -1 with errno set.
int OpenOrMake(const std::filesystem::path& file, int flags) {
  const int common = O_WRONLY | O_CLOEXEC | O_NOFOLLOW;
  int fd = open(file.c_str(), common | flags);
  if (fd >= 0 || errno != ENOENT) return fd;
  // O_EXCL makes sure the file is ours, so the fchmod below sets the mode of a new file and not of
  // one somebody else just made.
  fd = open(file.c_str(), common | flags | O_CREAT | O_EXCL, kPrivateFile);
  if (fd >= 0) fchmod(fd, kPrivateFile);
  // Made by someone else between the two tries: open what is there now.
  if (fd < 0 && errno == EEXIST) return open(file.c_str(), common | flags);
  return fd;
}

}  // namespace

std::string MakePrivateFolder(const std::filesystem::path& folder) {
  std::filesystem::path at;
  for (const auto& part : folder) {
    at /= part;
    struct stat status{};
    // stat follows links, so a folder reached through a link counts as a folder here.
    if (stat(at.c_str(), &status) == 0) {
      if (!S_ISDIR(status.st_mode)) return at.string() + " is not a folder";
      continue;
    }
    if (mkdir(at.c_str(), kPrivateFolder) != 0) {
      // Another process made it between the stat and the mkdir.
      if (errno == EEXIST) continue;
      return std::string(std::strerror(errno));
    }
    chmod(at.c_str(), kPrivateFolder);  // a umask such as 0277 would have taken the owner's own rights
  }
  return "";
}

bool IsSymlink(const std::filesystem::path& file) {
  struct stat status{};
  return lstat(file.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// Removing or making a file needs both write and search rights on its folder, hence X_OK for
// folders.
bool CanChange(const std::filesystem::path& path) {
  struct stat status{};
  if (stat(path.c_str(), &status) != 0) return false;
  return access(path.c_str(), S_ISDIR(status.st_mode) ? W_OK | X_OK : W_OK) == 0;
}

bool MendLikeModel(const std::filesystem::path& file, const std::filesystem::path& model) {
  struct stat own{}, like{};
  if (lstat(file.c_str(), &own) != 0 || !S_ISREG(own.st_mode) || own.st_uid != geteuid()) return false;
  // Nothing to mend when the file can already be written, or when the model is missing or not
  // writable itself.
  if (access(file.c_str(), W_OK) == 0 || stat(model.c_str(), &like) != 0 || access(model.c_str(), W_OK) != 0)
    return false;
  // The mask drops the file type and special bits: a model of mode 0100644 gives 0644.
  return chmod(file.c_str(), like.st_mode & 0777) == 0;
}

std::filesystem::path MakeScratchFolder(std::string& error) {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "pokko-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so afterwards `pattern` is the folder's name.
  if (ec || !mkdtemp(pattern.data())) {
    error = ec ? ec.message() : std::strerror(errno);
    return {};
  }
  return pattern;
}

std::FILE* OpenPrivateFile(const std::filesystem::path& file, PrivateWrite how, std::string& error) {
  int fd = -1;
  if (how == PrivateWrite::kCreateNew) {
    fd = open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_CREAT | O_EXCL, kPrivateFile);
    if (fd >= 0) fchmod(fd, kPrivateFile);
  } else {
    fd = OpenOrMake(file, how == PrivateWrite::kAppend ? O_APPEND : O_TRUNC);
  }
  if (fd < 0) {
    error = Why(errno);
    return nullptr;
  }
  std::FILE* stream = fdopen(fd, how == PrivateWrite::kAppend ? "a" : "w");
  if (!stream) {
    error = Why(errno);
    close(fd);
  }
  return stream;
}

bool WriteFileWhole(const std::filesystem::path& file, const std::string& bytes, std::string& error) {
  // The rename below would replace a link rather than follow it, so the link has to be refused
  // beforehand.
  if (IsSymlink(file)) {
    error = Why(ELOOP);
    return false;
  }
  std::filesystem::path side = file;
  side += ".new";
  unlink(side.c_str());  // one a run killed while writing left behind (a link goes, never what it points at)
  const int fd = open(side.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_CREAT | O_EXCL, kPrivateFile);
  if (fd < 0) {
    error = Why(errno);
    return false;
  }
  fchmod(fd, kPrivateFile);
  // Flushed before the rename; otherwise a power cut could leave the new name on a file whose
  // bytes never reached the disk.
  bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
  // Saved now because the close may overwrite errno.
  int failure = errno;
  // A close error counts only if nothing failed earlier, so the first reason is the one reported.
  if (close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (ok && rename(side.c_str(), file.c_str()) != 0) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    unlink(side.c_str());
    error = Why(failure);
    return false;
  }
  // The rename itself reaches the disk with its folder.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  // Failure here is not reported: the new file is already in place under its name.
  if (const int dir = open(folder.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY); dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

bool ReserveRoom(const std::filesystem::path& file, std::uint64_t bytes) {
  struct stat status{};
  if (lstat(file.c_str(), &status) == 0) {
    if (!S_ISREG(status.st_mode)) return false;
    // A reserve from an earlier run is kept if it is long enough: 4096 bytes serve a request for
    // 4096 or fewer.
    if (static_cast<std::uint64_t>(status.st_size) >= bytes) return true;
    unlink(file.c_str());  // cut short by a kill or a full disk: made again whole
  }
  const int fd = open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_CREAT | O_EXCL, kPrivateFile);
  if (fd < 0) return false;
  fchmod(fd, kPrivateFile);
  // Real blocks, not a hole: writing them is what takes the room.
  const std::string block(static_cast<std::size_t>(bytes), '\0');
  bool ok = WriteAll(fd, block) && fsync(fd) == 0;
  if (close(fd) != 0) ok = false;
  if (!ok) unlink(file.c_str());
  return ok;
}

// Removes regular files only, so a link or folder under this name stays.
void ReleaseRoom(const std::filesystem::path& file) {
  struct stat status{};
  if (lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode)) unlink(file.c_str());
}

}  // namespace engine
