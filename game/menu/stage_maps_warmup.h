#pragma once
// While the menu is shown, reads the stage maps of every world into the asset cache, one map a frame, so the
// world scene that a stage button loads later finds them read and its load is short. A map that cannot be read
// is left for the world's own load, which reports it.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

class StageMapsWarmup : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<StageMapsWarmup>& t);

  void Start() override;
  void Update() override;

  // Maps still to read, the next one last.
  const std::vector<std::string>& pending() const { return pending_; }

 private:
  std::vector<std::string> pending_;
};

}  // namespace game
