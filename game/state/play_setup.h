#pragma once
// What a game run needs beyond the window and the sound: the engine systems that play a stage, and a way back to
// the class-level state of a fresh launch (test fixtures run many launches in one process).
namespace engine {
class Runtime;
class PhysicsWorld;
class Layers;
}  // namespace engine

namespace game {

// Adds the UI, the physics world (with the stages' gravity and layer rules) and the animators, in the game's frame
// order. The app adds the graphics and input before these and the audio after them. The project must be loaded.
void AddPlaySystems(engine::Runtime& rt);

// Which layers pass through each other: enemy bodies touch only ground and boxes.
void ApplyLayerRules(engine::PhysicsWorld& physics, const engine::Layers& layers);

// Every component's class-level state back to its value before boot.
void ResetSharedState();

}  // namespace game
