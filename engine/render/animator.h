#pragma once
// Plays an animator controller on its object: holds the parameter values that game code sets, runs the state
// machine, shows the current state's sprite frames on the object's SpriteRenderer and applies its tracks.
//   anim->SetFloat("Speed", 3); anim->SetTrigger("punch");
// Content: {"type": "Animator", "controller": "animators/hero.json", "speed": 1, "useUnscaledTime": false}
// The AnimatorSystem steps every live animator once a frame, after Update, in scaled game time (a time scale of 0
// freezes it) or, with `useUnscaledTime`, in real time (menus that move while the game is paused).
// Setting a parameter the controller does not declare (or declares with another type) writes one log line per
// name and does nothing. Switching the object off and on again restarts from the default state with the
// parameters at their defaults.
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_id.h"
#include "engine/render/animator_controller.h"

namespace engine {

template <typename T>
class TypeBuilder;

class Animator : public Behaviour {
 public:
  static void Describe(TypeBuilder<Animator>& t);

  const AnimatorController* controller = nullptr;
  float speed = 1;               // multiplies every state's own speed; 0 holds the animation
  bool useUnscaledTime = false;  // step in real time instead of game time

  void SetBool(const std::string& name, bool value);
  void SetInt(const std::string& name, int value);
  void SetFloat(const std::string& name, float value);
  // A trigger stays set until a transition that tests it is taken, which clears it.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetBool(const std::string& name);
  int GetInt(const std::string& name);
  float GetFloat(const std::string& name);
  bool GetTrigger(const std::string& name);
  bool HasParameter(const std::string& name) const;

  // Switches to a state at once, from its start; an unknown name writes a log line.
  void Play(const std::string& stateName);
  // The state now playing; empty without a controller. A controller set in code is taken up at the next step
  // or parameter call.
  const std::string& currentStateName() const;
  bool IsInState(const std::string& stateName) const { return currentStateName() == stateName; }
  float stateTime() const { return time_; }  // seconds in the current state (scaled by the speeds)
  float normalizedTime() const;              // stateTime over the clip's length: 1 is one full play

  // One step of `dt` seconds: advance, fire events, take at most one transition, show the result.
  void Evaluate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Every animator that is enabled on an active object, in the order they came alive.
  static const std::vector<Animator*>& Live();

 private:
  struct TrackState {
    ObjectId target;
    AnimatorValue written{};
    bool hasWritten = false;
    bool warned = false;
  };

  bool Bind();  // takes up `controller` (again, when it changed); false without a usable controller
  void ResetToDefaults();
  void Enter(int state, bool showAtOnce);
  bool TryTransition(float fromTime);
  bool Holds(const AnimatorTransition& t, float fromTime) const;
  void FireEvents(float from, float to);
  void ShowPose();
  void WriteTrack(const AnimatorTrack& track, TrackState& ts, const AnimatorValue& v);
  GameObject* TrackTarget(const AnimatorTrack& track, TrackState& ts);
  int ParameterOf(const std::string& name, AnimatorParameterType type, const char* typeName);
  void Warn(const std::string& key, const std::string& line);
  std::string Who() const;

  const AnimatorController* bound_ = nullptr;
  std::vector<double> values_;
  std::vector<TrackState> tracks_;
  int state_ = -1;
  float time_ = 0;
  float eventsUpTo_ = 0;
  bool fresh_ = false;  // the state was entered outside a step: the next step shows its start
  int shownFrame_ = -1;
  unsigned entries_ = 0;  // counts state entries, so a step notices when a callback picked a state
  bool restartOnEnable_ = false;
  std::unordered_set<std::string> warned_;
};

}  // namespace engine
