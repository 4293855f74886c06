#pragma once
// What game code calls on the running game: finding, making and destroying objects, timed sequences and
// delayed calls, scenes and the store.
#include <string>
#include <string_view>

#include "engine/content/prototype.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/time/game_time.h"
#include "engine/time/routine.h"

namespace engine {

class SceneManager;
class Store;
class AssetCache;

// The first active object with exactly this name, in the loaded scene or among the persistent objects.
GameObject* FindObject(std::string_view name);

// Makes a copy of a template at a world position, with no rotation, in the loaded scene.
GameObject* Instantiate(const PrefabRef& prefab, Vec3 position);
GameObject& Instantiate(const Prototype& prototype, Vec3 position);
// Makes an empty live object in the loaded scene.
GameObject& CreateObject(std::string name);

// Destroys at the end of this frame, or after `delay` seconds of game time.
void Destroy(const GameObject* object, float delay = 0);
void DontDestroyOnLoad(GameObject& object);

// Timed sequences and delayed calls on a component.
void StartRoutine(Component& owner, Routine routine);
void StopRoutines(const Component& owner);
void Invoke(Component& owner, const std::string& method, float delay);
void InvokeRepeating(Component& owner, const std::string& method, float firstDelay, float interval);
void CancelInvoke(const Component& owner, const std::string& method = {});

SceneManager& Scenes();
Store& GameStore();
AssetCache& Assets();

}  // namespace engine
