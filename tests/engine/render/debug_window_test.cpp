// The debug window over the game: while the pointer is over it, the game underneath takes no pointer input.
#include "engine/render/debug_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "tests/engine/render/render_scene.h"

namespace render_test {
namespace {

class DebugWindowTest : public RenderScene {
 protected:
  DebugWindowTest() {
    input = &rt.AddSystem(std::make_unique<engine::Input>());
    input->ListenTo(*gfx);
    window = &engine::DebugWindow::Open(*gfx);
    window->SetShown(true);
    for (int i = 0; i < 3; ++i) rt.Frame(1.0f / 60);  // the window finds its size on its first frames
  }
  ~DebugWindowTest() override { engine::DebugWindow::Close(); }

  void Mouse(Uint32 type, engine::Vec2 at) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = static_cast<Sint32>(at.x);
      e.motion.y = static_cast<Sint32>(at.y);
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = static_cast<Sint32>(at.x);
      e.button.y = static_cast<Sint32>(at.y);
    }
    SDL_PushEvent(&e);
  }
  // What the game's input made of this frame's pointer events: "down", "up", or nothing.
  std::string GameSaw() {
    rt.Frame(1.0f / 60);
    std::string saw;
    for (const engine::InputEvent& e : input->frameEvents()) {
      if (e.kind == engine::InputEvent::Kind::PointerDown) saw += "down ";
      if (e.kind == engine::InputEvent::Kind::PointerUp) saw += "up ";
    }
    return saw;
  }

  engine::Input* input = nullptr;
  engine::DebugWindow* window = nullptr;
  const engine::Vec2 overWindow{24, 20};   // its title bar, near the top-left corner where it opens
  const engine::Vec2 overGame{600, 330};
};

TEST_F(DebugWindowTest, ThePointerOverTheWindowIsTheWindowsAlone) {
  Mouse(SDL_MOUSEBUTTONDOWN, overWindow);
  EXPECT_EQ(GameSaw(), "");
  Mouse(SDL_MOUSEBUTTONUP, overWindow);
  EXPECT_EQ(GameSaw(), "") << "a click on the window never reaches the button beneath it";

  // Held in the window (a slider dragged) and let go over the game: still the window's.
  Mouse(SDL_MOUSEBUTTONDOWN, overWindow);
  Mouse(SDL_MOUSEMOTION, overGame);
  Mouse(SDL_MOUSEBUTTONUP, overGame);
  EXPECT_EQ(GameSaw(), "");

  // Begun in the game, the press is the game's to its end, wherever it is let go.
  Mouse(SDL_MOUSEBUTTONDOWN, overGame);
  EXPECT_EQ(GameSaw(), "down ");
  Mouse(SDL_MOUSEMOTION, overWindow);
  Mouse(SDL_MOUSEBUTTONUP, overWindow);
  EXPECT_EQ(GameSaw(), "up ");

  window->SetShown(false);
  Mouse(SDL_MOUSEBUTTONDOWN, overWindow);
  Mouse(SDL_MOUSEBUTTONUP, overWindow);
  EXPECT_EQ(GameSaw(), "down up ") << "a hidden window takes nothing";
}

}  // namespace
}  // namespace render_test
