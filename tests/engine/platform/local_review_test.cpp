// The desktop review flow: the request ends at once, the launch shows the rating card until it is answered, and
// rating opens the store page.
#include "engine/platform/local_review.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace {

TEST(LocalReviewTest, TheCardEndsTheLaunchWhenAnsweredAndRateOpensTheStorePage) {
  engine::Runtime rt;
  engine::LocalReview review("https://store.example/pokko");
  auto request = review.RequestReviewFlow();
  ASSERT_TRUE(request->isDone());
  ASSERT_TRUE(request->info.has_value());

  auto launch = review.LaunchReviewFlow(*request->info);
  EXPECT_TRUE(review.cardShown());
  EXPECT_FALSE(launch->isDone());
  auto second = review.LaunchReviewFlow(*request->info);
  EXPECT_TRUE(second->isDone()) << "one card at a time: a second launch ends quietly";

  review.SetStars(9);
  EXPECT_EQ(review.stars(), engine::LocalReview::kMostStars);
  review.SetStars(3);
  review.Rate();
  EXPECT_TRUE(launch->isDone());
  EXPECT_FALSE(review.cardShown());
  EXPECT_EQ(rt.app.openedURLs(), (std::vector<std::string>{"https://store.example/pokko"}));

  auto later = review.LaunchReviewFlow(*review.RequestReviewFlow()->info);
  review.NotNow();
  EXPECT_TRUE(later->isDone());
  EXPECT_EQ(rt.app.openedURLs().size(), 1u) << "not now opens nothing";
}

}  // namespace
