/*
 * Keeps analytics events on the local disk, one JSON object per line, appended to a file in the
 * data folder. CustomEvent builds the line and either passes it to Write or, until
 * StartDataCollection is called, holds it in memory. OptOut leaves a marker file that the
 * constructor looks for, so the choice carries over to later runs.
 */
#include "engine/platform/analytics_local.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/log.h"
#include "engine/platform/private_files.h"

namespace engine {

namespace {

// The task is complete when handed back, so a caller polling isDone() leaves its loop at the first
// check.
std::shared_ptr<const ServiceTask> Finished() {
  auto task = std::make_shared<ServiceTask>();
  task->result = ServiceResult::Done;
  return task;
}

std::string UtcNow() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// A file address with every byte outside the plain path characters percent-encoded.
std::string FileUrl(const std::filesystem::path& file) {
  std::string url = "file://";
  // The unsigned type keeps bytes above 127 positive, so each prints as two hex digits: a space
  // becomes %20, and the UTF-8 bytes of é become %C3%A9.
  for (unsigned char c : std::filesystem::absolute(file).lexically_normal().string()) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                 c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      url += escaped;
    }
  }
  return url;
}

}  // namespace

LocalAnalytics::LocalAnalytics(std::filesystem::path dataDir, Collection collection)
    : dataDir_(std::move(dataDir)), eventsFile_(dataDir_ / kEventsFile), collecting_(collection == Collection::AtOnce) {
  std::error_code ec;
  optedOut_ = std::filesystem::exists(dataDir_ / kOptOutFile, ec);
}

std::shared_ptr<const ServiceTask> LocalAnalytics::Initialize() { return Finished(); }

std::shared_ptr<const ServiceTask> LocalAnalytics::CheckForRequiredConsents() { return Finished(); }

ServiceResult LocalAnalytics::OptOut() {
  // Set before the disk work, so events stop for this run even if the marker cannot be written.
  optedOut_ = true;
  held_.clear();
  std::error_code ec;
  MakePrivateFolder(dataDir_);
  std::string error;
  std::FILE* marker = OpenPrivateFile(dataDir_ / kOptOutFile, PrivateWrite::kReplace, error);
  if (!marker || std::fclose(marker) != 0)
    Log("Analytics: cannot record the opt-out in " + (dataDir_ / kOptOutFile).string() + " (" + error + ")");
  std::filesystem::remove(eventsFile_, ec);
  if (ec) Log("Analytics: cannot remove " + eventsFile_.string() + ": " + ec.message());
  return ServiceResult::Done;
}

std::string LocalAnalytics::PrivacyUrl() const { return FileUrl(eventsFile_); }

void LocalAnalytics::CustomEvent(const std::string& name, const std::vector<EventValue>& values) {
  if (optedOut_) return;
  nlohmann::ordered_json line;
  line["event"] = name;
  // Stamped here rather than in Write, so a held event keeps the time it happened.
  line["time"] = UtcNow();
  // Makes an event without values write {} instead of null. A name given twice keeps its last
  // value.
  line["values"] = nlohmann::ordered_json::object();
  for (const EventValue& v : values) line["values"][v.name] = v.value;
  if (collecting_) Write(line.dump());
  else held_.push_back(line.dump());
}

void LocalAnalytics::StartDataCollection() {
  if (optedOut_ || collecting_) return;
  collecting_ = true;
  for (const std::string& line : held_) Write(line);
  held_.clear();
}

void LocalAnalytics::Write(const std::string& line) {
  MakePrivateFolder(dataDir_);
  std::string error;
  std::FILE* out = OpenPrivateFile(eventsFile_, PrivateWrite::kAppend, error);
  if (!out) {
    Log("Analytics: cannot write " + eventsFile_.string() + " (" + error + ")");
    return;
  }
  const bool written = std::fputs((line + '\n').c_str(), out) >= 0;
  // fputs may only fill a buffer, so a full disk can show up first in fclose. It stands first in
  // the test so that the file is closed even after a failed write.
  if (std::fclose(out) != 0 || !written) Log("Analytics: cannot write " + eventsFile_.string());
}

}  // namespace engine
