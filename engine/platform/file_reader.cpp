#include "engine/platform/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;

struct KindInfo {
  const char* name;      // in "the most a <name> may hold"
  std::uint64_t most;    // bytes
  bool inDataFolder;     // never followed through a link
};

// Each limit is many times the largest file of its kind the game has, and far below what would strain a phone.
KindInfo InfoOf(FileKind kind) {
  switch (kind) {
    case FileKind::kContent: return {"content file", 8 * kMiB, false};   // the largest stage is about 0.2 MiB
    case FileKind::kReplay: return {"replay", 8 * kMiB, false};           // an hour of busy play is under 1 MiB
    case FileKind::kPicture: return {"picture", 16 * kMiB, false};
    case FileKind::kSound: return {"sound file", 64 * kMiB, false};       // a song as WAV is about 11 MiB
    case FileKind::kFont: return {"font", 32 * kMiB, false};
    case FileKind::kKeptWrites: return {"file of kept writes", 1 * kMiB, true};  // a few KiB in play
    case FileKind::kStore: return {"store", 64 * kMiB, true};             // a player's store is a few KiB
    case FileKind::kMachineNote: return {"note about the machine", 1 * kMiB, true};  // under 1 KiB
  }
  return {"file", 1 * kMiB, true};
}

std::string Size(std::uint64_t bytes) { return std::to_string(bytes / kMiB) + " MiB"; }

std::string TooLarge(const KindInfo& info) {
  return "larger than " + Size(info.most) + ", the most a " + info.name + " may hold";
}

std::string OpenError(int error, bool noFollow) {
  // O_NOFOLLOW reports a link as ELOOP.
  if (noFollow && error == ELOOP) return "cannot open it: it is a symbolic link, which is not followed here";
  return std::string("cannot open it: ") + std::strerror(error);
}

class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle() {
    if (fd_ >= 0) close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::uint64_t MostBytes(FileKind kind) { return InfoOf(kind).most; }

FileContents ReadWholeFile(const std::filesystem::path& file, FileKind kind) {
  const KindInfo info = InfoOf(kind);
  FileContents out;
  FileHandle fd(open(file.c_str(), O_RDONLY | O_CLOEXEC | (info.inDataFolder ? O_NOFOLLOW : 0)));
  if (fd.get() < 0) {
    out.error = OpenError(errno, info.inDataFolder);
    return out;
  }
  struct stat status{};
  if (fstat(fd.get(), &status) != 0) {
    out.error = std::string("cannot read it: ") + std::strerror(errno);
    return out;
  }
  if (S_ISDIR(status.st_mode)) {
    out.error = "it is a folder, not a file";
    return out;
  }
  const bool regular = S_ISREG(status.st_mode);
  if (regular && static_cast<std::uint64_t>(status.st_size) > info.most) {
    out.error = TooLarge(info);
    return out;
  }
  if (regular) out.bytes.reserve(static_cast<std::size_t>(status.st_size));
  // Read until the end, or one byte past the limit: a size that grew since, or a device with no end.
  char chunk[64 * 1024];
  for (;;) {
    const std::size_t room = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof chunk, info.most + 1 - out.bytes.size()));
    const ssize_t got = read(fd.get(), chunk, room);
    if (got < 0) {
      if (errno == EINTR) continue;
      out.error = std::string("cannot read it: ") + std::strerror(errno);
      out.bytes.clear();
      return out;
    }
    if (got == 0) break;
    out.bytes.append(chunk, static_cast<std::size_t>(got));
    if (out.bytes.size() > info.most) {
      out.error = TooLarge(info);
      out.bytes = std::string();
      return out;
    }
  }
  return out;
}

std::string CheckFileSize(const std::filesystem::path& file, FileKind kind) {
  const KindInfo info = InfoOf(kind);
  struct stat status{};
  const int rc = info.inDataFolder ? lstat(file.c_str(), &status) : stat(file.c_str(), &status);
  if (rc != 0) return std::string("cannot open it: ") + std::strerror(errno);
  if (S_ISLNK(status.st_mode)) return "it is a symbolic link, which is not followed here";
  if (!S_ISREG(status.st_mode)) return "it is not a regular file";
  if (static_cast<std::uint64_t>(status.st_size) > info.most) return TooLarge(info);
  return "";
}

}  // namespace engine
