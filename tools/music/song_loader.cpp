/*
 * Turns a JSON song file into a Song: instruments, channels and one flat list of note events
 * sorted by row. LoadSong has to work in sequence, because channels store positions in the
 * finished instrument list and the order list is checked against channels and patterns. For an
 * order entry, ParseOrderEntry splits off the transposition, LineText gathers a channel's text,
 * and ParsePatternLine turns it into cells that become events. Song::totalRows doubles as the
 * write position and moves on by a pattern's length once that pattern is laid out.
 */
#include "music/song_loader.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "audio_common/pitch.h"
#include "music/pattern_line.h"

namespace music {

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& where, const std::string& why) {
  throw std::runtime_error(where + ": " + why);
}

// Typos in a designer's file should stop the build, not silently fall back to defaults.
void CheckKeys(const json& object, const std::set<std::string>& known, const std::string& where) {
  if (!object.is_object()) Fail(where, "expected an object");
  for (const auto& [key, value] : object.items()) {
    if (!known.contains(key)) Fail(where, "unknown field '" + key + "'");
  }
}

double Number(const json& object, const char* key, double fallback, const std::string& where) {
  if (!object.contains(key)) return fallback;
  if (!object[key].is_number()) Fail(where, std::string("'") + key + "' must be a number");
  return object[key].get<double>();
}

Instrument ReadInstrument(const std::string& name, const json& j) {
  const std::string where = "instrument '" + name + "'";
  // A new setting must be listed here as well as read below, or files using it are refused.
  // 'comment' is accepted and not read, which leaves room for notes in the JSON.
  CheckKeys(j,
            {"wave", "duty", "pwmDepth", "pwmRate", "unison", "detune", "spread", "noise", "attack", "decay",
             "sustain", "release", "pitchDrop", "pitchDecay", "vibrato", "vibratoRate", "vibratoDelay", "filter",
             "cutoff", "resonance", "filterEnv", "filterDecay", "keyTrack", "volume", "pan", "echo", "reverb",
             "freq", "note", "arpStep", "arpMode", "arpRetrigger", "glide", "overtone", "overtoneMix", "overtoneDecay", "comment"},
            where);
  Instrument in;
  in.name = name;
  if (j.contains("wave")) {
    const auto wave = audio::ParseWaveform(j["wave"].get<std::string>());
    if (!wave) Fail(where, "unknown wave (sine, triangle, saw, pulse, noise)");
    in.wave = *wave;
  }
  if (j.contains("filter")) {
    const auto mode = audio::ParseFilterMode(j["filter"].get<std::string>());
    if (!mode) Fail(where, "unknown filter (none, lowpass, highpass, bandpass)");
    in.filter = *mode;
  }
  in.duty = Number(j, "duty", in.duty, where);
  in.pwmDepth = Number(j, "pwmDepth", in.pwmDepth, where);
  in.pwmRate = Number(j, "pwmRate", in.pwmRate, where);
  // The cast drops the fraction before the clamp, so 2.9 gives 2 and 9 gives 4. The upper bound
  // matches kMaxUnison in voice.cpp, which sizes the arrays there.
  in.unison = std::clamp(static_cast<int>(Number(j, "unison", in.unison, where)), 1, 4);
  in.detune = Number(j, "detune", in.detune, where);
  in.spread = Number(j, "spread", in.spread, where);
  in.noise = Number(j, "noise", in.noise, where);
  in.overtone = Number(j, "overtone", in.overtone, where);
  in.overtoneMix = Number(j, "overtoneMix", in.overtoneMix, where);
  in.overtoneDecay = Number(j, "overtoneDecay", in.overtoneDecay, where);
  in.attack = Number(j, "attack", in.attack, where);
  in.decay = Number(j, "decay", in.decay, where);
  in.sustain = Number(j, "sustain", in.sustain, where);
  in.release = Number(j, "release", in.release, where);
  in.pitchDrop = Number(j, "pitchDrop", in.pitchDrop, where);
  in.pitchDecay = Number(j, "pitchDecay", in.pitchDecay, where);
  in.vibrato = Number(j, "vibrato", in.vibrato, where);
  in.vibratoRate = Number(j, "vibratoRate", in.vibratoRate, where);
  in.vibratoDelay = Number(j, "vibratoDelay", in.vibratoDelay, where);
  in.cutoff = Number(j, "cutoff", in.cutoff, where);
  in.resonance = Number(j, "resonance", in.resonance, where);
  in.filterEnv = Number(j, "filterEnv", in.filterEnv, where);
  in.filterDecay = Number(j, "filterDecay", in.filterDecay, where);
  in.keyTrack = Number(j, "keyTrack", in.keyTrack, where);
  in.volume = Number(j, "volume", in.volume, where);
  in.pan = std::clamp(Number(j, "pan", in.pan, where), -1.0, 1.0);
  in.echo = Number(j, "echo", in.echo, where);
  in.reverb = Number(j, "reverb", in.reverb, where);
  in.arpStep = Number(j, "arpStep", in.arpStep, where);
  in.glide = Number(j, "glide", in.glide, where);
  if (j.contains("freq")) in.fixedHz = Number(j, "freq", 0.0, where);
  // Read after 'freq', so a file that gives both ends up with the note's pitch. Either one makes
  // the instrument sound at a fixed pitch, whatever notes the pattern holds.
  if (j.contains("note")) {
    const auto note = audio::ParseNoteName(j["note"].get<std::string>());
    if (!note) Fail(where, "'note' must be a note name such as C2");
    in.fixedHz = audio::NoteToHz(*note);
  }
  if (j.contains("arpMode")) {
    const std::string mode = j["arpMode"].get<std::string>();
    if (mode != "up" && mode != "updown") Fail(where, "arpMode is 'up' or 'updown'");
    in.arpUpDown = mode == "updown";
  }
  if (j.contains("arpRetrigger")) in.arpRetrigger = j["arpRetrigger"].get<bool>();
  if (in.attack < 0.001) in.attack = 0.001;  // an instant attack clicks
  return in;
}

int InstrumentIndex(const Song& song, const std::string& name, const std::string& where) {
  for (size_t i = 0; i < song.instruments.size(); ++i) {
    if (song.instruments[i].name == name) return static_cast<int>(i);
  }
  Fail(where, "no instrument named '" + name + "'");
}

// A line is a string or an array of strings (one per bar, say); "@P" reuses the
// same channel's line of pattern P.
std::string LineText(const json& patterns, const std::string& patternName, const std::string& channel,
                     int depth = 0) {
  const std::string where = "pattern '" + patternName + "', channel '" + channel + "'";
  // Counts the hops already made: the first call has depth 0, eight references in a row are
  // followed, and a ninth is refused. This is what stops A pointing to B and B back to A.
  if (depth > 8) Fail(where, "'@' references go round in a circle");
  const json& line = patterns.at(patternName).at(channel);
  std::string text;
  if (line.is_string()) {
    text = line.get<std::string>();
  } else if (line.is_array()) {
    for (const json& part : line) {
      if (!part.is_string()) Fail(where, "a line is a string or a list of strings");
      text += part.get<std::string>() + " ";
    }
  } else {
    Fail(where, "a line is a string or a list of strings");
  }
  if (!text.empty() && text[0] == '@') {
    // The name runs up to the first blank, and text after it is dropped. In "@A x" the blank is at
    // index 2, so substr(1, 1) gives "A"; with no blank, npos - 1 is still a huge length and
    // substr takes the rest.
    const std::string other = text.substr(1, text.find_first_of(" \t") - 1);
    if (!patterns.contains(other) || !patterns[other].contains(channel)) {
      Fail(where, "'@" + other + "' names no pattern with this channel");
    }
    return LineText(patterns, other, channel, depth + 1);
  }
  return text;
}

// "B2+3" plays pattern B2 three semitones up, "A-2" two down.
std::pair<std::string, int> ParseOrderEntry(const std::string& entry) {
  // Searching from the back lets a name contain an earlier sign: "a-b+3" splits into "a-b" and 3.
  // An entry with no sign, or with its last sign at the front, is taken whole as a name with no
  // transposition.
  const size_t sign = entry.find_last_of("+-");
  if (sign == std::string::npos || sign == 0) return {entry, 0};
  try {
    return {entry.substr(0, sign), std::stoi(entry.substr(sign))};
  } catch (const std::exception&) {
    Fail("order entry '" + entry + "'", "expected a pattern name with an optional +N or -N");
  }
}

}  // namespace

Song LoadSong(const std::filesystem::path& path) {
  std::ifstream file(path);
  if (!file) Fail(path.string(), "cannot open");
  json root;
  try {
    root = json::parse(file, nullptr, true, true);
  } catch (const json::parse_error& error) {
    Fail(path.string(), error.what());
  }
  const std::string where = path.filename().string();
  CheckKeys(root, {"title", "bpm", "rowsPerBeat", "swing", "echo", "reverb", "instruments", "channels", "patterns",
                   "order", "comment"},
            where);

  Song song;
  song.title = root.value("title", path.stem().string());
  song.bpm = Number(root, "bpm", song.bpm, where);
  // The fraction is cut off, so 0.5 becomes 0 and the check below refuses it. The renderer divides
  // by bpm times rowsPerBeat, which is why neither may be zero.
  song.rowsPerBeat = static_cast<int>(Number(root, "rowsPerBeat", song.rowsPerBeat, where));
  song.swing = Number(root, "swing", song.swing, where);
  if (song.bpm <= 0.0 || song.rowsPerBeat <= 0) Fail(where, "bpm and rowsPerBeat must be positive");
  if (root.contains("echo")) {
    const json& e = root["echo"];
    CheckKeys(e, {"beats", "feedback", "damping", "width", "level"}, where + " echo");
    const EchoSettings d;
    song.echo = {Number(e, "beats", d.beats, where), Number(e, "feedback", d.feedback, where),
                 Number(e, "damping", d.damping, where), Number(e, "width", d.width, where),
                 Number(e, "level", d.level, where)};
  }
  if (root.contains("reverb")) {
    const json& r = root["reverb"];
    CheckKeys(r, {"room", "damping", "width", "level"}, where + " reverb");
    const ReverbSettings d;
    song.reverb = {Number(r, "room", d.room, where), Number(r, "damping", d.damping, where),
                   Number(r, "width", d.width, where), Number(r, "level", d.level, where)};
  }

  // nlohmann::json keeps object keys sorted, so instruments and channels are numbered by name and
  // not by their place in the file.
  for (const auto& [name, params] : root.at("instruments").items()) song.instruments.push_back(ReadInstrument(name, params));

  for (const auto& [name, params] : root.at("channels").items()) {
    const std::string at = "channel '" + name + "'";
    CheckKeys(params, {"instrument", "kit"}, at);
    Channel channel;
    channel.name = name;
    if (params.contains("instrument")) channel.instrument = InstrumentIndex(song, params["instrument"], at);
    if (params.contains("kit")) {
      for (const auto& [letter, instrument] : params["kit"].items()) {
        channel.kit[letter] = InstrumentIndex(song, instrument.get<std::string>(), at);
      }
    }
    if (channel.instrument < 0 && !channel.IsKit()) Fail(at, "needs an 'instrument' or a 'kit'");
    song.channels.push_back(channel);
  }

  const json& patterns = root.at("patterns");
  // The layout loop looks up lines by known channel name and would pass over a misspelt one
  // without a word. Checking here catches it, even in a pattern that the order list does not use.
  for (const auto& [patternName, lines] : patterns.items()) {
    for (const auto& [channelName, line] : lines.items()) {
      const bool known = std::any_of(song.channels.begin(), song.channels.end(),
                                     [&](const Channel& c) { return c.name == channelName; });
      if (!known) Fail("pattern '" + patternName + "'", "no channel named '" + channelName + "'");
    }
  }

  // A pattern named twice is parsed and laid out twice, each time from the current totalRows with
  // its own transposition. After two 16-row patterns, cell row 4 of the third entry lands on row
  // 36.
  for (const json& entryJson : root.at("order")) {
    const auto [patternName, transpose] = ParseOrderEntry(entryJson.get<std::string>());
    if (!patterns.contains(patternName)) Fail(where, "order names unknown pattern '" + patternName + "'");
    const json& pattern = patterns[patternName];
    // Zero means no line has been read yet; the first channel with a line sets the length that the
    // rest must match.
    size_t patternRows = 0;
    for (size_t c = 0; c < song.channels.size(); ++c) {
      const Channel& channel = song.channels[c];
      // A channel left out of the pattern gets no events, not even a release, so a note still held
      // on it carries on until that channel's next event or the loop end.
      if (!pattern.contains(channel.name)) continue;
      const std::string at = "pattern '" + patternName + "', channel '" + channel.name + "'";
      ParsedLine line;
      try {
        line = ParsePatternLine(LineText(patterns, patternName, channel.name), song.rowsPerBeat, channel.IsKit());
      } catch (const std::runtime_error& error) {
        Fail(at, error.what());
      }
      if (patternRows != 0 && line.rows != patternRows) {
        Fail(at, std::to_string(line.rows) + " rows where the pattern's other lines have " +
                     std::to_string(patternRows));
      }
      patternRows = line.rows;
      for (const Cell& cell : line.cells) {
        NoteEvent event;
        event.row = song.totalRows + cell.row;
        event.channel = static_cast<int>(c);
        event.velocity = cell.velocity;
        if (cell.kind == Cell::Kind::kRelease) {
          event.release = true;
          song.events.push_back(event);
        } else if (cell.kind == Cell::Kind::kHits) {
          // One event is pushed per letter, reusing the same object with its instrument changed,
          // so hits in a cell share row and velocity. Their notes list stays empty, and PlanVoices
          // supplies a note itself.
          for (const std::string& letter : cell.hits) {
            const auto hit = channel.kit.find(letter);
            if (hit == channel.kit.end()) Fail(at, "no kit letter '" + letter + "'");
            event.instrument = hit->second;
            song.events.push_back(event);
          }
        } else {
          if (channel.instrument < 0) Fail(at, "notes on a drum channel");
          event.instrument = channel.instrument;
          // Transposition applies to melodic notes alone: with "B2+3" a written 48 becomes 51,
          // while drum hits in that pattern are unchanged.
          for (int note : cell.notes) event.notes.push_back(note + transpose);
          song.events.push_back(event);
        }
      }
    }
    if (patternRows == 0) Fail(where, "pattern '" + patternName + "' has no rows");
    song.totalRows += patternRows;
  }
  if (song.totalRows == 0) Fail(where, "the order list is empty");
  // Events were appended channel by channel, so the rows can jump back at a new channel, while
  // PlanVoices needs them in time order. Stability keeps events on the same row in channel order,
  // and drum letters in the order of cell.hits.
  std::stable_sort(song.events.begin(), song.events.end(),
                   [](const NoteEvent& a, const NoteEvent& b) { return a.row < b.row; });
  return song;
}

}  // namespace music
