/*
 * Offers engine services as free functions that forward to the current Runtime, which is fetched
 * anew on each call. Most pass straight through to its objects, scheduler, scenes, store or
 * assets; instantiating a prototype is the exception, running several steps in a fixed order.
 */
#include "engine/core/api.h"

#include "engine/core/runtime.h"

namespace engine {

namespace {
Runtime& Rt() { return Runtime::Current(); }
}

GameObject* FindObject(std::string_view name) { return Rt().objects.Find(name); }

GameObject& Instantiate(const Prototype& prototype, Vec3 position) {
  Runtime& rt = Rt();
  Instantiator builder(rt.objects);
  GameObject& root = builder.Build(prototype, rt.objects.loadedScene(), nullptr);
  // The given position and a zero rotation replace whatever the prototype's root had.
  root.transform().SetLocalPosition(position);
  root.transform().SetLocalRotation(0);
  builder.ResolveReferences();
  // Comes last, so the objects are placed and their references resolved before they come to life.
  rt.objects.BringToLife(builder.batch());
  return root;
}

GameObject* Instantiate(const PrefabRef& prefab, Vec3 position) {
  // An unset prefab reference yields nullptr instead of an object.
  if (!prefab.prototype) return nullptr;
  return &Instantiate(*prefab.prototype, position);
}

GameObject& CreateObject(std::string name) { return Rt().objects.Create(std::move(name)); }

void Destroy(const GameObject* object, float delay) {
  if (!object) return;
  // A zero or negative delay skips the scheduler. Both routes pass the object's id, not its
  // pointer.
  if (delay <= 0) Rt().objects.Destroy(object->id());
  else Rt().scheduler.DestroyAfter(object->id(), delay);
}

void DontDestroyOnLoad(GameObject& object) { Rt().objects.KeepAcrossLoads(object); }

void StartRoutine(Component& owner, Routine routine) { Rt().scheduler.Start(owner, std::move(routine)); }
void StopRoutines(const Component& owner) { Rt().scheduler.StopAll(owner); }
void Invoke(Component& owner, const std::string& method, float delay) { Rt().scheduler.Invoke(owner, method, delay); }
void InvokeRepeating(Component& owner, const std::string& method, float firstDelay, float interval) {
  Rt().scheduler.InvokeRepeating(owner, method, firstDelay, interval);
}
void CancelInvoke(const Component& owner, const std::string& method) { Rt().scheduler.CancelInvoke(owner, method); }

SceneManager& Scenes() { return Rt().scenes; }
Store& GameStore() { return Rt().store(); }
AssetCache& Assets() { return Rt().assets; }

}  // namespace engine
