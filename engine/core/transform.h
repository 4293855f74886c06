#pragma once
// Position, rotation about z and scale of an object, relative to its parent.
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_id.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }

  // Local values (relative to the parent).
  Vec3 localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }  // degrees about z
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; Touch(); }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; Touch(); }
  void SetLocalScale(Vec3 s) { localScale_ = s; Touch(); }

  // World values. A negative x scale anywhere above mirrors everything below.
  Vec3 position() const;
  float rotation() const;
  Vec2 lossyScale() const;
  void SetPosition(Vec3 worldPosition);
  void SetPosition(Vec2 worldPosition) { SetPosition(Vec3{worldPosition, position().z}); }
  void SetRotation(float worldDegrees);
  void Translate(Vec3 delta) { SetLocalPosition(localPosition_ + delta); }

  // Maps a point from this object's space into the world and back.
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  // Hierarchy. SetParent keeps the world position unless told otherwise.
  Transform* parent() const;
  void SetParent(Transform* newParent, bool keepWorldPosition = true);
  const std::vector<ObjectId>& children() const { return children_; }
  Transform* Find(std::string_view childPath) const;  // "Child/Grandchild"

  // Bumped on every change of this transform; the physics uses it to notice moves made by game code.
  uint32_t version() const { return version_; }

  // Drawing between physics steps. The runtime marks the local position before and after every fixed step; the
  // picture shows each object `blend` of the way through the last step, so motion that the 50 Hz steps make looks
  // even at any frame rate. An object moved since the last step (by a frame's update) is drawn where it is, and a
  // move of more than kJumpDistance in one step (a respawn) is drawn at once.
  static constexpr float kJumpDistance = 4;
  void MarkStepStart() {
    stepFrom_ = localPosition_;
    stepFromSet_ = true;
  }
  void MarkStepEnd() {
    if (!stepFromSet_) stepFrom_ = localPosition_;  // made during the step
    stepTo_ = localPosition_;
    stepVersion_ = version_;
    stepFromSet_ = false;
  }
  Vec3 RenderPosition(float blend) const;

 private:
  void Touch() { ++version_; }
  Vec3 RenderLocal(float blend) const;
  Vec2 RenderPoint(Vec2 local, float blend) const;

  GameObject& owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  ObjectId parent_{};
  std::vector<ObjectId> children_;
  uint32_t version_ = 0;
  Vec3 stepFrom_{}, stepTo_{};
  uint32_t stepVersion_ = ~0u;  // never marked: drawn where it is
  bool stepFromSet_ = false;

  friend class ObjectRegistry;
};

}  // namespace engine
