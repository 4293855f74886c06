#pragma once
// The platform's in-app review flow: first request the flow (the store answers whether it may ask now), then
// launch it with the information that request returned. Both steps are asynchronous: they hand back a task that a
// timed sequence polls. Whether the store really shows its review card is the service's decision; the game only
// learns that each step has ended.
//   auto request = engine::Review().RequestReviewFlow();
//   while (!request->isDone()) co_await engine::NextFrame();
//   if (request->error != engine::ReviewError::None) co_return;
//   auto launch = engine::Review().LaunchReviewFlow(*request->info);
// The running game's service is engine::Review(); until the app sets one, every request ends with Unavailable.
#include <memory>
#include <optional>

namespace engine {

enum class ReviewError { None, Unavailable, Failed };

struct ReviewInfo {
  int id = 0;  // which request this information belongs to
};

struct ReviewTask {
  bool done = false;
  ReviewError error = ReviewError::None;
  std::optional<ReviewInfo> info;  // the request's result, when it had no error
  bool isDone() const { return done; }
};

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  virtual std::shared_ptr<const ReviewTask> RequestReviewFlow() = 0;
  virtual std::shared_ptr<const ReviewTask> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

ReviewService& Review();
// Makes `service` (owned by the caller, who keeps it alive while set) the current one; null restores the one that
// is never available.
void SetReview(ReviewService* service);

}  // namespace engine
