/*
 * Writes straight to a descriptor, without a stdio buffer, so a failure shows up at the call that
 * met it and errno gives the reason.
 */
#include "engine/platform/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

bool WriteOutputFile(const std::filesystem::path& file, const std::string& bytes, std::string& error) {
  std::error_code ignored;
  // A failure here is left for the open below to report, since it cannot succeed without the
  // folder.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    // One call may take only part of the bytes; the next goes on from there.
    const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      error = wrote < 0 ? std::strerror(errno) : "nothing more could be written";
      close(fd);
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  // A file system that writes late (over a network, say) reports its trouble at the close.
  if (close(fd) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace engine
