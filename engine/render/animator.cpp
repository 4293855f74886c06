/*
 * Plays an AnimatorController's states on one object, keeping its own clock, parameter values and
 * memory of what was last written. Bind notices a changed controller and starts it from its
 * default state, and both the steps and the parameter calls go through it first. Evaluate then
 * works in a fixed order: move the clock, fire events, try a transition, show the pose. Events and
 * track writes can run game code that comes back into this object, so Enter counts every state
 * entry in entries_, and a running step stops when that count moves.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/content/asset_cache.h"
#include "engine/core/game_object.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

namespace {

// Slack for times summed from many frame steps: a key or event at 0.2 s is reached by four steps of 0.05 s.
constexpr float kSlack = 1e-5f;
// Just before a state's start, so that events at 0 s fire when the state is entered.
constexpr float kBeforeStart = -10 * kSlack;

// The list is built on first use, so it does not depend on the order in which other statics are
// initialised.
std::vector<Animator*>& LiveList() {
  static std::vector<Animator*> live;
  return live;
}

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

// Content writes whole numbers where a method takes a float, and the other way round.
MethodArg ArgFor(const MethodInfo& m, const MethodArg& given) {
  if (m.argIndex == 2 && std::holds_alternative<int>(given)) return static_cast<float>(std::get<int>(given));
  // The cast drops the fraction: 2.9 arrives as 2, and -2.9 as -2.
  if (m.argIndex == 1 && std::holds_alternative<float>(given)) return static_cast<int>(std::get<float>(given));
  return given;
}

}  // namespace

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("useUnscaledTime", &Animator::useUnscaledTime)
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger)
      .Method("Play", &Animator::Play);
}

// This is the list itself, not a copy. An event or track that switches objects on or off changes
// it, so a caller that steps animators must expect it to grow or shrink during the walk.
const std::vector<Animator*>& Animator::Live() { return LiveList(); }

void Animator::Awake() { Bind(); }

void Animator::OnEnable() {
  // False on the first enable, so what was set since Awake survives. After an OnDisable, clearing
  // bound_ makes Bind see a change even though the controller is the same.
  if (restartOnEnable_) {
    restartOnEnable_ = false;
    bound_ = nullptr;  // the next Bind starts over
  }
  Bind();
  LiveList().push_back(this);
}

void Animator::OnDisable() {
  auto& live = LiveList();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  // Parameters set or states played while the object is off are lost, because the next OnEnable
  // resets everything.
  restartOnEnable_ = true;
}

// Only the pointer is compared, so a call with nothing changed costs little. A controller without
// states is taken up too, but state_ stays -1 and the result is false.
bool Animator::Bind() {
  if (controller != bound_) {
    bound_ = controller;
    state_ = -1;
    if (bound_) {
      // Must come before Enter, which indexes tracks_.
      ResetToDefaults();
      if (!bound_->states.empty()) Enter(bound_->defaultState, true);
    }
  }
  return bound_ && state_ >= 0;
}

void Animator::ResetToDefaults() {
  values_.clear();
  for (const auto& p : bound_->parameters) values_.push_back(p.defaultValue);
  // Also forgets the children found for the last controller and lets missing ones be reported
  // again.
  tracks_.assign(static_cast<size_t>(bound_->trackCount), TrackState{});
}

// Counts as an entry even when `state` is already playing, so a restart from a callback is noticed
// too. Parameter values are left alone.
void Animator::Enter(int state, bool showAtOnce) {
  ++entries_;
  state_ = state;
  time_ = 0;
  eventsUpTo_ = kBeforeStart;
  fresh_ = showAtOnce;
  shownFrame_ = -1;
  // Forces the first write of each track, since another state or game code may have changed the
  // target meanwhile.
  for (const auto& t : bound_->states[state].clip.tracks) tracks_[t.index].hasWritten = false;
}

void Animator::Evaluate(float dt) {
  if (!Bind()) return;
  const AnimatorController* c = bound_;
  float before = time_;
  // A negative speed holds the clock; it never runs backwards.
  if (fresh_) fresh_ = false;
  else time_ += std::max(0.0f, dt * speed * c->states[state_].speed);

  // An event may switch this animator off, swap its controller or pick a state itself; then this step is over.
  const unsigned entries = entries_;
  // `controller` is tested besides bound_ because a callback may have assigned a new one that Bind
  // has not taken up yet.
  auto interrupted = [&] { return !isActiveAndEnabled() || bound_ != c || controller != c || entries_ != entries; };
  // Runs before the transition, so events the old state reached in this step still fire when the
  // step also leaves it.
  FireEvents(eventsUpTo_, time_);
  if (interrupted()) return;
  eventsUpTo_ = time_;
  // Time left over is not carried across: a step from 0.48 s to 0.53 s that leaves at 0.5 s starts
  // the new state at 0, not at 0.03.
  if (TryTransition(before)) {
    // Counted anew, because the transition itself raised entries_ and interrupted() would now be
    // true.
    const unsigned entered = entries_;
    // FireEvents adds kSlack to both ends; kBeforeStart is ten times as large, so the lower end is
    // still below 0 and events at 0 s are included.
    FireEvents(kBeforeStart, 0);
    if (!isActiveAndEnabled() || bound_ != c || controller != c || entries_ != entered) return;
    eventsUpTo_ = 0;
  }
  ShowPose();
}

// Exit times are in clip lengths. Below 1 on a looping clip, the transition is open for one step a
// round: with 0.75, a step from 0.7 to 0.8 passes, one from 0.8 to 0.9 does not, and conditions
// not met in that step wait for the next round. Otherwise it stays open once the time is reached.
bool Animator::Holds(const AnimatorTransition& t, float fromTime) const {
  if (t.hasExitTime) {
    const AnimatorClip& clip = bound_->states[state_].clip;
    float from = fromTime / clip.length, now = time_ / clip.length;
    if (clip.loop && t.exitTime < 1) {
      // Once a round: only in the step that passes the exit time.
      if (std::floor(now - t.exitTime + kSlack) <= std::floor(from - t.exitTime + kSlack)) return false;
    } else if (now + kSlack < t.exitTime) {
      return false;
    }
  }
  // All must hold; an empty list passes.
  for (const auto& cond : t.conditions) {
    double v = values_[cond.parameter];
    bool ok = false;
    switch (cond.mode) {
      case AnimatorConditionMode::Equals: ok = v == cond.value; break;
      case AnimatorConditionMode::NotEqual: ok = v != cond.value; break;
      case AnimatorConditionMode::Greater: ok = v > cond.value; break;
      case AnimatorConditionMode::Less: ok = v < cond.value; break;
      case AnimatorConditionMode::TriggerSet: ok = v != 0; break;
    }
    if (!ok) return false;
  }
  return true;
}

// The first match wins: any-state transitions in their listed order, then the state's own.
bool Animator::TryTransition(float fromTime) {
  auto take = [&](const AnimatorTransition& t) {
    // Clears only the triggers this transition tests; others stay set for later steps.
    for (const auto& cond : t.conditions)
      if (cond.mode == AnimatorConditionMode::TriggerSet) values_[cond.parameter] = 0;
    // Not marked fresh, since the same step goes on to show the new state's start.
    Enter(t.to, false);
    return true;
  };
  for (const auto& t : bound_->anyStateTransitions) {
    // Without this, a condition that stays true would restart the state on every step.
    if (t.to == state_ && !t.canTransitionToSelf) continue;
    if (Holds(t, fromTime)) return take(t);
  }
  for (const auto& t : bound_->states[state_].transitions)
    if (Holds(t, fromTime)) return take(t);
  return false;
}

void Animator::FireEvents(float from, float to) {
  const int state = state_;
  const unsigned entries = entries_;
  const AnimatorController* c = bound_;
  const AnimatorClip& clip = c->states[state].clip;
  for (const auto& e : clip.events) {
    // A long step that laps a looping clip more than once still calls each event once.
    if (clip.Passes(e.time, from + kSlack, to + kSlack) == 0) continue;
    // A copy, since a called method may add or remove components while the loop runs.
    std::vector<Component*> targets;
    for (const auto& comp : gameObject().components()) targets.push_back(comp.get());
    bool called = false;
    // Every component that has the method is called, not just the first.
    for (Component* comp : targets) {
      const MethodInfo* m = comp->type() ? comp->type()->FindMethod(e.method) : nullptr;
      if (!m) continue;
      m->call(*comp, ArgFor(*m, e.arg));
      called = true;
      if (entries_ != entries || bound_ != c || !isActiveAndEnabled()) return;
    }
    if (!called)
      Warn("event:" + e.method, "state \"" + c->states[state].name + "\" calls \"" + e.method +
                                    "\", which no component of the object has");
  }
}

void Animator::ShowPose() {
  const AnimatorClip& clip = bound_->states[state_].clip;
  float local = clip.LocalTime(time_ + kSlack);
  int frame = clip.FrameAt(local);
  // The sprite is set only when the frame changes, so game code may replace it between frames.
  // Enter resets shownFrame_ to -1, which forces the first one.
  if (frame >= 0 && frame != shownFrame_) {
    shownFrame_ = frame;
    if (auto* sr = gameObject().GetComponent<SpriteRenderer>()) sr->sprite = clip.frames[frame];
    else Warn("sprite", "the object has no SpriteRenderer to show frames on");
  }
  const unsigned entries = entries_;
  for (const auto& track : clip.tracks) {
    AnimatorValue v = track.Sample(local);
    TrackState& ts = tracks_[track.index];
    // Only what changes is written, so game code may set the same thing between keys.
    if (ts.hasWritten && ts.written == v) continue;
    WriteTrack(track, ts, v);
    if (entries_ != entries || !isActiveAndEnabled()) return;  // the track switched this object off
  }
}

GameObject* Animator::TrackTarget(const AnimatorTrack& track, TrackState& ts) {
  if (track.target.empty()) return &gameObject();
  // Once found, the child is followed by id, so renaming it does not break the track. The search
  // by name runs again only when the id no longer leads to an object.
  if (GameObject* cached = gameObject().registry().Get(ts.target)) return cached;
  Transform* found = transform().Find(track.target);
  if (!found) {
    if (!ts.warned) {
      ts.warned = true;
      Log(Who() + ": a track looks for the child \"" + track.target + "\", which is not there");
    }
    return nullptr;
  }
  ts.target = found->gameObject().id();
  return &found->gameObject();
}

void Animator::WriteTrack(const AnimatorTrack& track, TrackState& ts, const AnimatorValue& v) {
  // Noted before the target is looked up, so a missing child is searched for again only when the
  // value changes or the state is entered anew.
  ts.written = v;
  ts.hasWritten = true;
  GameObject* go = TrackTarget(track, ts);
  if (!go) return;
  bool on = v[0] != 0;
  auto renderer = [&]() -> SpriteRenderer* {
    auto* sr = go->GetComponent<SpriteRenderer>();
    if (!sr) Warn("renderer:" + go->name(), "\"" + go->name() + "\" has no SpriteRenderer for a track to change");
    return sr;
  };
  switch (track.property) {
    case AnimatorTrackProperty::Visible:
      if (auto* sr = renderer()) sr->SetVisible(on);
      break;
    case AnimatorTrackProperty::Active:
      go->SetActive(on);
      break;
    case AnimatorTrackProperty::Enabled: {
      // Matches the exact class, not classes derived from it. They are collected first because
      // SetEnabled may run code that changes the component list.
      std::vector<Component*> matching;
      for (const auto& comp : go->components())
        if (const Component& c = *comp; typeid(c) == *track.component->cppType) matching.push_back(comp.get());
      if (matching.empty())
        Warn("component:" + go->name() + ":" + track.component->name,
             "\"" + go->name() + "\" has no " + track.component->name + " for a track to switch");
      for (Component* comp : matching) comp->SetEnabled(on);
      break;
    }
    case AnimatorTrackProperty::Position: {
      // A track of width 2 keeps the present z: values 4, 5 on an object at z 7 give 4, 5, 7.
      Vec3 p = go->transform().localPosition();
      go->transform().SetLocalPosition({v[0], v[1], track.width == 3 ? v[2] : p.z});
      break;
    }
    case AnimatorTrackProperty::Scale: {
      Vec3 s = go->transform().localScale();
      go->transform().SetLocalScale({v[0], v[1], track.width == 3 ? v[2] : s.z});
      break;
    }
    case AnimatorTrackProperty::Rotation:
      go->transform().SetLocalRotation(v[0]);
      break;
    case AnimatorTrackProperty::Color:
      if (auto* sr = renderer()) sr->color = {v[0], v[1], v[2], v[3]};
      break;
  }
}

void Animator::Play(const std::string& stateName) {
  if (!Bind()) {
    Warn("play:" + stateName, "cannot play \"" + stateName + "\" without a controller");
    return;
  }
  int s = bound_->FindState(stateName);
  if (s < 0) {
    Warn("play:" + stateName, "there is no state \"" + stateName + "\"");
    return;
  }
  // Playing the current state restarts it. The picture changes at the next Evaluate, not here.
  Enter(s, true);
}

const std::string& Animator::currentStateName() const {
  static const std::string kNone;
  return bound_ && state_ >= 0 ? bound_->states[state_].name : kNone;
}

float Animator::normalizedTime() const {
  // time_ is not wrapped for loops, so 2.5 means halfway through the third round.
  return bound_ && state_ >= 0 ? time_ / bound_->states[state_].clip.length : 0;
}

// Gives the index into values_, or -1. Binding first matters: a value set right after assigning a
// controller lands in the new values_ instead of being wiped at the next step.
int Animator::ParameterOf(const std::string& name, AnimatorParameterType type, const char* typeName) {
  if (!Bind()) {
    Warn(name, "has no controller, so parameter \"" + name + "\" does nothing");
    return -1;
  }
  int i = bound_->FindParameter(name);
  if (i < 0) {
    Warn(name, "no parameter \"" + name + "\" is declared; setting it does nothing");
    return -1;
  }
  if (bound_->parameters[i].type != type) {
    Warn(name, "parameter \"" + name + "\" is declared as " + TypeName(bound_->parameters[i].type) + ", not " +
                   typeName + "; setting it does nothing");
    return -1;
  }
  return i;
}

// Ignores the type, logs nothing and does not bind, so it answers for the controller last taken
// up.
bool Animator::HasParameter(const std::string& name) const { return bound_ && bound_->FindParameter(name) >= 0; }

void Animator::SetBool(const std::string& name, bool value) {
  if (int i = ParameterOf(name, AnimatorParameterType::Bool, "bool"); i >= 0) values_[i] = value ? 1 : 0;
}
void Animator::SetInt(const std::string& name, int value) {
  if (int i = ParameterOf(name, AnimatorParameterType::Int, "int"); i >= 0) values_[i] = value;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (int i = ParameterOf(name, AnimatorParameterType::Float, "float"); i >= 0) values_[i] = value;
}
void Animator::SetTrigger(const std::string& name) {
  if (int i = ParameterOf(name, AnimatorParameterType::Trigger, "trigger"); i >= 0) values_[i] = 1;
}
void Animator::ResetTrigger(const std::string& name) {
  if (int i = ParameterOf(name, AnimatorParameterType::Trigger, "trigger"); i >= 0) values_[i] = 0;
}
// The getters are not const, because ParameterOf may take up a new controller or log. A failed
// lookup reads as false or 0.
bool Animator::GetBool(const std::string& name) {
  int i = ParameterOf(name, AnimatorParameterType::Bool, "bool");
  return i >= 0 && values_[i] != 0;
}
int Animator::GetInt(const std::string& name) {
  int i = ParameterOf(name, AnimatorParameterType::Int, "int");
  return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
float Animator::GetFloat(const std::string& name) {
  int i = ParameterOf(name, AnimatorParameterType::Float, "float");
  return i >= 0 ? static_cast<float>(values_[i]) : 0.0f;
}
bool Animator::GetTrigger(const std::string& name) {
  int i = ParameterOf(name, AnimatorParameterType::Trigger, "trigger");
  return i >= 0 && values_[i] != 0;
}

void Animator::Warn(const std::string& key, const std::string& line) {
  // The keys last as long as the animator, through restarts and controller changes. Prefixes such
  // as "event:" and "play:" keep them apart from parameter names, which are used bare.
  if (warned_.insert(key).second) Log(Who() + ": " + line);
}

std::string Animator::Who() const {
  std::string who = "Animator on \"" + gameObject().name() + "\"";
  if (bound_) who += " (" + bound_->path + ")";
  return who;
}

}  // namespace engine
