#pragma once
// A value as it is shown in an error or a log line: whole when short, else its start and "...", so a 16 MiB name
// in a bad file makes a message of one line, not one of 16 MiB.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kShownLength = 60;

// Never in the middle of a UTF-8 character: a cut at `at` backs up over continuation bytes.
inline std::size_t CharacterStart(std::string_view text, std::size_t at) {
  while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

inline std::string Shortened(std::string_view text, std::size_t most = kShownLength) {
  if (text.size() <= most) return std::string(text);
  return std::string(text.substr(0, CharacterStart(text, most))) + "...";
}

// A whole message held to `most` bytes or so: its start and its end, which say where and what, around " ... ".
inline std::string ShortenedMiddle(std::string_view text, std::size_t most) {
  if (text.size() <= most) return std::string(text);
  const std::size_t head = CharacterStart(text, most / 2);
  const std::size_t tail = CharacterStart(text, text.size() - most / 2);
  return std::string(text.substr(0, head)) + " ... " + std::string(text.substr(tail));
}

}  // namespace engine
