// SDL's software renderer has no vsync of its own: asked for one, it sleeps whole milliseconds in every present
// (62.5 frames a second, unevenly). A window on it, chosen by the game or named by SDL_RENDER_DRIVER, leaves the
// frame time to the game's own pacer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/window.h"

namespace {

using engine::RendererChoice;

TEST(WindowVsyncTest, TheSoftwareRendererNeverImitatesVsync) {
  struct Row {
    const char* name;
    const char* sdlRenderDriver;  // nullptr: unset
    RendererChoice choice;
  };
  const Row rows[] = {
      {"chosen by the game", nullptr, {RendererChoice::Kind::Software, "a software rasteriser"}},
      {"named by SDL_RENDER_DRIVER", "software", {RendererChoice::Kind::Gpu, "SDL_RENDER_DRIVER=software names it"}},
  };
  const char* before = std::getenv("SDL_RENDER_DRIVER");
  const std::optional<std::string> kept = before ? std::optional<std::string>(before) : std::nullopt;
  engine::LogCapture quiet;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.sdlRenderDriver) setenv("SDL_RENDER_DRIVER", row.sdlRenderDriver, 1);
    else unsetenv("SDL_RENDER_DRIVER");
    engine::Window window({.headless = false, .renderer = row.choice});
    EXPECT_EQ(window.rendererName(), "software");
    EXPECT_FALSE(window.vsyncClaimed());
  }
  if (kept) setenv("SDL_RENDER_DRIVER", kept->c_str(), 1);
  else unsetenv("SDL_RENDER_DRIVER");
}

}  // namespace
