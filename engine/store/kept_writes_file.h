#pragma once
// The writes that could not land in the store before the game quit wait in "<store>.pending" for the next launch.
// The file is a small store of its own, written whole: made in memory, written to a side file, flushed and renamed
// over the last one, so a kill, a crash or a full disk leaves either the last good file or the new one, never a
// part. It is read whole through the file reader, within its limit, and never through a symbolic link.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/store.h"

namespace engine {

// More entries than the game has keys, many times over; a file with more is not one the game wrote.
inline constexpr std::size_t kMostKeptWrites = 4096;

struct KeptWrites {
  enum class State {
    kNone,         // no file
    kRead,         // `writes` holds them, oldest first
    kDamaged,      // not a file of kept writes (unreadable as one, too large, a value no store holds): move it aside
    kUnavailable,  // cannot be read now (a link, no permission, an I/O error): leave it where it is
  };
  State state = State::kNone;
  std::vector<StoreWrite> writes;
  std::string reason;  // why not, for the last two
};

KeptWrites ReadKeptWrites(const std::filesystem::path& file);

// Replaces `file` with one holding `writes`. False with `error` set when it could not: the old file is as it was.
bool WriteKeptWrites(const std::filesystem::path& file, const std::vector<StoreWrite>& writes, std::string& error);

}  // namespace engine
