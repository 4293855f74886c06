// Every animator controller the game ships loads: frames that exist, component types that exist, sound
// transitions. A new file in content/animators is checked without being listed anywhere.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/asset_cache.h"
#include "engine/content/content_error.h"
#include "engine/render/animator_controller.h"
#include "game/register_all.h"

namespace {

TEST(AnimatorContentTest, EveryControllerLoads) {
  game::RegisterAll();  // clips switch game components by their type names too
  const std::filesystem::path root = POKKO_TEST_SOURCE_DIR "/content";
  engine::AssetCache cache(root);
  int loaded = 0;
  for (const auto& entry : std::filesystem::directory_iterator(root / "animators")) {
    if (entry.path().extension() != ".json") continue;
    std::string path = "animators/" + entry.path().filename().string();
    SCOPED_TRACE(path);
    try {
      const auto* c = cache.Get<engine::AnimatorController>(path);
      EXPECT_FALSE(c->states.empty());
      ++loaded;
    } catch (const engine::ContentError& e) {
      ADD_FAILURE() << e.what();
    }
  }
  EXPECT_GT(loaded, 0);
}

}  // namespace
