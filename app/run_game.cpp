// Puts the game together: content, store, services and engine systems, then runs the frame loop.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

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
#include "engine/platform/gl_probe.h"
#include "engine/platform/gl_renderer_note.h"
#include "engine/platform/renderer_choice.h"
#include "engine/platform/local_adverts.h"
#include "engine/platform/local_review.h"
#include "engine/platform/review_service.h"
#include "engine/platform/host.h"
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

// A file the player asked for could not be written: one line, and the run ends with exit code 2.
int CannotWrite(const std::string& file, const std::string& why) {
  std::fprintf(stderr, "pokko: cannot write %s: %s\n", file.c_str(), why.c_str());
  return 2;
}

// --map-picture: the stage of --stage, once its objects have had their first frame, as one picture.
int WriteMapPicture(engine::Runtime& rt, engine::Graphics& graphics, const std::string& file) {
  rt.Frame(graphics.RealFrameSeconds());
  const engine::TiledMapAsset* map = game::RunningStageMap();
  engine::GameObject* camera = engine::FindObject("Main Camera");
  std::string error = !map ? "no stage is running" : !camera ? "the stage has no Main Camera" : "";
  if (error.empty()) error = engine::SaveMapPicture(graphics, *camera, map->size, file);
  return error.empty() ? 0 : CannotWrite(file, error);
}

// What the player asked for: --renderer, else POKKO_RENDERER, else what the host does by default.
std::optional<engine::RendererRequest> RendererAsked(const LaunchOptions& o) {
  const char* env = std::getenv("POKKO_RENDERER");
  if (o.renderer.empty() && !(env && *env)) return engine::host::DefaultRendererRequest();
  std::string asked = !o.renderer.empty() ? o.renderer : env;
  auto request = engine::ParseRendererRequest(asked);
  if (!request) std::fprintf(stderr, "pokko: POKKO_RENDERER=%s: expected auto, gpu or software\n", asked.c_str());
  return request;
}

// How the window's renderer is found out: remembered from an earlier launch on the same machine, or asked by a
// probe started at launch, which has the loading time to answer.
struct RendererFinding {
  engine::RendererRequest request = engine::RendererRequest::Auto;
  std::optional<std::string> remembered;
  std::optional<engine::GlProbe> probe;
  std::filesystem::path note;

  // First thing, while the process has no thread: the probe is a fork.
  RendererFinding(engine::RendererRequest asked, bool headless, const std::filesystem::path& dataDir)
      : request(asked), note(dataDir / engine::kGlRendererNote) {
    if (headless || !engine::NeedsGlProbe(request, std::getenv("SDL_RENDER_DRIVER"))) return;
    remembered = engine::RememberedGlRenderer(note);
    if (!remembered) probe.emplace(engine::GlProbe::Start());
  }

  engine::RendererChoice Choose() {
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    if (remembered) {
      engine::RendererChoice choice = engine::ChooseRenderer(request, driver, *remembered);
      choice.reason += " (as an earlier launch found)";
      return choice;
    }
    engine::GlProbe::Answer gl;
    if (probe) {
      gl = probe->Wait(3.0);
      probe.reset();
      if (!gl.renderer.empty()) {
        std::string error = engine::RememberGlRenderer(note, gl.renderer, gl.libraries);
        if (!error.empty()) engine::Log("cannot keep what OpenGL is for the next launch: " + error);
      }
    }
    return engine::ChooseRenderer(request, driver, gl.renderer, gl.error);
  }
};

// Everything one launch puts together. It lives on the heap, owned by the frame loop: a web page runs each
// frame as the browser's callback, long after RunGame has returned.
class Session {
 public:
  // Throws ContentError when the project cannot be read.
  Session(const LaunchOptions& o, const std::filesystem::path& dataDir, RendererFinding& renderer)
      : o_(o),
        headless_(o.headless || !o.mapPicture.empty()),  // a map picture needs no window
        logFile_(dataDir),
        rt_(o.contentDir.empty() ? engine::host::BuiltInContentDir() : std::filesystem::path(o.contentDir), o.seed),
        // Events wait for the player's consent before they leave the game.
        analytics_(dataDir, engine::LocalAnalytics::Collection::OnConsent),
        // The advert networks of this desktop: POKKO_ADS (always, never, fail) and POKKO_AD_LOAD (seconds) make
        // every case easy to try. Headless runs and replays have none unless asked, so no advert waits for a
        // close there.
        adverts_(engine::LocalAdSettings::FromText(std::getenv("POKKO_ADS"), std::getenv("POKKO_AD_LOAD"),
                                                   o.headless || !o.replay.empty() ? engine::AdFill::Never
                                                                                   : engine::AdFill::Always)),
        unitAds_(adverts_),
        locationAds_(adverts_),
        // The in-app review: a rating card whose Rate opens the store page.
        review_(game::build::kStorePage) {
    rt_.LoadProject();
    rt_.SetStore(engine::SqliteStore::Open(dataDir / "store.db"));
    rt_.app.SetRecordOnly(headless_);
    engine::SetAnalytics(&analytics_);
    engine::SetUnitAds(&unitAds_);
    engine::SetLocationAds(&locationAds_);
    engine::SetReview(&review_);

    // Frame order of the systems: events, then input edges and UI presses, physics, animation, sound.
    engine::WindowOptions window{.headless = headless_};
    if (!headless_) window.renderer = renderer.Choose();
    graphics_ = &rt_.AddSystem(std::make_unique<engine::Graphics>(window));
    // Nobody watches a headless run: it draws only the frame it captures, so replays run at simulation speed.
    graphics_->SetDrawOnlyCapturedFrames(headless_);
    input_ = &rt_.AddSystem(std::make_unique<engine::Input>());
    input_->ListenTo(*graphics_);
    rt_.AddSystem(std::make_unique<engine::AdvertScreen>(adverts_));  // before the UI, which they may cover
    rt_.AddSystem(std::make_unique<engine::ReviewScreen>(review_));
    game::AddPlaySystems(rt_);
    rt_.AddSystem(engine::AudioSystem::OpenDevice(headless_));
  }

  ~Session() {
    engine::DebugWindow::Close();
    engine::SetUnitAds(nullptr);
    engine::SetLocationAds(nullptr);
    engine::SetReview(nullptr);
    engine::SetAnalytics(nullptr);
  }

  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool headless() const { return headless_; }

  // The first scene, a --stage, a --map-picture. Returns the exit code when the launch ends here; nothing when
  // the frames are to run. Throws ContentError.
  std::optional<int> Begin() {
    std::string first = o_.scene.empty() ? rt_.scenes.sceneList().front() : o_.scene;
    if (rt_.scenes.BuildIndexOf(first) < 0) {
      std::fprintf(stderr, "pokko: there is no scene '%s' in the scene list\n", first.c_str());
      return 2;
    }
    try {
      if (!o_.replay.empty()) input_->StartReplay(o_.replay);
      if (!o_.record.empty()) input_->StartRecording(o_.record);
    } catch (const std::runtime_error& e) {
      std::fprintf(stderr, "pokko: %s\n", e.what());
      return 2;
    }
    if (o_.debug) engine::DebugWindow::Open(*graphics_);
    rt_.scenes.LoadSceneNow(first);
    if (!o_.stage.empty() && !StartInStage(rt_, o_.stage)) return 2;
    if (!o_.mapPicture.empty()) return WriteMapPicture(rt_, *graphics_, o_.mapPicture);
    return std::nullopt;
  }

  // One frame. False once the run is over: the player quit, --frames have run, (headless) the screenshot is
  // written or the replay has reached its end with no screenshot still to take, or a recording cannot be written.
  bool Step() {
    try {
      if (rt_.app.quitRequested()) return false;
      if (lastFrame_ >= 0 && frame_ >= lastFrame_) return false;
      if (!input_->recordingError().empty()) return false;
      if (endWithReplay_ && !shotWanted_ && input_->replayDone()) return false;
      ++frame_;
      // A replay is a list of frames: each one is exactly a recorded frame's time, in the window as headless, so
      // it plays the same on every machine and screen.
      float dt = input_->replaying() ? engine::kReplayFrameSeconds : graphics_->RealFrameSeconds();
      // The frame whose game time reaches --at is the one captured.
      if (shotWanted_ && rt_.time.time + std::min(dt, engine::GameTime::kMaxFrameTime) * rt_.time.timeScale + 1e-6f >=
                             o_.screenshotAt) {
        graphics_->RequestScreenshot(o_.screenshot);
        shotWanted_ = false;
        rt_.Frame(dt);
        if (!graphics_->lastScreenshotError().empty()) {
          exitCode_ = CannotWrite(o_.screenshot, graphics_->lastScreenshotError());
          return false;
        }
        return !(o_.headless && !o_.frames);
      }
      rt_.Frame(dt);
      return true;
    } catch (const engine::ContentError& e) {
      std::fprintf(stderr, "%s\n", e.what());
      exitCode_ = 2;
      return false;
    }
  }

  // The exit code of the run that Step ended. The recording gets its last line: one that could not be written
  // whole is an error.
  int Finish() {
    input_->StopRecording();
    if (!input_->recordingError().empty()) {
      std::fprintf(stderr, "pokko: %s\n", input_->recordingError().c_str());
      return 2;
    }
    if (exitCode_ != 0) return exitCode_;
    if (shotWanted_) {
      std::fprintf(stderr, "pokko: the game ended before game time %.2f s; no screenshot written\n", o_.screenshotAt);
      return 1;
    }
    return 0;
  }

 private:
  const LaunchOptions o_;
  const bool headless_;
  engine::LogFile logFile_;
  engine::Runtime rt_;
  engine::LocalAnalytics analytics_;
  engine::LocalAdverts adverts_;
  engine::LocalUnitAdNetwork unitAds_;
  engine::LocalLocationAdNetwork locationAds_;
  engine::LocalReview review_;
  engine::Graphics* graphics_ = nullptr;
  engine::Input* input_ = nullptr;

  long frame_ = 0;
  // Nobody ends a headless run by hand: one left to itself stops after a day of game time.
  const long lastFrame_ = o_.frames ? *o_.frames : o_.headless ? engine::kLongestRunFrames : -1;
  bool shotWanted_ = !o_.screenshot.empty();
  const bool endWithReplay_ = o_.headless && !o_.frames && !o_.replay.empty();
  int exitCode_ = 0;
};

}  // namespace

int RunGame(const LaunchOptions& o) {
  std::filesystem::path dataDir = o.dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(o.dataDir);
  if (o.dumpStore) return DumpStore(dataDir);
  const std::optional<engine::RendererRequest> request = RendererAsked(o);
  if (!request) return 2;
  RendererFinding renderer(*request, o.headless || !o.mapPicture.empty(), dataDir);

  game::RegisterAll();
  std::shared_ptr<Session> session;
  try {
    session = std::make_shared<Session>(o, dataDir, renderer);
    if (std::optional<int> ended = session->Begin()) return *ended;
  } catch (const engine::ContentError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  const bool headless = session->headless();
  return engine::host::RunFrameLoop(
      headless, [session] { return session->Step(); }, [session] { return session->Finish(); });
}

}  // namespace app
