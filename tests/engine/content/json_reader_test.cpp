// The checked JSON reader: a syntax error names the line and the column of the character that broke it; whole
// numbers are read exactly to the ends of their range and refused one past; an optional string given as null is
// absent, while a required one is not.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/content/content_error.h"
#include "engine/content/json_reader.h"

namespace engine {
namespace {

std::string PlaceOfError(const std::string& text) {
  try {
    ParseContentJson("f.json", text);
  } catch (const ContentError& e) {
    return e.place();
  }
  return "no error";
}

TEST(JsonReaderTest, ASyntaxErrorNamesTheLineAndColumnOfTheCharacterThatBrokeIt) {
  struct Row {
    const char* text;
    const char* place;
  };
  const Row rows[] = {
      {"x", "line 1, column 1"},
      {R"({"a": [1, 2,, 3]})", "line 1, column 13"},        // the second comma
      {"{\"a\": 1,\n  \"b\": }", "line 2, column 8"},       // the brace where a value belongs
      {"[1,\n]", "line 2, column 1"},                       // the first character of a line
      {"{\n\n\t\"a\": tru\n}", "line 3, column 10"},        // the character after the cut-off word
  };
  for (const Row& row : rows) EXPECT_EQ(PlaceOfError(row.text), row.place) << row.text;
}

TEST(JsonReaderTest, WholeNumbersAreReadToTheEndsOfTheirRangeAndRefusedOnePast) {
  const JsonReader reader("f.json");
  auto readsInt = [&](const std::string& number) {
    try {
      return std::to_string(reader.Int(ParseContentJson("f.json", number), "n"));
    } catch (const ContentError&) {
      return std::string("refused");
    }
  };
  auto readsUnsigned = [&](const std::string& number) {
    try {
      return std::to_string(reader.Unsigned(ParseContentJson("f.json", number), "n"));
    } catch (const ContentError&) {
      return std::string("refused");
    }
  };
  EXPECT_EQ(readsInt("-2147483648"), std::to_string(INT_MIN));
  EXPECT_EQ(readsInt("2147483647"), std::to_string(INT_MAX));
  EXPECT_EQ(readsInt("-2147483649"), "refused");
  EXPECT_EQ(readsInt("2147483648"), "refused");
  EXPECT_EQ(readsInt("1.5"), "refused");
  EXPECT_EQ(readsUnsigned("0"), "0");
  EXPECT_EQ(readsUnsigned("4294967295"), "4294967295");
  EXPECT_EQ(readsUnsigned("4294967296"), "refused");
  EXPECT_EQ(readsUnsigned("-1"), "refused");
}

TEST(JsonReaderTest, AnOptionalStringGivenAsNullIsAbsentAndARequiredOneIsNot) {
  const JsonReader reader("f.json");
  const auto doc = ParseContentJson("f.json", R"({"title": null, "count": 3, "name": "Pokko"})");
  EXPECT_EQ(reader.String(doc, "title", "", "untitled"), "untitled");
  EXPECT_EQ(reader.String(doc, "missing", "", "untitled"), "untitled");
  EXPECT_EQ(reader.String(doc, "name", "", "untitled"), "Pokko");
  EXPECT_THROW(reader.String(doc, "count", "", "untitled"), ContentError) << "a number is no string, optional or not";
  EXPECT_THROW(reader.String(doc, "title", ""), ContentError) << "a required string may not be null";
}

}  // namespace
}  // namespace engine
