#pragma once
// The drawing system: the window (or headless stand-in), the SDL event pump, and each frame's picture.
//
// Setting up (the app, tests, benchmarks):
//   auto& gfx = rt.AddSystem(std::make_unique<engine::Graphics>(engine::WindowOptions{.headless = true}));
//   while (!rt.app.quitRequested()) rt.Frame(gfx.RealFrameSeconds());
// Each frame: BeginFrame polls SDL events (the only place that does), handles closing the window (App().Quit())
// and F11 (fullscreen), and hands every event to the listeners (until one takes it); in a window it first sleeps, waking on events,
// while the picture needs no drawing (redraw_schedule.h: hidden, or paused with nothing happening). Animate moves
// particles. Render clears, draws the world through the main camera, then the screen passes below kGuiPassOrder (the UI canvas), then the OnGUI overlay
// (rt.objects.GuiAll() collecting engine::gui draws), then the passes from kGuiPassOrder on (the debug window),
// takes a requested screenshot and presents; a window's loop is then held to the display's rate (frame_pacer.h).
//   int id = gfx.AddScreenPass(0, [](engine::RenderContext& ctx) { ... });   gfx.RemoveScreenPass(id);
//   gfx.AddEventListener(input);                                            gfx.RemoveEventListener(input);
//   gfx.RequestScreenshot("shot.png");   // written from this frame's picture, before it is shown
// Listeners get the events during Graphics::BeginFrame, so a system that turns events into per-frame edges should
// be added before Graphics (its BeginFrame runs first and starts the new frame) or do that work in the listener.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/system.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/frame_timer.h"
#include "engine/platform/window.h"
#include "engine/render/redraw_schedule.h"
#include "engine/render/render_context.h"

namespace engine {

class SdlEventListener;
class ObjectRegistry;
struct CameraView;

class Graphics : public System {
 public:
  static constexpr int kGuiPassOrder = 1000;
  using ScreenPass = std::function<void(RenderContext&)>;

  explicit Graphics(WindowOptions options = {});
  ~Graphics() override;

  // The running game's graphics, or null (tests without a picture).
  static Graphics* Current();

  // Listeners hear the events in their order; `first` puts this one before those already there.
  void AddEventListener(SdlEventListener& listener, bool first = false);
  void RemoveEventListener(SdlEventListener& listener);

  // Passes run in ascending order (equal orders in the order added). Returns an id for RemoveScreenPass.
  int AddScreenPass(int order, ScreenPass pass);
  void RemoveScreenPass(int id);

  // Headless runs that nobody watches: Render draws only the frames a screenshot is taken of. The overlay pass
  // still runs every frame, since OnGUI code keeps state of its own (a fade's alpha).
  void SetDrawOnlyCapturedFrames(bool on) { drawOnlyCaptured_ = on; }
  long framesDrawn() const { return framesDrawn_; }

  void RequestScreenshot(std::filesystem::path file);
  bool screenshotPending() const { return !screenshotFile_.empty(); }
  // Empty when the last screenshot was written.
  const std::string& lastScreenshotError() const { return screenshotError_; }

  // Real time since the last frame. While the window is hidden frames take no time, so the game stands still
  // until it is seen again.
  float RealFrameSeconds();
  bool headless() const { return window_.headless(); }
  Window& window() { return window_; }
  RenderContext& context() { return *context_; }
  int drawnLastFrame() const { return drawnLastFrame_; }  // world drawables drawn in the last Render

  void BeginFrame() override;
  void Animate(float dt) override;
  void Render() override;
  // The world's drawables as `view` sees them, onto the logical screen (what Render draws before the screens).
  void DrawWorld(ObjectRegistry& objects, const CameraView& view);

 private:
  void RunPasses(bool afterGui);
  void TakeScreenshot();
  bool WorthDrawing();
  void DiscardFrame();

  Window window_;
  std::unique_ptr<RenderContext> context_;
  FrameTimer timer_;
  std::unique_ptr<FramePacer> pacer_;  // a window's frame cap
  RedrawSchedule schedule_;
  bool eventsThisFrame_ = false;
  bool hidden_ = false;
  std::vector<SdlEventListener*> listeners_;
  struct Pass {
    int id, order;
    ScreenPass draw;
  };
  std::vector<Pass> passes_;
  int nextPassId_ = 1;
  std::filesystem::path screenshotFile_;
  std::string screenshotError_;
  int drawnLastFrame_ = 0;
  bool drawOnlyCaptured_ = false;
  long framesDrawn_ = 0;
};

}  // namespace engine
