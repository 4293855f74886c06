// The log of the last launches in the data folder: each launch's lines in its own file, the newest first, only
// the last few kept; a folder that cannot be written leaves the log on stderr and the game running.
#include "engine/platform/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/log.h"
#include "tests/engine/store/store_test_files.h"

namespace {

using engine::LogFile;
using engine::store_testing::ReadFileBytes;
using engine::store_testing::TempFolder;

TEST(LogFileTest, KeepsTheLastLaunchesNewestFirst) {
  TempFolder data;
  for (int launch = 1; launch <= 7; ++launch) {
    LogFile file(data.Path(), 3);
    ASSERT_TRUE(file.isOpen());
    engine::Log("launch " + std::to_string(launch));
  }
  engine::Log("after the last launch closed its file");
  struct Row {
    int age;
    const char* line;
  };
  for (const Row row : {Row{0, "launch 7"}, Row{1, "launch 6"}, Row{2, "launch 5"}}) {
    const std::string text = ReadFileBytes(LogFile::NameOf(data.Path(), row.age));
    EXPECT_NE(text.find("Pokko's World, started "), std::string::npos) << row.age;
    EXPECT_NE(text.find(std::string(row.line) + "\n"), std::string::npos) << row.age << ": " << text;
    EXPECT_EQ(text.find("launch", text.find(row.line) + 1), std::string::npos) << row.age << ": one launch a file";
    EXPECT_EQ(text.find("after the last"), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(LogFile::NameOf(data.Path(), 3))) << "only three are kept";
}

TEST(LogFileTest, AFolderThatCannotBeWrittenLeavesTheLogOnStderr) {
  TempFolder data;
  engine::store_testing::WriteFileBytes(data / "taken", "a file where the folder should be");
  engine::LogCapture capture(true);
  LogFile file(data / "taken", 3);
  EXPECT_FALSE(file.isOpen());
  EXPECT_TRUE(capture.Contains("cannot write"));
  engine::Log("still logged");
  EXPECT_TRUE(capture.Contains("still logged"));
}

}  // namespace
