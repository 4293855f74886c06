#pragma once
// A scriptable analytics service for tests: it records what the game asks of it, and the test decides how
// start-up, the consent check and the opt-out end, and when.
//   engine_test::FakeAnalytics analytics;          // current while alive
//   analytics.holdTasks = true;                    // tasks stay pending ...
//   analytics.Finish(engine::ServiceResult::ConsentCheckFailed);  // ... until the test ends them
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/analytics.h"

namespace engine_test {

class FakeAnalytics : public engine::AnalyticsService {
 public:
  struct Event {
    std::string name;
    std::vector<engine::EventValue> values;
  };

  FakeAnalytics() { engine::SetAnalytics(this); }
  ~FakeAnalytics() override { engine::SetAnalytics(nullptr); }
  FakeAnalytics(const FakeAnalytics&) = delete;
  FakeAnalytics& operator=(const FakeAnalytics&) = delete;

  // --- Script ---
  bool holdTasks = false;                                         // leave tasks pending for Finish
  engine::ServiceResult initializeResult = engine::ServiceResult::Done;
  engine::ServiceResult consentCheckResult = engine::ServiceResult::Done;
  std::vector<std::string> requiredConsents;
  std::deque<engine::ServiceResult> optOutResults;                // next results of OptOut; then Done
  std::string privacyUrl = "https://analytics.test/privacy";

  // Ends every pending task with `result` (or, by default, with the result scripted for its call).
  void Finish() {
    for (auto& [task, result] : pending_) task->result = result;
    pending_.clear();
  }
  void Finish(engine::ServiceResult result) {
    for (auto& p : pending_) p.first->result = result;
    pending_.clear();
  }

  // --- Record ---
  int initializeCalls = 0;
  int consentCheckCalls = 0;
  int optOutCalls = 0;
  bool optedOut = false;
  int dataCollectionStarts = 0;
  std::vector<Event> events;

  // --- The service ---
  std::shared_ptr<const engine::ServiceTask> Initialize() override {
    ++initializeCalls;
    return Task(initializeResult);
  }
  std::shared_ptr<const engine::ServiceTask> CheckForRequiredConsents() override {
    ++consentCheckCalls;
    auto task = Task(consentCheckResult);
    task->consentIds = requiredConsents;
    return task;
  }
  engine::ServiceResult OptOut() override {
    ++optOutCalls;
    engine::ServiceResult result = engine::ServiceResult::Done;
    if (!optOutResults.empty()) {
      result = optOutResults.front();
      optOutResults.pop_front();
    }
    if (result == engine::ServiceResult::Done) optedOut = true;
    return result;
  }
  std::string PrivacyUrl() const override { return privacyUrl; }
  void CustomEvent(const std::string& name, const std::vector<engine::EventValue>& values) override {
    if (!optedOut) events.push_back({name, values});
  }
  void StartDataCollection() override { ++dataCollectionStarts; }

 private:
  std::shared_ptr<engine::ServiceTask> Task(engine::ServiceResult result) {
    auto task = std::make_shared<engine::ServiceTask>();
    if (holdTasks) pending_.emplace_back(task, result);
    else task->result = result;
    return task;
  }
  std::vector<std::pair<std::shared_ptr<engine::ServiceTask>, engine::ServiceResult>> pending_;
};

}  // namespace engine_test
