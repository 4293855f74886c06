#pragma once
// An animator controller: the parameters game code sets, the states with their clips, and the transitions
// between states with their conditions. Loaded from content/animators/*.json (format in docs/animator-format.md):
//   const auto* c = engine::Assets().Get<engine::AnimatorController>("animators/hero.json");
// Errors in the file name the file and the place in it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"
#include "engine/render/animator_clip.h"

namespace engine {

class AssetCache;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  double defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class AnimatorConditionMode { Equals, NotEqual, Greater, Less, TriggerSet };

struct AnimatorCondition {
  int parameter = 0;  // index into the controller's parameters
  AnimatorConditionMode mode = AnimatorConditionMode::Equals;
  double value = 0;
};

struct AnimatorTransition {
  int to = 0;  // state index
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;              // normalised time of the source state
  bool canTransitionToSelf = true; // any-state transitions only: may restart the state they lead to
};

struct AnimatorState {
  std::string name;
  AnimatorClip clip;
  float speed = 1;
  std::vector<AnimatorTransition> transitions;  // tried in order
};

struct AnimatorController : Asset {
  static std::unique_ptr<AnimatorController> Load(AssetCache& cache, const std::string& path);
  // Reads a controller from text; `file` names it in errors. Sprites and component types are looked up as in Load.
  static std::unique_ptr<AnimatorController> Parse(AssetCache& cache, const std::string& file,
                                                   const std::string& text);

  static constexpr const char* kAnyState = "AnyState";

  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;  // tried before the current state's own
  int defaultState = 0;
  int trackCount = 0;  // tracks over all states

  int FindParameter(std::string_view name) const;  // -1 when not declared
  int FindState(std::string_view name) const;      // -1 when there is none
};

}  // namespace engine
