/*
 * Runs a local review prompt: a request is answered at once, but a launch stays pending until Rate
 * or NotNow finishes it.
 */
#include "engine/platform/local_review.h"

#include <algorithm>

#include "engine/platform/app_services.h"

namespace engine {

std::shared_ptr<const ReviewTask> LocalReview::RequestReviewFlow() {
  auto task = std::make_shared<ReviewTask>();
  task->done = true;
  task->info = ReviewInfo{nextId_++};
  return task;
}

std::shared_ptr<const ReviewTask> LocalReview::LaunchReviewFlow(const ReviewInfo&) {
  auto task = std::make_shared<ReviewTask>();
  // While one launch is open, a second gets an already finished task and leaves the first
  // untouched.
  if (launch_) {
    task->done = true;
    return task;
  }
  launch_ = task;
  stars_ = kMostStars;
  return task;
}

void LocalReview::SetStars(int stars) { stars_ = std::clamp(stars, 1, kMostStars); }

void LocalReview::Rate() {
  if (!launch_) return;
  App().OpenURL(storePage_);
  Finish();
}

void LocalReview::NotNow() {
  if (launch_) Finish();
}

// Needs an open launch. The caller shares the task, so it still sees done after the reset.
void LocalReview::Finish() {
  launch_->done = true;
  launch_.reset();
}

}  // namespace engine
