// The serialisable dictionary: the map and its two lists kept in step by the
// serializer's hooks.
#include "kit/extensions/SerializedDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {
using Dict = kit::SerializedDictionary<std::string, int>;

// Copies the entries out in iteration order, so comparing the result with a vector checks their
// order as well as their content.
std::vector<std::pair<std::string, int>> Entries(const Dict& d) { return {d.begin(), d.end()}; }
}  // namespace

TEST(KitSerializedDictionary, ListsComeOutInTheOrderEntriesWereAdded) {
  Dict d;
  EXPECT_TRUE(d.empty());
  EXPECT_TRUE(d.keyData.empty());
  d["a"] = 1;
  d["b"] = 2;
  d.OnBeforeSerialize();
  EXPECT_EQ(d.keyData, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(d.valueData, (std::vector<int>{1, 2}));

  // Only the two lists are carried over, so the map in back can come from nowhere but
  // OnAfterDeserialize.
  Dict back;
  back.keyData = d.keyData;
  back.valueData = d.valueData;
  EXPECT_TRUE(back.OnAfterDeserialize());
  EXPECT_EQ(back, d);

  d.OnBeforeSerialize();  // again: the lists are rebuilt, not appended to
  EXPECT_EQ(d.keyData.size(), 2u);
}

TEST(KitSerializedDictionary, DeserialisingPairsTheListsUpToTheShorter) {
  struct Case {
    std::vector<std::string> keys;
    std::vector<int> values;
    std::vector<std::pair<std::string, int>> map;
    bool equalLengths;
  };
  // Keys a, b, a with values 1, 2, 3 write a twice: the 3 replaces the 1, yet a keeps its place
  // before b. With the single value 1 only the first pair is loaded, and the false result reports
  // the unequal lengths.
  const Case cases[] = {
      {{"a", "b", "a"}, {1, 2, 3}, {{"a", 3}, {"b", 2}}, true},  // the later value wins
      {{"a", "b", "a"}, {1}, {{"a", 1}}, false},
      {{"a"}, {1, 2, 3}, {{"a", 1}}, false},
      {{}, {}, {}, true},
  };
  for (const Case& c : cases) {
    Dict d;
    d["stale"] = 9;  // whatever the map held goes
    d.keyData = c.keys;
    d.valueData = c.values;
    EXPECT_EQ(d.OnAfterDeserialize(), c.equalLengths);
    EXPECT_EQ(Entries(d), c.map);
  }
}

TEST(KitSerializedDictionary, RemovingKeepsTheOthersFindable) {
  Dict d;
  for (int i = 0; i < 5; ++i) d[std::to_string(i)] = i;
  EXPECT_TRUE(d.Remove("1"));
  EXPECT_FALSE(d.Remove("1"));
  // Each key spells its own value, so a lookup that lands on a neighbour's entry after the removal
  // fails here.
  for (const char* k : {"0", "2", "3", "4"}) {
    ASSERT_NE(d.Find(k), nullptr) << k;
    EXPECT_EQ(*d.Find(k), std::stoi(k));
  }
  EXPECT_FALSE(d.Contains("1"));
  EXPECT_EQ(Entries(d).front().first, "0");
}
