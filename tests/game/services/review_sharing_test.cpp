// Review prompts and sharing: the two-step review flow, rate buttons spawning prompts, and the share and like
// addresses with every parameter encoded.
#include <gtest/gtest.h>

#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/platform/review_service.h"
#include "engine/store/store.h"
#include "game/hud/hud_script.h"
#include "game/register_all.h"
#include "game/services/build_settings.h"
#include "game/services/url_query.h"
#include "game/state/game_master.h"
#include "game/state/play_setup.h"

namespace {

// A review service whose answers the test chooses; it counts the two steps.
class FakeReview : public engine::ReviewService {
 public:
  // Being constructed is enough to become the current review service; the destructor clears the
  // registration so no pointer to a dead fake remains.
  FakeReview() { engine::SetReview(this); }
  ~FakeReview() override { engine::SetReview(nullptr); }
  engine::ReviewError requestError = engine::ReviewError::None;
  int requests = 0, launches = 0;
  // The task comes back already done, so a prompt has no pending stage to wait through. Review
  // info is filled in only when the request succeeds, numbered by the request count.
  std::shared_ptr<const engine::ReviewTask> RequestReviewFlow() override {
    ++requests;
    auto t = std::make_shared<engine::ReviewTask>();
    t->done = true;
    t->error = requestError;
    if (requestError == engine::ReviewError::None) t->info = engine::ReviewInfo{requests};
    return t;
  }
  std::shared_ptr<const engine::ReviewTask> LaunchReviewFlow(const engine::ReviewInfo&) override {
    ++launches;
    auto t = std::make_shared<engine::ReviewTask>();
    t->done = true;
    t->error = engine::ReviewError::Failed;  // the launch's outcome is not looked at
    return t;
  }
};

class ReviewSharingTest : public ::testing::Test {
 protected:
  // The body runs once rt and review both exist, so the fake service is in place before the first
  // frame. The prompt prefab is set by hand because this GameMaster is made in code, not loaded
  // from a scene.
  ReviewSharingTest() : rt(POKKO_TEST_CONTENT_DIR) {
    game::RegisterAll();
    game::ResetSharedState();
    rt.LoadProject();
    gm = &engine::CreateObject("GameMaster").AddComponent<game::GameMaster>();
    gm->iaRev.prototype = &rt.loader.Prefab("ReviewPrompt");
    rt.Frame(1.0f / 60);
  }
  ~ReviewSharingTest() override { game::ResetSharedState(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(1.0f / 60);
  }

  engine::Runtime rt;
  // Declared after rt, so it is destroyed first and unregisters while the runtime still exists.
  FakeReview review;
  game::GameMaster* gm = nullptr;
};

TEST(UrlQueryTest, EveryValueIsPercentEncoded) {
  struct Case {
    const char *value, *encoded;
  };
  // Letters, digits and - . _ ~ pass unchanged, and the other bytes become % and two hex digits. A
  // space is %20, not a plus sign, while a real plus is %2B; apostrophes and brackets are encoded
  // too.
  const Case cases[] = {
      {"Pokko's World (Google Play)", "Pokko%27s%20World%20%28Google%20Play%29"},
      {"a&b=c#d?e+f", "a%26b%3Dc%23d%3Fe%2Bf"},
      {"https://x.example/p?q=1", "https%3A%2F%2Fx.example%2Fp%3Fq%3D1"},
      {"safe-._~AZaz09", "safe-._~AZaz09"},
      {"\xC3\xA9", "%C3%A9"},  // bytes of UTF-8 text one by one
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(game::url::Encode(c.value), c.encoded) << c.value;
  // WithQuery keeps the parameters in the order given and encodes the values, but leaves the base
  // address as it is.
  EXPECT_EQ(game::url::WithQuery("https://x.example/t", {{"text", "a b"}, {"lang", "en"}}),
            "https://x.example/t?text=a%20b&lang=en");
}

TEST_F(ReviewSharingTest, EachRatePressSpawnsAPromptThatRunsTheFlowOnce) {
  gm->Rate();
  gm->Rate();
  // rated is a flag, not a count: two presses leave it at 1, though they spawn two prompts.
  EXPECT_EQ(gm->rated, 1);
  EXPECT_EQ(engine::GameStore().GetInt("rtd"), 1) << "the automatic prompt never comes after a rate press";
  Frames(5);
  EXPECT_EQ(review.requests, 2);
  EXPECT_EQ(review.launches, 2);
  Frames(5);
  EXPECT_EQ(review.requests, 2) << "each prompt's sequence runs once";

  // The fake reads this when the next request is made, so only the third prompt fails. Requests
  // rise from 2 to 3 while launches stay at 2.
  review.requestError = engine::ReviewError::Unavailable;
  gm->Rate();
  Frames(3);
  EXPECT_EQ(review.requests, 3);
  EXPECT_EQ(review.launches, 2) << "a failed request ends the prompt";
}

TEST_F(ReviewSharingTest, ShareAddressesCarryEveryParameterEncoded) {
  gm->ShareFB();
  gm->ShareTwi();
  ASSERT_EQ(rt.app.openedURLs().size(), 2u);
  // The whole address is compared, so the order of the parameters counts as well as their
  // encoding.
  EXPECT_EQ(rt.app.openedURLs()[0],
            std::string(game::build::kFacebookFeedDialog) + "?_path=feed&app_id=" + game::build::kFacebookAppId +
                "&link=" + game::url::Encode(game::build::kStorePage) +
                "&picture=" + game::url::Encode(game::build::kSharePicture) +
                "&name=Pokko%27s%20World%20%28Google%20Play%29&caption=Get%20it%20now%20on%20Google%20Play." +
                "&description=Fun%20and%20challenging%20Jump%20and%20Run%20game.%20Get%20it%20for%20free%20on%20"
                "Google%20Play.&redirect_uri=" + game::url::Encode(game::build::kFacebookHome));
  const std::string tweet = rt.app.openedURLs()[1];
  // rfind with position 0 can match only at the very start, which makes this a prefix test.
  EXPECT_EQ(tweet.rfind(std::string(game::build::kTwitterAddress) + "?text=Check%20out%20Pokko%27s%20World%21%20", 0),
            0u);
  // The two spaces after the short link must both survive, as %20%20, and each # becomes %23,
  // since a bare one would start the fragment and cut off lang.
  EXPECT_NE(tweet.find(game::url::Encode(game::build::kStoreShortLink) + "%20%20%23android%20%23apps&lang=en"),
            std::string::npos);
  EXPECT_TRUE(tweet.ends_with("&lang=en"));
}

}  // namespace
