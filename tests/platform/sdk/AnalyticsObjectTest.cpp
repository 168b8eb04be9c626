// Nested analytics parameters: their texts as logs show them, their JSON, and the flat
// values a call record keeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/sdk/AnalyticsObject.h"

// Checks how analytics values look as log text, as JSON and as flat call parameters. Single values
// and a nested map are compared with both texts, AnalyticsObjectMap is checked for order and
// replacement, and ToCallParams turns such a map into entries holding a std::int32_t, a float or a
// string. The tests share no state; each builds its own maps.
TEST(AnalyticsObject, TextsOfEachKind) {
  AnalyticsObjectMap inner;
  inner.Set("Sword", "3");
  struct Case {
    AnalyticsObject value;
    const char* text;
    const char* json;
  };
  const Case cases[] = {
      {AnalyticsObject(), "", "null"},
      {AnalyticsObject(true), "True", "true"},
      {AnalyticsObject(false), "False", "false"},
      {AnalyticsObject(5), "5", "5"},
      {AnalyticsObject(std::int64_t{-9000000000}), "-9000000000", "-9000000000"},
      {AnalyticsObject(1.5), "1.5", "1.5"},
      {AnalyticsObject(0.1), "0.1", "0.1"},
      {AnalyticsObject("a \"b\""), "a \"b\"", "\"a \\\"b\\\"\""},
      {AnalyticsObject(inner), "{\"Sword\":\"3\"}", "{\"Sword\":\"3\"}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.ToText(), c.text);
    EXPECT_EQ(c.value.ToJson(), c.json);
  }
}

TEST(AnalyticsObject, MapsKeepInsertionOrderAndReplaceInPlace) {
  AnalyticsObjectMap m;
  m.Set("b", 1);
  m.Set("a", 2);
  // Setting b again changes its value where it stands: the size stays 2 and b is still entry 0,
  // ahead of a.
  m.Set("b", 3);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m.entries()[0].key, "b");
  EXPECT_EQ(*m.Find("b"), AnalyticsObject(3));
  EXPECT_EQ(m.Find("c"), nullptr);
}

TEST(AnalyticsObject, CallParamsAreFlatWithNestedMapsAsJsonText) {
  AnalyticsObjectMap sword;
  sword.Set("Sword", "3");
  AnalyticsObjectMap m;
  m.Set("Item", sword);
  m.Set("small", 7);
  // 1 << 40 is 1099511627776, beyond the 2147483647 a std::int32_t can hold, so it is expected as
  // decimal text.
  m.Set("big", std::int64_t{1} << 40);
  m.Set("exact", 0.5);
  m.Set("inexact", 0.1);  // not a float: kept exactly as text
  m.Set("flag", true);
  const AnalyticsParams p = ToCallParams(m);
  EXPECT_EQ(std::get<std::string>(p.at("Item")), "{\"Sword\":\"3\"}");
  EXPECT_EQ(std::get<std::int32_t>(p.at("small")), 7);
  EXPECT_EQ(std::get<std::string>(p.at("big")), "1099511627776");
  EXPECT_EQ(std::get<float>(p.at("exact")), 0.5f);
  EXPECT_EQ(std::get<std::string>(p.at("inexact")), "0.1");
  EXPECT_EQ(std::get<std::string>(p.at("flag")), "True");
}
