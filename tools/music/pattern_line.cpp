/*
 * Splits a pattern line at whitespace and walks the tokens from left to right, carrying two pieces
 * of state: the current note length in rows and the row reached so far. Length tokens change the
 * first, while notes, hits, releases and holds advance the second. Helpers expand chords to MIDI
 * numbers and split joined parts, and a bad token ends the parse with an exception, so no partial
 * line is returned.
 */
#include "music/pattern_line.h"

#include <charconv>
#include <map>
#include <stdexcept>

#include "audio_common/pitch.h"

namespace music {

namespace {

// Intervals are semitones above the root. The table is built on first use, and its keys view
// string literals, which outlive it.
const std::map<std::string_view, std::vector<int>>& ChordShapes() {
  static const std::map<std::string_view, std::vector<int>> shapes = {
      {"", {0}},
      {"maj", {0, 4, 7}},
      {"min", {0, 3, 7}},
      {"m", {0, 3, 7}},
      {"dim", {0, 3, 6}},
      {"aug", {0, 4, 8}},
      {"sus2", {0, 2, 7}},
      {"sus4", {0, 5, 7}},
      {"5", {0, 7}},
      {"6", {0, 4, 7, 9}},
      {"m6", {0, 3, 7, 9}},
      {"7", {0, 4, 7, 10}},
      {"maj7", {0, 4, 7, 11}},
      {"min7", {0, 3, 7, 10}},
      {"m7", {0, 3, 7, 10}},
      {"add9", {0, 4, 7, 14}},
      {"madd9", {0, 3, 7, 14}},
  };
  return shapes;
}

[[noreturn]] void Fail(std::string_view token, std::string_view why) {
  throw std::runtime_error("bad token '" + std::string(token) + "': " + std::string(why));
}

// Returns views into the text, so it must outlive them. Empty parts are kept: "k++h" gives "k", ""
// and "h", which lets the caller reject the stray plus.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find(separator, start);
    const size_t stop = end == std::string_view::npos ? text.size() : end;
    parts.push_back(text.substr(start, stop - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

// "C4maj" -> root C4 plus the chord shape; "F#3" -> one note.
std::vector<int> ParseNoteOrChord(std::string_view text, std::string_view token) {
  // The caller has already checked the letter at index 0.
  size_t pos = 1;
  if (pos < text.size() && (text[pos] == '#' || text[pos] == 'b')) ++pos;
  if (pos < text.size() && text[pos] == '-') ++pos;
  if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') Fail(token, "a note needs an octave digit");
  // Just one octave digit is taken, because a digit after it belongs to the chord: "C47" is C4
  // with shape "7", giving 60, 64, 67, 70. "A10" therefore fails as an unknown chord.
  ++pos;
  const std::optional<int> root = audio::ParseNoteName(text.substr(0, pos));
  if (!root) Fail(token, "not a note name");
  const auto shape = ChordShapes().find(text.substr(pos));
  if (shape == ChordShapes().end()) Fail(token, "unknown chord type");
  std::vector<int> notes;
  for (int interval : shape->second) notes.push_back(*root + interval);
  return notes;
}

bool IsKitLetters(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

}  // namespace

// With 4 rows per beat, "8: C5 . 4: E5" sets 2 rows per token, puts C5 at row 0, holds through row
// 3, then sets 4 rows and puts E5 at row 4, for a total of 8 rows. Until a length is given, a
// token lasts one row.
ParsedLine ParsePatternLine(std::string_view text, int rowsPerBeat, bool drumLine) {
  ParsedLine line;
  size_t rowsPerToken = 1;
  size_t start = 0;
  while (start < text.size()) {
    const size_t begin = text.find_first_not_of(" \t\n", start);
    if (begin == std::string_view::npos) break;
    size_t end = text.find_first_of(" \t\n", begin);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view token = text.substr(begin, end - begin);
    start = end;

    if (token == "|") continue;
    // The leading digit separates a length such as "8:" from a note or hit with a velocity.
    if (token.back() == ':' && token.front() >= '0' && token.front() <= '9') {
      int denominator = 0;
      const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size() - 1, denominator);
      // The number must fill the token up to the colon and divide the bar exactly. With 16 rows,
      // "3:" leaves a remainder and "32:" would be shorter than a row, so both fail.
      if (ec != std::errc() || ptr != token.data() + token.size() - 1 || denominator <= 0 ||
          (rowsPerBeat * 4) % denominator != 0) {
        Fail(token, "note length must divide a bar of rows");
      }
      rowsPerToken = static_cast<size_t>(rowsPerBeat * 4 / denominator);
      continue;
    }

    const size_t row = line.rows;
    // Advancing before the token is examined makes holds and releases take up time like notes.
    line.rows += rowsPerToken;
    // A hold emits no cell, so whatever was sounding is left undisturbed.
    if (token == ".") continue;
    Cell cell;
    cell.row = row;
    if (token == "-") {
      cell.kind = Cell::Kind::kRelease;
      line.cells.push_back(cell);
      continue;
    }

    std::string_view body = token;
    // The velocity follows the whole group, so "C4+E4:70" sets 0.7 for both notes.
    const size_t colon = token.find(':');
    if (colon != std::string_view::npos) {
      body = token.substr(0, colon);
      const std::string_view amount = token.substr(colon + 1);
      int percent = -1;
      const auto [ptr, ec] = std::from_chars(amount.data(), amount.data() + amount.size(), percent);
      // The parser accepts a minus sign, hence the lower bound; an empty amount, as in "C4:",
      // fails too.
      if (ec != std::errc() || ptr != amount.data() + amount.size() || percent < 0 || percent > 200) {
        Fail(token, "velocity must be a percentage, 0 to 200");
      }
      cell.velocity = percent / 100.0;
    }

    // Joined parts share one cell and start together: "C4maj+G5" collects 60, 64, 67 and 79.
    // Repeated notes are kept.
    for (std::string_view part : Split(body, '+')) {
      if (drumLine) {
        if (!IsKitLetters(part)) Fail(token, "drum lines take kit letters");
        cell.kind = Cell::Kind::kHits;
        cell.hits.emplace_back(part);
      } else {
        if (part.empty() || part[0] < 'A' || part[0] > 'G') Fail(token, "expected a note such as C4");
        const std::vector<int> notes = ParseNoteOrChord(part, token);
        cell.notes.insert(cell.notes.end(), notes.begin(), notes.end());
      }
    }
    line.cells.push_back(cell);
  }
  return line;
}

}  // namespace music
