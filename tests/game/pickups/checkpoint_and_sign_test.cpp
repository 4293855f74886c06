// The checkpoint post and the tutorial sign from their templates, passed by the hero.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/content_error.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/pickups/checkpoint_s.h"
#include "game/pickups/sign_lessons.h"
#include "game/pickups/tut_sign.h"
#include "tests/game/player/contacts_stage.h"

namespace {

using engine::Vec2;
using game::GameMaster;

const std::string kFlagSound = "sounds/checkpoint.wav";

class CheckpointAndSignTest : public game::testing::ContactsStage {
 protected:
  void SetUp() override {
    ContactsStage::SetUp();
    hero = &Hero({-20, 0});
    Frames(1);
  }
  void HeroTo(float x) {
    hero->transform().SetPosition(Vec2{x, 0});
    Frames(1);
  }

  game::WF_Controlls* hero = nullptr;
};

TEST_F(CheckpointAndSignTest, EachActivationSoundsOnceWhileSoundsAreOn) {
  engine::GameObject& post = Spawn("Checkpoint", {0, 0});
  auto& checkpoint = *post.GetComponent<game::CheckpointS>();
  engine::GameObject& flag = *checkpoint.flag.Get();
  ASSERT_FALSE(flag.activeSelf());

  enum class Step { Touch, Leave, Deactivate, Activate };
  struct Row {
    Step step;
    int isSoundOn;
    int sounds;  // so far
    bool flagUp;
  };
  const Row rows[] = {
      {Step::Touch, 0, 1, true},
      {Step::Leave, 0, 1, true},
      {Step::Touch, 0, 1, true},        // an active checkpoint does nothing
      {Step::Activate, 0, 1, true},     // neither does activating it again
      {Step::Deactivate, 0, 1, false},
      {Step::Leave, 0, 1, false},
      {Step::Touch, 0, 2, true},        // active again: the sound once more
      {Step::Deactivate, 1, 2, false},
      {Step::Activate, 1, 2, true},     // silent with sounds off, and the sound is kept...
      {Step::Deactivate, 0, 2, false},
      {Step::Activate, 0, 3, true},     // ...for the next activation with sounds on
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE("step " + std::to_string(n++));
    GameMaster::isSoundOn = row.isSoundOn;
    switch (row.step) {
      case Step::Touch: HeroTo(0); break;
      case Step::Leave: HeroTo(-20); break;
      case Step::Deactivate: checkpoint.SpawnDeactivate(); break;
      case Step::Activate: checkpoint.SpawnActivate(); break;
    }
    Frames(1);
    EXPECT_EQ(Played(kFlagSound), row.sounds);
    EXPECT_EQ(flag.activeSelf(), row.flagUp);
  }
}

TEST_F(CheckpointAndSignTest, ACheckpointMovesTheSpawnPointToWhereTheHeroStands) {
  Spawn("Checkpoint", {10, 0});
  hero->transform().SetPosition(Vec2{10.4f, 0.5f});
  Frames(2);
  EXPECT_TRUE(engine::SamePosition(hero->spawnPoint, engine::Vec3(10.4f, 0.5f, 0)))
      << hero->spawnPoint.x << ", " << hero->spawnPoint.y;
}

TEST_F(CheckpointAndSignTest, TheSignShowsItsBubbleWhileTheHeroStandsInFront) {
  engine::GameObject& signObject = Spawn("TutSign", {0, 0});
  auto& sign = *signObject.GetComponent<game::TutSign>();
  engine::GameObject& bubble = *sign.bubble.Get();
  engine::GameObject& contents = *sign.contents.Get();
  ASSERT_FALSE(bubble.activeSelf());
  ASSERT_FALSE(contents.activeSelf());

  HeroTo(0.3f);
  EXPECT_TRUE(bubble.activeSelf());
  EXPECT_TRUE(contents.activeSelf());
  HeroTo(-20);
  EXPECT_TRUE(bubble.activeSelf()) << "running past, the hero still gets to read it";
  Seconds(sign.readTime - 0.2f);
  EXPECT_TRUE(bubble.activeSelf()) << "not yet read";
  Seconds(0.3f);
  EXPECT_FALSE(bubble.activeSelf());
  EXPECT_FALSE(contents.activeSelf());

  // Standing in front of it longer than it takes to read: it goes the moment the hero leaves.
  HeroTo(0.3f);
  Seconds(sign.readTime + 0.5f);
  HeroTo(-20);
  EXPECT_FALSE(bubble.activeSelf());

  // Back in front of it before it went: it stays.
  HeroTo(0.3f);
  HeroTo(-20);
  Seconds(0.5f);
  HeroTo(0.3f);
  Seconds(sign.readTime);
  EXPECT_TRUE(bubble.activeSelf()) << "the hero came back";
}

TEST_F(CheckpointAndSignTest, TheBubbleHidesWhenOneOfTwoHeroCollidersLeaves) {
  engine::GameObject& signObject = Spawn("TutSign", {0, 0});
  engine::GameObject& bubble = *signObject.GetComponent<game::TutSign>()->bubble.Get();
  // A second collider tagged "Player" on the hero, reaching out to his right.
  auto& reach = hero->gameObject().AddComponent<engine::BoxCollider>();
  reach.SetTrigger(true);
  reach.SetSize({1, 1});
  reach.SetOffset({1.5f, 0.5f});
  HeroTo(-2);  // the reach is in front of the sign (x -1 to 1), the body is not
  ASSERT_TRUE(bubble.activeSelf());
  HeroTo(-1);  // both are
  ASSERT_TRUE(bubble.activeSelf());
  Seconds(3);     // long enough to read it
  HeroTo(0.2f);  // the reach has passed the sign, the body stays in front of it
  EXPECT_FALSE(bubble.activeSelf());
}

// The bubble teaches its sign's lesson with the control of the device the player used last, and follows the
// player's hands while it is up.
TEST_F(CheckpointAndSignTest, TheBubbleShowsTheLessonWithTheControlOfTheDeviceUsedLast) {
  auto shownChildren = [](const engine::GameObject& parent) {
    std::string shown;
    for (engine::ObjectId id : parent.transform().children()) {
      const engine::GameObject* child = parent.registry().Get(id);
      if (child && !child->isDestroyed() && child->activeSelf()) shown += (shown.empty() ? "" : ",") + child->name();
    }
    return shown;
  };
  auto spriteOf = [](const engine::GameObject& go) {
    const auto* r = go.GetComponent<engine::SpriteRenderer>();
    return r && r->sprite ? r->sprite->frameName : std::string();
  };

  engine::GameObject& signObject = Spawn("TutSign", {0, 0});
  auto& sign = *signObject.GetComponent<game::TutSign>();
  sign.teaches = "punch";
  Frames(2);
  EXPECT_EQ(shownChildren(*sign.lessons.Get()), "punch") << "the lesson's picture alone";
  EXPECT_EQ(shownChildren(*sign.controls.Get()), "Punch");
  EXPECT_FALSE(sign.twice->activeSelf());

  engine::Input& input = engine::GameInput();
  HeroTo(0.3f);
  const engine::GameObject& punch = sign.controls->transform().Find("Punch")->gameObject();
  struct Row {
    const char* what;
    const char* press;  // a control, or null for a touch
    const char* shown;  // Keys, Touch or Pad
    const char* frame;  // what that picture draws
  };
  const Row rows[] = {
      {"a key", "Left_Shift", "Keys", "key_v"},
      {"a finger", nullptr, "Touch", ""},
      {"a gamepad", "pad:back", "Pad", "pad_x"},
      {"the keyboard again", "Tab", "Keys", "key_v"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.press) input.Press(row.press);
    else input.PointerDown(1, {300, 100});
    Frames(1);
    if (row.press) input.Release(row.press);
    else input.PointerUp(1, {300, 100});
    Frames(1);
    EXPECT_EQ(shownChildren(punch), row.shown);
    EXPECT_EQ(sign.shownDevice(), row.shown);
    if (*row.frame) {
      EXPECT_EQ(spriteOf(punch.transform().Find(row.shown)->gameObject()), row.frame);
    }
  }

  // The air jump is the jump control pressed twice.
  engine::GameObject& airSign = Spawn("TutSign", {10, 0});
  airSign.GetComponent<game::TutSign>()->teaches = "air jump";
  Frames(2);
  const auto& air = *airSign.GetComponent<game::TutSign>();
  EXPECT_EQ(shownChildren(*air.controls.Get()), "Jump");
  EXPECT_TRUE(air.twice->activeSelf());
}

// Every lesson a sign may teach has its picture in the template, drawn by sprites: a lesson without one would show
// an empty bubble.
TEST_F(CheckpointAndSignTest, EveryLessonHasAPictureOfItsOwn) {
  float x = 0;
  for (const game::lessons::Lesson& lesson : game::lessons::All()) {
    const std::string name(lesson.name);
    engine::GameObject& signObject = Spawn("TutSign", {x += 4, 0});
    signObject.GetComponent<game::TutSign>()->teaches = name;
    Frames(1);
    const engine::GameObject& pictures = *signObject.GetComponent<game::TutSign>()->lessons.Get();
    int kept = 0, sprites = 0;
    for (engine::ObjectId id : pictures.transform().children()) {
      const engine::GameObject* picture = pictures.registry().Get(id);
      if (!picture || picture->isDestroyed()) continue;
      ++kept;
      EXPECT_EQ(picture->name(), name);
      for (engine::ObjectId part : picture->transform().children())
        if (const engine::GameObject* p = picture->registry().Get(part))
          if (const auto* r = p->GetComponent<engine::SpriteRenderer>(); r && r->sprite) ++sprites;
    }
    EXPECT_EQ(kept, 1) << name << ": the sign keeps its lesson's picture";
    EXPECT_GE(sprites, 1) << name << ": the picture draws something";
  }
}

TEST_F(CheckpointAndSignTest, ASignThatTeachesNoLessonIsAContentError) {
  auto proto = engine::Clone(rt.loader.Prefab("TutSign"));
  ASSERT_TRUE(engine::Override(*proto, "teaches", engine::FieldValue{std::string("dance")}, "teaches"));
  try {
    engine::Instantiate(*proto, engine::Vec3{});
    FAIL() << "a sign must teach one of the lessons";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("'dance' is not one of jump, air jump"), std::string::npos) << e.what();
  }
}

}  // namespace
