#include "game/enemies/enemy_ai.h"

#include "engine/audio/audio_source.h"
#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/camera_follow.h"
#include "game/enemies/enemy_steps.h"
#include "game/enemies/side_collider.h"

namespace game {

namespace {
// A bee is at an end point when it is this close (squared distance); moving toward a point lands exactly on it.
constexpr float kSamePlaceSq = 1e-10f;

bool SamePlace(engine::Vec2 a, engine::Vec2 b) { return (a - b).SqrMagnitude() < kSamePlaceSq; }
}  // namespace

void EnemyAI::Describe(engine::TypeBuilder<EnemyAI>& t) {
  DescribeWalk(t);
  t.Field("killBox", &EnemyAI::killBox)
      .Field("killer", &EnemyAI::killer)
      .Field("poof", &EnemyAI::poof)
      .Field("corpse", &EnemyAI::corpse)
      .Field("isBee", &EnemyAI::isBee)
      .Field("point1", &EnemyAI::point1)
      .Field("point2", &EnemyAI::point2)
      .Field("doFlips", &EnemyAI::doFlips)
      .Method("Flip", &EnemyAI::Flip);
}

void EnemyAI::Awake() {
  audi = gameObject().GetComponent<engine::AudioSource>();
  boxCol = gameObject().GetComponent<engine::BoxCollider>();
  spriti = gameObject().GetComponent<engine::SpriteRenderer>();
  SetOff();
  if (isBee) {
    if (doFlips) Flip();
    p1 = true;
    p2 = false;
  }
}

void EnemyAI::Update() {
  const float s = walkSpeed * engine::Time().deltaTime;

  // 1. Movement.
  if (isBee) {
    const engine::Vec3 here = transform().position();
    const engine::GameObject* a = point1.Get();
    const engine::GameObject* b = point2.Get();
    if (a && SamePlace(here.xy(), a->transform().position().xy())) {
      p1 = true;
      p2 = false;
      if (doFlips) Flip();
    }
    if (b && SamePlace(here.xy(), b->transform().position().xy())) {
      p1 = false;
      p2 = true;
      if (doFlips) Flip();
    }
    // A negative speed moves the bee away from the point it heads for.
    if (p1 && !p2 && b) transform().SetPosition(engine::Vec3{engine::MoveTowards(here.xy(), b->transform().position().xy(), s), here.z});
    if (p2 && !p1 && a) transform().SetPosition(engine::Vec3{engine::MoveTowards(here.xy(), a->transform().position().xy(), s), here.z});
  } else {
    Walk(s);  // 2. and the facing follows the step
  }

  // 3. Wall or box ahead (bees too).
  TurnAtWall();

  // 4. Struck: dies whether or not the hero can be hurt right now.
  if (SideCollider* box = killBox.Get(); box && box->hitPlayer) Die();

  // 5. Ledge.
  TurnAtLedge();
}

void EnemyAI::Die() {
  if (SideCollider* box = killBox.Get()) box->hitPlayer = false;
  if (engine::GameObject* k = killer.Get()) k->SetActive(false);
  if (boxCol) boxCol->SetEnabled(false);
  enemies::PlayIfSoundsOn(audi);
  if (auto* body = gameObject().GetComponent<engine::RigidBody>()) body->SetBodyType(engine::BodyType::Static);
  CameraFollow::ShakeCamera(0.2f, 0.15f);
  if (engine::GameObject* fx = poof.Get()) fx->SetActive(true);
  if (spriti) spriti->SetVisible(false);
  // The corpse is a template here, so the copy is all there is to switch on.
  if (corpse) engine::Instantiate(corpse, transform().position());
  walkSpeed = 0;
  engine::StartRoutine(*this, Dead());
}

engine::Routine EnemyAI::Dead() {
  if (SideCollider* box = killBox.Get()) box->SetEnabled(false);
  co_await engine::Wait{0.6f};
  engine::Destroy(&gameObject(), 0.6f);
}

}  // namespace game
