/*
 * Moves an unusable store file aside by renaming it within its own folder. MoveDamagedFileAside
 * tries the names DamagedFileName builds until NameIsFree accepts one, renames the main file, then
 * renames the companions that exist to match. Only a failure before or at the main rename is
 * reported to the caller.
 */
#include "engine/store/damaged_store_file.h"

#include <array>
#include <string>

#include "engine/platform/log.h"

namespace engine {
namespace {

constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};
constexpr int kMaxAttempts = 100;

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
  // += appends to the file name itself, giving "store.db-wal"; /= would start a new path
  // component.
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

// A name is free only when neither it nor any of its companion names exist: rename would replace them.
bool NameIsFree(const std::filesystem::path& name) {
  std::error_code ignored;
  // symlink_status does not follow links, so a dangling link also counts as a taken name.
  if (std::filesystem::exists(std::filesystem::symlink_status(name, ignored))) return false;
  for (const char* suffix : kCompanionSuffixes)
    if (std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(name, suffix), ignored))) return false;
  return true;
}

}  // namespace

std::filesystem::path DamagedFileName(const std::filesystem::path& file, std::time_t now, int attempt) {
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path result = file;
  result += std::string(".damaged-") + stamp;
  if (attempt > 1) result += "-" + std::to_string(attempt);
  return result;
}

std::optional<std::filesystem::path> MoveDamagedFileAside(const std::filesystem::path& file, std::time_t now,
                                                          std::error_code& error) {
  std::filesystem::path target;
  for (int attempt = 1; attempt <= kMaxAttempts && target.empty(); ++attempt) {
    std::filesystem::path candidate = DamagedFileName(file, now, attempt);
    if (NameIsFree(candidate)) target = candidate;
  }
  if (target.empty()) {
    error = std::make_error_code(std::errc::file_exists);
    return std::nullopt;
  }
  // The main file goes first: if this fails, the companions are still beside it under their old
  // names.
  std::filesystem::rename(file, target, error);
  if (error) return std::nullopt;
  for (const char* suffix : kCompanionSuffixes) {
    std::filesystem::path companion = WithSuffix(file, suffix);
    // A separate code keeps a companion's failure out of `error`, since the main file has already
    // moved.
    std::error_code companionError;
    if (!std::filesystem::exists(std::filesystem::symlink_status(companion, companionError))) continue;
    std::filesystem::rename(companion, WithSuffix(target, suffix), companionError);
    if (companionError)
      Log("store: could not move " + companion.string() + " aside: " + companionError.message());
  }
  return target;
}

}  // namespace engine
