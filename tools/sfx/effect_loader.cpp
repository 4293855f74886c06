/*
 * Reads the JSON list of sound effects into an EffectSet, checking field names inside effects and
 * pulling some values into range on the way. An effect comes in two shapes: an object with a
 * 'layers' list, or a single layer written straight into the effect object. ReadEffect takes the
 * effect-wide fields and tells the shapes apart, and ReadLayer fills one Layer, starting from its
 * built-in defaults. Fail puts the effect, and the layer where there is a list, into the message.
 */
#include "sfx/effect_loader.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "audio_common/pitch.h"

namespace sfx {

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& where, const std::string& why) {
  throw std::runtime_error(where + ": " + why);
}

double Number(const json& object, const char* key, double fallback, const std::string& where) {
  if (!object.contains(key)) return fallback;
  if (!object[key].is_number()) Fail(where, std::string("'") + key + "' must be a number");
  return object[key].get<double>();
}

const std::set<std::string>& LayerKeys() {
  // Built once, on first use. A field added to ReadLayer needs an entry here too, or files using
  // it are refused; 'comment' is accepted and not read.
  static const std::set<std::string> keys = {
      "wave",      "duty",    "dutySweep", "freq",       "note",     "slide",        "slideAccel", "freqMin",
      "freqMax",   "steps",   "arp",       "arpStep",    "vibrato",  "vibratoRate",  "tremolo",    "tremoloRate",
      "delay",     "attack",  "hold",      "decay",      "punch",    "lowpass",      "lowpassSweep",
      "highpass",  "highpassSweep", "resonance", "repeat", "volume", "comment"};
  return keys;
}

// A one-layer effect keeps its effect-wide fields (level, echo) beside the layer's.
Layer ReadLayer(const json& j, const std::string& where, bool effectFieldsAllowed) {
  if (!j.is_object()) Fail(where, "expected an object");
  for (const auto& [key, value] : j.items()) {
    const bool effectField = key == "level" || key == "echo";
    // 'level' and 'echo' pass when the object is the effect itself, since ReadEffect has read them
    // by then; inside a 'layers' list they are refused.
    if (!LayerKeys().contains(key) && !(effectFieldsAllowed && effectField)) {
      Fail(where, "unknown field '" + key + "'");
    }
  }
  Layer layer;
  if (j.contains("wave")) {
    const auto wave = audio::ParseWaveform(j["wave"].get<std::string>());
    if (!wave) Fail(where, "unknown wave (sine, triangle, saw, square, noise)");
    layer.wave = *wave;
  }
  layer.duty = Number(j, "duty", layer.duty, where);
  layer.dutySweep = Number(j, "dutySweep", layer.dutySweep, where);
  layer.freq = Number(j, "freq", layer.freq, where);
  // Overrides 'freq' when both are given; the above-zero check at the end covers either source.
  if (j.contains("note")) {
    const auto note = audio::ParseNoteName(j["note"].get<std::string>());
    if (!note) Fail(where, "'note' must be a note name such as E6");
    layer.freq = audio::NoteToHz(*note);
  }
  layer.slide = Number(j, "slide", layer.slide, where);
  layer.slideAccel = Number(j, "slideAccel", layer.slideAccel, where);
  layer.freqMin = Number(j, "freqMin", layer.freqMin, where);
  layer.freqMax = Number(j, "freqMax", layer.freqMax, where);
  if (j.contains("steps")) {
    for (const json& step : j["steps"]) {
      if (!step.is_array() || step.size() != 2) Fail(where, "each step is [time, semitones]");
      layer.steps.emplace_back(step[0].get<double>(), step[1].get<double>());
    }
  }
  if (j.contains("arp")) {
    // An even arpeggio is a row of steps.
    const double stepTime = Number(j, "arpStep", 0.06, where);
    double t = 0.0;
    for (const json& semis : j["arp"]) {
      layer.steps.emplace_back(t, semis.get<double>());
      t += stepTime;
    }
  }
  // Brings entries from 'steps' and 'arp' into one time order. Pairs compare by time first, then
  // by semitones, so at equal times the lower jump comes first.
  std::stable_sort(layer.steps.begin(), layer.steps.end());
  layer.vibrato = Number(j, "vibrato", layer.vibrato, where);
  layer.vibratoRate = Number(j, "vibratoRate", layer.vibratoRate, where);
  layer.tremolo = std::clamp(Number(j, "tremolo", layer.tremolo, where), 0.0, 1.0);
  layer.tremoloRate = Number(j, "tremoloRate", layer.tremoloRate, where);
  layer.delay = std::max(0.0, Number(j, "delay", layer.delay, where));
  layer.attack = std::max(0.001, Number(j, "attack", layer.attack, where));  // an instant attack clicks
  layer.hold = std::max(0.0, Number(j, "hold", layer.hold, where));
  // Together with the floor on attack, this makes EndTime at least 0.003 s, so a layer has some
  // length even with zeros in the file.
  layer.decay = std::max(0.002, Number(j, "decay", layer.decay, where));
  layer.punch = Number(j, "punch", layer.punch, where);
  layer.lowpass = Number(j, "lowpass", layer.lowpass, where);
  layer.lowpassSweep = Number(j, "lowpassSweep", layer.lowpassSweep, where);
  layer.highpass = Number(j, "highpass", layer.highpass, where);
  layer.highpassSweep = Number(j, "highpassSweep", layer.highpassSweep, where);
  layer.resonance = Number(j, "resonance", layer.resonance, where);
  layer.repeat = Number(j, "repeat", layer.repeat, where);
  layer.volume = Number(j, "volume", layer.volume, where);
  if (layer.freq <= 0.0) Fail(where, "'freq' must be above zero");
  return layer;
}

Effect ReadEffect(const std::string& name, const json& j) {
  const std::string where = "effect '" + name + "'";
  if (!j.is_object()) Fail(where, "expected an object");
  Effect effect;
  effect.name = name;
  effect.level = Number(j, "level", 0.0, where);
  if (j.contains("echo")) {
    const json& e = j["echo"];
    for (const auto& [key, value] : e.items()) {
      if (key != "time" && key != "feedback" && key != "mix") Fail(where, "unknown echo field '" + key + "'");
    }
    // Feedback above 0.9 is cut to 0.9; staying below 1 is what lets the repeats of an echo die
    // away.
    effect.echo = Echo{Number(e, "time", 0.1, where), std::clamp(Number(e, "feedback", 0.3, where), 0.0, 0.9),
                       Number(e, "mix", 0.3, where)};
  }
  if (j.contains("layers")) {
    // Layer fields written beside a 'layers' list would not be read by anything, so they are
    // reported instead of dropped.
    for (const auto& [key, value] : j.items()) {
      if (key != "layers" && key != "level" && key != "echo" && key != "comment") {
        Fail(where, "'" + key + "' belongs inside a layer");
      }
    }
    int index = 0;
    for (const json& layer : j["layers"]) {
      effect.layers.push_back(ReadLayer(layer, where + " layer " + std::to_string(index++), false));
    }
  } else {
    effect.layers.push_back(ReadLayer(j, where, true));  // a one-layer effect may skip the list
  }
  // Reached with an empty 'layers' list; the one-layer form has added its layer above.
  if (effect.layers.empty()) Fail(where, "has no layers");
  return effect;
}

}  // namespace

EffectSet LoadEffects(const std::filesystem::path& path) {
  std::ifstream file(path);
  if (!file) Fail(path.string(), "cannot open");
  json root;
  try {
    root = json::parse(file);  // plain JSON: CMake reads the effect names too
  } catch (const json::parse_error& error) {
    Fail(path.string(), error.what());
  }
  EffectSet set;
  set.loudness = Number(root, "loudness", set.loudness, "effects file");
  set.peakLimit = Number(root, "peakLimit", set.peakLimit, "effects file");
  // The JSON object is sorted by key, so effects come out in name order, not file order.
  for (const auto& [name, effect] : root.at("effects").items()) set.effects.push_back(ReadEffect(name, effect));
  return set;
}

}  // namespace sfx
