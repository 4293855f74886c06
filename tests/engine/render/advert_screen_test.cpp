// The full-screen advert over a running game: it covers the game (no steps, no game time, no UI presses) until
// the player closes it with the close button, Escape or Submit, once it may be closed.
#include "engine/render/advert_screen.h"

#include "engine/platform/local_adverts.h"
#include "engine/platform/local_review.h"
#include "engine/render/review_screen.h"
#include "tests/engine/ui/ui_scene.h"

namespace {

struct Counter : engine::Behaviour {
  int updates = 0;
  void Update() override { ++updates; }
};

class AdvertScreenTest : public ui_test::UIScene {
 protected:
  AdvertScreenTest() {
    rt.AddSystem(std::make_unique<engine::AdvertScreen>(adverts));
    Load(ui_test::kMenuScene);
    counter = &engine::CreateObject("Counter").AddComponent<Counter>();
    Step();
  }
  void OpenInterstitial() {
    auto card = network.CreateInterstitial("unit");
    card->Load({});
    Step();
    card->Show();
    ASSERT_NE(adverts.screen(), nullptr);
  }

  engine::LocalAdverts adverts{{.fill = engine::AdFill::Always, .loadSeconds = 0}};
  engine::LocalUnitAdNetwork network{adverts};
  Counter* counter = nullptr;
};

TEST_F(AdvertScreenTest, AnAdvertCoversTheGameUntilItIsClosed) {
  OpenInterstitial();
  Step();
  EXPECT_TRUE(rt.covered());
  const int updates = counter->updates;
  const float gameTime = rt.time.time;
  Tap({320, 120});  // the Continue button under the advert
  Step(30);
  EXPECT_EQ(counter->updates, updates);
  EXPECT_EQ(rt.time.time, gameTime);
  EXPECT_TRUE(Calls().empty()) << "no press reaches the game's UI";

  in.Press("Escape");
  Step();
  in.Release("Escape");
  EXPECT_NE(adverts.screen(), nullptr) << "an interstitial cannot be closed before 3 s";
  Step(3 * 60);
  in.Press("Escape");
  Step();
  in.Release("Escape");
  EXPECT_EQ(adverts.screen(), nullptr);
  Step();
  EXPECT_FALSE(rt.covered());
  EXPECT_GT(counter->updates, updates);
  Tap({320, 120});
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Continue"}));
}

TEST_F(AdvertScreenTest, TheCloseButtonTakesAClickOnceTheAdvertMayClose) {
  OpenInterstitial();
  Step(3 * 60 + 5);
  engine::Rect close = engine::AdvertScreen::CloseButtonRect();
  Tap({close.x + 2, close.y + 2});
  EXPECT_EQ(adverts.screen(), nullptr);
}

}  // namespace

namespace {

// The desktop rating card covers the game the same way, and takes its stars and answer from keys or taps.
class ReviewScreenTest : public ui_test::UIScene {
 protected:
  ReviewScreenTest() {
    rt.AddSystem(std::make_unique<engine::ReviewScreen>(review));
    Load(ui_test::kMenuScene);
    Step();
  }
  void Key(const char* key) {
    in.Press(key);
    Step();
    in.Release(key);
    Step();
  }
  engine::LocalReview review{"https://store.example/pokko"};
};

TEST_F(ReviewScreenTest, TheCardTakesStarsAndItsAnswerWhileTheGameWaits) {
  auto launch = review.LaunchReviewFlow(*review.RequestReviewFlow()->info);
  Step();
  EXPECT_TRUE(rt.covered());
  Key("Left");
  Key("Left");
  EXPECT_EQ(review.stars(), 3);
  engine::Rect star = engine::ReviewScreen::StarRect(4);
  Tap({star.x + 4, star.y + 4});
  EXPECT_EQ(review.stars(), 4);
  Tap({320, 120});  // nothing under the card takes the press
  EXPECT_TRUE(Calls().empty());
  Key("Return");
  EXPECT_TRUE(launch->isDone());
  EXPECT_EQ(rt.app.openedURLs(), (std::vector<std::string>{"https://store.example/pokko"}));
  Step();
  EXPECT_FALSE(rt.covered());
}

}  // namespace
