#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace music {

// One cell of a channel's line in a pattern, after expansion to rows.
struct Cell {
  enum class Kind { kNotes, kHits, kRelease };
  size_t row = 0;
  Kind kind = Kind::kNotes;
  std::vector<int> notes;         // kNotes: MIDI numbers (a chord has several)
  std::vector<std::string> hits;  // kHits: drum-kit letters
  double velocity = 1.0;
};

struct ParsedLine {
  std::vector<Cell> cells;
  size_t rows = 0;
};

// Reads a channel line such as "8: C5 . E5 G5 | 4: C5maj - ".
//   "N:"  every following token lasts a 1/N note (8: eighths, 16: one row at 4 rows/beat)
//   "."   keep the previous note sounding    "-"   release it
//   "C#5", "Bb3"            a note           "C4maj", "A3min7", "C4+E4+G4"   a chord
//   "k", "k+h" (drum lines) kit hits         ":70" after any of these        70 % velocity
//   "|"   ignored, for bar lines
// Throws std::runtime_error naming the bad token.
ParsedLine ParsePatternLine(std::string_view text, int rowsPerBeat, bool drumLine);

}  // namespace music
