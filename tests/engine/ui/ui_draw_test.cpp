// The UI on the screen: images in hierarchy order over the world, canvases by sorting order, nine-sliced
// frames, button tints, the progress bar's fill and text.
#include <gtest/gtest.h>

#include "engine/content/content_loader.h"
#include "engine/content/type_registry.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/loaders/register_engine_types.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_progress_bar.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/render/render_scene.h"

namespace render_test {
namespace {

// Adds input and the UI system to the render test bed. A test loads a scene from text, takes a
// picture with Shoot() and compares single pixels; a change to an object shows only in a picture
// taken after it.
class UIDrawTest : public RenderScene {
 protected:
  UIDrawTest() {
    engine::RegisterEngineTypes();
    rt.AddSystem(std::make_unique<engine::Input>());
    rt.AddSystem(std::make_unique<engine::UISystem>());
  }
  void Load(const std::string& text) {
    auto scene = rt.loader.PrepareSceneText("Test", "scenes/Test.json", text);
    engine::Instantiator builder(rt.objects);
    for (const auto& r : scene->roots) builder.Build(*r, rt.objects.loadedScene(), nullptr);
    // References are resolved only after every root is built, so a path such as C/Bar/Fill can
    // name any object of the scene. The objects come to life last, with their references in place.
    builder.ResolveReferences();
    rt.objects.BringToLife(builder.batch());
  }
  // The name has to exist, and for Get the object has to carry a C, because neither result is
  // checked.
  engine::GameObject& Object(const char* name) { return *rt.objects.Find(name); }
  template <typename C>
  C& Get(const char* name) {
    return *Object(name).GetComponent<C>();
  }
  // An element at a screen rectangle (top-left anchored), plain colour.
  static std::string Box(const char* name, int x, int y, int w, int h, const char* color, const char* more = "",
                         const char* children = "[]") {
    // Positions count y upwards from the top-left anchor, so y is negated: a box at (290, 10) gets
    // the position [290,-10]. The more text follows the UIImage entry and must start with a comma;
    // children must be a complete JSON array.
    return std::string(R"({"name":")") + name + R"(","position":[)" + std::to_string(x) + "," + std::to_string(-y) +
           R"(],"components":[{"type":"RectTransform","anchorMin":[0,1],"anchorMax":[0,1],"pivot":[0,1],"size":[)" +
           std::to_string(w) + "," + std::to_string(h) + R"(]},{"type":"UIImage","color":")" + color + "\"}" + more +
           R"(],"children":)" + children + "}";
  }
};

TEST_F(UIDrawTest, HierarchyOrderThenCanvasOrder) {
  // Top comes first in the scene but has the higher sorting order. If scene order decided, Yellow
  // (290 to 330 across, 10 to 50 down) would cover Blue (300 to 340, 0 to 40) at (310, 20).
  Load(std::string(R"({"objects":[{"name":"Top","components":[{"type":"Canvas","sortingOrder":1}],"children":[)") +
       Box("Blue", 300, 0, 40, 40, "#0000FF") + "]}," +
       R"({"name":"Base","components":[{"type":"Canvas"}],"children":[)" +
       Box("Red", 0, 0, 100, 50, "#FF0000", "", ("[" + Box("Green", 50, 0, 100, 20, "#00FF00") + "]").c_str()) + "," +
       Box("Yellow", 290, 10, 40, 40, "#FFFF00") + "]}]}");
  Picture p = Shoot();
  // Red spans 100x50 and its child Green runs from x 50 to 150, 20 high. So (10, 30) is Red alone,
  // (60, 10) lies in both, and (120, 10) is Green past Red's right edge.
  EXPECT_EQ(p.At(10, 30), kRed);
  EXPECT_EQ(p.At(60, 10), kGreen) << "a child is drawn over its parent";
  EXPECT_EQ(p.At(120, 10), kGreen) << "a child may reach out of its parent";
  EXPECT_EQ(p.At(10, 60), kSky) << "the world shows around the UI";
  EXPECT_EQ(p.At(310, 20), kBlue) << "the canvas with the higher sorting order is drawn last";
  EXPECT_EQ(p.At(295, 45), kYellow);
  Object("Red").SetActive(false);
  p = Shoot();
  EXPECT_EQ(p.At(10, 30), kSky);
  EXPECT_EQ(p.At(60, 10), kSky) << "hiding hides the children";
}

TEST_F(UIDrawTest, NineSliceKeepsTheBorderThin) {
  // 6x6 frame: a 2 px red border around green.
  std::vector<uint32_t> px(36, kGreen);
  // Only columns and rows 2 and 3 stay green, a 2x2 centre. Pixels are stored row by row, hence y
  // * 6 + x.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      if (x < 2 || x > 3 || y < 2 || y > 3) px[y * 6 + x] = kRed;
  auto texture = engine::Texture::FromPixels(6, 6, px);
  engine::Sprite sliced;
  // The sprite keeps a plain pointer to the texture, and the images below keep pointers to these
  // local sprites, so all of them must live until the picture is taken.
  sliced.texture = texture.get();
  sliced.rect = {0, 0, 6, 6};
  sliced.hasSlice = true;
  sliced.slice[0] = sliced.slice[1] = sliced.slice[2] = sliced.slice[3] = 2;
  engine::Sprite stretched = sliced;
  // The slice widths stay at 2; only the flag differs between the two sprites.
  stretched.hasSlice = false;
  Load(std::string(R"({"objects":[{"name":"C","components":[{"type":"Canvas"}],"children":[)") +
       Box("Sliced", 100, 100, 60, 60, "#FFFFFF") + "," + Box("Stretched", 200, 100, 60, 60, "#FFFFFF") + "]}]}");
  Get<engine::UIImage>("Sliced").sprite = &sliced;
  Get<engine::UIImage>("Stretched").sprite = &stretched;
  Picture p = Shoot();
  // Each element is 60 px wide for a 6 px picture, a factor of 10. Stretched, the 2 px border
  // grows to 20 px and covers x 200 to 220, so 206 is red. Sliced, it ends at 102, so 106 is
  // already green.
  EXPECT_EQ(p.At(101, 101), kRed);
  EXPECT_EQ(p.At(130, 101), kRed) << "the top edge stretches along";
  EXPECT_EQ(p.At(106, 130), kGreen) << "the border stays 2 px";
  EXPECT_EQ(p.At(206, 130), kRed) << "a frame without slices stretches its border too";
}

TEST_F(UIDrawTest, ButtonTintsItsImage) {
  // The image is white, so the button's tint appears as its own colour.
  Load(std::string(R"({"objects":[{"name":"C","components":[{"type":"Canvas"}],"children":[)") +
       Box("Go", 0, 0, 50, 50, "#FFFFFF",
           R"(,{"type":"UIButton","interactable":false,"disabledColor":"#0000FF","selectedColor":"#00FF00"})") +
       "]}]}");
  EXPECT_EQ(Shoot().At(25, 25), kBlue);
  auto& button = Get<engine::UIButton>("Go");
  button.SetInteractable(true);
  EXPECT_EQ(Shoot().At(25, 25), kWhite);
  engine::GameUI().Select(&button);
  // The look is set by hand next to Select, so the picture does not depend on a frame having set
  // it.
  button.selectedLook = true;
  Picture p = Shoot();
  EXPECT_EQ(p.At(25, 25), kGreen);
  // The button ends at x 50, so a green pixel at 51 can only come from the frame drawn outside it.
  EXPECT_EQ(p.At(51, 25), kGreen) << "and a frame around the selected button";
}

TEST_F(UIDrawTest, ProgressBarFillsToItsValue) {
  // Fill is anchored to the whole bar, so its width comes from the value: 0.25 of 200 px from x
  // 200 ends at 250, between the two points checked. At value 1 it reaches 400, which makes 398
  // yellow.
  Load(std::string(R"({"objects":[{"name":"C","components":[{"type":"Canvas"}],"children":[)") +
       Box("Bar", 200, 100, 200, 20, "#FF0000", R"(,{"type":"UIProgressBar","value":0.25,"fill":"C/Bar/Fill"})",
           R"([{"name":"Fill","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
                {"type":"UIImage","color":"#FFFF00"}]}])") +
       "]}]}");
  Picture p = Shoot();
  EXPECT_EQ(p.At(240, 110), kYellow);
  EXPECT_EQ(p.At(260, 110), kRed);
  Get<engine::UIProgressBar>("Bar").value = 1;
  p = Shoot();
  EXPECT_EQ(p.At(398, 110), kYellow);
}

TEST_F(UIDrawTest, TextIsDrawnInItsRectangle) {
  Load(R"({"objects":[{"name":"C","components":[{"type":"Canvas"}],"children":[
    {"name":"Label","position":[0,0],"components":[{"type":"RectTransform","size":[200,40]},
      {"type":"UIText","text":"HELLO","fontSize":30,"color":"#FFFFFF","align":"center","valign":"middle"}]}]}]})");
  Picture p = Shoot();
  int lit = 0, outside = 0;
  // The scan reaches 20 px beyond the label's rectangle on each side, to catch text that spills
  // out.
  for (int y = 140; y < 220; ++y)
    for (int x = 200; x < 440; ++x) {
      bool inRect = x >= 220 && x < 420 && y >= 160 && y < 200;
      // The conditional picks the counter itself, which is then incremented. Only pure white
      // counts, so blended glyph edges are left out, and the test asks for more than 50 pixels
      // rather than an exact number.
      if (p.At(x, y) == kWhite) (inRect ? lit : outside)++;
    }
  EXPECT_GT(lit, 50);
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace render_test
