#include "game/enemies/walking_enemy.h"

#include "engine/core/api.h"
#include "game/enemies/enemy_steps.h"
#include "game/enemies/side_collider.h"

namespace game {

void WalkingEnemy::FixedUpdate() { grounded = enemies::GroundUnder(groundCheck, groundRadius, whatIsGround); }

void WalkingEnemy::SetOff() {
  if (startLeft) walkSpeed = -walkSpeed;
}

void WalkingEnemy::Walk(float s, bool move) {
  if (move) {
    const engine::Vec3 p = transform().position();
    transform().SetPosition(engine::Vec3{p.x + s, p.y, p.z});
  }
  if ((s >= 0 && !facingRight) || (s < 0 && facingRight)) Flip();
}

void WalkingEnemy::TurnAtWall() {
  if (SideCollider* wall = rCol.Get(); wall && wall->hitSomething) {
    walkSpeed = -walkSpeed;
    wall->hitSomething = false;
  }
}

void WalkingEnemy::TurnAtLedge() {
  if (!grounded && canFlip && isGroundUnit) {
    canFlip = false;
    walkSpeed = -walkSpeed;
  }
}

void WalkingEnemy::Flip() {
  facingRight = !facingRight;
  enemies::MirrorX(transform());
  engine::StartRoutine(*this, FlipOn());
}

engine::Routine WalkingEnemy::FlipOn() {
  co_await engine::Wait{0.2f};
  canFlip = true;
}

}  // namespace game
