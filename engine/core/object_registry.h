#pragma once
// Owns every live object, hands out generation-checked ids, and drives the component lifecycle.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object_id.h"

namespace engine {

class GameObject;
class Component;

class ObjectRegistry {
 public:
  static constexpr int kPersistentScene = 0;

  ObjectRegistry();
  ~ObjectRegistry();
  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;

  GameObject* Get(ObjectId id) const;

  // Creates an object that is not yet alive: fill it (components, children), then BringToLife.
  GameObject& CreateDormant(std::string name, int sceneHandle);
  // Calls Awake and OnEnable, in creation order, on every object of the batch that is active in the hierarchy.
  void BringToLife(const std::vector<ObjectId>& batch);
  // Creates a live object at once (for code that builds objects by hand).
  GameObject& Create(std::string name);

  void SetActive(GameObject& object, bool on);
  void SetParent(GameObject& child, GameObject* parent);
  void SetComponentEnabled(Component& component, bool on);
  void KeepAcrossLoads(GameObject& object);

  // Finds the first active object with exactly this name in the loaded scene or among the persistent ones.
  GameObject* Find(std::string_view name) const;
  const std::vector<ObjectId>& Roots(int sceneHandle) const;

  void Destroy(ObjectId id);     // at the end of the frame
  void FlushDestroyed();         // the end of the frame
  void DestroySceneNow(int sceneHandle);
  void DestroyAll();

  // The scene that Find searches and new objects join.
  int loadedScene() const { return loadedScene_; }
  void SetLoadedScene(int handle) { loadedScene_ = handle; }
  int NewSceneHandle() { return nextSceneHandle_++; }

  // Frame phases.
  void RunStarts();
  void FixedUpdateAll();
  void UpdateAll();
  void GuiAll();

  // Called for each object just before it is freed (the scheduler drops its sequences).
  void AddDestroyListener(std::function<void(ObjectId)> listener) { destroyListeners_.push_back(std::move(listener)); }

  size_t liveCount() const { return liveCount_; }

  // Visits every live object (active or not).
  template <typename F>
  void ForEach(F&& visit) const {
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].object) visit(*slots_[i].object);
  }

 private:
  struct Slot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 1;
  };

  void VisitLive(void (Component::*hook)());
  void UpdateActiveInHierarchy(GameObject& object, bool parentActive, std::vector<GameObject*>& changed);
  void Wake(GameObject& object);
  void Sleep(GameObject& object);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
  void DestroyNow(std::vector<GameObject*> doomed);
  void RemoveRoot(GameObject& object);
  void AddRoot(GameObject& object);

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::unordered_map<int, std::vector<ObjectId>> roots_;
  std::vector<ObjectId> pendingDestroy_;
  std::vector<std::pair<ObjectId, Component*>> pendingStarts_;
  std::vector<std::function<void(ObjectId)>> destroyListeners_;
  int loadedScene_ = 1;
  int nextSceneHandle_ = 2;
  size_t liveCount_ = 0;
};

}  // namespace engine
