#pragma once
// The in-app review of a desktop run: the request ends at once with its information, and the launch puts a small
// rating card over the game ("Enjoying Pokko's World?" with five stars, Rate and Not now). Rating opens the
// store page address with the system's URL handler; either answer ends the launch. One card at a time: a launch
// while one is up ends at once, as a store would quietly decline. The card is drawn and answered by
// engine/render/review_screen.h.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/review_service.h"

namespace engine {

class LocalReview : public ReviewService {
 public:
  static constexpr int kMostStars = 5;

  explicit LocalReview(std::string storePage) : storePage_(std::move(storePage)) {}

  std::shared_ptr<const ReviewTask> RequestReviewFlow() override;
  std::shared_ptr<const ReviewTask> LaunchReviewFlow(const ReviewInfo& info) override;

  // The card: whether it is up, and the stars chosen so far (1 to 5, 5 to begin with).
  bool cardShown() const { return launch_ != nullptr; }
  int stars() const { return stars_; }
  void SetStars(int stars);
  // The player's answers: Rate opens the store page; both close the card and end the launch.
  void Rate();
  void NotNow();

 private:
  void Finish();

  std::string storePage_;
  std::shared_ptr<ReviewTask> launch_;
  int stars_ = kMostStars;
  int nextId_ = 1;
};

}  // namespace engine
