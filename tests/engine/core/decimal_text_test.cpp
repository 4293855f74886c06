// Decimal numbers read from text: which texts are numbers, and that every value read is exactly the one the
// desktop standard library reads (replays hold positions and times written as text, and must play the same on
// every build).
#include "engine/core/decimal_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <random>
#include <string>

namespace {

TEST(DecimalTextTest, AcceptsPlainDecimalsAndNothingElse) {
  struct Row {
    const char* text;
    bool number;
    double value;
  };
  const Row rows[] = {
      {"12", true, 12},        {"-0.5", true, -0.5},    {".25", true, 0.25},      {"3.", true, 3},
      {"3e-2", true, 0.03},    {"1E+3", true, 1000},    {"-0", true, 0},          {"007", true, 7},
      {"", false, 0},          {"-", false, 0},         {".", false, 0},          {"+1", false, 0},
      {" 1", false, 0},        {"1 ", false, 0},        {"1,5", false, 0},        {"1e", false, 0},
      {"1e+", false, 0},       {"e5", false, 0},        {"0x10", false, 0},       {"inf", false, 0},
      {"nan", false, 0},       {"--1", false, 0},       {"1.2.3", false, 0},      {"1e999", false, 0},
      {"-1e999", false, 0},
  };
  for (const Row& row : rows) {
    double d = -99;
    EXPECT_EQ(engine::ParseDecimal(row.text, d), row.number) << '"' << row.text << '"';
    if (row.number) EXPECT_EQ(d, row.value) << row.text;
    else EXPECT_EQ(d, -99) << "a text that is no number leaves the value alone: " << row.text;
  }
  float f = 0;
  EXPECT_FALSE(engine::ParseDecimal("1e39", f)) << "beyond a float's range";
}

// Many numbers in the forms the game writes (fixed and exponent, short and long, around halfway cases): each
// reads to the very bits that std::from_chars gives, for double and for float.
TEST(DecimalTextTest, ReadsTheSameBitsAsTheStandardLibrary) {
  std::mt19937_64 random(20240601);
  std::uniform_int_distribution<int> digitsOf(1, 19), exponentOf(-40, 40), digit(0, 9);
  for (int i = 0; i < 20000; ++i) {
    std::string text = (i % 3 == 0) ? "-" : "";
    int digits = digitsOf(random), point = std::uniform_int_distribution<int>(0, digits)(random);
    for (int k = 0; k < digits; ++k) {
      if (k == point) text += '.';
      text += static_cast<char>('0' + digit(random));
    }
    if (i % 2) text += "e" + std::to_string(exponentOf(random));
    double mine = 0, theirs = 0;
    float mineF = 0, theirsF = 0;
    ASSERT_TRUE(engine::ParseDecimal(text, mine)) << text;
    std::from_chars(text.data(), text.data() + text.size(), theirs);
    EXPECT_EQ(std::memcmp(&mine, &theirs, sizeof mine), 0) << text;
    if (engine::ParseDecimal(text, mineF)) {
      std::from_chars(text.data(), text.data() + text.size(), theirsF);
      EXPECT_EQ(std::memcmp(&mineF, &theirsF, sizeof mineF), 0) << text;
    }
  }
}

}  // namespace
