// The Winter's own backdrop painters: the drifts' cornices really overhang (air under snow, so the far layer shows
// beneath the lip), and parameters that cannot paint are refused with a reason instead of a broken layer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "art_error.h"
#include "drifts_painter.h"
#include "palette.h"
#include "spires_painter.h"

namespace art {
namespace {

// The function-local static loads the palette on the first call and keeps it until the program
// exits, so the tests share one copy and the returned reference stays valid.
const Palette& ThePalette() {
  static const Palette palette = Palette::Load(std::string(POKKO_ART_DATA_DIR) + "/palette.txt");
  return palette;
}

nlohmann::json OneDriftRow() {
  return nlohmann::json::parse(R"({"width": 160, "height": 90, "rows": [
    {"seed": 3, "base": 30, "drifts": 2, "rise": [10, 12], "trough": [4, 6], "drop": 12, "lip": 4, "lipThick": 2,
     "colours": {"rim": "w", "body": "W", "lee": "v", "deep": "v"}}]})");
}

nlohmann::json OneSpire() {
  return nlohmann::json::parse(R"({"width": 160, "height": 90, "jagStep": 4, "spires": [[40, 70, 20, 24]],
    "colours": {"lit": "v", "litFacet": "W", "shade": "V", "shadeFacet": "F", "rime": "i", "snow": "W"}})");
}

// Scans each column from the top down: a clear pixel below a painted one means air under snow. The
// break counts a column once however many gaps it has, so snow at rows 30 and 31 with row 32 clear
// adds one.
TEST(WinterPaintersTest, DriftCornicesOverhangTheirLeeFaces) {
  const Image image = DriftsPainter::Paint(OneDriftRow(), ThePalette());
  int overhangs = 0;
  for (int x = 0; x < image.Width(); ++x) {
    bool snowAbove = false;
    for (int y = 0; y < image.Height(); ++y) {
      if (!image.At(x, y).IsClear()) snowAbove = true;
      else if (snowAbove) { ++overhangs; break; }
    }
  }
  EXPECT_GE(overhangs, 2) << "each of the two crests should overhang its lee face";
  EXPECT_TRUE(image.At(80, 0).IsClear());
}

TEST(WinterPaintersTest, ParametersThatCannotPaintAreRefused) {
  struct Case {
    const char* what;
    nlohmann::json params;
    bool drifts;
  };
  // Each bad case is a deep copy of parameters that paint, with one thing spoiled, so a refusal
  // points to that change alone.
  auto spire = OneSpire();
  auto badShape = spire;
  badShape["spires"] = nlohmann::json::parse("[[40, 70, 20]]");
  auto badStep = spire;
  // 160 = 22 * 7 + 6, so steps of 7 leave a remainder, while the original 4 fits exactly 40 times.
  badStep["jagStep"] = 7;
  auto badSeracs = spire;
  badSeracs["glacier"] = nlohmann::json::parse(R"({"top": 30, "seracMinWidth": 6, "seracMaxWidth": 3,
    "colours": {"ice": "c", "iceLight": "I", "iceShade": "C", "snow": "i", "crevasse": "F"}})");
  auto noColour = spire;
  noColour["colours"].erase("rime");
  auto noDrifts = OneDriftRow();
  noDrifts["rows"][0]["drifts"] = 0;
  const Case cases[] = {{"a spire of three numbers", badShape, false},
                        {"a jag step that does not divide the width", badStep, false},
                        {"seracs narrower at most than at least", badSeracs, false},
                        {"a missing colour", noColour, false},
                        {"a row of no drifts", noDrifts, true}};
  for (const Case& c : cases) {
    // Only ArtError passes: an exception of an unrelated type, such as the JSON library's own for
    // a missing key, fails the case.
    EXPECT_THROW(c.drifts ? DriftsPainter::Paint(c.params, ThePalette()) : SpiresPainter::Paint(c.params, ThePalette()),
                 ArtError)
        << c.what;
  }
  // The control: the unspoiled spire must paint, or the refusals above would prove nothing.
  EXPECT_NO_THROW(SpiresPainter::Paint(spire, ThePalette()));
}

}  // namespace
}  // namespace art
