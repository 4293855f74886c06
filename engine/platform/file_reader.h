#pragma once
// Every file the game reads comes through here, with the most bytes a file of its kind may hold: a content file, a
// replay, a picture or a sound past its limit is refused with an error that says so, before it costs memory, and a
// read stops one byte past the limit whatever the file claims to be (a device, a pipe, a file still growing). Files
// of the data folder are never read through a symbolic link.
//   FileContents text = ReadWholeFile(path, FileKind::kReplay);
//   if (!text.ok()) report(text.error);
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

enum class FileKind {
  kContent,     // JSON: the project, scenes, templates, stages, tilesets, animators, sprite frame lists
  kReplay,      // recorded input
  kPicture,     // a PNG sheet
  kSound,       // a WAV or Ogg clip or song
  kFont,        // a TrueType font
  kKeptWrites,  // the store's writes kept for the next launch (data folder)
  kStore,       // the store itself, copied to be read without touching it (data folder)
  kMachineNote, // what an earlier launch found out about this machine (data folder)
};

// The most bytes a file of `kind` may hold.
std::uint64_t MostBytes(FileKind kind);

struct FileContents {
  std::string bytes;
  std::string error;  // empty when read; else why not, in words ("larger than 8 MiB, the most a replay may hold")
  bool ok() const { return error.empty(); }
};

// The whole file, or why it could not be read.
FileContents ReadWholeFile(const std::filesystem::path& file, FileKind kind);

// For a file a library opens by its name (a song streamed as it plays, a font opened again at each size): empty when
// `file` is a regular file within the limit of its kind, else why not.
std::string CheckFileSize(const std::filesystem::path& file, FileKind kind);

}  // namespace engine
