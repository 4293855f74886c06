// Anchored layout: elements keep to their corners, edges and stretches on 16:9, 19.5:9 and 4:3 screens, and
// scale about their pivots with their children.
#include "engine/ui/ui_layout.h"

#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_scene.h"

namespace ui_test {
namespace {

using engine::Rect;
using engine::Vec2;

TEST(CanvasFitTest, TheReferenceAreaAlwaysFitsAndTheCanvasGrowsTheLongWay) {
  struct Case {
    Vec2 screen;
    float scale;
    Vec2 canvas;
  };
  // The wanted scale is the smaller of width / 640 and height / 360, and the canvas is the screen
  // divided by it. For 1024x768 that is the smaller of 1.6 and 2.13, giving 640x480; for 2340x1080
  // it is 3, giving 780x360.
  const Case cases[] = {{{640, 360}, 1, {640, 360}},    {{1280, 720}, 2, {640, 360}},  {{780, 360}, 1, {780, 360}},
                        {{2340, 1080}, 3, {780, 360}},  {{1024, 768}, 1.6f, {640, 480}}};
  for (const Case& c : cases) {
    auto fit = engine::CanvasFit::ForScreen(c.screen);
    EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.screen.x << "x" << c.screen.y;
    EXPECT_FLOAT_EQ(fit.canvasSize.x, c.canvas.x) << c.screen.x << "x" << c.screen.y;
    EXPECT_FLOAT_EQ(fit.canvasSize.y, c.canvas.y) << c.screen.x << "x" << c.screen.y;
  }
}

class LayoutTest : public UIScene {
 protected:
  LayoutTest() {
    // Positions count y upwards here, while the screen rectangles checked later count it
    // downwards. Where the anchors stretch, size is added to the parent's span: TopBar's -20 on a
    // 640 wide canvas gives 620.
    Load(R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
      {"name":"TopRight","position":[-8,-8],"components":[
        {"type":"RectTransform","anchorMin":[1,1],"anchorMax":[1,1],"pivot":[1,1],"size":[48,32]}]},
      {"name":"BottomLeft","position":[10,10],"components":[
        {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],"size":[64,64]}]},
      {"name":"Centre","position":[0,20],"components":[{"type":"RectTransform","size":[200,100]}],"children":[
        {"name":"Inner","components":[
          {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,0],"pivot":[0.5,0],"size":[-20,10]}]}]},
      {"name":"TopBar","components":[
        {"type":"RectTransform","anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"size":[-20,40]}]},
      {"name":"Fill","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]}]}
    ]}]})");
  }
  Rect At(const char* name) {
    // A missing rectangle is reported under the element's name, and an empty one is returned so
    // that the remaining checks still run.
    auto r = ui.ScreenRectOf(Object(name));
    EXPECT_TRUE(r.has_value()) << name;
    return r.value_or(Rect{});
  }
};

TEST_F(LayoutTest, AnchorsHoldOnEveryScreenShape) {
  struct Case {
    Vec2 screen;
    const char* element;
    Rect want;  // screen pixels, y down
  };
  // TopRight's right edge is 640 - 8 = 632, so it starts at 632 - 48 = 584. BottomLeft's top is
  // 360 - 10 - 64 = 286. Centre's middle is 20 above 180, so its top is 160 - 50 = 110 and its
  // bottom 210, where the 10 px high Inner starts at 200.
  const Case cases[] = {
      // 16:9, the reference
      {{640, 360}, "TopRight", {584, 8, 48, 32}},
      {{640, 360}, "BottomLeft", {10, 286, 64, 64}},
      {{640, 360}, "Centre", {220, 110, 200, 100}},
      {{640, 360}, "Inner", {230, 200, 180, 10}},
      {{640, 360}, "TopBar", {10, 0, 620, 40}},
      {{640, 360}, "Fill", {0, 0, 640, 360}},
      // 19.5:9: the corners move out, the centre stays centred
      {{780, 360}, "TopRight", {724, 8, 48, 32}},
      {{780, 360}, "BottomLeft", {10, 286, 64, 64}},
      {{780, 360}, "Centre", {290, 110, 200, 100}},
      {{780, 360}, "TopBar", {10, 0, 760, 40}},
      // 4:3 at twice the size: a 640x480 canvas shown at scale 1.6
      {{1024, 768}, "TopRight", {(640 - 56) * 1.6f, 8 * 1.6f, 48 * 1.6f, 32 * 1.6f}},
      {{1024, 768}, "BottomLeft", {10 * 1.6f, (480 - 74) * 1.6f, 64 * 1.6f, 64 * 1.6f}},
      {{1024, 768}, "Fill", {0, 0, 1024, 768}},
  };
  for (const Case& c : cases) {
    // No frame is run in between: the rectangle asked for next must already follow the new screen
    // size.
    ui.SetScreenSize(c.screen);
    Rect r = At(c.element);
    std::string where = std::string(c.element) + " on " + std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
    // The 1.6 scale is not exact in floating point, hence the small tolerance.
    EXPECT_NEAR(r.x, c.want.x, 1e-3) << where;
    EXPECT_NEAR(r.y, c.want.y, 1e-3) << where;
    EXPECT_NEAR(r.w, c.want.w, 1e-3) << where;
    EXPECT_NEAR(r.h, c.want.h, 1e-3) << where;
  }
}

TEST_F(LayoutTest, ScaleActsAboutThePivotAndCarriesTheChildren) {
  // The pivot is Centre's middle, (320, 160), which stays put while the width halves to 100 and
  // the height doubles to 200. Inner is laid out in the unscaled 200 px and scaled afterwards:
  // (200 - 20) * 0.5 = 90, not 100 - 20 = 80.
  Object("Centre").transform().SetLocalScale({0.5f, 2, 1});
  EXPECT_EQ(At("Centre"), (Rect{270, 60, 100, 200}));
  // Inner sat at the bottom of Centre, 10 px high: now 20 px high, half as wide, still at Centre's bottom.
  EXPECT_EQ(At("Inner"), (Rect{275, 240, 90, 20}));
}

TEST_F(LayoutTest, HiddenElementsHaveNoPlace) {
  Object("Centre").SetActive(false);
  // A sibling of the hidden element keeps its place.
  EXPECT_TRUE(ui.ScreenRectOf(Object("BottomLeft")).has_value());
  engine::GameObject* inner = nullptr;
  // Inner's own active flag is never touched; it loses its place because its parent is hidden. The
  // search walks the objects and compares names.
  rt.objects.ForEach([&](engine::GameObject& go) {
    if (go.name() == "Inner") inner = &go;
  });
  // Stops the test here if Inner was not found, since the next line dereferences it.
  ASSERT_NE(inner, nullptr);
  EXPECT_FALSE(ui.ScreenRectOf(*inner).has_value());
}

}  // namespace
}  // namespace ui_test
