/*
 * Keeps game objects in reusable slots and moves their components through Awake, OnEnable, Start,
 * the frame hooks, OnDisable and OnDestroy. CreateDormant makes an object without running hooks;
 * BringToLife then wakes it, and EnableComponent queues a first Start for RunStarts. Destroy only
 * queues an id, which FlushDestroyed expands to a subtree for DestroyNow to tear down and free.
 * Hooks can call back into the registry, so flags are set before a hook runs and checked again
 * after it.
 */
#include "engine/core/object_registry.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

ObjectRegistry::ObjectRegistry() = default;

ObjectRegistry::~ObjectRegistry() { DestroyAll(); }

void ObjectRegistry::DestroyAll() {
  // Tear down everything still alive with the usual hooks, so components can release what they hold.
  pendingDestroy_.clear();
  // The queue holds raw component pointers, which would dangle once the objects are freed.
  pendingStarts_.clear();
  std::vector<GameObject*> all;
  ForEach([&](GameObject& go) {
    // Starting from roots puts parents before their children and lists each object once.
    if (!go.transform().parent()) CollectSubtree(go, all);
  });
  DestroyNow(std::move(all));
}

GameObject* ObjectRegistry::Get(ObjectId id) const {
  if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  // A reused slot has a newer generation, so an old id yields nullptr instead of the slot's new
  // occupant.
  return slot.generation == id.generation ? slot.object.get() : nullptr;
}

GameObject& ObjectRegistry::CreateDormant(std::string name, int sceneHandle) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.object = std::make_unique<GameObject>(*this, ObjectId{index, slot.generation}, std::move(name));
  slot.object->sceneHandle_ = sceneHandle;
  ++liveCount_;
  AddRoot(*slot.object);
  return *slot.object;
}

GameObject& ObjectRegistry::Create(std::string name) {
  GameObject& go = CreateDormant(std::move(name), loadedScene_);
  BringToLife({go.id()});
  return go;
}

void ObjectRegistry::BringToLife(const std::vector<ObjectId>& batch) {
  // Mark the whole batch first: a component's Awake may look up or activate any object of its batch.
  for (ObjectId id : batch)
    if (auto* go = Get(id)) go->live_ = true;
  for (ObjectId id : batch) {
    GameObject* go = Get(id);
    if (go && go->activeInHierarchy_ && !go->destroyPending_) Wake(*go);
  }
}

void ObjectRegistry::Wake(GameObject& go) {
  if (!go.live_) return;
  // Indexing with a fresh size() copes with an Awake or OnEnable that adds components; c stays
  // valid because the vector holds pointers, not the components themselves.
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
      if (!go.activeInHierarchy_) return;  // Awake switched its own object off
    }
    // live_ is tested because Awake may already have enabled the component through
    // SetComponentEnabled.
    if (c.enabled_ && !c.live_) EnableComponent(c);
    if (!go.activeInHierarchy_) return;
  }
}

void ObjectRegistry::Sleep(GameObject& go) {
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    if (c.live_) DisableComponent(c);
  }
}

void ObjectRegistry::EnableComponent(Component& c) {
  // Set before the hook, so an OnEnable that switches its own component off reaches
  // DisableComponent and gets its OnDisable.
  c.live_ = true;
  c.OnEnable();
  // Start runs once per component; startQueued_ stops an off-and-on toggle before RunStarts from
  // queuing it twice.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStarts_.emplace_back(c.owner_->id(), &c);
  }
}

void ObjectRegistry::DisableComponent(Component& c) {
  c.live_ = false;
  c.OnDisable();
}

void ObjectRegistry::SetComponentEnabled(Component& c, bool on) {
  if (c.enabled_ == on) return;
  c.enabled_ = on;
  GameObject& go = *c.owner_;
  // On a dormant or inactive object only the flag is stored; Wake acts on it when the object comes
  // up.
  if (!go.live_ || !go.activeInHierarchy_ || go.destroyPending_) return;
  if (on) {
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    // Awake may have disabled the component or deactivated its object, so all conditions are read
    // again.
    if (c.enabled_ && !c.live_ && go.activeInHierarchy_) EnableComponent(c);
  } else if (c.live_) {
    DisableComponent(c);
  }
}

void ObjectRegistry::UpdateActiveInHierarchy(GameObject& go, bool parentActive, std::vector<GameObject*>& changed) {
  bool now = parentActive && go.activeSelf_;
  if (now != go.activeInHierarchy_) {
    go.activeInHierarchy_ = now;
    // Only objects whose effective state flipped are recorded. A child with its own flag off stays
    // unchanged when its parent is switched on.
    changed.push_back(&go);
  }
  for (ObjectId child : go.transform_.children_)
    if (GameObject* c = Get(child)) UpdateActiveInHierarchy(*c, now, changed);
}

void ObjectRegistry::SetActive(GameObject& go, bool on) {
  if (go.activeSelf_ == on) return;
  go.activeSelf_ = on;
  Transform* parent = go.transform_.parent();
  bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
  std::vector<GameObject*> changed;
  UpdateActiveInHierarchy(go, parentActive, changed);
  // A dormant object has its flags updated but runs no hooks; BringToLife wakes it later if it is
  // still active.
  if (!go.live_ || go.destroyPending_) return;
  // Hooks run parent first; each object is rechecked since an earlier hook may have changed it again.
  for (GameObject* c : changed) {
    if (on && c->activeInHierarchy_) Wake(*c);
    if (!on && !c->activeInHierarchy_) Sleep(*c);
  }
}

void ObjectRegistry::AddRoot(GameObject& go) { roots_[go.sceneHandle_].push_back(go.id()); }

void ObjectRegistry::RemoveRoot(GameObject& go) {
  auto it = roots_.find(go.sceneHandle_);
  if (it == roots_.end()) return;
  auto& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), go.id()), list.end());
}

void ObjectRegistry::SetParent(GameObject& child, GameObject* parent) {
  Transform* oldParent = child.transform_.parent();
  if (oldParent) {
    auto& siblings = oldParent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), child.id()), siblings.end());
  } else {
    RemoveRoot(child);
  }
  if (parent) {
    child.transform_.parent_ = parent->id();
    parent->transform_.children_.push_back(child.id());
    // A child belongs to its parent's scene.
    std::vector<GameObject*> subtree;
    CollectSubtree(child, subtree);
    // Find and DestroySceneNow work by scene, so the whole subtree takes the new parent's handle.
    // Detaching to no parent keeps the current handle.
    for (GameObject* g : subtree) g->sceneHandle_ = parent->sceneHandle_;
  } else {
    child.transform_.parent_ = ObjectId{};
    AddRoot(child);
  }
  std::vector<GameObject*> changed;
  UpdateActiveInHierarchy(child, parent ? parent->activeInHierarchy_ : true, changed);
  if (!child.live_) return;
  for (GameObject* c : changed) {
    if (c->activeInHierarchy_) Wake(*c);
    else Sleep(*c);
  }
}

void ObjectRegistry::KeepAcrossLoads(GameObject& object) {
  GameObject* root = &object;
  while (Transform* p = root->transform_.parent()) root = &p->gameObject();
  if (root->sceneHandle_ == kPersistentScene) return;
  // Must come before the handles change, since RemoveRoot picks the list by the root's current
  // handle.
  RemoveRoot(*root);
  std::vector<GameObject*> subtree;
  CollectSubtree(*root, subtree);
  for (GameObject* g : subtree) g->sceneHandle_ = kPersistentScene;
  AddRoot(*root);
}

namespace {
GameObject* FindIn(const ObjectRegistry& reg, const std::vector<ObjectId>& ids, std::string_view name) {
  for (ObjectId id : ids) {
    GameObject* go = reg.Get(id);
    // Skipping the object skips its children too, which cannot be active under an inactive parent.
    if (!go || !go->activeInHierarchy() || go->isDestroyed()) continue;
    if (go->name() == name) return go;
    if (GameObject* hit = FindIn(reg, go->transform().children(), name)) return hit;
  }
  return nullptr;
}
}  // namespace

GameObject* ObjectRegistry::Find(std::string_view name) const {
  static const std::vector<ObjectId> none;
  // The loaded scene is searched first, so its object wins over a persistent one of the same name.
  for (int scene : {loadedScene_, kPersistentScene}) {
    auto it = roots_.find(scene);
    if (GameObject* hit = FindIn(*this, it == roots_.end() ? none : it->second, name)) return hit;
  }
  return nullptr;
}

const std::vector<ObjectId>& ObjectRegistry::Roots(int sceneHandle) const {
  static const std::vector<ObjectId> none;
  auto it = roots_.find(sceneHandle);
  return it == roots_.end() ? none : it->second;
}

void ObjectRegistry::Destroy(ObjectId id) {
  GameObject* go = Get(id);
  if (!go || go->destroyPending_) return;
  // destroyPending_ stays false until the flush, so the object keeps running this frame and may be
  // queued twice; FlushDestroyed drops the repeats.
  pendingDestroy_.push_back(id);
}

void ObjectRegistry::CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (ObjectId child : go.transform_.children_)
    if (GameObject* c = Get(child)) CollectSubtree(*c, out);
}

void ObjectRegistry::DestroyNow(std::vector<GameObject*> doomed) {
  // Marking the whole set first keeps SetActive and SetComponentEnabled from waking a doomed
  // object from inside the hooks below. The passes are separate so that OnDisable has run across
  // the set before the first OnDestroy.
  for (GameObject* go : doomed) go->destroyPending_ = true;
  for (GameObject* go : doomed)
    for (auto& c : go->components_)
      if (c->live_) DisableComponent(*c);
  for (GameObject* go : doomed)
    for (auto& c : go->components_)
      if (c->awoken_) c->OnDestroy();
  // Listeners run while the objects still exist, so an id they receive can still be looked up.
  for (GameObject* go : doomed) {
    ObjectId id = go->id();
    for (auto& listener : destroyListeners_) listener(id);
  }
  // Unlink from parents and scenes, then free; parents outside the doomed set lose the child.
  for (GameObject* go : doomed) {
    Transform* parent = go->transform_.parent();
    if (parent && !parent->gameObject().destroyPending_) {
      auto& siblings = parent->children_;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), go->id()), siblings.end());
    } else if (!parent) {
      RemoveRoot(*go);
    }
  }
  // Freeing waits for its own loop because the unlinking above reads parents that may be doomed
  // themselves.
  for (GameObject* go : doomed) {
    ObjectId id = go->id();
    Slot& slot = slots_[id.index];
    slot.object.reset();
    // Bumping the generation invalidates old ids: after slot 5 goes from 1 to 2, id {5, 1} finds
    // nothing. Wrapping to 0 is skipped because 0 means null.
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(id.index);
    --liveCount_;
  }
}

void ObjectRegistry::FlushDestroyed() {
  // OnDisable and OnDestroy may queue more objects; swapping the list out and looping destroys
  // those in the same flush.
  while (!pendingDestroy_.empty()) {
    std::vector<ObjectId> ids;
    ids.swap(pendingDestroy_);
    std::vector<GameObject*> doomed;
    for (ObjectId id : ids) {
      GameObject* go = Get(id);
      if (!go || go->destroyPending_) continue;
      std::vector<GameObject*> subtree;
      CollectSubtree(*go, subtree);
      // If a parent and its child were both queued, the child turns up twice; listing it twice
      // would free its slot twice.
      for (GameObject* g : subtree)
        if (std::find(doomed.begin(), doomed.end(), g) == doomed.end()) doomed.push_back(g);
    }
    DestroyNow(std::move(doomed));
  }
}

void ObjectRegistry::DestroySceneNow(int sceneHandle) {
  std::vector<GameObject*> doomed;
  for (ObjectId id : Roots(sceneHandle))
    if (GameObject* go = Get(id)) CollectSubtree(*go, doomed);
  DestroyNow(std::move(doomed));
  roots_.erase(sceneHandle);
}

void ObjectRegistry::RunStarts() {
  // Start may enable further components, so batches are swapped out and run until the queue is
  // empty.
  while (!pendingStarts_.empty()) {
    std::vector<std::pair<ObjectId, Component*>> batch;
    batch.swap(pendingStarts_);
    for (auto& [id, c] : batch) {
      // The id is checked before c is touched, because c dangles once its object has been freed.
      if (!Get(id)) continue;  // destroyed before its first frame
      // Cleared even if Start is skipped below, so that a later EnableComponent can queue the
      // component again.
      c->startQueued_ = false;
      if (c->started_) continue;
      if (!c->live_) continue;  // switched off again before its first frame: starts when enabled
      c->started_ = true;
      c->Start();
    }
  }
}

// Each phase visits the slots that exist when it begins; objects made during the phase join the next one.
void ObjectRegistry::VisitLive(void (Component::*hook)()) {
  // Slots are indexed afresh on each pass, because a hook that creates objects can reallocate
  // slots_.
  for (size_t i = 0, n = slots_.size(); i < n; ++i) {
    GameObject* go = slots_[i].object.get();
    if (!go || !go->live_ || !go->activeInHierarchy_ || go->destroyPending_) continue;
    auto& comps = go->components_;
    for (size_t k = 0; k < comps.size(); ++k) {
      Component& c = *comps[k];
      // A component added during the phase may be live already, but it waits for RunStarts before
      // it gets frame hooks.
      if (c.live_ && c.started_) (c.*hook)();
      if (!go->activeInHierarchy_ || go->destroyPending_) break;
    }
  }
}

void ObjectRegistry::FixedUpdateAll() { VisitLive(&Component::FixedUpdate); }
void ObjectRegistry::UpdateAll() { VisitLive(&Component::Update); }
void ObjectRegistry::GuiAll() { VisitLive(&Component::OnGUI); }

}  // namespace engine
