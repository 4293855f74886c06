// The data folder is the player's alone: no file of it is ever written through a symbolic link planted where the
// file belongs (dangling or not), such a link is kept as it is and said in the log, and the folder and every file
// the game makes in it are its owner's only, whatever the umask. Run as a user whom file permissions bind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/analytics_local.h"
#include "engine/platform/log.h"
#include "engine/platform/log_file.h"
#include "engine/store/sqlite_store.h"
#include "tests/engine/store/store_test_files.h"

namespace engine {
namespace {

using store_testing::QuitKeeping;
using store_testing::ReadFileBytes;
using store_testing::TempFolder;
using store_testing::WriteFileBytes;

struct Use {
  const char* file;                                       // in the data folder, where a link is planted
  std::function<void(const std::filesystem::path&)> run;  // what the game does with the folder
  const char* logged;                                     // what the log says of the link
  const char* keptAs = nullptr;                           // where the link is afterwards, when not at `file`
};

const std::vector<Use>& Uses() {
  static const std::vector<Use> uses = {
      {"store.db",
       [](const std::filesystem::path& data) {
         auto store = SqliteStore::Open(data / "store.db");
         EXPECT_FALSE(store->IsPersistent());
         store->SetInt("totCo", 5);
         EXPECT_EQ(store->GetInt("totCo"), 5) << "progress plays on in memory";
       },
       "is a symbolic link; it is left as it is and not followed; progress is kept in memory"},
      {"store.db-wal", [](const std::filesystem::path& data) { SqliteStore::Open(data / "store.db")->SetInt("cH", 3); },
       "is a symbolic link; it is left as it is and not followed"},
      {"store.db.pending",
       [](const std::filesystem::path& data) {
         QuitKeeping(data / "store.db", "totCo", 40);
         SqliteStore::Open(data / "store.db");  // the next launch does not read through it either
       },
       "is a symbolic link, which is not followed"},
      // The logs of earlier launches move down one at each launch, a link among them as a link.
      {"pokko.log",
       [](const std::filesystem::path& data) {
         LogFile log(data);
         EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(data / "pokko.log")));
       },
       "", "pokko.1.log"},
      {"analytics.jsonl",
       [](const std::filesystem::path& data) {
         LocalAnalytics analytics(data);
         analytics.CustomEvent("GameStarted", {{"Max Hp", 3}});
       },
       "is a symbolic link, which is not followed here"},
  };
  return uses;
}

TEST(DataFolderPrivacyTest, NoFileIsWrittenThroughALinkAndTheLinkIsKept) {
  store_testing::AsUnprivilegedUser([] {
    for (const Use& use : Uses()) {
      for (const bool dangling : {true, false}) {
        SCOPED_TRACE(std::string(use.file) + (dangling ? ", dangling" : ", to a file"));
        TempFolder folder;
        const std::filesystem::path data = folder / "data";
        const std::filesystem::path outside = folder / "outside";
        std::filesystem::create_directories(data);
        if (!dangling) WriteFileBytes(outside, "someone else's file");
        std::filesystem::create_symlink(outside, data / use.file);

        LogCapture log;
        use.run(data);

        EXPECT_EQ(std::filesystem::exists(outside), !dangling) << "a file was made through the link";
        if (!dangling) {
          EXPECT_EQ(ReadFileBytes(outside), "someone else's file");
        }
        EXPECT_TRUE(std::filesystem::is_symlink(data / (use.keptAs ? use.keptAs : use.file))) << "the link is kept";
        if (*use.logged) {
          EXPECT_TRUE(log.Contains(use.logged)) << (log.Lines().empty() ? "nothing logged" : log.Lines().back());
        }
      }
    }
  });
}

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat status{};
  return lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST(DataFolderPrivacyTest, TheFolderAndEveryFileMadeInItAreTheOwnersOnlyWhateverTheUmask) {
  store_testing::AsUnprivilegedUser([] {
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0277}}) {
      SCOPED_TRACE("umask " + std::to_string(mask));
      TempFolder folder;
      const std::filesystem::path data = folder / "new/pokko";
      const mode_t before = umask(mask);
      {
        LogFile log(data, 1);
        LocalAnalytics(data).CustomEvent("GameStarted", {});
        auto store = SqliteStore::Open(data / "store.db");
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->SetInt("cH", 3)) << "the store still works";
      }
      QuitKeeping(data / "store.db", "totCo", 40);
      umask(before);

      EXPECT_EQ(ModeOf(folder / "new"), 0700u);
      EXPECT_EQ(ModeOf(data), 0700u);
      std::vector<std::string> made;
      for (const auto& item : std::filesystem::directory_iterator(data)) {
        made.push_back(item.path().filename().string());
        EXPECT_EQ(ModeOf(item.path()), 0600u) << item.path().filename();
      }
      for (const char* expected : {"pokko.log", "analytics.jsonl", "store.db", "store.db.pending", "store.db.reserve"})
        EXPECT_NE(std::find(made.begin(), made.end(), expected), made.end()) << expected << " was not made";
    }
  });
}

}  // namespace
}  // namespace engine
