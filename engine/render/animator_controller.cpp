// Reads animator controllers from JSON. Every key is checked, so a misspelt one is an error and not a silent
// default; every error names the file and the place in it.
#include "engine/render/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/content/asset_cache.h"
#include "engine/content/content_error.h"
#include "engine/content/json_reader.h"
#include "engine/content/type_registry.h"
#include "engine/platform/message_text.h"
#include "engine/render/sprite.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Turns parsed JSON into an AnimatorController in a single pass, throwing a ContentError at the
// first thing that is wrong. Names are resolved to indices as it goes, by searching the controller
// built so far, so parameters and states have to be in place before the transitions that refer to
// them. The readers hand a growing place string down from list to entry to key, which is how an
// error deep inside a clip can say where it is. Sprites come through the asset cache and component
// types through the global type registry, both during the read. Track indices are given out at the
// end, once the states are complete.
class ControllerReader {
 public:
  // `file` is copied into file_ before it is moved into json_. Members initialise in declaration
  // order, so file_ must stay declared above json_, or it would copy a moved-from string.
  ControllerReader(AssetCache& cache, std::string file) : cache_(cache), file_(file), json_(std::move(file)) {}

  // The controller is held by a unique_ptr from the start, so a throw from any reader frees the
  // half-built one.
  std::unique_ptr<AnimatorController> Read(const json& doc) {
    auto c = std::make_unique<AnimatorController>();
    // "comment" is accepted here, in states and in transitions so that authors can leave notes;
    // its value is not read.
    RequireObject(doc, "the file", {"parameters", "defaultState", "states", "transitions", "comment"});
    if (auto it = doc.find("parameters"); it != doc.end()) ReadParameters(*it, *c);

    const json* states = Find(doc, "states");
    // Refusing an empty list is what makes the default defaultState of 0 a valid index.
    if (!states || !states->is_array() || states->empty()) Fail("states", "expected a list of at least one state");
    for (size_t i = 0; i < states->size(); ++i) ReadState((*states)[i], "states[" + std::to_string(i) + "]", *c);

    // Without this key defaultState stays 0, the first state in the list. The lookup needs the
    // states read above.
    if (auto it = doc.find("defaultState"); it != doc.end()) {
      if (!it->is_string()) Fail("defaultState", "expected a state name");
      c->defaultState = c->FindState(it->get<std::string>());
      if (c->defaultState < 0) Fail("defaultState", "there is no state \"" + it->get<std::string>() + "\"");
    }

    // Read after all the states, so a transition may lead to a state listed further down, and the
    // state indices it stores are final.
    if (auto it = doc.find("transitions"); it != doc.end()) {
      if (!it->is_array()) Fail("transitions", "expected a list of transitions");
      for (size_t i = 0; i < it->size(); ++i) ReadTransition((*it)[i], "transitions[" + std::to_string(i) + "]", *c);
    }

    // One running number over all states: a state with 2 tracks followed by one with 3 gives 0, 1
    // and then 2, 3, 4, with a trackCount of 5. An animator can therefore keep per-track state in
    // one flat array of trackCount entries.
    int index = 0;
    for (auto& s : c->states)
      for (auto& t : s.clip.tracks) t.index = index++;
    c->trackCount = index;
    return c;
  }

 private:
  // Being noreturn, it lets callers go straight on after a failed check and use the value, such as
  // a table iterator or an index, without another branch.
  [[noreturn]] void Fail(const std::string& place, const std::string& what) const {
    throw ContentError(file_, place, what);
  }

  // Returns a pointer into the document, valid while the document lives unchanged. Null means the
  // key is absent; a key written as JSON null gives a non-null pointer, so it goes on to the
  // caller's type check instead of taking the default.
  static const json* Find(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
  }

  // Checks for unexpected keys, not for missing ones; whoever reads a required key has to report
  // its absence.
  void RequireObject(const json& j, const std::string& place, std::initializer_list<const char*> keys) const {
    if (!j.is_object()) Fail(place, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = std::any_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; });
      if (!known) Fail(place, "unknown key \"" + it.key() + "\"");
    }
  }

  // Since a written empty string is an error, an empty result means just one thing: the optional
  // key was left out. Callers such as ReadCondition rely on that.
  std::string String(const json& obj, const char* key, const std::string& place, bool required) const {
    const json* v = Find(obj, key);
    if (!v) {
      if (required) Fail(place, "\"" + std::string(key) + "\" is missing");
      return {};
    }
    if (!v->is_string() || v->get<std::string>().empty())
      Fail(place + "." + key, "expected a name");
    return v->get<std::string>();
  }

  // The fallback stands in for an absent key and nothing else; a value of the wrong type is an
  // error. Whole numbers pass as well, so "fps": 12 needs no decimal point. Range checks are left
  // to the caller.
  float Number(const json& obj, const char* key, const std::string& place, float fallback) const {
    const json* v = Find(obj, key);
    if (!v) return fallback;
    if (!v->is_number()) Fail(place + "." + key, "expected a number");
    return json_.Float(*v, place + "." + key);
  }

  bool Bool(const json& obj, const char* key, const std::string& place, bool fallback) const {
    const json* v = Find(obj, key);
    if (!v) return fallback;
    if (!v->is_boolean()) Fail(place + "." + key, "expected true or false");
    return v->get<bool>();
  }

  // Parameters keep their order in the file, and conditions store the resulting position as an
  // index, so the list must not be reordered afterwards.
  void ReadParameters(const json& list, AnimatorController& c) const {
    if (!list.is_array()) Fail("parameters", "expected a list of parameters");
    for (size_t i = 0; i < list.size(); ++i) {
      std::string place = "parameters[" + std::to_string(i) + "]";
      const json& p = list[i];
      RequireObject(p, place, {"name", "type", "default"});
      AnimatorParameter param;
      param.name = String(p, "name", place, true);
      // Looked up before the new entry is appended, so a match can only be an earlier parameter.
      if (c.FindParameter(param.name) >= 0) Fail(place, "parameter \"" + param.name + "\" is declared twice");
      std::string type = String(p, "type", place, true);
      const json* def = Find(p, "default");
      if (type == "float") {
        param.type = AnimatorParameterType::Float;
        // Goes through float before it is stored as a double, as ReadCondition does with a float
        // condition's value. A default of 0.1 and a condition value of 0.1 thus become the same
        // number and compare equal.
        param.defaultValue = Number(p, "default", place, 0);
      } else if (type == "int") {
        param.type = AnimatorParameterType::Int;
        // Judged by how the number is written: 2 is accepted, 2.0 is a floating-point number in
        // JSON and is refused.
        if (def && !def->is_number_integer()) Fail(place + ".default", "expected a whole number");
        param.defaultValue = def ? json_.Int(*def, place + ".default") : 0;
      } else if (type == "bool" || type == "trigger") {
        param.type = type == "bool" ? AnimatorParameterType::Bool : AnimatorParameterType::Trigger;
        param.defaultValue = Bool(p, "default", place, false) ? 1 : 0;
      } else {
        Fail(place + ".type", "expected \"float\", \"int\", \"bool\" or \"trigger\", not \"" + type + "\"");
      }
      c.parameters.push_back(std::move(param));
    }
  }

  void ReadState(const json& s, const std::string& place, AnimatorController& c) {
    RequireObject(s, place, {"name", "speed", "clip", "comment"});
    AnimatorState state;
    state.name = String(s, "name", place, true);
    // From here on errors carry the state's name beside its position, as in states[2] ("run"),
    // since counting entries in a long file is slow.
    std::string named = place + " (\"" + Shortened(state.name) + "\")";
    // ReadTransition compares "from" with this word before it looks up states, so a real state of
    // this name could not be the source of a transition.
    if (state.name == AnimatorController::kAnyState) Fail(named, "\"AnyState\" names every state in transitions");
    if (c.FindState(state.name) >= 0) Fail(named, "there are two states of this name");
    state.speed = Number(s, "speed", named, 1);
    // Zero is allowed: such a state holds its time still.
    if (state.speed < 0) Fail(named + ".speed", "a state plays forward: speed must not be negative");
    // A state without a clip keeps a default AnimatorClip: no frames, no tracks, looping, one
    // second long.
    if (const json* clip = Find(s, "clip")) ReadClip(*clip, named + ".clip", state.clip);
    c.states.push_back(std::move(state));
  }

  // Reads the contents first and settles the length last, because lastMoment has to cover the
  // frames, the tracks and the events before it can serve as the length or be checked against it.
  void ReadClip(const json& j, const std::string& place, AnimatorClip& clip) {
    RequireObject(j, place, {"sheet", "frames", "fps", "loop", "length", "tracks", "events"});
    clip.fps = Number(j, "fps", place, 12);
    // Checked even for a clip without frames; with frames, the run time below is divided by it.
    if (clip.fps <= 0) Fail(place + ".fps", "frames per second must be above 0");
    clip.loop = Bool(j, "loop", place, true);
    std::string sheet = String(j, "sheet", place, false);

    if (const json* frames = Find(j, "frames")) {
      if (!frames->is_array()) Fail(place + ".frames", "expected a list of sprites");
      for (size_t i = 0; i < frames->size(); ++i) {
        std::string at = place + ".frames[" + std::to_string(i) + "]";
        const json& f = (*frames)[i];
        if (!f.is_string() || f.get<std::string>().empty()) Fail(at, "expected a sprite name");
        // With a sheet "hero.png" a frame "run_0" becomes "hero.png#run_0"; without one the frame
        // is the full sprite path.
        std::string path = sheet.empty() ? f.get<std::string>() : sheet + "#" + f.get<std::string>();
        try {
          // The clip stores a bare pointer and does not own the sprite. Repeating a name is fine
          // and holds that picture for another frame.
          clip.frames.push_back(cache_.Get<Sprite>(path));
        } catch (const ContentError& e) {
          // The caught error speaks of the sprite. Wrapping it adds which frame of which clip
          // asked for it.
          Fail(at, std::string("sprite \"") + path + "\": " + e.what());
        }
      }
    }

    // Time at which the last frame ends: 6 frames at 12 fps give 0.5 s. A later key or event
    // raises it, so a key at 0.8 s makes it 0.8.
    float lastMoment = clip.frames.empty() ? 0 : static_cast<float>(clip.frames.size()) / clip.fps;
    if (const json* tracks = Find(j, "tracks")) {
      if (!tracks->is_array()) Fail(place + ".tracks", "expected a list of tracks");
      for (size_t i = 0; i < tracks->size(); ++i) {
        clip.tracks.push_back(ReadTrack((*tracks)[i], place + ".tracks[" + std::to_string(i) + "]"));
        // back() is valid because ReadTrack refuses an empty key list, and rising key times make
        // the last key the latest.
        lastMoment = std::max(lastMoment, clip.tracks.back().keys.back().time);
      }
    }
    if (const json* events = Find(j, "events")) {
      if (!events->is_array()) Fail(place + ".events", "expected a list of events");
      for (size_t i = 0; i < events->size(); ++i) {
        clip.events.push_back(ReadEvent((*events)[i], place + ".events[" + std::to_string(i) + "]"));
        // Events may be listed in any order, so each one is compared rather than just the last.
        lastMoment = std::max(lastMoment, clip.events.back().time);
      }
    }

    if (Find(j, "length")) {
      clip.length = Number(j, "length", place, 0);
      if (clip.length <= 0) Fail(place + ".length", "the length must be above 0 seconds");
      // The frames count here too: 6 frames at 12 fps do not fit a length of 0.4. The small slack
      // forgives rounding: 4 frames at 12 fps run 0.3333333 s, and a length written as 0.333333
      // still passes.
      if (lastMoment > clip.length + 1e-6f)
        Fail(place + ".length", "a key or event comes after the clip's end at " + std::to_string(clip.length) + " s");
    } else {
      // A clip with nothing in it still takes a second, so that exit times mean something.
      clip.length = lastMoment > 0 ? lastMoment : 1;
    }
  }

  // Leaves `index` at 0; Read numbers the tracks once all states are in.
  AnimatorTrack ReadTrack(const json& j, const std::string& place) const {
    RequireObject(j, place, {"property", "target", "component", "interpolation", "keys"});
    AnimatorTrack t;
    std::string property = String(j, "property", place, true);
    static const std::pair<const char*, AnimatorTrackProperty> kProperties[] = {
        {"visible", AnimatorTrackProperty::Visible},   {"active", AnimatorTrackProperty::Active},
        {"enabled", AnimatorTrackProperty::Enabled},   {"position", AnimatorTrackProperty::Position},
        {"scale", AnimatorTrackProperty::Scale},       {"rotation", AnimatorTrackProperty::Rotation},
        {"color", AnimatorTrackProperty::Color}};
    auto found = std::find_if(std::begin(kProperties), std::end(kProperties),
                              [&](const auto& p) { return property == p.first; });
    if (found == std::end(kProperties))
      Fail(place + ".property", "expected visible, active, enabled, position, scale, rotation or color, not \"" +
                                    property + "\"");
    t.property = found->second;
    // Leaving the key out means the animator's own object; writing an empty string is an error.
    t.target = Find(j, "target") ? String(j, "target", place, true) : std::string{};

    // Required for "enabled" tracks alone. For the others an absent key gives an empty string,
    // which passes, while a name is refused below.
    std::string component = String(j, "component", place, t.property == AnimatorTrackProperty::Enabled);
    if (t.property == AnimatorTrackProperty::Enabled) {
      t.component = TypeRegistry::Global().Find(component);
      if (!t.component) Fail(place + ".component", "there is no component type \"" + component + "\"");
    } else if (!component.empty()) {
      Fail(place + ".component", "only \"enabled\" tracks name a component");
    }

    // IsSwitch looks at t.property, so the property must be set first. On/off tracks default to
    // step, the rest to linear.
    t.interpolation = t.IsSwitch() ? AnimatorInterpolation::Step : AnimatorInterpolation::Linear;
    if (const json* interp = Find(j, "interpolation")) {
      // A value that is not a string becomes an empty mode and ends in the last error branch.
      std::string mode = interp->is_string() ? interp->get<std::string>() : "";
      if (mode == "step") t.interpolation = AnimatorInterpolation::Step;
      else if (mode == "linear" && !t.IsSwitch()) t.interpolation = AnimatorInterpolation::Linear;
      else if (mode == "linear") Fail(place + ".interpolation", "an on/off track can only step");
      else Fail(place + ".interpolation", "expected \"step\" or \"linear\"");
    }

    const json* keys = Find(j, "keys");
    if (!keys || !keys->is_array() || keys->empty()) Fail(place + ".keys", "expected a list of [time, value] keys");
    // 0 marks that no key has been read yet. With the struct's default of 1, a first [x, y] key
    // would be refused as a change of width.
    t.width = 0;
    for (size_t i = 0; i < keys->size(); ++i) {
      std::string at = place + ".keys[" + std::to_string(i) + "]";
      const json& k = (*keys)[i];
      if (!k.is_array() || k.size() != 2 || !k[0].is_number()) Fail(at, "expected [time, value]");
      AnimatorKey key;
      key.time = json_.Float(k[0], at);
      if (!std::isfinite(key.time) || key.time < 0) Fail(at, "a key's time is 0 seconds or later");
      // Equal times are refused too, so two neighbouring keys have a time span above zero between
      // them.
      if (!t.keys.empty() && key.time <= t.keys.back().time) Fail(at, "keys must be in rising time order");
      int width = ReadValue(k[1], t.property, at, key.value);
      // Mixing [x, y] and [x, y, z] fails here. Colours may mix three and four numbers, since
      // ReadValue reports 4 for both.
      if (t.width && width != t.width) Fail(at, "every key of a track has the same number of values");
      t.width = width;
      t.keys.push_back(key);
    }
    return t;
  }

  // Reads one key value; returns how many numbers it holds.
  int ReadValue(const json& v, AnimatorTrackProperty property, const std::string& place, AnimatorValue& out) const {
    switch (property) {
      case AnimatorTrackProperty::Visible:
      case AnimatorTrackProperty::Active:
      case AnimatorTrackProperty::Enabled:
        if (!v.is_boolean()) Fail(place, "expected true or false");
        // Switches are stored as 1 or 0 in the first slot; the other slots keep the zeros that
        // AnimatorKey starts with.
        out[0] = v.get<bool>() ? 1.0f : 0.0f;
        return 1;
      case AnimatorTrackProperty::Rotation:
        if (!v.is_number()) Fail(place, "expected degrees");
        out[0] = json_.Float(v, place);
        return 1;
      case AnimatorTrackProperty::Position:
      case AnimatorTrackProperty::Scale:
      case AnimatorTrackProperty::Color: {
        bool color = property == AnimatorTrackProperty::Color;
        size_t lo = color ? 3 : 2, hi = color ? 4 : 3;
        // The upper bound also protects `out`, which has four slots.
        if (!v.is_array() || v.size() < lo || v.size() > hi ||
            !std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number(); }))
          Fail(place, color ? "expected [r, g, b] or [r, g, b, a]" : "expected [x, y] or [x, y, z]");
        for (size_t i = 0; i < v.size(); ++i) out[i] = json_.Float(v[i], place);
        if (color) {
          // A colour without alpha is opaque: [1, 0, 0] is stored as 1, 0, 0, 1.
          if (v.size() == 3) out[3] = 1;
          return 4;
        }
        // 2 or 3. With two numbers the third slot stays 0, and the width is what tells that no z
        // was given.
        return static_cast<int>(v.size());
      }
    }
    return 1;
  }

  AnimatorEvent ReadEvent(const json& j, const std::string& place) const {
    RequireObject(j, place, {"time", "method", "arg"});
    AnimatorEvent e;
    // Tested separately because Number would quietly turn a missing time into 0.
    if (!Find(j, "time")) Fail(place, "\"time\" is missing");
    e.time = Number(j, "time", place, 0);
    if (e.time < 0) Fail(place + ".time", "an event's time is 0 seconds or later");
    e.method = String(j, "method", place, true);
    if (const json* arg = Find(j, "arg")) {
      // The integer test must come before the general number test, which is also true for
      // integers: 3 arrives as an int, 3.0 as a float. Without "arg" the event keeps its default,
      // empty argument.
      if (arg->is_boolean()) e.arg = arg->get<bool>();
      else if (arg->is_number_integer()) e.arg = json_.Int(*arg, place + ".arg");
      else if (arg->is_number()) e.arg = json_.Float(*arg, place + ".arg");
      else if (arg->is_string()) e.arg = arg->get<std::string>();
      else Fail(place + ".arg", "expected a number, true/false or a string");
    }
    return e;
  }

  void ReadTransition(const json& j, const std::string& place, AnimatorController& c) const {
    RequireObject(j, place,
                  {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "canTransitionToSelf", "comment"});
    std::string from = String(j, "from", place, true);
    std::string toName = String(j, "to", place, true);
    // -1 stands for any state here, but FindState also returns it for an unknown name, so the next
    // check compares the name again to tell them apart.
    int fromIndex = from == AnimatorController::kAnyState ? -1 : c.FindState(from);
    if (from != AnimatorController::kAnyState && fromIndex < 0)
      Fail(place + ".from", "there is no state \"" + from + "\"");
    AnimatorTransition t;
    t.to = c.FindState(toName);
    if (t.to < 0) Fail(place + ".to", "there is no state \"" + toName + "\"");
    t.hasExitTime = Bool(j, "hasExitTime", place, false);
    t.exitTime = Number(j, "exitTime", place, 1);
    if (t.exitTime < 0) Fail(place + ".exitTime", "the exit time is a normalised time, 0 or more");
    // Tests for the key and not its value, so even writing the default of 1 needs "hasExitTime".
    if (Find(j, "exitTime") && !t.hasExitTime) Fail(place + ".exitTime", "set \"hasExitTime\": true to use it");
    // "duration" may be written as long as it is 0; the value is not stored.
    if (Number(j, "duration", place, 0) != 0) Fail(place + ".duration", "states switch at once: the duration is 0");
    t.canTransitionToSelf = Bool(j, "canTransitionToSelf", place, true);

    if (const json* conds = Find(j, "conditions")) {
      if (!conds->is_array()) Fail(place + ".conditions", "expected a list of conditions");
      for (size_t i = 0; i < conds->size(); ++i)
        t.conditions.push_back(ReadCondition((*conds)[i], place + ".conditions[" + std::to_string(i) + "]", c));
    }
    // An empty "conditions" list counts the same as none. An exit time alone is enough.
    if (t.conditions.empty() && !t.hasExitTime)
      Fail(place, "a transition needs conditions or an exit time, or it would be taken every frame");

    // Unknown names have already failed, so a negative index can now only mean any state.
    // Appending keeps the file's order, which is the order transitions are tried in.
    if (fromIndex < 0) c.anyStateTransitions.push_back(std::move(t));
    else c.states[fromIndex].transitions.push_back(std::move(t));
  }

  // The declared type of the parameter decides which modes and values are allowed, so the name is
  // resolved before anything else is judged.
  AnimatorCondition ReadCondition(const json& j, const std::string& place, const AnimatorController& c) const {
    RequireObject(j, place, {"parameter", "mode", "value"});
    AnimatorCondition cond;
    std::string name = String(j, "parameter", place, true);
    cond.parameter = c.FindParameter(name);
    if (cond.parameter < 0) Fail(place + ".parameter", "no parameter \"" + name + "\" is declared");
    AnimatorParameterType type = c.parameters[cond.parameter].type;
    std::string mode = String(j, "mode", place, false);
    const json* value = Find(j, "value");

    // Triggers return early: the mode may be left out or be "set", and the condition's value stays
    // 0.
    if (type == AnimatorParameterType::Trigger) {
      if (!mode.empty() && mode != "set") Fail(place + ".mode", "a trigger condition is \"set\"");
      if (value) Fail(place + ".value", "a trigger condition has no value");
      cond.mode = AnimatorConditionMode::TriggerSet;
      return cond;
    }

    static const std::pair<const char*, AnimatorConditionMode> kModes[] = {
        {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual},
        {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less}};
    bool isBool = type == AnimatorParameterType::Bool;
    // A bool condition may leave the mode out. For floats and ints the empty mode matches nothing
    // in the table and fails below.
    if (mode.empty() && isBool) mode = "equals";
    auto found = std::find_if(std::begin(kModes), std::end(kModes), [&](const auto& m) { return mode == m.first; });
    if (found == std::end(kModes) || (isBool && found->second != AnimatorConditionMode::Equals &&
                                      found->second != AnimatorConditionMode::NotEqual))
      Fail(place + ".mode", isBool ? "a bool condition is \"equals\" or \"notEqual\""
                                   : "expected \"greater\", \"less\", \"equals\" or \"notEqual\"");
    cond.mode = found->second;

    // Tests whether the key is there, so "value": false passes.
    if (!value) Fail(place, "\"value\" is missing");
    if (isBool) {
      if (!value->is_boolean()) Fail(place + ".value", "expected true or false");
      cond.value = value->get<bool>() ? 1 : 0;
    } else if (type == AnimatorParameterType::Int) {
      if (!value->is_number_integer()) Fail(place + ".value", "expected a whole number");
      cond.value = json_.Int(*value, place + ".value");
    } else {
      if (!value->is_number()) Fail(place + ".value", "expected a number");
      cond.value = json_.Float(*value, place + ".value");  // compared with values set as floats: 0.1 must equal 0.1f
    }
    return cond;
  }

  // Held by reference, so the cache must outlive the reader; Parse uses a temporary reader that
  // ends with the call.
  AssetCache& cache_;
  std::string file_;
  JsonReader json_;
};

}  // namespace

// The path does double duty: it locates the text and names the file in errors.
std::unique_ptr<AnimatorController> AnimatorController::Load(AssetCache& cache, const std::string& path) {
  return Parse(cache, path, cache.ReadText(path));
}

std::unique_ptr<AnimatorController> AnimatorController::Parse(AssetCache& cache, const std::string& file,
                                                              const std::string& text) {
  return ControllerReader(cache, file).Read(ParseContentJson(file, text));
}

// A linear, case-sensitive search. During loading it sees just the parameters read so far, which
// is what makes it usable as the duplicate check.
int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// Transitions and defaultState store the index returned here, so inserting, removing or reordering
// states after loading would make them point at the wrong one.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
