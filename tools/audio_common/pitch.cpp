/*
 * Converts note names to MIDI numbers and MIDI numbers to equal-tempered frequencies, by
 * arithmetic alone and without shared state.
 */
#include "audio_common/pitch.h"

#include <cmath>

namespace audio {

// "Bb5" gives 11 - 1 = 10, then (5 + 1) * 12 + 10 = 82. "Cb4" gives 59, since an accidental may
// cross the octave border.
std::optional<int> ParseNoteName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitoneOfLetter[letter - 'A'];
  size_t pos = 1;
  if (pos < name.size() && (name[pos] == '#' || name[pos] == 'b')) {
    semitone += name[pos] == '#' ? 1 : -1;
    ++pos;
  }
  bool negative = false;
  if (pos < name.size() && name[pos] == '-') {
    negative = true;
    ++pos;
  }
  if (pos >= name.size()) return std::nullopt;
  int octave = 0;
  for (; pos < name.size(); ++pos) {
    if (name[pos] < '0' || name[pos] > '9') return std::nullopt;
    octave = octave * 10 + (name[pos] - '0');
    // Checking after each digit stops a long number before it can overflow.
    if (octave > 10) return std::nullopt;
  }
  if (negative) octave = -octave;
  return (octave + 1) * 12 + semitone;
}

double NoteToHz(double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); }

}  // namespace audio
