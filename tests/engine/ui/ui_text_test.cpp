// Text placement in its rectangle by alignment, and alignment names checked when content is read.
#include "engine/ui/ui_text.h"

#include "engine/content/content_error.h"
#include "tests/engine/ui/ui_scene.h"

namespace ui_test {
namespace {

using engine::TextAlign;
using engine::TextVAlign;

// Needs no runtime or scene, as the point is worked out from the rectangle and the two alignments
// alone.
TEST(UITextTest, HangsFromThePointItsAlignmentNames) {
  const engine::Rect r{100, 50, 200, 40};
  struct Case {
    TextAlign align;
    TextVAlign valign;
    engine::Vec2 at;
  };
  // Centre and middle add half the size, right and bottom all of it: 100 + 200 / 2 = 200 across
  // and 50 + 40 / 2 = 70 down, then 300 and 90.
  const Case cases[] = {{TextAlign::Left, TextVAlign::Top, {100, 50}},
                        {TextAlign::Center, TextVAlign::Middle, {200, 70}},
                        {TextAlign::Right, TextVAlign::Bottom, {300, 90}}};
  for (const Case& c : cases) EXPECT_EQ(engine::UIText::AnchorPoint(r, c.align, c.valign), c.at);
}

class UITextContentTest : public UIScene {};

TEST_F(UITextContentTest, UnknownAlignmentIsAContentError) {
  struct Case {
    const char* fields;
    const char* place;
    const char* says;
  };
  // Each direction has its own words, so "center" is good for align but refused for valign. A font
  // size of 0 falls just below the smallest one allowed.
  const Case cases[] = {{R"("align":"centre")", "UIText > align", "'centre' is not left, center or right"},
                        {R"("valign":"center")", "UIText > valign", "'center' is not top, middle or bottom"},
                        {R"("fontSize":0)", "UIText > fontSize", "1 pixel or more"}};
  for (const Case& c : cases) {
    try {
      Load(std::string(R"({"objects":[{"name":"Label","components":[{"type":"UIText",)") + c.fields + "}]}]}");
      // Reached only when the load did not throw.
      ADD_FAILURE() << c.fields;
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.file(), "scenes/Test.json");
      EXPECT_NE(e.place().find(std::string("\"Label\" > ") + c.place), std::string::npos) << e.place();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
    // Removes anything the failed load built before the next Label is loaded.
    rt.objects.DestroyAll();
  }
}

}  // namespace
}  // namespace ui_test
