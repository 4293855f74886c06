#pragma once
// Says no in the game's own way, so a refused press is never silent: the object shakes side to side for a moment
// and the refusal sound plays (when sound effects are on); with a note, the note says why for a few seconds
// ("500 coins needed") and then gets back its own text, or hides again when it was hidden.
// Content: {"type": "Refusal", "sound": "Sounds/Refuse", "note": "MenuCanvas/Wallet/Note", "noteSeconds": 2}
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/time/routine.h"

namespace engine {
template <typename T>
class TypeBuilder;
class AudioSource;
class UIText;
}  // namespace engine

namespace game {

class Refusal : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<Refusal>& t);

  static constexpr float kShakeSeconds = 0.36f;
  static constexpr float kShakeWidth = 5;     // the widest swing to either side, in the object's own units
  static constexpr float kShakeRate = 14;     // swings a second

  engine::Ref<engine::AudioSource> sound;  // the refusal sound; may be empty
  engine::Ref<engine::UIText> note;        // says why; may be empty
  float noteSeconds = 2;

  void Refuse();                             // shakes and sounds
  void RefuseWith(const std::string& why);   // and the note says why
  bool shaking() const { return shaking_; }

  void OnDisable() override;

 private:
  engine::Routine Shake(int round);
  engine::Routine KeepNote(int round);
  void SettleNote();

  bool shaking_ = false;
  engine::Vec3 rest;       // where the object stands when it does not shake
  int shakeRound = 0;      // a new refusal takes over the running one
  int noteRound = 0;
  bool noteUp = false;
  std::string noteText;    // the note's own text and shown state, given back when the reason has been read
  bool noteWasShown = false;
};

}  // namespace game
