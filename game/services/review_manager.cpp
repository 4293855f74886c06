#include "game/services/review_manager.h"

#include "engine/content/type_info.h"
#include "engine/core/api.h"

namespace game {

void reviewManager::Describe(engine::TypeBuilder<reviewManager>&) {}

void reviewManager::Start() { engine::StartRoutine(*this, RequestReview()); }

// Request, then launch with the request's result; the launch's own outcome is the store's business.
engine::Routine reviewManager::RequestReview() {
  _reviewManager = &engine::Review();
  auto request = _reviewManager->RequestReviewFlow();
  while (!request->isDone()) co_await engine::NextFrame();
  if (request->error != engine::ReviewError::None || !request->info) co_return;
  _playReviewInfo = request->info;
  auto launch = _reviewManager->LaunchReviewFlow(*_playReviewInfo);
  while (!launch->isDone()) co_await engine::NextFrame();
  _playReviewInfo.reset();
}

}  // namespace game
