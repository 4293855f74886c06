// Puts the game together: content, store, services and engine systems, then runs the frame loop.
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "app/launch_options.h"
#include "engine/content/content_error.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/store/sqlite_store.h"
#include "engine/store/store_location.h"
#include "game/register_all.h"

namespace app {

namespace {

std::filesystem::path ExecutableDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

int DumpStore(const std::filesystem::path& dataDir) {
  auto store = engine::SqliteStore::Open(dataDir / "store.db");
  for (const auto& e : store->Entries()) std::printf("%s\t%s\n", e.key.c_str(), e.value.c_str());
  return 0;
}

}  // namespace

int RunGame(const LaunchOptions& o) {
  std::filesystem::path dataDir = o.dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(o.dataDir);
  if (o.dumpStore) return DumpStore(dataDir);

  std::filesystem::path content = o.contentDir.empty() ? ExecutableDir() / "content" : std::filesystem::path(o.contentDir);
  try {
    game::RegisterAll();
    engine::Runtime rt(content, o.seed);
    rt.LoadProject();
    rt.SetStore(engine::SqliteStore::Open(dataDir / "store.db"));
    rt.app.SetRecordOnly(o.headless);

    std::string first = o.scene.empty() ? rt.scenes.sceneList().front() : o.scene;
    if (rt.scenes.BuildIndexOf(first) < 0) {
      std::fprintf(stderr, "pokko: there is no scene '%s' in the scene list\n", first.c_str());
      return 2;
    }
    if (!o.stage.empty()) {
      std::fprintf(stderr, "pokko: --stage %s: stages are not available yet\n", o.stage.c_str());
      return 2;
    }
    rt.scenes.LoadSceneNow(first);

    const float frameTime = 1.0f / 60;
    for (long frame = 0; !rt.app.quitRequested(); ++frame) {
      if (o.frames && frame >= *o.frames) break;
      rt.Frame(frameTime);
    }
    return 0;
  } catch (const engine::ContentError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
}

}  // namespace app
