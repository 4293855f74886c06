#pragma once
// The analytics service of the platform's services layer: start-up, the check for the consents it needs, the
// player's opt-out, the address of its privacy page, and custom events with named integer values.
//
// Start-up and the consent check are asynchronous: they hand back a task that a timed sequence polls.
//   auto task = engine::Analytics().Initialize();
//   while (!task->isDone()) co_await engine::NextFrame();
//   if (task->result == engine::ServiceResult::ConsentCheckFailed) ...
// The running game's service is engine::Analytics(); until the app sets one it is a service that does nothing.
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class ServiceResult {
  Pending,             // still running
  Done,
  ConsentCheckFailed,  // the service could not settle the player's consents
  Failed,              // anything else; `message` says what
};

struct ServiceTask {
  ServiceResult result = ServiceResult::Pending;
  std::string message;
  std::vector<std::string> consentIds;  // the consent check: identifiers of the consents the service needs
  bool isDone() const { return result != ServiceResult::Pending; }
};

struct EventValue {
  std::string name;
  int value = 0;
  bool operator==(const EventValue&) const = default;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  virtual std::shared_ptr<const ServiceTask> Initialize() = 0;
  virtual std::shared_ptr<const ServiceTask> CheckForRequiredConsents() = 0;
  // Stops all collection for this player. Accepted at any moment, also before start-up has finished.
  // Returns Done or ConsentCheckFailed (then nothing changed and the call may be tried again).
  virtual ServiceResult OptOut() = 0;
  virtual std::string PrivacyUrl() const = 0;
  // Reports one event; the values keep the order given. Nothing is reported after an opt-out.
  virtual void CustomEvent(const std::string& name, const std::vector<EventValue>& values) = 0;
  // The player has agreed to data collection: a service that holds events back until then sends the ones held
  // and every later one. Does nothing after an opt-out.
  virtual void StartDataCollection() = 0;
};

// The running game's analytics service.
AnalyticsService& Analytics();
// Makes `service` (owned by the caller, who keeps it alive while set) the current one; null restores the
// service that does nothing.
void SetAnalytics(AnalyticsService* service);

}  // namespace engine
