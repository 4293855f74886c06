#pragma once
// The SDL window and its renderer, or the headless stand-in.
//
// A window run: SDL video only (audio code opens its own subsystem), a resizable window titled "Pokko's World",
// the renderer chosen for it (renderer_choice.h: an accelerated vsynced one, or the software renderer drawing into
// the window's own surface with no OpenGL loaded) with a fixed logical resolution of 640x360 letterboxed with black
// bars into any window size, and desktop fullscreen on demand. The log says which renderer and why.
// A headless run: SDL_VIDEODRIVER=dummy unless the environment names a driver already, a hidden window and the
// software renderer, so pictures are still drawn and can be read back.
// Engine-internal; game code goes through Graphics.
#include <optional>
#include <string>

#include "engine/platform/renderer_choice.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct WindowOptions {
  bool headless = false;
  // Window size in pixels; 0 picks 1280x720 for a window and 640x360 headless (the logical size: no scaling).
  int width = 0;
  int height = 0;
  bool vsync = true;
  std::string title = "Pokko's World";
  // Unset: a window's GPU renderer, and a headless run's software renderer (a benchmark may give a headless run,
  // under SDL's offscreen driver, the GPU renderer to measure it).
  std::optional<RendererChoice> renderer = {};
};

class Window {
 public:
  static constexpr int kLogicalWidth = 640;
  static constexpr int kLogicalHeight = 360;

  // Throws std::runtime_error with SDL's reason when video or the renderer cannot start.
  explicit Window(WindowOptions options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdlWindow() const { return window_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  bool headless() const { return options_.headless; }
  // SDL's name of the renderer drawing ("opengl", "software", ...).
  std::string rendererName() const;

  // Desktop fullscreen on and off (F11).
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }

  // Whether the renderer says it waits for the display when showing a picture, and the display's refresh rate
  // (0 when unknown).
  bool vsyncClaimed() const;
  double RefreshRate() const;
  // Hidden or minimised: nothing drawn would be seen.
  bool hiddenFromView() const;

  // The renderer's output in real pixels, and how many of them one logical pixel takes (letterboxing aside).
  void OutputSize(int& width, int& height) const;
  float OutputScale() const;

 private:
  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool fullscreen_ = false;
};

}  // namespace engine
