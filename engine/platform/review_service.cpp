/*
 * Keeps the pointer to the current review service, with a fallback whose tasks come back already
 * done, so a caller polling one never waits.
 */
#include "engine/platform/review_service.h"

namespace engine {

namespace {

class NoReview : public ReviewService {
 public:
  std::shared_ptr<const ReviewTask> RequestReviewFlow() override { return Unavailable(); }
  std::shared_ptr<const ReviewTask> LaunchReviewFlow(const ReviewInfo&) override { return Unavailable(); }

 private:
  static std::shared_ptr<const ReviewTask> Unavailable() {
    // `info` stays empty here, so callers must check the error before reading it.
    auto task = std::make_shared<ReviewTask>();
    task->done = true;
    task->error = ReviewError::Unavailable;
    return task;
  }
};

NoReview noReview;
ReviewService* current = &noReview;

}  // namespace

ReviewService& Review() { return *current; }
void SetReview(ReviewService* service) { current = service ? service : &noReview; }

}  // namespace engine
