#pragma once

namespace game {

// Registers every component type of the game (and the engine's), so content can name them.
void RegisterAll();

}  // namespace game
