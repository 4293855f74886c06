/*
 * Drives coroutines, delayed calls by name and delayed destruction from one RunDue pass over three
 * lists. The waits store a wake time and an earliest frame in the coroutine's promise, which
 * RunDue compares with the clock. Stopping or cancelling only marks an entry (null handle or
 * cancelled flag) and RunDue erases marked ones after each loop, so its indices hold while resumed
 * code calls back in. The waits read the global Time() but RunDue reads the GameTime given at
 * construction, so both must be the same clock.
 */
#include "engine/time/scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/content/type_info.h"
#include "engine/core/game_object.h"
#include "engine/platform/log.h"
#include "engine/time/game_time.h"

namespace engine {

void Wait::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wakeTime = Time().time + seconds;
  // The frame floor keeps a zero or negative wait from ending in the frame it began: started in
  // frame 10, it resumes in frame 11 at the earliest.
  h.promise().wakeFrame = Time().frameCount + 1;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  // This time is already reached, so the frame count alone decides when RunDue resumes it.
  h.promise().wakeTime = Time().time;
  h.promise().wakeFrame = Time().frameCount + 1;
}

Scheduler::Scheduler(ObjectRegistry& registry, GameTime& time) : registry_(registry), time_(time) {
  registry_.AddDestroyListener([this](ObjectId id) { Drop(id); });
}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  calls_.clear();
  dooms_.clear();
}

void Scheduler::Start(Component& owner, Routine routine) {
  // Takes the coroutine frame over from `routine`, whose destructor would otherwise destroy it on
  // return.
  Routine::Handle h = routine.Release();
  if (!h) return;
  routines_.push_back({owner.objectId(), &owner, h});
  // Run at once up to the first wait. Index, not reference: the sequence may start others.
  size_t index = routines_.size() - 1;
  h.resume();
  // The handle is compared before done() is asked, because a frame dropped during the resume no
  // longer exists. A finished frame stays suspended at its end until it is destroyed here.
  if (index < routines_.size() && routines_[index].handle == h && h.done()) {
    h.destroy();
    routines_[index].handle = {};
  }
}

void Scheduler::StopAll(const Component& owner) {
  for (auto& r : routines_)
    if (r.component == &owner && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
}

void Scheduler::Drop(ObjectId owner) {
  for (auto& r : routines_)
    if (r.owner == owner && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
  for (auto& c : calls_)
    if (c.owner == owner) c.cancelled = true;
}

void Scheduler::Invoke(Component& owner, std::string method, float delay) {
  // The interval of -1 marks a call made once; an interval of 0 or more repeats.
  calls_.push_back({owner.objectId(), &owner, std::move(method), time_.time + delay, -1.0f});
}

void Scheduler::InvokeRepeating(Component& owner, std::string method, float firstDelay, float interval) {
  calls_.push_back({owner.objectId(), &owner, std::move(method), time_.time + firstDelay, interval});
}

void Scheduler::CancelInvoke(const Component& owner, const std::string& method) {
  // An empty name cancels every call of this component.
  for (auto& c : calls_)
    if (c.component == &owner && (method.empty() || c.method == method)) c.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, const std::string& method) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.component == &owner && c.method == method;
  });
}

void Scheduler::DestroyAfter(ObjectId object, float delay) { dooms_.push_back({object, time_.time + delay}); }

namespace {
// Game time adds up frame by frame in floats; a wait of exactly six frames must not take seven because the sum
// rounded down.
float DueTolerance(float now) { return 1e-5f + std::abs(now) * 2e-7f; }
}  // namespace

// Sequences go first, then calls, then destruction, so an object due to be destroyed still gets
// this pass's sequences and calls.
void Scheduler::RunDue() {
  // Sequences: each due one resumes once this frame; sequences started meanwhile wait for the next pass.
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    Routine::Handle h = routines_[i].handle;
    if (!h) continue;
    auto& p = h.promise();
    // Both the frame and the time must be reached. At time 100 the tolerance is about 0.00003, so
    // a wake time of 100.00002 counts as due.
    if (time_.frameCount < p.wakeFrame || time_.time + DueTolerance(time_.time) < p.wakeTime) continue;
    h.resume();
    // The sequence may have destroyed itself through its owner; only finish it if it is still ours.
    if (i < routines_.size() && routines_[i].handle == h && h.done()) {
      h.destroy();
      routines_[i].handle = {};
    }
  }
  std::erase_if(routines_, [](const Running& r) { return !r.handle; });

  for (size_t i = 0, n = calls_.size(); i < n; ++i) {
    if (calls_[i].cancelled || time_.time + DueTolerance(time_.time) < calls_[i].due) continue;
    if (!registry_.Get(calls_[i].owner)) {
      calls_[i].cancelled = true;
      continue;
    }
    Component* target = calls_[i].component;
    // Copied because the method may schedule further calls, which can reallocate calls_.
    std::string method = calls_[i].method;
    // Settled before the call, so a cancel made inside the method sticks. Stepping from the old
    // due time keeps the rhythm: due at 2.0 with interval 0.5 but run at 2.01, it is next due at
    // 2.5.
    if (calls_[i].interval >= 0) calls_[i].due += std::max(calls_[i].interval, 0.0001f);
    else calls_[i].cancelled = true;
    const MethodInfo* m = target->type() ? target->type()->FindMethod(method) : nullptr;
    if (!m) {
      Log("Invoke: " + (target->type() ? target->type()->name : std::string("component")) + " on '" +
          target->gameObject().name() + "' has no method '" + method + "'");
      continue;
    }
    m->call(*target, MethodArg{});
  }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });

  for (auto& d : dooms_)
    if (time_.time + DueTolerance(time_.time) >= d.due) {
      registry_.Destroy(d.object);
      d.object = {};
    }
  std::erase_if(dooms_, [](const Doom& d) { return d.object.IsNull(); });
}

}  // namespace engine
