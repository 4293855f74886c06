#pragma once
// Runs timed sequences, delayed calls by method name and delayed destruction, all in scaled game time.
#include <string>
#include <vector>

#include "engine/core/object_id.h"
#include "engine/time/routine.h"

namespace engine {

class Component;
class ObjectRegistry;
struct GameTime;

class Scheduler {
 public:
  Scheduler(ObjectRegistry& registry, GameTime& time);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Starts a sequence on `owner`: it runs at once up to its first wait.
  void Start(Component& owner, Routine routine);
  void StopAll(const Component& owner);

  // Calls `owner`'s method `method` by name after `delay` seconds; an unknown name writes a log line.
  void Invoke(Component& owner, std::string method, float delay);
  void InvokeRepeating(Component& owner, std::string method, float firstDelay, float interval);
  void CancelInvoke(const Component& owner, const std::string& method = {});
  bool IsInvoking(const Component& owner, const std::string& method) const;

  void DestroyAfter(ObjectId object, float delay);

  // Resumes every sequence and makes every call that is due now.
  void RunDue();
  void Clear();

  size_t routineCount() const { return routines_.size(); }

 private:
  struct Running {
    ObjectId owner;
    const Component* component;
    Routine::Handle handle;
  };
  struct Call {
    ObjectId owner;
    Component* component;
    std::string method;
    float due;
    float interval;  // < 0: once
    bool cancelled = false;
  };
  struct Doom {
    ObjectId object;
    float due;
  };

  void Drop(ObjectId owner);
  void Resume(Running& r);

  ObjectRegistry& registry_;
  GameTime& time_;
  std::vector<Running> routines_;
  std::vector<Call> calls_;
  std::vector<Doom> dooms_;
  bool running_ = false;
};

}  // namespace engine
