// The lever from its template, pulled by the hero, opening a door out of view while the camera looks at it.
#include "game/hazards/lever_script.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/render/animator.h"
#include "tests/frame_limit.h"
#include "tests/game/player/contacts_stage.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::CameraFollow;
using game::LeverScript;

constexpr float kFrame = 0.01f;  // half a physics step: the timeline is read every hundredth of a second

class LeverTest : public game::testing::ContactsStage {
 protected:
  void SetUp() override {
    ContactsStage::SetUp();
    Build();
  }
  // The hero away from the lever, the camera, the door far to the right and the lever wired to it.
  void Build() {
    hero = &Hero({-10, 0});
    engine::GameObject& camObject = engine::CreateObject("Main Camera");
    cam = &camObject.AddComponent<CameraFollow>();
    cam->minXAndY = {-100, -100};
    cam->maxXAndY = {100, 100};
    door = &Spawn("Door", {30, 0});
    lever = Spawn("Lever", {0, 0}).GetComponent<LeverScript>();
    lever->doorani = door->GetComponent<engine::Animator>();
    lever->camFocus = door;
    lever->doorsound = door->GetComponent<engine::AudioSource>();
    Frames(1);
  }
  void Fresh() {
    rt.objects.DestroyAll();
    ResetShared();
    sounds->Clear();
    Build();
  }
  // Walks the hero into the lever; returns the game time of the pull.
  float Pull() {
    hero->transform().SetPosition(Vec2{0, 0});
    Frames(1);
    return pullTime = rt.time.fixedTime;
  }
  // Runs fine frames until `t` seconds after the pull.
  void Until(float t) {
    for (int f = 0; rt.time.time < pullTime + t; ++f) {
      ASSERT_LT(f, test_support::FrameLimit(t)) << test_support::StoodStill(t);
      rt.Frame(kFrame);
    }
  }
  bool DoorOpening() const { return !door->GetComponent<engine::Animator>()->IsInState("closed"); }
  bool LookingAtDoor() const { return cam->player.Get() == door; }

  game::WF_Controlls* hero = nullptr;
  CameraFollow* cam = nullptr;
  engine::GameObject* door = nullptr;
  LeverScript* lever = nullptr;
  float pullTime = 0;
};

TEST_F(LeverTest, TheCameraShowsTheDoorOpeningAndComesBackOnTime) {
  lever->isDoor = true;
  lever->switchCamFocus = true;
  Pull();
  EXPECT_EQ(Played("sounds/lever.wav"), 1);
  EXPECT_FALSE(lever->gameObject().GetComponent<engine::Animator>()->IsInState("off"));

  struct Moment {
    float t;  // seconds after the pull
    bool switched, lookingAtDoor, doorOpening, shaking, following;
  };
  const Moment moments[] = {
      {0.38f, false, false, false, false, true},
      {0.42f, true, true, false, false, false},   // the camera turns to the door at 0.4 s
      {1.18f, true, true, false, false, false},
      {1.22f, true, true, true, true, false},     // the door opens with a shake at 1.2 s
      {2.98f, true, true, true, false, false},    // (the shake lasts 1.15 s)
      {3.02f, false, true, true, false, false},   // the controls come back at 3.0 s
      {3.38f, false, true, true, false, false},
      {3.42f, false, false, true, false, false},  // the camera turns back at 3.4 s
      {3.48f, false, false, true, false, false},
      {3.52f, false, false, true, false, true},   // and follows the hero again at 3.5 s
  };
  for (const Moment& m : moments) {
    Until(m.t);
    SCOPED_TRACE("at " + std::to_string(m.t) + " s");
    EXPECT_EQ(CameraFollow::switchedFocus, m.switched);
    EXPECT_EQ(LookingAtDoor(), m.lookingAtDoor);
    EXPECT_EQ(DoorOpening(), m.doorOpening);
    EXPECT_EQ(Played("sounds/door.wav"), m.doorOpening ? 1 : 0);
    EXPECT_EQ(CameraFollow::shakeTimer > 0, m.shaking);
    EXPECT_EQ(cam->followingPlayer, m.following);
  }
  EXPECT_FLOAT_EQ(CameraFollow::shakeAmount, 0.15f);
  EXPECT_EQ(cam->player.Get(), &hero->gameObject());
}

TEST_F(LeverTest, WhatALeverTouchesDependsOnItsTwoSwitches) {
  struct Row {
    bool isDoor, switchCamFocus;
    float doorAt;  // seconds after the pull; 0: never
    bool cameraTurns;
  };
  const Row rows[] = {{true, true, 1.2f, true}, {true, false, 0.8f, false}, {false, true, 0, true}, {false, false, 0, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.isDoor ? "door" : "no door") + (row.switchCamFocus ? ", camera" : ""));
    Fresh();
    lever->isDoor = row.isDoor;
    lever->switchCamFocus = row.switchCamFocus;
    Pull();
    bool turned = false, opened = false;
    float openedAt = 0;
    for (int f = 0; rt.time.time < pullTime + 4; ++f) {
      ASSERT_LT(f, test_support::FrameLimit(4)) << test_support::StoodStill(4);
      rt.Frame(kFrame);
      turned |= CameraFollow::switchedFocus || LookingAtDoor();
      if (!opened && DoorOpening()) openedAt = rt.time.time - pullTime;
      opened |= DoorOpening();
    }
    EXPECT_EQ(turned, row.cameraTurns);
    EXPECT_EQ(opened, row.doorAt > 0);
    if (row.doorAt > 0) {
      EXPECT_NEAR(openedAt, row.doorAt, 0.015f);
    }
    EXPECT_EQ(Played("sounds/door.wav"), row.isDoor ? 1 : 0);
    // Only the door's opening shakes the camera.
    if (!row.isDoor) {
      EXPECT_EQ(CameraFollow::shakeAmount, 0);
    }
  }
}

TEST_F(LeverTest, ALeverPullsOncePerStage) {
  lever->isDoor = true;
  Pull();
  Until(1.5f);
  hero->transform().SetPosition(Vec2{-10, 0});
  Frames(2);
  hero->transform().SetPosition(Vec2{0, 0});
  Frames(2);
  EXPECT_EQ(Played("sounds/lever.wav"), 1);
  Until(5);
  EXPECT_EQ(Played("sounds/door.wav"), 1);
}

TEST_F(LeverTest, AnOpenDoorNoLongerBlocks) {
  engine::BoxCollider* doorCollider = door->GetComponent<engine::BoxCollider>();
  ASSERT_TRUE(doorCollider->enabled());
  lever->isDoor = true;
  Pull();
  Until(3);
  EXPECT_FALSE(doorCollider->enabled());
}

}  // namespace
