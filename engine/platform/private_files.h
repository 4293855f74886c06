#pragma once
// The data folder's files are the player's own: the folder is made readable by its owner only (0700) and each file
// the game makes there 0600, whatever the umask, and no file there is ever opened through a symbolic link, so a
// link planted where a file of ours belongs never makes the game write outside the folder.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace engine {

// Makes `folder` and any missing folder above it, each 0700. Empty when the folder is there, else why not.
std::string MakePrivateFolder(const std::filesystem::path& folder);

// True when `file` itself is a symbolic link (dangling or not).
bool IsSymlink(const std::filesystem::path& file);
// True when this process may change `path`: write a file, or make and remove files in a folder.
bool CanChange(const std::filesystem::path& path);
// A file SQLite made beside `model` that this process may no longer write, though it may write `model`, gets
// `model`'s permissions again (a companion file made while `model` was read-only). True when it changed.
bool MendLikeModel(const std::filesystem::path& file, const std::filesystem::path& model);
// A fresh folder of this process's own under the system's temporary folder; empty with `error` set when not.
std::filesystem::path MakeScratchFolder(std::string& error);

enum class PrivateWrite {
  kCreateNew,  // fails when the file is there
  kReplace,    // emptied when it is there
  kAppend,
};

// Opens `file` of the data folder for writing, never through a link; a file it makes is 0600. nullptr with `error`
// set when it cannot ("it is a symbolic link, which is not followed here", "No space left on device", ...).
std::FILE* OpenPrivateFile(const std::filesystem::path& file, PrivateWrite how, std::string& error);

// Writes `bytes` as the whole of `file`, so a reader finds either the old file or the new one, never a part: into a
// side file next to it, flushed to the disk, then renamed over it. On failure the old file is as it was, the side
// file is gone, and `error` says why. `file` being a link is a failure: the link is left as it is.
bool WriteFileWhole(const std::filesystem::path& file, const std::string& bytes, std::string& error);

// Room on the disk kept back for a moment when the disk is full: a file of `bytes` that can be given up to make
// room for something that must be written then. Making it changes nothing that is already there.
bool ReserveRoom(const std::filesystem::path& file, std::uint64_t bytes);
void ReleaseRoom(const std::filesystem::path& file);

}  // namespace engine
