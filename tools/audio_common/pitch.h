#pragma once

#include <optional>
#include <string_view>

namespace audio {

// "C4", "F#3", "Bb5", "C-1" to a MIDI note number (C4 = 60, A4 = 69).
std::optional<int> ParseNoteName(std::string_view name);

// Frequency of a (fractional) MIDI note, A4 = 440 Hz.
double NoteToHz(double note);

}  // namespace audio
