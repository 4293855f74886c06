/*
 * Shakes the object sideways and can lend a note's text to a reason, each timed by a coroutine
 * that carries a round number. A new refusal raises the number, so the older coroutine finds
 * itself outdated and ends without undoing the newer one. The resting place and the note's own
 * text are captured only while no shake or note is running.
 */
#include "game/menu/refusal.h"

#include <cmath>
#include <numbers>

#include "engine/audio/audio_source.h"
#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/ui/ui_text.h"
#include "game/state/game_master.h"

namespace game {

void Refusal::Describe(engine::TypeBuilder<Refusal>& t) {
  t.Field("sound", &Refusal::sound)
      .Field("note", &Refusal::note)
      .Field("noteSeconds", &Refusal::noteSeconds)
      .Method("Refuse", &Refusal::Refuse);
}

void Refusal::Refuse() {
  // Mid-shake the object is off its place; taking that position as rest would make it drift with
  // repeated presses.
  if (!shaking_) rest = transform().localPosition();
  shaking_ = true;
  engine::StartRoutine(*this, Shake(++shakeRound));
  if (engine::AudioSource* s = sound.Get(); s && GameMaster::isSoundOn == 0) s->Play();
}

void Refusal::RefuseWith(const std::string& why) {
  Refuse();
  engine::UIText* text = note.Get();
  if (!text) return;
  // While a reason is up, the text shown is not the note's own, so a second reason must not
  // overwrite what was saved.
  if (!noteUp) {
    noteText = text->text;
    noteWasShown = text->gameObject().activeSelf();
  }
  noteUp = true;
  text->SetText(why);
  text->gameObject().SetActive(true);
  engine::StartRoutine(*this, KeepNote(++noteRound));
}

// A swing that dies away, in game time, so it looks the same at any frame rate.
engine::Routine Refusal::Shake(int round) {
  const float start = engine::Time().time;
  for (;;) {
    co_await engine::NextFrame();
    if (round != shakeRound) co_return;
    const float t = engine::Time().time - start;
    if (t >= kShakeSeconds) break;
    // The factor falls from 1 to 0: at t = 0.09 it is 0.75, so the swing reaches at most 3.75
    // units.
    const float swing = kShakeWidth * (1 - t / kShakeSeconds) *
                        std::sin(2 * std::numbers::pi_v<float> * kShakeRate * t);
    transform().SetLocalPosition(rest + engine::Vec3{swing, 0, 0});
  }
  transform().SetLocalPosition(rest);
  shaking_ = false;
}

engine::Routine Refusal::KeepNote(int round) {
  co_await engine::Wait(noteSeconds);
  if (round == noteRound) SettleNote();
}

void Refusal::SettleNote() {
  if (!noteUp) return;
  noteUp = false;
  if (engine::UIText* text = note.Get()) {
    text->SetText(noteText);
    text->gameObject().SetActive(noteWasShown);
  }
}

// Hidden mid-shake (its dialog closed), it stands where it belongs when it shows again.
void Refusal::OnDisable() {
  if (shaking_) transform().SetLocalPosition(rest);
  shaking_ = false;
  ++shakeRound;
}

}  // namespace game
