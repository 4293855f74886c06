#pragma once
// Menu screens the main menu opens on when it starts (GameMaster::menuPoint).
namespace game::menuPoints {

constexpr int kUnset = 0;            // not set yet this launch
constexpr int kMainScreen = 1;
constexpr int kWorldSelection = 2;
constexpr int kMountainStages = 3;   // the stage list of "Mountain"
constexpr int kDungeonStages = 4;
constexpr int kWinterStages = 5;

}  // namespace game::menuPoints
