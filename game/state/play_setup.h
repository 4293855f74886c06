#pragma once
// What a game run needs beyond the window and the sound: the engine systems that play a stage, and a way back to
// the class-level state of a fresh launch (test fixtures run many launches in one process).
namespace engine {
class Runtime;
}

namespace game {

// Adds the UI, the physics world (with the stages' gravity) and the animators, in the game's frame order. The
// app adds the graphics and input before these and the audio after them.
void AddPlaySystems(engine::Runtime& rt);

// Every component's class-level state back to its value before boot.
void ResetSharedState();

}  // namespace game
