#pragma once
// Tints the sprite of its object while anything is inside its trigger, and back when the last thing leaves:
// a visible check of trigger contacts for sandboxes.
// Content: {"type": "TriggerTint", "occupiedColor": "#FF6060"}
#include "engine/content/type_info.h"

namespace engine {

class TriggerTint : public Behaviour {
 public:
  Color occupiedColor{1, 0.4f, 0.4f, 1};
  int inside() const { return inside_; }

  void Awake() override;
  void OnTriggerEnter(const Collision& other) override;
  void OnTriggerExit(const Collision& other) override;

  static void Describe(TypeBuilder<TriggerTint>& t) { t.Field("occupiedColor", &TriggerTint::occupiedColor); }

 private:
  void Show();
  Color idleColor_;
  int inside_ = 0;
};

}  // namespace engine
