#pragma once
// An enemy's sensor: a trigger that turns contacts into flags for its enemy and does nothing else. One class, three
// roles set by the designer:
//   - the wall sensor (both switches off): `hitSomething` rises when ground or a box enters; the enemy turns and
//     clears it;
//   - the kill box (`isKillbox`): the first hero's attack ("PlayHit") or stone ("projectile") to enter raises
//     `hitPlayer`, switches on the matching hit effect and switches the kill box's own object off, so it fires once;
//   - the player detector (`isDetector`): `hitPlayer` is true while the hero is inside, from the first physics
//     step he stays there until he leaves.
// Every role raises `hitSomething` on ground and boxes, but only the wall sensor's is read.
// A kill box is also the stomp zone on top of its enemy, so a stone could fly under it and through the enemy's
// drawing. A stone box stands in for it over the whole drawn body: a trigger on the "StoneTarget" layer, which only
// stones meet (never the hero, whose feet would stomp it from the side), that `strikes` the kill box when a stone
// enters; as the kill box's child it goes off with it.
// Content: {"type": "SideCollider", "isKillbox": true, "projHit": "../StoneHit", "playHit": "../PunchHit"}; the
//          effects must not be children of the kill box, which is switched off when it fires. A stone box:
//          {"type": "SideCollider", "isKillbox": true, "strikes": "KillBox"} on a child of the kill box.
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

class SideCollider : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<SideCollider>& t);

  bool hitSomething = false;  // ground or a box entered since the enemy last cleared it
  bool hitPlayer = false;     // kill box: struck; detector: the hero is inside
  bool isKillbox = false;
  bool isDetector = false;
  engine::ObjectRef projHit;  // shown when a stone strikes the kill box
  engine::ObjectRef playHit;  // shown when the hero's attack strikes the kill box
  engine::Ref<SideCollider> strikes;  // a stone box: the kill box it strikes in its place

  void OnTriggerEnter(const engine::Collision& other) override;
  void OnTriggerStay(const engine::Collision& other) override;
  void OnTriggerExit(const engine::Collision& other) override;

 private:
  void Strike(bool byStone);
};

}  // namespace game
