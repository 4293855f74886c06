/*
 * Keeps a short row of numbered logs, where a higher number means an older launch. Making the
 * object moves the row along, opens a new log and hands its stream to Log; destroying it takes the
 * stream back.
 */
#include "engine/platform/log_file.h"

#include <ctime>
#include <string>
#include <system_error>

#include "engine/platform/log.h"
#include "engine/platform/private_files.h"

namespace engine {

std::filesystem::path LogFile::NameOf(const std::filesystem::path& folder, int age) {
  return folder / (age == 0 ? std::string("pokko.log") : "pokko." + std::to_string(age) + ".log");
}

LogFile::LogFile(const std::filesystem::path& folder, int keep) {
  std::error_code ec;
  MakePrivateFolder(folder);
  // The oldest goes, the others move down one (a link among them moves as a link, and is never written through).
  std::filesystem::remove(NameOf(folder, keep - 1), ec);
  // Works from the old end, so each rename lands on a name already vacated: with keep 5 it moves 3
  // to 4, 2 to 3, 1 to 2, then 0 to 1.
  for (int age = keep - 2; age >= 0; --age)
    if (std::filesystem::exists(std::filesystem::symlink_status(NameOf(folder, age), ec)))
      std::filesystem::rename(NameOf(folder, age), NameOf(folder, age + 1), ec);
  std::string error;
  file_ = OpenPrivateFile(NameOf(folder, 0), PrivateWrite::kReplace, error);
  if (!file_) {
    Log("log: cannot write " + NameOf(folder, 0).string() + " (" + error + "); the log goes to the terminal only");
    return;
  }
  const std::time_t now = std::time(nullptr);
  char when[64] = "";
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
  std::fprintf(file_, "Pokko's World, started %s\n", when);
  std::fflush(file_);
  SetLogFile(file_);
}

LogFile::~LogFile() {
  if (!file_) return;
  // Detached before the close, or a later Log would write to a closed stream.
  SetLogFile(nullptr);
  std::fclose(file_);
}

}  // namespace engine
