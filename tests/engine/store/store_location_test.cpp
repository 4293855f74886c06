/*
 * Checks which folder DefaultDataDir picks as the environment changes. The tests set or unset
 * XDG_DATA_HOME and HOME through a scoped guard, call the function while the guard lives, and
 * compare paths. The environment belongs to the whole process, so each guard puts back what it
 * found and one case cannot leak into the next.
 */
#include "engine/store/store_location.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Sets an environment variable for the life of the object (nullopt: unset), then puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copied into a string before anything changes, since setenv may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // A bare pointer, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(StoreLocationTest, DataFolderFollowsXdgDataHomeOnlyWhenItIsAnAbsolutePath) {
  struct Case {
    std::optional<std::string> xdgDataHome;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"/srv/games/data", "/srv/games/data/pokko"},
      {std::nullopt, "/home/player/.local/share/pokko"},
      {"", "/home/player/.local/share/pokko"},
      {"relative/data", "/home/player/.local/share/pokko"},  // the XDG rules say to ignore it
  };
  ScopedEnv home("HOME", "/home/player");
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    EXPECT_EQ(DefaultDataDir(), c.expected) << "XDG_DATA_HOME=" << c.xdgDataHome.value_or("(unset)");
  }
}

TEST(StoreLocationTest, WithoutHomeTheUserDatabaseGivesTheHomeFolder) {
  ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  ScopedEnv home("HOME", std::nullopt);
  const std::filesystem::path dir = DefaultDataDir();
  EXPECT_TRUE(dir.is_absolute()) << dir;
  EXPECT_EQ(dir.filename(), "pokko");
  // For /home/player/.local/share/pokko, two parents up is /home/player/.local, so the check needs
  // no user name.
  EXPECT_EQ(dir.parent_path().parent_path().filename(), ".local");
}

}  // namespace
}  // namespace engine
