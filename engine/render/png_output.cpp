/*
 * Encodes a surface as PNG into memory through a custom SDL stream, and hands the bytes to
 * WriteOutputFile only once encoding has succeeded, so a failed encode never touches the file. The
 * stream callbacks share one Buffer, owned by SavePng and reached through the stream's user
 * pointer.
 */
#include "engine/render/png_output.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/platform/output_file.h"

namespace engine {
namespace {

// An SDL stream that writes into a string, so the encoder's output can be checked before it reaches the disk.
struct Buffer {
  std::string bytes;
  std::size_t at = 0;
};

Buffer& Of(SDL_RWops* stream) { return *static_cast<Buffer*>(stream->hidden.unknown.data1); }

Sint64 Size(SDL_RWops* stream) { return static_cast<Sint64>(Of(stream).bytes.size()); }

Sint64 Seek(SDL_RWops* stream, Sint64 offset, int whence) {
  Buffer& buffer = Of(stream);
  const Sint64 from = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(buffer.at)
                                                                       : static_cast<Sint64>(buffer.bytes.size());
  if (from + offset < 0) return -1;
  buffer.at = static_cast<std::size_t>(from + offset);
  return from + offset;
}

size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t Write(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  Buffer& buffer = Of(stream);
  const std::size_t length = size * count;
  // Grows only when the write passes the end, so bytes are overwritten in place after a seek back:
  // 4 bytes at position 8 of 20 leave the size at 20.
  if (buffer.bytes.size() < buffer.at + length) buffer.bytes.resize(buffer.at + length);
  std::copy_n(static_cast<const char*>(data), length, buffer.bytes.begin() + static_cast<std::ptrdiff_t>(buffer.at));
  buffer.at += length;
  // SDL expects the number of objects written, not bytes.
  return count;
}

int Close(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

}  // namespace

std::string SavePng(SDL_Surface* picture, const std::filesystem::path& file) {
  Buffer buffer;
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return SDL_GetError();
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = &buffer;
  stream->size = Size;
  stream->seek = Seek;
  stream->read = Read;
  stream->write = Write;
  stream->close = Close;
  // The 1 hands the stream over to be closed, which runs Close and frees it; buffer lives on for
  // the write below.
  if (IMG_SavePNG_RW(picture, stream, 1) != 0) return IMG_GetError();
  std::string error;
  if (!WriteOutputFile(file, buffer.bytes, error)) return error;
  return "";
}

}  // namespace engine
