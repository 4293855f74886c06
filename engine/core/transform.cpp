/*
 * Converts between local and world space by walking up the parents on each call; no world value is
 * cached. A point is scaled, then rotated, then moved, and the inverse undoes this from the
 * topmost parent down in the opposite order. Setters of world values work out the local value and
 * store it through the local setters, which bump the version. The Render functions make the same
 * walk with positions blended between fixed steps.
 */
#include "engine/core/transform.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"

namespace engine {

namespace {
Vec2 Rotate(Vec2 p, float degrees) {
  if (degrees == 0.0f) return p;
  float r = degrees * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_.registry().Get(parent_);
  return p ? &p->transform() : nullptr;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
  Vec2 p{local.x * localScale_.x, local.y * localScale_.y};
  p = Rotate(p, localRotation_) + localPosition_.xy();
  const Transform* up = parent();
  return up ? up->TransformPoint(p) : p;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  const Transform* up = parent();
  Vec2 p = up ? up->InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition_.xy(), -localRotation_);
  // A zero scale flattens its axis and has no inverse, so that coordinate comes back as 0.
  return {localScale_.x != 0 ? p.x / localScale_.x : 0.0f, localScale_.y != 0 ? p.y / localScale_.y : 0.0f};
}

Vec3 Transform::position() const {
  const Transform* up = parent();
  if (!up) return localPosition_;
  // Scale and rotation act on x and y only, while z adds up: a parent at z 2 and a local z of 1
  // give 3.
  return Vec3{up->TransformPoint(localPosition_.xy()), up->position().z + localPosition_.z};
}

Vec3 Transform::RenderLocal(float blend) const {
  // Any change since MarkStepEnd, even of rotation or scale, bumps version_ and so turns blending
  // off until the next step is marked.
  if (stepVersion_ != version_) return localPosition_;
  const Vec3 d = stepTo_ - stepFrom_;
  // At blend 0.5, a step from x 0 to 3 draws at 1.5, while one from 0 to 5 exceeds the limit of 4
  // and draws at 5.
  if (d.SqrMagnitude() > kJumpDistance * kJumpDistance) return localPosition_;
  return stepFrom_ + d * blend;
}

Vec2 Transform::RenderPoint(Vec2 local, float blend) const {
  Vec2 p{local.x * localScale_.x, local.y * localScale_.y};
  p = Rotate(p, localRotation_) + RenderLocal(blend).xy();
  const Transform* up = parent();
  return up ? up->RenderPoint(p, blend) : p;
}

Vec3 Transform::RenderPosition(float blend) const {
  const Vec3 local = RenderLocal(blend);
  const Transform* up = parent();
  if (!up) return local;
  return Vec3{up->RenderPoint(local.xy(), blend), up->RenderPosition(blend).z + local.z};
}

Vec2 Transform::lossyScale() const {
  const Transform* up = parent();
  Vec2 s{localScale_.x, localScale_.y};
  if (!up) return s;
  Vec2 ps = up->lossyScale();
  return {s.x * ps.x, s.y * ps.y};
}

float Transform::rotation() const {
  const Transform* up = parent();
  if (!up) return localRotation_;
  Vec2 ps = up->lossyScale();
  // One negative axis reverses the sense of rotation and two cancel out: under an unrotated parent
  // scaled {-1, 1}, a local 30 degrees reads as -30.
  bool mirrored = (ps.x < 0) != (ps.y < 0);
  return up->rotation() + (mirrored ? -localRotation_ : localRotation_);
}

void Transform::SetPosition(Vec3 world) {
  const Transform* up = parent();
  if (!up) {
    SetLocalPosition(world);
    return;
  }
  Vec2 local = up->InverseTransformPoint(world.xy());
  SetLocalPosition(Vec3{local, world.z - up->position().z});
}

void Transform::SetRotation(float worldDegrees) {
  const Transform* up = parent();
  if (!up) {
    SetLocalRotation(worldDegrees);
    return;
  }
  Vec2 ps = up->lossyScale();
  bool mirrored = (ps.x < 0) != (ps.y < 0);
  float local = worldDegrees - up->rotation();
  SetLocalRotation(mirrored ? -local : local);
}

void Transform::SetParent(Transform* newParent, bool keepWorldPosition) {
  // Read before the registry changes the parent, because afterwards the same local values describe
  // another place.
  Vec3 world = position();
  float worldRotation = rotation();
  owner_.registry().SetParent(owner_, newParent ? &newParent->gameObject() : nullptr);
  if (keepWorldPosition) {
    SetPosition(world);
    SetRotation(worldRotation);
  }
  Touch();
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child with the name wins and there is no going back: with two children "A", "A/B"
    // searches only the first. An empty path gives this transform itself.
    for (ObjectId id : at->children_) {
      GameObject* child = owner_.registry().Get(id);
      if (child && child->name() == part) {
        next = &child->transform();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

}  // namespace engine
