#pragma once
// The analytics service of a desktop run: each event becomes one JSON line appended to `analytics.jsonl` in the
// data folder,
//   {"event":"GameStarted","time":"2024-05-01T09:30:00Z","values":{"Levels Played":3,"Nr of Sessions":2}}
// with the values in the order the game gave them. Opting out is remembered in the data folder (a marker file
// `analytics_opt_out`) and, like the deletion request of a hosted service, removes what was collected; from then
// on, in this launch and every later one, nothing is written. Start-up and the consent check finish at once
// (the service needs no consents beyond the game's own choice). Trouble writing is logged, never raised.
//
// Built with Collection::OnConsent (as the game is), events reported before StartDataCollection are held in memory
// and written when collection starts; an opt-out drops them, and a launch that ends first never writes them.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/analytics.h"

namespace engine {

class LocalAnalytics : public AnalyticsService {
 public:
  static constexpr const char* kEventsFile = "analytics.jsonl";
  static constexpr const char* kOptOutFile = "analytics_opt_out";

  enum class Collection { AtOnce, OnConsent };

  explicit LocalAnalytics(std::filesystem::path dataDir, Collection collection = Collection::AtOnce);

  std::shared_ptr<const ServiceTask> Initialize() override;
  std::shared_ptr<const ServiceTask> CheckForRequiredConsents() override;
  ServiceResult OptOut() override;
  // The collected events themselves: a local service's privacy page is the record of what it holds.
  std::string PrivacyUrl() const override;
  void CustomEvent(const std::string& name, const std::vector<EventValue>& values) override;
  void StartDataCollection() override;

  bool optedOut() const { return optedOut_; }
  const std::filesystem::path& eventsFile() const { return eventsFile_; }

 private:
  std::filesystem::path dataDir_;
  std::filesystem::path eventsFile_;
  bool optedOut_ = false;
  bool collecting_ = true;
  std::vector<std::string> held_;  // event lines waiting for the start of collection
  void Write(const std::string& line);
};

}  // namespace engine
