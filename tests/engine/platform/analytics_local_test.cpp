// The local analytics service: one JSON line per event in the data folder, and an opt-out that holds.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/analytics_local.h"
#include "engine/platform/log.h"
#include "tests/engine/store/store_test_files.h"

namespace {

using engine::LocalAnalytics;
using engine::ServiceResult;
using engine::store_testing::TempFolder;

// Checks the local analytics service through the files it leaves in a temporary folder. ReadLines
// parses the events file into one JSON value per line and returns an empty list if the file cannot
// be opened, so tests assert the number of lines before indexing. A second service object on the
// same folder plays the next launch of the game, which shows what is kept on disk and not only in
// memory. The remaining tests cover events held for consent, the privacy address, a folder that
// cannot be written and the global service pointer.
std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::ordered_json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
  return lines;
}

TEST(LocalAnalyticsTest, EachEventIsOneLineWithItsValuesInOrder) {
  TempFolder folder;
  LocalAnalytics analytics(folder / "data");  // the folder is made on the first write
  analytics.CustomEvent("GameStarted", {{"Levels Played", 3}, {"Nr of Sessions", 2}, {"Max Hp", -1}});
  analytics.CustomEvent("Second", {});
  // The first service is still alive here and when the file is read, so each event must reach the
  // disk without waiting for a destructor.
  LocalAnalytics nextLaunch(folder / "data");
  nextLaunch.CustomEvent("Third", {{"a", 1}});

  auto lines = ReadLines(folder / "data" / LocalAnalytics::kEventsFile);
  ASSERT_EQ(lines.size(), 3u) << "later events and later launches append";
  EXPECT_EQ(lines[0]["event"], "GameStarted");
  // The text comparison works because ordered_json keeps the order of the file; the plain json
  // type would sort "Max Hp" before "Nr of Sessions".
  EXPECT_EQ(lines[0]["values"].dump(), R"({"Levels Played":3,"Nr of Sessions":2,"Max Hp":-1})");
  EXPECT_EQ(lines[1]["event"], "Second");
  EXPECT_TRUE(lines[1]["values"].is_object() && lines[1]["values"].empty());
  EXPECT_EQ(lines[2]["event"], "Third");
  // A UTC time stamp such as 2024-05-01T09:30:00Z.
  std::string time = lines[0]["time"];
  ASSERT_EQ(time.size(), 20u) << time;
  EXPECT_EQ(time[4], '-');
  EXPECT_EQ(time[10], 'T');
  EXPECT_EQ(time.back(), 'Z');
}

TEST(LocalAnalyticsTest, OptOutRemovesWhatWasCollectedAndHoldsInLaterLaunches) {
  TempFolder folder;
  {
    LocalAnalytics analytics(folder.Path());
    analytics.CustomEvent("Before", {{"x", 1}});
    // Without this check the later test for a missing file would also pass if nothing had ever
    // been written.
    ASSERT_TRUE(std::filesystem::exists(analytics.eventsFile()));
    // The game may opt out before start-up has finished; the service accepts it.
    auto start = analytics.Initialize();
    EXPECT_EQ(analytics.OptOut(), ServiceResult::Done);
    EXPECT_TRUE(start->isDone());
    EXPECT_FALSE(std::filesystem::exists(analytics.eventsFile())) << "opting out deletes the collected events";
    analytics.CustomEvent("After", {{"x", 2}});
    EXPECT_FALSE(std::filesystem::exists(analytics.eventsFile()));
    EXPECT_EQ(analytics.OptOut(), ServiceResult::Done) << "a second opt-out is harmless";
  }
  // The first service was destroyed with its block, so this one can know of the opt-out only from
  // what was stored in the folder.
  LocalAnalytics nextLaunch(folder.Path());
  EXPECT_TRUE(nextLaunch.optedOut());
  nextLaunch.CustomEvent("GameStarted", {{"Max Hp", 3}});
  EXPECT_FALSE(std::filesystem::exists(nextLaunch.eventsFile()));
}

// Held for consent: nothing leaves before the player agrees, the held events go out in order when collection
// starts, an opt-out drops them, and a launch that ends unanswered never writes them.
TEST(LocalAnalyticsTest, EventsHeldForConsentLeaveOnlyOnceCollectionStarts) {
  TempFolder folder;
  {
    // The block ends this service with an event still held, and its destructor must not write that
    // event out.
    LocalAnalytics unanswered(folder.Path(), LocalAnalytics::Collection::OnConsent);
    unanswered.CustomEvent("Lost", {{"x", 0}});
  }
  EXPECT_FALSE(std::filesystem::exists(folder / LocalAnalytics::kEventsFile));

  // The same folder is used again, so the count of three lines below also proves that "Lost" was
  // never stored.
  LocalAnalytics analytics(folder.Path(), LocalAnalytics::Collection::OnConsent);
  analytics.CustomEvent("First", {{"x", 1}});
  analytics.CustomEvent("Second", {{"x", 2}});
  EXPECT_FALSE(std::filesystem::exists(analytics.eventsFile()));
  // The held events must be written before this call returns or at least ahead of "Third", as the
  // order of the lines shows.
  analytics.StartDataCollection();
  analytics.CustomEvent("Third", {});
  auto lines = ReadLines(analytics.eventsFile());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "First");
  EXPECT_EQ(lines[1]["event"], "Second");
  EXPECT_EQ(lines[2]["event"], "Third");

  TempFolder other;
  LocalAnalytics refused(other.Path(), LocalAnalytics::Collection::OnConsent);
  refused.CustomEvent("Held", {});
  refused.OptOut();
  // Collection started after a refusal must neither bring back the dropped event nor let new ones
  // through.
  refused.StartDataCollection();
  refused.CustomEvent("After", {});
  EXPECT_FALSE(std::filesystem::exists(refused.eventsFile()));
}

TEST(LocalAnalyticsTest, StartUpAndConsentCheckFinishAtOnceWithNoConsentsNeeded) {
  TempFolder folder;
  LocalAnalytics analytics(folder.Path());
  auto start = analytics.Initialize();
  auto check = analytics.CheckForRequiredConsents();
  // The results are read straight after the calls, with nothing run in between to complete a task.
  EXPECT_EQ(start->result, ServiceResult::Done);
  EXPECT_EQ(check->result, ServiceResult::Done);
  EXPECT_TRUE(check->consentIds.empty());
}

TEST(LocalAnalyticsTest, PrivacyPageIsTheEventsFileAsAnEscapedFileAddress) {
  TempFolder folder;
  LocalAnalytics analytics(folder / "my data#1");
  // The space becomes %20 and the # becomes %23, since a bare # would begin a fragment and cut the
  // address short. The temporary path is inserted as it is, so it must contain nothing that needs
  // escaping.
  std::string expected = "file://" + (folder.Path().lexically_normal().string()) + "/my%20data%231/analytics.jsonl";
  EXPECT_EQ(analytics.PrivacyUrl(), expected);
}

TEST(LocalAnalyticsTest, AnUnwritableFolderIsLoggedAndTheGameGoesOn) {
  TempFolder folder;
  // A regular file stands where a parent folder is needed, so creating "data" beneath it has to
  // fail.
  engine::store_testing::WriteFileBytes(folder / "file", "not a folder");
  LocalAnalytics analytics(folder / "file" / "data");
  // The capture must exist before the event is sent, or the message would be missed.
  engine::LogCapture log;
  analytics.CustomEvent("GameStarted", {{"a", 1}});
  EXPECT_TRUE(log.Contains("cannot write")) << (log.Lines().empty() ? "" : log.Lines()[0]);
}

TEST(AnalyticsServiceTest, DefaultServiceDoesNothingUntilOneIsSet) {
  TempFolder folder;
  engine::Analytics().CustomEvent("Dropped", {{"a", 1}});
  EXPECT_TRUE(engine::Analytics().Initialize()->isDone());
  EXPECT_EQ(engine::Analytics().OptOut(), ServiceResult::Done);

  LocalAnalytics local(folder.Path());
  engine::SetAnalytics(&local);
  engine::Analytics().CustomEvent("Kept", {});
  // The service is a local object, so the global pointer is reset before any assertion below can
  // leave the test early.
  engine::SetAnalytics(nullptr);
  engine::Analytics().CustomEvent("Dropped again", {});

  auto lines = ReadLines(local.eventsFile());
  // One line means that the event sent before the service was set was not kept and delivered
  // later.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "Kept");
}

}  // namespace
