#pragma once
// The review prompt: the component of the prompt object the game master spawns (after the fifth stage start, and
// at every rate button). When it starts it asks the platform's in-app review service for the review flow and, if
// that request has no error, launches the flow with its result; then it is done. It does nothing on any frame,
// and its object stays until its scene ends.
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/platform/review_service.h"
#include "engine/time/routine.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

class reviewManager : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<reviewManager>& t);

  void Start() override;

 private:
  engine::Routine RequestReview();

  engine::ReviewService* _reviewManager = nullptr;       // the review service's client, made by the sequence
  std::optional<engine::ReviewInfo> _playReviewInfo;     // the request's result, until the flow has ended
};

}  // namespace game
