#pragma once
// The look of a sound or music switch, in the menu or on the pause screen: every frame the switch's image shows
// its on or off sprite from the game master's shared switch values, so it follows whichever button toggled them.
#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
struct Sprite;
class UIImage;
}  // namespace engine

namespace game {

class AudioButtons : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<AudioButtons>& t);

  const engine::Sprite* imgON = nullptr;
  const engine::Sprite* imgOFF = nullptr;
  bool isSound = false;
  bool isMusic = false;

  void Start() override;
  // With both flags set the music look wins: it is applied last.
  void Update() override;

 private:
  engine::UIImage* imigi = nullptr;  // the image on this object
};

}  // namespace game
