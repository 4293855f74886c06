// Puts the game together: content, store, services and engine systems, then runs the frame loop.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/launch_options.h"
#include "engine/audio/audio_system.h"
#include "engine/content/content_error.h"
#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/loaders/tiled_map.h"
#include "engine/platform/analytics.h"
#include "engine/platform/advert_networks.h"
#include "engine/platform/analytics_local.h"
#include "engine/platform/local_adverts.h"
#include "engine/platform/local_review.h"
#include "engine/platform/review_service.h"
#include "engine/platform/log.h"
#include "engine/platform/log_file.h"
#include "engine/render/advert_screen.h"
#include "engine/render/review_screen.h"
#include "engine/render/debug_window.h"
#include "engine/render/graphics.h"
#include "engine/render/map_picture.h"
#include "engine/store/sqlite_store.h"
#include "engine/store/store_location.h"
#include "game/register_all.h"
#include "game/services/build_settings.h"
#include "game/state/play_setup.h"
#include "game/state/stage_launch.h"

namespace app {

namespace {

std::filesystem::path ExecutableDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

// Only reads: no folder, file or value is made, repaired or moved.
int DumpStore(const std::filesystem::path& dataDir) {
  std::vector<engine::StoreEntry> entries;
  std::string error;
  if (!engine::SqliteStore::ReadEntries(dataDir / "store.db", entries, error)) {
    std::fprintf(stderr, "pokko: --dump-store: %s\n", error.c_str());
    return 1;
  }
  for (const auto& e : entries) std::printf("%s\t%s\n", e.key.c_str(), e.value.c_str());
  return 0;
}

// --stage World:N: the game master boots in the first scene, then the world scene loads with that stage.
bool StartInStage(engine::Runtime& rt, const std::string& stage) {
  auto colon = stage.find(':');
  std::string world = stage.substr(0, colon);
  int number = std::stoi(stage.substr(colon + 1));
  if (!game::LaunchStage(world, number)) {
    std::fprintf(stderr, "pokko: --stage %s: the first scene has no game master to start a stage with\n",
                 stage.c_str());
    return false;
  }
  rt.Frame(0);
  if (!game::StageIsRunning()) {
    std::fprintf(stderr, "pokko: --stage %s: that stage is not available yet\n", stage.c_str());
    return false;
  }
  return true;
}

// Runs frames until the player quits, --frames have run, or (headless) the screenshot is written or the replay
// has reached its end with no screenshot still to take.
int RunFrames(engine::Runtime& rt, engine::Graphics& graphics, const engine::Input& input, const LaunchOptions& o) {
  bool shotWanted = !o.screenshot.empty();
  const bool endWithReplay = o.headless && !o.frames && input.replaying();
  for (long frame = 0; !rt.app.quitRequested(); ++frame) {
    if (o.frames && frame >= *o.frames) break;
    if (endWithReplay && !shotWanted && input.replayDone()) break;
    // A replay is a list of frames: each one is exactly a recorded frame's time, in the window as headless, so it
    // plays the same on every machine and screen.
    float dt = input.replaying() ? engine::kReplayFrameSeconds : graphics.RealFrameSeconds();
    // The frame whose game time reaches --at is the one captured.
    if (shotWanted && rt.time.time + std::min(dt, engine::GameTime::kMaxFrameTime) * rt.time.timeScale + 1e-6f >=
                          o.screenshotAt) {
      graphics.RequestScreenshot(o.screenshot);
      shotWanted = false;
      rt.Frame(dt);
      if (!graphics.lastScreenshotError().empty()) {
        std::fprintf(stderr, "pokko: cannot write %s: %s\n", o.screenshot.c_str(),
                     graphics.lastScreenshotError().c_str());
        return 1;
      }
      if (o.headless && !o.frames) return 0;
      continue;
    }
    rt.Frame(dt);
  }
  if (shotWanted) {
    std::fprintf(stderr, "pokko: the game ended before game time %.2f s; no screenshot written\n", o.screenshotAt);
    return 1;
  }
  return 0;
}

// --map-picture: the stage of --stage, once its objects have had their first frame, as one picture.
int WriteMapPicture(engine::Runtime& rt, engine::Graphics& graphics, const std::string& file) {
  rt.Frame(graphics.RealFrameSeconds());
  const engine::TiledMapAsset* map = game::RunningStageMap();
  engine::GameObject* camera = engine::FindObject("Main Camera");
  std::string error = !map ? "no stage is running" : !camera ? "the stage has no Main Camera" : "";
  if (error.empty()) error = engine::SaveMapPicture(graphics, *camera, map->size, file);
  if (error.empty()) return 0;
  std::fprintf(stderr, "pokko: cannot write %s: %s\n", file.c_str(), error.c_str());
  return 1;
}

}  // namespace

int RunGame(const LaunchOptions& o) {
  std::filesystem::path dataDir = o.dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(o.dataDir);
  if (o.dumpStore) return DumpStore(dataDir);

  engine::LogFile logFile(dataDir);
  std::filesystem::path content = o.contentDir.empty() ? ExecutableDir() / "content" : std::filesystem::path(o.contentDir);
  try {
    game::RegisterAll();
    engine::Runtime rt(content, o.seed);
    rt.LoadProject();
    rt.SetStore(engine::SqliteStore::Open(dataDir / "store.db"));
    const bool headless = o.headless || !o.mapPicture.empty();  // a map picture needs no window
    rt.app.SetRecordOnly(headless);

    std::string first = o.scene.empty() ? rt.scenes.sceneList().front() : o.scene;
    if (rt.scenes.BuildIndexOf(first) < 0) {
      std::fprintf(stderr, "pokko: there is no scene '%s' in the scene list\n", first.c_str());
      return 2;
    }
    // Events wait for the player's consent before they leave the game.
    engine::LocalAnalytics analytics(dataDir, engine::LocalAnalytics::Collection::OnConsent);
    engine::SetAnalytics(&analytics);
    struct ResetAnalytics {
      ~ResetAnalytics() { engine::SetAnalytics(nullptr); }
    } resetAnalytics;

    // The advert networks of this desktop: POKKO_ADS (always, never, fail) and POKKO_AD_LOAD (seconds) make every
    // case easy to try. Headless runs and replays have none unless asked, so no advert waits for a close there.
    const bool unattended = o.headless || !o.replay.empty();
    engine::LocalAdverts adverts(engine::LocalAdSettings::FromText(
        std::getenv("POKKO_ADS"), std::getenv("POKKO_AD_LOAD"), unattended ? engine::AdFill::Never : engine::AdFill::Always));
    engine::LocalUnitAdNetwork unitAds(adverts);
    engine::LocalLocationAdNetwork locationAds(adverts);
    engine::SetUnitAds(&unitAds);
    engine::SetLocationAds(&locationAds);
    // The in-app review: a rating card whose Rate opens the store page.
    engine::LocalReview review(game::build::kStorePage);
    engine::SetReview(&review);
    struct ResetServices {
      ~ResetServices() {
        engine::SetUnitAds(nullptr);
        engine::SetLocationAds(nullptr);
        engine::SetReview(nullptr);
      }
    } resetServices;

    // Frame order of the systems: events, then input edges and UI presses, physics, animation, sound.
    auto& graphics = rt.AddSystem(std::make_unique<engine::Graphics>(engine::WindowOptions{.headless = headless}));
    // Nobody watches a headless run: it draws only the frame it captures, so replays run at simulation speed.
    graphics.SetDrawOnlyCapturedFrames(headless);
    auto& input = rt.AddSystem(std::make_unique<engine::Input>());
    input.ListenTo(graphics);
    rt.AddSystem(std::make_unique<engine::AdvertScreen>(adverts));  // before the UI, which they may cover
    rt.AddSystem(std::make_unique<engine::ReviewScreen>(review));
    game::AddPlaySystems(rt);
    rt.AddSystem(engine::AudioSystem::OpenDevice(headless));
    try {
      if (!o.replay.empty()) input.StartReplay(o.replay);
      if (!o.record.empty()) input.StartRecording(o.record);
    } catch (const std::runtime_error& e) {
      std::fprintf(stderr, "pokko: %s\n", e.what());
      return 2;
    }
    if (o.debug) engine::DebugWindow::Open(graphics);
    struct CloseDebugWindow {
      ~CloseDebugWindow() { engine::DebugWindow::Close(); }
    } closeDebugWindow;
    rt.scenes.LoadSceneNow(first);
    if (!o.stage.empty() && !StartInStage(rt, o.stage)) return 2;
    if (!o.mapPicture.empty()) return WriteMapPicture(rt, graphics, o.mapPicture);
    return RunFrames(rt, graphics, input, o);
  } catch (const engine::ContentError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
}

}  // namespace app
