// The vent's timer: when its air stream is on, for how long, and the hero's push while it blows.
#include "game/hazards/vent_script.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/prototype.h"
#include "tests/frame_limit.h"
#include "tests/game/player/contacts_stage.h"

namespace {

using game::VentScript;

constexpr float kFrame = 0.01f;

class VentTest : public game::testing::ContactsStage {
 protected:
  // The vent from its template, at the origin, with the designer's timings set as a stage sets them.
  VentScript& Vent(float startDelay, float ventDelay, float duration) {
    std::unique_ptr<engine::Prototype> vent = engine::Clone(rt.loader.Prefab("Vent"));
    engine::Override(*vent, "startDelay", {startDelay}, "test");
    engine::Override(*vent, "ventDelay", {ventDelay}, "test");
    engine::Override(*vent, "duration", {duration}, "test");
    return *engine::Instantiate(*vent, {0, 0, 0}).GetComponent<VentScript>();
  }
  struct Blow {
    float from, to;  // game time
  };
  // The vent from its template with these timings, watched for `seconds`: when its stream was on.
  std::vector<Blow> Watch(float startDelay, float ventDelay, float duration, float seconds) {
    const float start = rt.time.time;
    VentScript& vent = Vent(startDelay, ventDelay, duration);
    engine::GameObject& stream = *vent.ventObj.Get();
    std::vector<Blow> blows;
    bool was = false;
    for (int f = 0; rt.time.time < start + seconds; ++f) {
      if (f >= test_support::FrameLimit(seconds)) {
        ADD_FAILURE() << test_support::StoodStill(seconds);
        break;
      }
      rt.Frame(kFrame);
      const bool on = stream.activeSelf();
      if (on && !was) blows.push_back({rt.time.time - start, 0});
      if (!on && was) blows.back().to = rt.time.time - start;
      was = on;
    }
    return blows;
  }
};

TEST_F(VentTest, TheFirstBlowLastsTheDesignersDurationAndEveryLaterOneASecond) {
  const std::vector<Blow> blows = Watch(1, 2, 3, 14);
  // 1 to 4 (3 s), then 2 s off, 6 to 7 (1 s), 9 to 10, 12 to 13.
  const Blow expected[] = {{1, 4}, {6, 7}, {9, 10}, {12, 13}};
  ASSERT_EQ(blows.size(), std::size(expected));
  for (size_t i = 0; i < blows.size(); ++i) {
    SCOPED_TRACE("blow " + std::to_string(i));
    EXPECT_NEAR(blows[i].from, expected[i].from, 0.015f);
    EXPECT_NEAR(blows[i].to, expected[i].to, 0.015f);
  }
}

TEST_F(VentTest, AVentWithoutAStartDelayBlowsFromTheFirstFrame) {
  const std::vector<Blow> blows = Watch(0, 1, 0.5f, 0.2f);
  ASSERT_FALSE(blows.empty());
  EXPECT_NEAR(blows[0].from, kFrame, 1e-4f);
}

TEST_F(VentTest, TheStreamPushesTheHeroEachTimeItComesOn) {
  game::WF_Controlls& hero = Hero({0, 0});
  VentScript& vent = Vent(0.1f, 0.5f, 0.3f);
  vent.ventPower = {0, 250};
  std::vector<float> kicks;  // game times at which the hero was pushed up
  for (int f = 0; rt.time.time < 2.5f; ++f) {
    ASSERT_LT(f, test_support::FrameLimit(2.5f)) << test_support::StoodStill(2.5f);
    Frames(1);
    if (hero.rb2d->velocity().y > 1) kicks.push_back(rt.time.time);
    hero.rb2d->SetVelocity({0, 0});  // he stays in the stream
  }
  // One push per blow: the first 0.3 s long, then 0.5 s still, the second 1 s long, 0.5 s still, the third.
  ASSERT_EQ(kicks.size(), 3u);
  EXPECT_NEAR(kicks[0], 0.1f, 0.07f) << "a few steps after the stream comes on";
  EXPECT_NEAR(kicks[1] - kicks[0], 0.8f, 0.03f);
  EXPECT_NEAR(kicks[2] - kicks[1], 1.5f, 0.03f);
}

}  // namespace
