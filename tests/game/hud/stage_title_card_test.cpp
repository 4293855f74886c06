// The title card on a real stage: the world, the number and the map's name, shown a moment after the stage starts
// while the hero already runs, and gone a few seconds later.
#include <gtest/gtest.h>

#include "engine/core/api.h"
#include "engine/loaders/tiled_map.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/hud/hud_script.h"
#include "game/hud/stage_title_card.h"
#include "tests/game/stage_fixture.h"

namespace {

class StageTitleCardTest : public game_test::StageFixture {};

TEST_F(StageTitleCardTest, TheCardNamesTheStageWhilePlayGoesOnAndThenGoes) {
  StartStage("Dungeon", 3);
  engine::GameObject* card = engine::FindObject("TitleCard");
  ASSERT_NE(card, nullptr);
  const auto& title = *card->GetComponent<game::StageTitleCard>();
  const std::string name = game::RunningStageMap()->name;
  ASSERT_FALSE(name.empty()) << "the stage's map has a name";

  input->Press("Right");
  Frames(60);  // a second in: the card is up, fully shown
  EXPECT_TRUE(card->activeInHierarchy());
  EXPECT_EQ(title.worldText->text, "Dungeon 3");
  EXPECT_EQ(title.nameText->text, name);
  EXPECT_FLOAT_EQ(card->GetComponent<engine::UIImage>()->color.a, 0.92f);
  EXPECT_FLOAT_EQ(title.nameText->color.a, 1);
  EXPECT_GT(Hero()->transform().position().x, 5.5f) << "the hero ran on under the card";

  Frames(4 * 60);
  EXPECT_FALSE(card->activeInHierarchy()) << "gone after a few seconds";
}

// A designer's scene with a named map of its own (the Workshop, which tries every stage feature): the card shows
// the scene's name over the map's.
TEST_F(StageTitleCardTest, TheWorkshopShowsItsSceneOverItsMapsName) {
  rt.scenes.LoadSceneNow("Workshop");
  Frames(60);
  const engine::GameObject* stage = engine::FindObject("Stage");
  ASSERT_NE(stage, nullptr);
  const std::string name = stage->GetComponent<engine::TiledMap>()->map->name;
  ASSERT_FALSE(name.empty()) << "the Workshop's map has a name";
  engine::GameObject* card = engine::FindObject("TitleCard");
  ASSERT_NE(card, nullptr);
  const auto& title = *card->GetComponent<game::StageTitleCard>();
  EXPECT_EQ(title.worldText->text, "Workshop");
  EXPECT_EQ(title.nameText->text, name);
  EXPECT_FLOAT_EQ(title.nameText->color.a, 1);
  Frames(4 * 60);
  EXPECT_FALSE(card->activeInHierarchy());
}

// The pause screen's Rate, Like and Share stand where the card does: paused, the card gives way, and it is back
// as it was when play goes on.
TEST_F(StageTitleCardTest, ThePauseScreenHidesTheCardUntilPlayGoesOn) {
  StartStage("Mountain", 1);
  engine::GameObject* card = engine::FindObject("TitleCard");
  ASSERT_NE(card, nullptr);
  const auto& title = *card->GetComponent<game::StageTitleCard>();
  Frames(60);
  ASSERT_FLOAT_EQ(title.nameText->color.a, 1) << "the card is up";

  input->Press("Escape");
  Frames(1);
  input->Release("Escape");
  Frames(30);
  ASSERT_TRUE(game::HUDScript::paused);
  EXPECT_FLOAT_EQ(title.nameText->color.a, 0);
  EXPECT_FLOAT_EQ(card->GetComponent<engine::UIImage>()->color.a, 0);

  input->Press("Escape");
  Frames(1);
  input->Release("Escape");
  Frames(2);
  ASSERT_FALSE(game::HUDScript::paused);
  EXPECT_FLOAT_EQ(title.nameText->color.a, 1) << "back, its time held while paused";
  EXPECT_FLOAT_EQ(card->GetComponent<engine::UIImage>()->color.a, 0.92f);
}

}  // namespace
