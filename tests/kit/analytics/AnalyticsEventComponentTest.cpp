// The event component's text form, as logs and the game-stats identifier use it.
#include "kit/analytics/AnalyticsEventComponent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Checks the text an event component turns into, using a table of cases that share one set of
// revenue fields and differ in custom data and transaction id. The helper builds a map entry by
// entry, so a nested map is just another value. A second test calls the map writer directly on a
// string that already has content.
AnalyticsObjectMap Map(std::initializer_list<std::pair<const char*, AnalyticsObject>> entries) {
  AnalyticsObjectMap m;
  for (const auto& [k, v] : entries) m.Set(k, v);
  return m;
}

}  // namespace

TEST(KitAnalyticsEventComponent, TextForms) {
  struct Case {
    const char* what;
    std::optional<AnalyticsObjectMap> customData;
    const char* transactionId;
    const char* text;
  };
  // The > is written once for each nested map, not once per depth: c sits two maps down and still
  // gets a single one. Data ends in a newline and the purchase part brings its own blank, so with
  // both, Id starts a new line.
  const Case cases[] = {
      {"no data, no purchase: the name alone", std::nullopt, "", "Purchase"},
      {"a nested map writes > and not its key", Map({{"level", Map({{"n", 5}})}}), "", "Purchase >n=5\n"},
      {"flat values, one line each", Map({{"a", 1}, {"b", "x"}, {"c", true}, {"d", 2.5}}), "",
       "Purchase a=1\nb=x\nc=True\nd=2.5\n"},
      {"mixed levels in map order", Map({{"a", 1}, {"deep", Map({{"b", 2}, {"more", Map({{"c", 3}})}})}, {"z", 4}}), "",
       "Purchase a=1\n>b=2\n>c=3\nz=4\n"},
      {"present but empty data still adds the blank", AnalyticsObjectMap{}, "", "Purchase "},
      {"a purchase", std::nullopt, "GPA.1234", "Purchase Id:emerald_tier1 Price:1.99 Currency:USD TransactionId:GPA.1234"},
      {"a blank transaction id is no purchase", std::nullopt, " \t", "Purchase"},
      {"both", Map({{"a", 1}}), "T", "Purchase a=1\n Id:emerald_tier1 Price:1.99 Currency:USD TransactionId:T"},
  };
  for (const Case& c : cases) {
    kit::AnalyticsEventComponent e;
    e.eventName = "Purchase";
    e.revenueProductId = "emerald_tier1";
    e.revenueValue = 1.99;
    e.revenueCurrency = "USD";
    e.revenueTransactionId = c.transactionId;
    e.customData = c.customData;
    EXPECT_EQ(e.ToString(), c.text) << c.what;
  }
  // An untouched component must not count as having data or a purchase.
  EXPECT_EQ(kit::AnalyticsEventComponent{}.ToString(), "");
}

TEST(KitAnalyticsEventComponent, AppendDictionaryAddsToWhatTheBuilderHolds) {
  std::string builder = "head:";
  kit::AnalyticsEventComponent::AppendDictionary(builder, Map({{"k", "v"}}));
  EXPECT_EQ(builder, "head:k=v\n");
}
