// The Workshop, the designers' scene of mechanisms: it starts playable straight from the command line, and its
// mechanisms work on the real stage.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/transform.h"
#include "engine/render/tile_layer_renderer.h"
#include "engine/physics/rigid_body.h"
#include "game/hazards/hidden_room.h"
#include "game/pickups/chest_script.h"
#include "game/state/game_master.h"
#include "tests/frame_limit.h"
#include "tests/game/stage_fixture.h"

namespace {

// Each test starts three frames into the Workshop scene, so the positions a test body reads are
// those after these frames, not the ones at load.
class WorkshopTest : public game_test::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    rt.scenes.LoadSceneNow("Workshop");
    Frames(3);
  }
};

TEST_F(WorkshopTest, StartsWithTheHeroOnHisFeetWithTheStoredHearts) {
  game::WF_Controlls* hero = Hero();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->health, 3) << "the stage comes on after the game master has read the hearts";
  Frames(120);
  EXPECT_EQ(hero->health, 3);
  EXPECT_FALSE(Hud()->gameOverScreen->activeSelf()) << "no game over";
}

TEST_F(WorkshopTest, ItsPlatformCarriesTheHeroAcrossThePit) {
  engine::GameObject* platform = engine::FindObject("MovingPlatform");
  ASSERT_NE(platform, nullptr);
  const engine::Vec3 start = platform->transform().position();
  game::WF_Controlls* hero = Hero();
  // He is set down a little above the platform's origin and gets no input, so only the platform
  // can move him sideways. The start position was copied beforehand because the platform moves on
  // while the frames run.
  hero->transform().SetPosition(engine::Vec2{start.x, start.y + 0.6f});
  Frames(60 * 4);
  EXPECT_GT(platform->transform().position().x, start.x + 8) << "it went over the pit";
  // Measured against where the platform is now, more than 8 units from its start, so a hero left
  // behind fails here.
  EXPECT_NEAR(hero->transform().position().x, platform->transform().position().x, 0.1f) << "with the hero on it";
}

TEST_F(WorkshopTest, AWalkRidesThePlatformAndTheLiftUpToTheChestAndGathersItsCoins) {
  input->StartReplay(std::filesystem::path(POKKO_TEST_SOURCE_DIR) / "tests/replays/Workshop-ride-and-chest.replay");
  game::WF_Controlls* hero = Hero();
  engine::GameObject* chest = engine::FindObject("Chest");
  ASSERT_NE(chest, nullptr);
  const float ledgeTop = chest->transform().position().y;
  // Latched over the whole walk, since he need not still be at ledge height when the loop ends.
  bool wentUp = false;
  // The loop ends by game time and f only counts frames: should the clock stop advancing, the
  // assertion on f fails the test instead of letting it hang.
  for (int f = 0; rt.time.time < 16; ++f) {
    ASSERT_LT(f, test_support::FrameLimit(16)) << test_support::StoodStill(16);
    Frames(1);
    wentUp |= hero->transform().position().y > ledgeTop - 0.1f;
  }
  EXPECT_TRUE(wentUp) << "the lift took him up to the ledge";
  EXPECT_TRUE(chest->GetComponent<game::ChestScript>()->opened);
  EXPECT_GE(game::GameMaster::totalCoins, 2) << "he gathered coins from the chest";
  EXPECT_EQ(hero->health, 3);
}

// The hidden room in the block left of the Workshop's start: its cover fades away while the hero is inside, in the
// same game time at any frame rate, comes back when he leaves, and the first finding chimes once.
class WorkshopHiddenRoom : public game_test::StageFixture, public ::testing::WithParamInterface<float> {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    // The audio system owns the backend and this keeps only a borrowed pointer to it. It is added
    // before the scene loads, so the recording covers the scene from its first frame.
    sounds = &rt.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::RecordingAudioBackend>()))
                  .backendAs<engine::RecordingAudioBackend>();
    rt.scenes.LoadSceneNow("Workshop");
    Run(0.1f);
  }
  // Game time at the frame rate under test.
  void Run(float seconds) {
    // The small margin keeps float rounding from costing an extra frame. Time passes in whole
    // frames, so 0.15 s is 9 frames at 1/60, but 4 frames at 1/24, about 0.167 s.
    const float until = rt.time.time + seconds - 1e-4f;
    while (rt.time.time < until) rt.Frame(GetParam());
  }
  engine::RecordingAudioBackend* sounds = nullptr;
};

TEST_P(WorkshopHiddenRoom, TheCoverFadesAwayWhileTheHeroIsInsideAndBackWhenHeLeaves) {
  engine::GameObject* layer = engine::FindObject("HiddenRoom");
  ASSERT_NE(layer, nullptr) << "the Workshop's cover layer";
  const auto* room = layer->GetComponent<game::HiddenRoom>();
  const auto* cover = layer->GetComponent<engine::TileLayerRenderer>();
  ASSERT_NE(room, nullptr);
  ASSERT_NE(cover, nullptr);
  EXPECT_FLOAT_EQ(cover->color.a, 1) << "shut while the hero is away";
  EXPECT_GT(cover->sortingOrder, 6) << "drawn in front of the hero";

  game::WF_Controlls& hero = *Hero();
  const engine::Vec2 inside{44.5f, 3.05f}, outside{54.5f, 3.05f};
  ASSERT_TRUE(room->Contains(inside + engine::Vec2{0, 0.5f}));
  ASSERT_FALSE(room->Contains(outside + engine::Vec2{0, 0.5f}));
  hero.transform().SetPosition(inside);
  Run(0.15f);
  // The tolerance absorbs the overshoot of coarse frames: 0.167 s of a 0.3 s fade leaves an alpha
  // of about 0.44.
  EXPECT_NEAR(cover->color.a, 0.5f, 0.1f) << "half gone after half the fade";
  EXPECT_EQ(sounds->CountOf("sounds/secret.wav"), 1) << "found: a chime";
  // Together with the first 0.15 s this runs well past the end of the fade, so the exact 0 also
  // shows that alpha stops there.
  Run(0.3f);
  EXPECT_FLOAT_EQ(cover->color.a, 0) << "gone";

  hero.transform().SetPosition(outside);
  Run(0.15f);
  EXPECT_NEAR(cover->color.a, 0.5f, 0.1f);
  Run(0.3f);
  EXPECT_FLOAT_EQ(cover->color.a, 1) << "shut again behind him";

  hero.transform().SetPosition(inside);
  Run(0.5f);
  EXPECT_FLOAT_EQ(cover->color.a, 0);
  // The recorder is never cleared, so this count covers both visits.
  EXPECT_EQ(sounds->CountOf("sounds/secret.wav"), 1) << "a room is found once";
}

// Each value is the length of one frame in seconds, handed to rt.Frame by Run.
INSTANTIATE_TEST_SUITE_P(AtAnyFrameRate, WorkshopHiddenRoom, ::testing::Values(1.0f / 60, 1.0f / 24, 1.0f / 144));

}  // namespace
