#pragma once
// The engine's own component types (sprites, bodies, colliders, sounds, UI, stages, ...) that content can name.
// It sits above every system it lists, so no system depends on it.

namespace engine {

// Registers the engine's component types in the global type registry.
void RegisterEngineTypes();

}  // namespace engine
