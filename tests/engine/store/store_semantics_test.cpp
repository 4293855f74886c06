// What every store promises, checked on the memory store and on the file store alike.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "tests/engine/store/store_test_files.h"

namespace engine {

namespace {

using store_testing::TempFolder;

// Has no body of its own: a type added to StoreKinds needs a specialization like the two below, or
// the tests do not build.
template <typename T>
std::unique_ptr<Store> MakeStore(const TempFolder& folder);

template <>
std::unique_ptr<Store> MakeStore<MemoryStore>(const TempFolder&) {
  return std::make_unique<MemoryStore>();
}

template <>
std::unique_ptr<Store> MakeStore<SqliteStore>(const TempFolder& folder) {
  return SqliteStore::Open(folder / "store.db");
}

template <typename T>
class StoreSemanticsTest : public ::testing::Test {
 protected:
  // Must stay declared before store_: the store's initializer uses the folder, and members are
  // destroyed in reverse order, so the store is closed before its folder is removed.
  TempFolder folder_;
  std::unique_ptr<Store> store_ = MakeStore<T>(folder_);
};

using StoreKinds = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(StoreSemanticsTest, StoreKinds);

TYPED_TEST(StoreSemanticsTest, AbsentKeysReadAsZeroOrTheGivenDefault) {
  // The fixture's base class depends on the type parameter, so its members are found only through
  // this->.
  Store& store = *this->store_;
  EXPECT_EQ(store.GetInt("totCo"), 0);
  EXPECT_EQ(store.GetString("LCO", "0"), "0");
  EXPECT_EQ(store.GetString("LCO", "fallback"), "fallback");
  EXPECT_TRUE(store.Entries().empty());
}

TYPED_TEST(StoreSemanticsTest, IntegersRoundTripAcrossTheWhole32BitRange) {
  struct Case {
    std::string key;
    int value;
  };
  const std::vector<Case> cases = {
      {"zero", 0}, {"one", 1}, {"minus", -1}, {"max", INT_MAX}, {"min", INT_MIN}, {"s2-3", 3}, {"", 42}, {"ünï", 7},
  };
  Store& store = *this->store_;
  // Everything is written before anything is read, so a key that clobbered another one's value
  // would show up.
  for (const Case& c : cases) store.SetInt(c.key, c.value);
  for (const Case& c : cases) EXPECT_EQ(store.GetInt(c.key), c.value) << "key '" << c.key << "'";
}

TYPED_TEST(StoreSemanticsTest, StringsRoundTripExactly) {
  struct Case {
    std::string key;
    std::string value;
  };
  // The explicit length 3 keeps the bytes from the NUL on; built from the literal alone, the
  // string would end after "a". A store that measured text up to the first NUL would fail on this
  // row.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"ticks", "638712345678901234"},  // the chest clock: a 64-bit tick count as digits
      {"unicode", "Pokko \xc3\xbc \xe2\x98\x85"},
      {"embeddedNul", std::string("a\0b", 3)},
      {"long", std::string(20000, 'x')},
  };
  Store& store = *this->store_;
  for (const Case& c : cases) store.SetString(c.key, c.value);
  // No case stores the text "default", so a missing entry cannot pass for a stored one.
  for (const Case& c : cases) EXPECT_EQ(store.GetString(c.key, "default"), c.value) << "key '" << c.key << "'";
}

TYPED_TEST(StoreSemanticsTest, WritingAKeyAgainReplacesItsValue) {
  Store& store = *this->store_;
  store.SetInt("cH", 3);
  store.SetInt("cH", 5);
  store.SetString("LCO", "100");
  store.SetString("LCO", "200");
  EXPECT_EQ(store.GetInt("cH"), 5);
  EXPECT_EQ(store.GetString("LCO", "0"), "200");
  // Four writes to two keys leave two entries, so a rewrite replaces and does not add.
  EXPECT_EQ(store.Entries().size(), 2u);
}

TYPED_TEST(StoreSemanticsTest, IntegersAndStringsShareOneKeyAndDoNotReadAsEachOther) {
  Store& store = *this->store_;
  store.SetInt("k", 5);
  EXPECT_EQ(store.GetString("k", "none"), "none");
  store.SetString("k", "7");  // digits, but a string: not an integer
  EXPECT_EQ(store.GetInt("k"), 0);
  EXPECT_EQ(store.GetString("k", "none"), "7");
  // A single entry shows that the string took the integer's place. Entries gives values as text
  // and could not tell the string 7 from the integer 7, which is why the two typed reads come
  // first.
  EXPECT_EQ(store.Entries(), (std::vector<StoreEntry>{{"k", "7"}}));
  store.SetInt("k", 9);
  EXPECT_EQ(store.GetInt("k"), 9);
  EXPECT_EQ(store.GetString("k", "none"), "none");
}

TYPED_TEST(StoreSemanticsTest, DeleteAllForgetsEveryEntryAndTheStoreStaysUsable) {
  Store& store = *this->store_;
  store.SetInt("mH", 4);
  store.SetInt("s2-1", 3);
  store.SetString("LCO", "123");
  store.DeleteAll();
  EXPECT_EQ(store.GetInt("mH"), 0);
  EXPECT_EQ(store.GetInt("s2-1"), 0);
  EXPECT_EQ(store.GetString("LCO", "0"), "0");
  EXPECT_TRUE(store.Entries().empty());
  store.SetInt("mH", 3);
  EXPECT_EQ(store.GetInt("mH"), 3);
}

TYPED_TEST(StoreSemanticsTest, EntriesAreSortedByKeyBytesWithIntegersInDecimal) {
  Store& store = *this->store_;
  store.SetInt("s2-1", 3);
  store.SetString("LCO", "638712345678901234");
  store.SetInt("s10-1", -4);
  store.SetInt("BU", 1);
  store.SetInt("a", INT_MIN);
  // Byte order puts upper case before lower case, so LCO comes before a. Digits in keys are
  // compared as characters: s10-1 precedes s2-1 because '1' is less than '2', although 10 is more
  // than 2.
  const std::vector<StoreEntry> expected = {
      {"BU", "1"}, {"LCO", "638712345678901234"}, {"a", "-2147483648"}, {"s10-1", "-4"}, {"s2-1", "3"},
  };
  EXPECT_EQ(store.Entries(), expected);
}

}  // namespace
}  // namespace engine
