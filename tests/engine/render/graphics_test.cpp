// The graphics system around the picture: letterboxing into any window shape, the event pump, screenshots.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/log.h"
#include "engine/platform/sdl_event_listener.h"
#include "tests/engine/render/render_scene.h"

namespace render_test {
namespace {

// Headless tests of what surrounds the scene's picture. One parameterized suite draws an empty sky
// into windows of several shapes and samples pixels close to both sides of the picture's edge. The
// other uses the default window: it feeds events to recording listeners, reads the frame time,
// counts passes while drawing is held back, and asks for a screenshot that has to fail. Pushed
// events and screenshot requests are handled inside rt.Frame, so the checks on them come after a
// frame.
struct WindowCase {
  int width, height;
  engine::Rect inner;  // where the 640x360 picture lands
};

class LetterboxTest : public RenderScene, public ::testing::WithParamInterface<WindowCase> {
 protected:
  // GetParam() is static and set before the fixture is built, so it can already be read here to
  // size the window.
  LetterboxTest() : RenderScene({.headless = true, .width = GetParam().width, .height = GetParam().height}) {}
};

TEST_P(LetterboxTest, TheLogicalScreenKeepsItsShape) {
  const WindowCase& c = GetParam();
  Picture p = Shoot();
  // The size has to match before any sampling, because At() turns x and y into an index using the
  // picture's width.
  ASSERT_EQ(p.width, c.width);
  ASSERT_EQ(p.height, c.height);
  const engine::Rect& r = c.inner;
  // x1 and y1 are the last pixels inside. For 800x360, x0 is 80 and x1 is 719, so sky is sampled
  // at columns 81 and 718 and black at 78 and 721. The gap leaves room for a rounded edge, as with
  // 1000x720, where the exact height is 562.5.
  int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
  int x1 = static_cast<int>(r.Right()) - 1, y1 = static_cast<int>(r.Bottom()) - 1;
  EXPECT_EQ(p.At(x0 + 1, y0 + 1), kSky);
  EXPECT_EQ(p.At(x1 - 1, y1 - 1), kSky);
  // Without a bar x0 is 0, and x0 - 2 would index a pixel of the row above.
  if (x0 > 0) {
    EXPECT_EQ(p.At(x0 - 2, c.height / 2), kBlack);
    EXPECT_EQ(p.At(x1 + 2, c.height / 2), kBlack);
  }
  if (y0 > 0) {
    EXPECT_EQ(p.At(c.width / 2, y0 - 2), kBlack);
    EXPECT_EQ(p.At(c.width / 2, y1 + 2), kBlack);
  }
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, LetterboxTest,
                         ::testing::Values(WindowCase{640, 360, {0, 0, 640, 360}},
                                           WindowCase{800, 360, {80, 0, 640, 360}},     // bars left and right
                                           WindowCase{640, 480, {0, 60, 640, 360}},     // bars above and below
                                           WindowCase{1280, 720, {0, 0, 1280, 720}},    // scaled twice
                                           WindowCase{1000, 720, {0, 79, 1000, 562}}),  // not a whole scale
                         [](const auto& info) {
                           // Gives names such as 800x360; gtest needs them unique and free of
                           // punctuation, so two cases can't share a size.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

struct Recorder : engine::SdlEventListener {
  std::vector<Uint32> types;
  // Runs in the middle of the dispatch, after the event is recorded, so a test can change the
  // listener list while it is being walked.
  std::function<void()> onEvent;
  bool OnSdlEvent(const SDL_Event& e) override {
    types.push_back(e.type);
    if (onEvent) onEvent();
    return takes;
  }
  bool takes = false;  // keeps every event from the listeners after it
};

class GraphicsTest : public RenderScene {};

TEST_F(GraphicsTest, EventsReachEveryListenerAndClosingQuits) {
  Recorder a, b;
  gfx->AddEventListener(a);
  gfx->AddEventListener(b);
  // This stays set, so later events that reach a ask for b's removal again, when b is already
  // gone.
  a.onEvent = [&] { gfx->RemoveEventListener(b); };  // removed during the pump: b hears nothing more
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  SDL_PushEvent(&e);
  rt.Frame(1.0f / 60);
  EXPECT_EQ(a.types, std::vector<Uint32>{SDL_USEREVENT});
  EXPECT_TRUE(b.types.empty());
  EXPECT_FALSE(rt.app.quitRequested());
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  rt.Frame(1.0f / 60);
  EXPECT_TRUE(rt.app.quitRequested());

  Recorder taker;
  taker.takes = true;
  gfx->AddEventListener(taker, /*first=*/true);
  // Drops what a heard earlier, so an empty list below means the taker's event never got to it.
  a.types.clear();
  e.type = SDL_USEREVENT;
  SDL_PushEvent(&e);
  rt.Frame(1.0f / 60);
  EXPECT_EQ(taker.types, std::vector<Uint32>{SDL_USEREVENT}) << "put first, it hears the event first";
  EXPECT_TRUE(a.types.empty()) << "and keeps it from the others";
  // The recorders are locals and gfx outlives the test body, so they are unregistered before they
  // are destroyed; b was removed by a's callback.
  gfx->RemoveEventListener(taker);
  gfx->RemoveEventListener(a);
}

TEST_F(GraphicsTest, HeadlessFramesAreExactlyOneSixtieth) {
  EXPECT_TRUE(gfx->headless());
  EXPECT_EQ(gfx->RealFrameSeconds(), 1.0f / 60);
  // Asked again with no frame between: a value measured from a clock would differ, the fixed step
  // does not.
  EXPECT_EQ(gfx->RealFrameSeconds(), 1.0f / 60);
}

TEST_F(GraphicsTest, DrawingOnlyCapturedFramesKeepsTheOverlayPassRunning) {
  struct CountsGuiPasses : engine::Behaviour {
    int passes = 0;
    void OnGUI() override { ++passes; }
  };
  auto& counter = rt.objects.Create("counter").AddComponent<CountsGuiPasses>();
  AddSprite(Plain(kRed), {0, 0, 0});
  int screenPasses = 0;
  gfx->AddScreenPass(0, [&](engine::RenderContext&) { ++screenPasses; });
  gfx->SetDrawOnlyCapturedFrames(true);
  for (int i = 0; i < 3; ++i) rt.Frame(1.0f / 60);
  EXPECT_EQ(gfx->framesDrawn(), 0);
  EXPECT_EQ(screenPasses, 0);
  EXPECT_EQ(counter.passes, 3) << "OnGUI code keeps state even when nothing is drawn";

  // Shoot() requests a capture, so this fourth frame is drawn: one screen pass, and one more OnGUI
  // pass rather than a second one for the drawing.
  Picture p = Shoot();
  EXPECT_EQ(gfx->framesDrawn(), 1);
  EXPECT_EQ(screenPasses, 1);
  EXPECT_EQ(counter.passes, 4);
  EXPECT_EQ(p.At(320, 180), kRed);
  EXPECT_EQ(p.At(10, 10), kSky);
}

TEST_F(GraphicsTest, AScreenshotThatCannotBeWrittenIsLogged) {
  engine::LogCapture log;
  // Nothing can be created under /proc, so the write fails whatever rights the test runs with.
  gfx->RequestScreenshot("/proc/no/such/place/shot.png");
  rt.Frame(1.0f / 60);
  EXPECT_FALSE(gfx->lastScreenshotError().empty());
  // A failed request is dropped, not kept for another try on the next frame.
  EXPECT_FALSE(gfx->screenshotPending());
  EXPECT_TRUE(log.Contains("screenshot /proc/no/such/place/shot.png failed"));
}

}  // namespace
}  // namespace render_test
