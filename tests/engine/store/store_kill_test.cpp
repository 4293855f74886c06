// A player's progress must survive the game being killed at any moment: a child process writes numbered
// entries, each together with "last" as one save point, and acknowledges each one; it is killed with SIGKILL at
// random moments, again and again, and every acknowledged write must then be in a sound file, and the save point
// in flight at a kill either whole or not there at all.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "engine/platform/log.h"
#include "engine/store/sqlite_store.h"
#include "tests/engine/store/store_test_files.h"

namespace engine {
namespace {

using store_testing::TempFolder;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 60;
constexpr int kMaxRunMicroseconds = 30000;  // per round, from the fork: spans the child's open and many writes
constexpr const char* kLastKey = "last";

enum class ValueKind { kInts, kStrings };
void PrintTo(ValueKind kind, std::ostream* out) { *out << (kind == ValueKind::kInts ? "ints" : "strings"); }

std::string KeyOf(int index) { return "e" + std::to_string(index); }

// Lengths vary so that writes spill over pages and the log checkpoints at different places.
std::string StringOf(int index) { return std::string(static_cast<std::size_t>(index * 37 % 300), 'p') + std::to_string(index); }

int IntOf(int index) { return index * 7919 - 1000000; }

// The child: writes entry after entry from `first` on, each with "last" = index in the same write, then reports
// the index. Never returns.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& path, ValueKind kind, int first, int ackFd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test run that died itself
  auto store = SqliteStore::Open(path);
  for (std::int32_t index = first;; ++index) {
    if (kind == ValueKind::kInts)
      store->Write({{KeyOf(index), IntOf(index)}, {kLastKey, index}});
    else
      store->Write({{KeyOf(index), StringOf(index)}, {kLastKey, index}});
    if (write(ackFd, &index, sizeof index) != sizeof index) _exit(1);
  }
}

// Reads acknowledgements until `deadline` (or, with no deadline, until the child's end closes the pipe), or until
// `enough` of them have come. Returns the highest acknowledged index, or -1.
int ReadAcks(int fd, std::optional<Clock::time_point> deadline, std::string& pending, int enough = 0) {
  int highest = -1;
  int count = 0;
  for (;;) {
    if (enough > 0 && count >= enough) break;
    int timeoutMs = -1;
    if (deadline) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
      if (left < 0) break;
      timeoutMs = static_cast<int>(left);
    }
    pollfd poller{fd, POLLIN, 0};
    const int ready = poll(&poller, 1, timeoutMs);
    if (ready == 0) break;
    if (ready < 0) continue;
    char buffer[4096];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    pending.append(buffer, static_cast<std::size_t>(got));
    while (pending.size() >= sizeof(std::int32_t)) {
      std::int32_t index;
      std::memcpy(&index, pending.data(), sizeof index);
      pending.erase(0, sizeof index);
      highest = std::max(highest, index);
      ++count;
    }
  }
  return highest;
}

class StoreKillTest : public ::testing::TestWithParam<ValueKind> {};

TEST_P(StoreKillTest, EveryAcknowledgedWriteSurvivesKill9) {
  const ValueKind kind = GetParam();
  TempFolder folder;
  const std::filesystem::path path = folder / "store.db";
  std::mt19937 random(kind == ValueKind::kInts ? 1222u : 2359u);
  std::uniform_int_distribution<int> runTime(0, kMaxRunMicroseconds);

  int acknowledged = -1;  // the highest index acknowledged in any round
  for (int round = 0; round < kRounds; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const auto runFor = std::chrono::microseconds(runTime(random));
    const Clock::time_point forked = Clock::now();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(path, kind, acknowledged + 1, fds[1]);
    }
    close(fds[1]);
    std::string pending;
    // Every other round the kill may come while the store is still opening; in the others it comes only after
    // the first acknowledged write, so that a slow machine still makes many writes to kill in the middle of.
    int highest = -1;
    if (round % 2 == 1) highest = ReadAcks(fds[0], std::nullopt, pending, 1);
    highest = std::max(highest, ReadAcks(fds[0], (round % 2 == 1 ? Clock::now() : forked) + runFor, pending));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself, round " << round;
    // Acknowledgements already in the pipe when the kill came count too.
    highest = std::max(highest, ReadAcks(fds[0], std::nullopt, pending));
    close(fds[0]);
    acknowledged = std::max(acknowledged, highest);
  }
  RecordProperty("acknowledgedWrites", acknowledged + 1);
  ASSERT_GT(acknowledged, kRounds) << "too few writes were made for the kills to mean anything";

  for (const auto& item : std::filesystem::directory_iterator(folder.Path()))
    EXPECT_EQ(item.path().filename().string().find("damaged"), std::string::npos) << "a writer found the file damaged";
  LogCapture log;
  auto store = SqliteStore::Open(path);
  EXPECT_TRUE(log.Lines().empty()) << "the store was found damaged: " << log.Lines().front();
  ASSERT_TRUE(store->IsPersistent());
  EXPECT_TRUE(store->CheckIntegrity());
  for (int index = 0; index <= acknowledged; ++index) {
    if (kind == ValueKind::kInts)
      ASSERT_EQ(store->GetInt(KeyOf(index)), IntOf(index)) << "acknowledged write " << index << " lost";
    else
      ASSERT_EQ(store->GetString(KeyOf(index), "<absent>"), StringOf(index)) << "acknowledged write " << index << " lost";
  }
  // At most the one save point in flight at the last kill may have landed beyond the acknowledged ones, and
  // then all of it: its entry and its "last" together.
  const int last = store->GetInt(kLastKey);
  EXPECT_TRUE(last == acknowledged || last == acknowledged + 1) << last << " vs " << acknowledged;
  const bool inFlightLanded = store->GetString(KeyOf(acknowledged + 1), "<absent>") != "<absent>" ||
                              store->GetInt(KeyOf(acknowledged + 1)) != 0;
  EXPECT_EQ(inFlightLanded, last == acknowledged + 1) << "half a save point was kept";
  const std::size_t entries = store->Entries().size();
  EXPECT_EQ(entries, static_cast<std::size_t>(last) + 2) << entries << " entries for " << last + 1 << " save points";
}

INSTANTIATE_TEST_SUITE_P(IntsAndStrings, StoreKillTest, ::testing::Values(ValueKind::kInts, ValueKind::kStrings),
                         [](const ::testing::TestParamInfo<ValueKind>& info) {
                           return info.param == ValueKind::kInts ? std::string("Ints") : std::string("Strings");
                         });

}  // namespace
}  // namespace engine
