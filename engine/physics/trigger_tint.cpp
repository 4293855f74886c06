/*
 * Counts enter and exit events and sets the sprite's colour after each, returning to the colour
 * that Awake read.
 */
#include "engine/physics/trigger_tint.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void TriggerTint::Awake() {
  if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) idleColor_ = sprite->color;
}

void TriggerTint::OnTriggerEnter(const Collision&) {
  ++inside_;
  Show();
}

void TriggerTint::OnTriggerExit(const Collision&) {
  // The count stops at zero, so an exit without an enter cannot make a later enter go unseen.
  if (inside_ > 0) --inside_;
  Show();
}

void TriggerTint::Show() {
  if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->color = inside_ > 0 ? occupiedColor : idleColor_;
}

}  // namespace engine
