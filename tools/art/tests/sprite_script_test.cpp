/*
 * Feeds short scripts to SpriteScript::Parse and checks the frames that come out, or the message
 * when a script is faulty. The scripts also serve as small examples of the grammar: grids, parts,
 * derived frames, legends and padding. The palette parser is tested here as well, because the
 * grids' letters are its colour codes.
 */
#include "sprite_script.h"

#include <gtest/gtest.h>

#include "art_error.h"

namespace art {
namespace {

// The test framework builds a new fixture for each test, so each gets its own palette of k, o and
// w, parsed from text without reading a data file. In the grids a dot is a clear pixel.
class SpriteScriptTest : public ::testing::Test {
 protected:
  SpriteScriptTest() : palette_(Palette::Parse("k 000000\no ff8000\nw ffffff\n", "test palette")) {}

  SpriteSheet Parse(const std::string& text) const { return SpriteScript::Parse(text, palette_, "test.txt"); }

  Palette palette_;
};

TEST_F(SpriteScriptTest, GridFramesTakeTheirSizeAndColours) {
  // No size is given on the frame line, so two rows of two characters make a 2 by 2 image.
  const SpriteSheet sheet = Parse(
      "sheet demo\npixelsPerUnit 8\npivot 0.5 0\n"
      "frame a\n  o.\n  wo\nend\n");
  EXPECT_EQ(sheet.name, "demo");
  // A script that opens with sheet is marked as written, one that opens with library is not, as
  // the next test shows.
  EXPECT_TRUE(sheet.written);
  EXPECT_EQ(sheet.pixelsPerUnit, 8);
  const Frame& a = sheet.Get("a");
  ASSERT_EQ(a.image.Width(), 2);
  ASSERT_EQ(a.image.Height(), 2);
  EXPECT_EQ(a.image.At(0, 0), palette_.Get('o'));
  EXPECT_TRUE(a.image.At(1, 0).IsClear());
  EXPECT_EQ(a.image.At(0, 1), palette_.Get('w'));
  EXPECT_DOUBLE_EQ(a.pivotY, 0.0);
}

TEST_F(SpriteScriptTest, PartsDrawnInOrderWithOutlineAddedLast) {
  const SpriteSheet sheet = Parse(
      "library parts\noutline k\n"
      "part dot\no\nend\n"
      "frame f 5 3\n  draw dot 1 1\n  draw dot 3 1 recolor o w\nend\n");
  EXPECT_FALSE(sheet.written);
  const Image& f = sheet.Get("f").image;
  // The dots sit at x 1 and 3. The recolour turns o into w for the second draw alone, and the
  // outline fills the straight neighbours of both dots but not the diagonal corner at (0, 0).
  EXPECT_EQ(f.At(1, 1), palette_.Get('o'));
  EXPECT_EQ(f.At(3, 1), palette_.Get('w'));
  EXPECT_EQ(f.At(2, 1), palette_.Get('k'));  // between the two dots
  EXPECT_EQ(f.At(0, 1), palette_.Get('k'));
  EXPECT_EQ(f.At(1, 0), palette_.Get('k'));
  EXPECT_TRUE(f.At(0, 0).IsClear());
}

TEST_F(SpriteScriptTest, DerivedFramesCopyAndTransform) {
  const SpriteSheet sheet = Parse(
      "sheet demo\n"
      "frame base\n  oo\n  w.\n  slice 0 0 0 0\nend\n"
      "frame turned = base rotate 90\n"
      "frame moved = base shift 1 0 flip y\n");
  const Image& turned = sheet.Get("turned").image;
  // The turn is clockwise: the left column, o above w, becomes the top row read from right to
  // left.
  EXPECT_EQ(turned.At(0, 0), palette_.Get('w'));
  EXPECT_EQ(turned.At(1, 0), palette_.Get('o'));
  EXPECT_EQ(turned.At(1, 1), palette_.Get('o'));
  EXPECT_TRUE(turned.At(0, 1).IsClear());
  const Image& moved = sheet.Get("moved").image;
  // The shift moves o to (1, 0) and w to (1, 1), pushing the right column out, and the flip then
  // swaps the two rows. The slice comes along from the base frame.
  EXPECT_EQ(moved.At(1, 1), palette_.Get('o'));
  EXPECT_EQ(moved.At(1, 0), palette_.Get('w'));
  EXPECT_TRUE(sheet.Get("moved").slice.has_value());
}

TEST_F(SpriteScriptTest, LegendAddsTranslucentColours) {
  const SpriteSheet sheet = Parse("sheet demo\nlegend\n  1 w 60%\nend\nframe a\n  1o\nend\n");
  const Image& a = sheet.Get("a").image;
  // 60% of 255 is 153.
  EXPECT_EQ(a.At(0, 0), palette_.Get('w', 153));
  EXPECT_EQ(a.At(1, 0).a, 255);
}

TEST_F(SpriteScriptTest, FaultsNameTheLine) {
  struct Case {
    const char* what;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"unknown colour", "sheet s\nframe a\n  oz\nend\n", "test.txt:3: unknown colour 'z' at column 2"},
      {"ragged grid", "sheet s\nframe a\n  oo\n  o\nend\n", "test.txt:4: row is 1 wide"},
      {"missing end", "sheet s\nframe a\n  oo\n", "test.txt:2: frame 'a' is missing its 'end'"},
      {"unknown directive", "sheet s\nframes a\n", "test.txt:2: unknown directive 'frames'"},
      {"frame defined twice", "sheet s\nframe a\no\nend\nframe a\no\nend\n", "test.txt:5: frame 'a' is defined twice"},
      {"draw before a size", "sheet s\npart p\no\nend\nframe a\n  draw p 0 0\nend\n", "test.txt:6: frame 'a' needs a size"},
      {"slice with no middle", "sheet s\nframe a\n  ooo\n  slice 1 0 2 0\nend\n", "leave no middle"},
      {"derived from nothing", "sheet s\nframe b = a flip x\n", "test.txt:2: no earlier frame named 'a'"},
      {"bad operation", "sheet s\nframe a\no\nend\nframe b = a spin 3\n", "unknown operation 'spin'"},
      {"legend reuses a palette colour", "sheet s\nlegend\n  o w 50%\nend\n", "'o' is already a colour"},
      {"no sheet line", "frame a\no\nend\n", "needs a 'sheet NAME'"},
  };
  for (const Case& c : cases) {
    // Reaching the line after Parse means the fault went unnoticed. Only ArtError is caught, so
    // any other exception also fails the test.
    try {
      Parse(c.text);
      ADD_FAILURE() << c.what << ": parsed without complaint";
    } catch (const ArtError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.what << ": got " << e.what();
    }
  }
}

TEST(PaletteTest, RejectsBadLinesAndDuplicates) {
  EXPECT_THROW(Palette::Parse("k 12345\n", "p"), ArtError);
  EXPECT_THROW(Palette::Parse("k 000000\nk 111111\n", "p"), ArtError);
  // The dot cannot be a colour code, since grids use it for a clear pixel.
  EXPECT_THROW(Palette::Parse(". 000000\n", "p"), ArtError);
  // Comment lines and words after the colour are skipped, and the hex pairs 0a, 0b and 0c read as
  // 10, 11 and 12.
  const Palette palette = Palette::Parse("# comment\nk 0a0b0c  outline\n", "p");
  EXPECT_EQ(palette.Get('k'), (Rgba{10, 11, 12, 255}));
  EXPECT_THROW(palette.Get('x'), ArtError);
}

}  // namespace
}  // namespace art

namespace art {
namespace {

TEST(SpriteScriptPadTest, PadLeavesRoomForTheOutlineAndKeepsThePivotOnTheArt) {
  const Palette palette = Palette::Parse("k 000000\no ff8000\n", "p");
  const SpriteSheet sheet = SpriteScript::Parse(
      "sheet s\npad 1\noutline k\npivot 0.5 0\nframe a\n  oo\n  oo\nend\nframe b\n  ooo\n  ooo\n  ooo\n  slice 1 1 1 1\nend\n",
      palette, "t");
  const Frame& a = sheet.Get("a");
  // One pixel of padding on each side turns the 2 by 2 art into 4 by 4. The pivot is a fraction
  // measured from the bottom, so the art's lower edge, now one pixel up, is at 1 / 4 = 0.25.
  ASSERT_EQ(a.image.Width(), 4);
  ASSERT_EQ(a.image.Height(), 4);
  EXPECT_EQ(a.image.At(0, 1), palette.Get('k'));  // outline where the art touched the edge
  EXPECT_EQ(a.image.At(1, 3), palette.Get('k'));
  EXPECT_DOUBLE_EQ(a.pivotX, 0.5);
  EXPECT_DOUBLE_EQ(a.pivotY, 0.25);  // still the bottom of the art, one pixel up
  // Each margin grows by the pad, 1 + 1 = 2, which leaves one middle pixel of the padded 5 by 5
  // frame.
  EXPECT_EQ(*sheet.Get("b").slice, (std::array<int, 4>{2, 2, 2, 2}));
}

}  // namespace
}  // namespace art
