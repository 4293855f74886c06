/*
 * Gives out the current analytics service, falling back to a do-nothing one at the start and
 * whenever null is set, so callers need no null check.
 */
#include "engine/platform/analytics.h"

namespace engine {

namespace {

// Until the app sets a service: every call succeeds and nothing is kept.
class NoAnalytics : public AnalyticsService {
 public:
  std::shared_ptr<const ServiceTask> Initialize() override { return Finished(); }
  std::shared_ptr<const ServiceTask> CheckForRequiredConsents() override { return Finished(); }
  ServiceResult OptOut() override { return ServiceResult::Done; }
  std::string PrivacyUrl() const override { return {}; }
  void CustomEvent(const std::string&, const std::vector<EventValue>&) override {}
  void StartDataCollection() override {}

 private:
  // The task comes back with its result already set, so a caller that polls it has nothing to wait
  // for.
  static std::shared_ptr<const ServiceTask> Finished() {
    auto task = std::make_shared<ServiceTask>();
    task->result = ServiceResult::Done;
    return task;
  }
};

NoAnalytics noAnalytics;
AnalyticsService* current = &noAnalytics;

}  // namespace

AnalyticsService& Analytics() { return *current; }
void SetAnalytics(AnalyticsService* service) { current = service ? service : &noAnalytics; }

}  // namespace engine
