// The list of known breaks: what it lets pass, what it fails, and the lines it refuses.
#include "known_breaks.h"

#include <gtest/gtest.h>

#include "stage_map.h"

namespace {

using namespace stage_lint;

TEST(KnownBreaks, OnlyListedBreaksPassAndAListedBreakThatIsGoneFails) {
  const auto known = ParseKnownBreaks("known.txt",
                                      "# a comment\n"
                                      "Mountain:4   blind-drop   awaiting the Mountain redesign\n"
                                      "\n"
                                      "Winter:9     copied-terrain   awaiting the Winter redesign\n"
                                      "Dungeon:2    sign   awaiting the Dungeon redesign\n");
  ASSERT_EQ(known.size(), 3u);
  EXPECT_EQ(known[0].why, "awaiting the Mountain redesign");
  EXPECT_EQ(known[1].line, 4);

  const std::vector<Break> found = {
      {"Mountain:4", "blind-drop", "a"}, {"Mountain:4", "blind-drop", "b"}, {"Mountain:4", "gap-void", "c"}};
  // Dungeon 2 was not linted this time: its line is not held to still happen.
  const Verdict v = Compare(found, known, {"Mountain:4", "Winter:9"});
  ASSERT_EQ(v.fresh.size(), 1u);
  EXPECT_EQ(v.fresh[0].rule, "gap-void");
  ASSERT_EQ(v.stale.size(), 1u);
  EXPECT_EQ(v.stale[0].stage, "Winter:9");
  EXPECT_EQ(v.listed, (std::set<std::pair<std::string, std::string>>{{"Mountain:4", "blind-drop"}}));

  // --prune writes the list back without the line whose break is gone.
  EXPECT_EQ(WithoutLines("# a comment\nMountain:4 blind-drop why\n\nWinter:9 copied-terrain why\nDungeon:2 sign why\n",
                         v.stale),
            "# a comment\nMountain:4 blind-drop why\n\nDungeon:2 sign why\n");
}

TEST(KnownBreaks, ALineNeedsItsReasonAndIsListedOnce) {
  const std::pair<const char*, const char*> bad[] = {
      {"Mountain:4 blind-drop\n", "known.txt:1: a line is STAGE RULE why"},
      {"Mountain:4 sign awaiting\nMountain:4 sign again\n", "known.txt:2: Mountain:4 sign is listed twice"},
  };
  for (const auto& [text, message] : bad) {
    try {
      ParseKnownBreaks("known.txt", text);
      ADD_FAILURE() << text;
    } catch (const LintError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
    }
  }
}

}  // namespace
