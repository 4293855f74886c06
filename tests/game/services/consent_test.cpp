// The player's advertising consent: the orders of calls for both answers, the replay on later launches, the
// launch after a dialog that was never answered, and the analytics opt-out.
#include "tests/game/services/ad_master_fixture.h"

namespace services_test {
namespace {

// Checks what a consent answer sets in motion by comparing the shared call list with two expected
// sequences, one for each answer. The same sequences must come from a direct Consent call and from
// the replay on a later launch, so a change in the order of calls is made here once. The tests
// clear the list after booting, which leaves only the calls of the consent step. The last two
// tests turn to the privacy manager, whose analytics results are scripted or held back.
const Calls kGiven = {"analytics start collection", "unit interstitial load", "unit rewarded load",
                      "location consent gdpr behavioral", "location consent ccpa opt-in-sale",
                      "location cache interstitial Quests", "location cache video Level Complete",
                      "location cache video Default"};
// The order matches kGiven step for step: the opt-out replaces the start of collection, both unit
// loads carry npa=1, and the two location consents change before anything is cached.
const Calls kRefused = {"analytics opt-out", "unit interstitial load npa=1", "unit rewarded load npa=1",
                        "location consent gdpr non-behavioral", "location consent ccpa opt-out-sale",
                        "location cache interstitial Quests", "location cache video Level Complete",
                        "location cache video Default"};

class ConsentTest : public AdMasterFixture {};

TEST_F(ConsentTest, EachAnswerStoresItselfThenMakesItsCallsInOrder) {
  struct Case {
    bool given;
    // The stored value runs opposite to the bool: 0 means given and 1 means refused.
    int gcg;
    const Calls& calls;
    const char* logLine;
    const char* requestLog;
  };
  const Case cases[] = {{true, 0, kGiven, "Consent Given", "Pa Interstitial Requested"},
                        {false, 1, kRefused, "Consent Not Given", "Npa Interstitial Requested"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logLine);
    // An empty store makes the second row a first launch again, without the answer saved by the
    // first.
    store().DeleteAll();
    Boot();
    Run(1);
    ads.calls.clear();
    log.Clear();
    ad->Consent(c.given);
    EXPECT_EQ(ads.calls, c.calls);
    EXPECT_EQ(store().GetInt(game::keys::kConsent), c.gcg);
    EXPECT_EQ(ad->userConsentGiven, c.gcg);
    // Guards the two indexed reads below, which also fix the order: the answer is logged before
    // the request.
    ASSERT_GE(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], c.logLine);
    EXPECT_EQ(log.Lines()[1], c.requestLog);
    engine::Destroy(master);
    Frames(1);
    game::ResetSharedState();
  }
}

TEST_F(ConsentTest, LaterLaunchesReplayTheStoredAnswerAfterEightTenthsOfASecond) {
  struct Case {
    int gcg;
    const Calls& calls;
    const char* logLine;
  };
  const Case cases[] = {{0, kGiven, "GaveConsent"}, {1, kRefused, "Did not GiveConsent"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logLine);
    BootAnswered(c.gcg);
    ads.calls.clear();
    // The checks stand on both sides of the delay: nothing at 0.7 s, the whole sequence by 0.9 s.
    Run(0.7f);
    EXPECT_TRUE(ads.calls.empty());
    Run(0.2f);
    EXPECT_EQ(ads.calls, c.calls);
    EXPECT_TRUE(log.Contains(c.logLine));
    engine::Destroy(master);
    Frames(1);
    game::ResetSharedState();
    log.Clear();
  }
}

// A dialog closed by quitting leaves no answer: nothing personalised goes out and no event leaves the game.
TEST_F(ConsentTest, ALaunchAfterAnUnansweredDialogRequestsNothingUntilTheAnswer) {
  // With a boot already counted this is not a first launch. Since 0 stands for consent given, a
  // missing answer has to be told apart from a stored 0.
  store().SetInt(game::keys::kBootUps, 1);  // "gcg" was never written
  Boot();
  Run(2);
  EXPECT_EQ(ads.calls, (Calls{"unit initialise"}));
  EXPECT_FALSE(ad->hasConsentAnswer());
  EXPECT_EQ(analytics.dataCollectionStarts, 0);
  EXPECT_TRUE(log.Contains("Consent not answered yet"));

  ads.calls.clear();
  ad->Consent(true);
  EXPECT_EQ(ads.calls, kGiven);
  EXPECT_TRUE(ad->hasConsentAnswer());
}

TEST_F(ConsentTest, TheOptOutIsTriedAgainAfterAConsentCheckFailureAndThenOnlyOnce) {
  Boot();
  // Only the first opt-out is scripted to fail; the second goes through, and the third makes no
  // service call, hence two calls for three requests.
  analytics.optOutResults = {engine::ServiceResult::ConsentCheckFailed};
  privacy->OptOut();
  EXPECT_FALSE(privacy->consentChecked());
  EXPECT_FALSE(analytics.optedOut);
  privacy->OptOut();
  EXPECT_TRUE(privacy->consentChecked());
  EXPECT_TRUE(analytics.optedOut);
  privacy->OptOut();
  EXPECT_EQ(analytics.optOutCalls, 2);
}

TEST_F(ConsentTest, ThePrivacyManagerStartsTheServicesWithoutHoldingUpTheFrames) {
  // Held tasks stay pending until Finish, so the frames below run while start-up is still
  // unfinished.
  analytics.holdTasks = true;
  Boot();
  Frames(3);
  EXPECT_EQ(analytics.initializeCalls, 1);
  EXPECT_EQ(analytics.consentCheckCalls, 0) << "the check waits for start-up";
  analytics.Finish();
  // These frames let the waiting sequence notice that start-up is done and begin the consent
  // check.
  Frames(2);
  EXPECT_EQ(analytics.consentCheckCalls, 1);
  analytics.Finish(engine::ServiceResult::ConsentCheckFailed);
  Frames(2);
  EXPECT_FALSE(log.Contains("consent check failed")) << "a consent-check failure ends the start silently";

  privacy->onShowPrivacyPageButtonPressed();
  EXPECT_EQ(rt.app.openedURLs(), (std::vector<std::string>{"https://analytics.test/privacy"}));
}

}  // namespace
}  // namespace services_test
