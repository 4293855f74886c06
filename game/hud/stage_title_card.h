#pragma once
// The title card that greets the hero as a stage starts: the world and the stage's number over the stage's name
// (the map's "name"), faded in, held a moment and faded out in game time, drawn over the stage without taking a
// press, so play goes on beneath it; hidden while the game is paused. A stage without a name shows no card; a
// designer's scene with a named map of its own (the Workshop) shows the scene's name over the map's.
// Content: {"type": "StageTitleCard", "worldText": "Canvas/TitleCard/World", "nameText": "Canvas/TitleCard/Name"}
// on the card's root object; every image and text under that object fades together.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
class UIGraphic;
class UIText;
}  // namespace engine

namespace game {

class StageTitleCard : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<StageTitleCard>& t);

  engine::Ref<engine::UIText> worldText;  // "Mountain 3"
  engine::Ref<engine::UIText> nameText;   // "The Fork"
  float delay = 0.4f;                     // seconds before it shows, while the scene fades in
  float fadeIn = 0.3f;
  float hold = 2.2f;
  float fadeOut = 0.6f;

  void Start() override;
  void Update() override;

  // How opaque the card is `t` seconds of game time after the stage started: 0 before and after, 1 while held.
  float Opacity(float t) const;

 private:
  struct Faded {
    engine::UIGraphic* graphic;
    float alpha;  // as the content set it
  };
  void Collect(engine::GameObject& go);
  void Apply(float opacity);

  std::vector<Faded> graphics;
  float shownFor = 0;
};

}  // namespace game
