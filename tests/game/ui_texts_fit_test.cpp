// Every text of every scene fits the box it is drawn in, at the window sizes players have: each UIText, shown the
// way its screen or dialog shows it, is measured as the window rasterises it; its glyphs must lie inside its own
// rectangle, and with their outline inside the frame of the button, bar or panel it sits on (a nine-sliced
// picture, whose outer pixel is its dark rim). A new player's store and a long-time player's (every price at its cap, five-digit coins, forgiving
// jumps off) both run, since prices, counters and switches change the texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/api.h"
#include "engine/render/sprite.h"
#include "engine/core/scene_manager.h"
#include "engine/store/store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/state/game_master.h"
#include "game/state/play_setup.h"
#include "game/state/stage_launch.h"
#include "tests/frame_limit.h"
#include "tests/game/stage_fixture.h"

namespace {

using engine::Rect;

struct Window {
  const char* name;
  int w, h;
  float OutputScale() const { return std::max(1.0f, std::min(w / 640.0f, h / 360.0f)); }
};
// The reference screen, a phone on its side (the web build's touch first size), the usual desktop windows.
constexpr Window kWindows[] = {{"640x360", 640, 360},   {"844x390", 844, 390},   {"960x540", 960, 540},
                               {"1280x720", 1280, 720}, {"1366x768", 1366, 768}, {"1920x1080", 1920, 1080}};
constexpr float kSlack = 0.5f;  // rounding of the raster to whole pixels

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.Right() <= outer.Right() + kSlack &&
         inner.Bottom() <= outer.Bottom() + kSlack;
}

std::string Describe(const Rect& r) {
  std::ostringstream out;
  out << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
  return out.str();
}

std::string PathOf(const engine::GameObject& go) {
  std::string path = go.name();
  for (const engine::Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

// The nearest picture at or above `go` that frames what lies on it: a nine-sliced button, bar or panel.
const engine::GameObject* FrameOf(const engine::GameObject& go) {
  for (const engine::Transform* t = &go.transform(); t; t = t->parent()) {
    const engine::UIImage* image = t->gameObject().GetComponent<engine::UIImage>();
    if (image && image->sprite && image->sprite->hasSlice) return &t->gameObject();
  }
  return nullptr;
}

class TextsFitTest : public game_test::StageFixture {
 protected:
  // Shows every hidden object from `go` up, so the element lays out as its screen shows it; hides them again.
  std::vector<engine::GameObject*> ShowWithParents(engine::GameObject& go) {
    std::vector<engine::GameObject*> shown;
    for (engine::Transform* t = &go.transform(); t; t = t->parent())
      if (!t->gameObject().activeSelf()) shown.push_back(&t->gameObject());
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) (*it)->SetActive(true);
    return shown;
  }

  // Checks every text of what is loaded now; `where` names the scene and the player.
  void CheckEveryText(const std::string& where) {
    std::vector<engine::ObjectId> texts;
    rt.objects.ForEach([&](engine::GameObject& go) {
      if (go.GetComponent<engine::UIText>() && !go.isDestroyed()) texts.push_back(go.id());
    });
    engine::UISystem& ui = engine::GameUI();
    for (engine::ObjectId id : texts) {
      engine::GameObject* go = rt.objects.Get(id);
      if (!go) continue;
      const engine::UIText& text = *go->GetComponent<engine::UIText>();
      if (text.text.empty()) continue;
      const std::vector<engine::GameObject*> shown = ShowWithParents(*go);
      const std::optional<Rect> box = ui.ScreenRectOf(*go);
      const engine::GameObject* frame = FrameOf(*go);
      const std::optional<Rect> frameBox = frame ? ui.ScreenRectOf(*frame) : std::nullopt;
      if (box) {
        ++checked;
        for (const Window& window : kWindows) {
          const float scale = ui.fit().scale;
          const engine::TextBox drawn = text.Measure(*box, scale, window.OutputScale());
          const Rect& ink = drawn.ink;
          const std::string what = where + ", " + window.name + ": " + PathOf(*go) + " '" + text.text + "' drawn at " +
                                   Describe(drawn.fill);
          EXPECT_TRUE(Inside(drawn.fill, *box)) << what << " overflows its box " << Describe(*box);
          if (frameBox) {
            // The frame's outer art pixel is its dark rim: text over it reads as crossing the frame.
            const float rim = frame->GetComponent<engine::UIImage>()->sprite->uiScale * scale;
            const Rect within{frameBox->x + rim, frameBox->y + rim, frameBox->w - 2 * rim, frameBox->h - 2 * rim};
            EXPECT_TRUE(Inside(ink, within)) << what << " (" << Describe(ink) << " with its outline) crosses the frame of "
                                             << PathOf(*frame) << " " << Describe(within);
          }
        }
      }
      for (engine::GameObject* hidden : shown) hidden->SetActive(false);
    }
  }

  void Run(float seconds) {
    const float until = rt.time.time + seconds;
    for (int f = 0; rt.time.time < until; ++f) {
      ASSERT_LT(f, test_support::FrameLimit(seconds)) << test_support::StoodStill(seconds);
      rt.Frame(game_test::kFrame);
    }
  }

  // Every scene of the scene list, each reached as the game reaches it.
  void CheckEveryScene(const std::string& player, const std::function<void()>& store) {
    for (const std::string& scene : rt.scenes.sceneList()) {
      SCOPED_TRACE(scene);
      rt.objects.DestroyAll();
      game::ResetSharedState();
      engine::GameStore().DeleteAll();
      store();
      const std::string world = scene.size() > 5 && scene.ends_with("World") ? scene.substr(0, scene.size() - 5) : "";
      if (!world.empty()) {
        StartStage(world, 1);
      } else if (scene == "MainMenu") {
        rt.scenes.LoadSceneNow("Splash");
        Run(0.1f);
        rt.scenes.LoadSceneNow("MainMenu");
      } else {
        rt.scenes.LoadSceneNow(scene);
      }
      Run(1.0f);
      CheckEveryText(scene + ", " + player);
    }
  }

  int checked = 0;
};

TEST_F(TextsFitTest, EveryTextOfEverySceneFitsItsBoxAtEveryWindowSize) {
  CheckEveryScene("a new player", [] {});
  CheckEveryScene("a long-time player", [] {
    engine::Store& s = engine::GameStore();
    s.SetInt("BU", 40);
    s.SetInt("gcg", 0);
    s.SetInt("totCo", 99999);
    s.SetInt("mH", 6);
    s.SetInt("cH", 6);
    s.SetInt("mA", 20);
    s.SetInt("totAm", 20);
    s.SetInt("w2u", 1);
    s.SetInt("w3u", 1);
    s.SetInt("lplyd", 60);
    s.SetInt("JumpAssist", 1);  // off
    for (int world = 2; world <= 4; ++world)
      for (int stage = 1; stage <= 14; ++stage) s.SetInt("s" + std::to_string(world) + "-" + std::to_string(stage), 3);
  });
  EXPECT_GT(checked, 0) << "no text was laid out: the check looked at nothing";
}

}  // namespace
