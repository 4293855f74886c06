/*
 * Start looks up the image on its own object once, and Update picks the sprite again each frame,
 * so no button has to tell this component about a toggle.
 */
#include "game/menu/audio_buttons.h"

#include "engine/content/type_info.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"
#include "game/state/game_master.h"

namespace game {

void AudioButtons::Describe(engine::TypeBuilder<AudioButtons>& t) {
  t.Field("imgON", &AudioButtons::imgON)
      .Field("imgOFF", &AudioButtons::imgOFF)
      .Field("isSound", &AudioButtons::isSound)
      .Field("isMusic", &AudioButtons::isMusic);
}

void AudioButtons::Start() { imigi = gameObject().GetComponent<engine::UIImage>(); }

// Any value but 0 reads as off here, even the music's 2 that still plays.
void AudioButtons::Update() {
  // Without an image there is nothing to draw on; with neither flag set the sprite stays as it
  // was.
  if (!imigi) return;
  if (isSound) imigi->sprite = GameMaster::isSoundOn != 0 ? imgOFF : imgON;
  if (isMusic) imigi->sprite = GameMaster::isMusicOn != 0 ? imgOFF : imgON;
}

}  // namespace game
