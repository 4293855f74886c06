#pragma once
// Keeping a store file that cannot be used: it is moved out of the way, never overwritten, so a player
// (or we) can still look at it later.
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

namespace engine {

// The dated name a damaged file is moved to, next to it: "store.db" at 2026-12-22 23:59:00 local time
// becomes "store.db.damaged-20261222-235900"; `attempt` > 1 appends "-<attempt>" for a name already taken.
std::filesystem::path DamagedFileName(const std::filesystem::path& file, std::time_t now, int attempt = 1);

// Moves `file` to a free dated name, and its SQLite companions (-wal, -shm, -journal) to that name plus
// the same suffix, so the set still opens together. Returns the new path, or nullopt with `error` set when
// the file itself could not be moved (then nothing moved). A companion that will not move is logged.
std::optional<std::filesystem::path> MoveDamagedFileAside(const std::filesystem::path& file, std::time_t now,
                                                          std::error_code& error);

}  // namespace engine
