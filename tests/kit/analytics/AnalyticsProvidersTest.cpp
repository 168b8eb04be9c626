// The providers' SDK calls: ordinary events and, for purchases, revenue read from the
// store receipt.
#include "kit/analytics/AnalyticsProviders.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sdk/AppMetricsSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SocialNetworkSdk.h"

namespace {

// Drives three providers against recording SDK objects and reads back the calls they left. Two
// builders supply most of the input: an ordinary event with one nested and one flat value, and a
// purchase whose receipt is JSON packed as text inside JSON, twice over. A provider picks its
// ordinary or revenue call from the event it is given. Calls are checked by position, so the order
// of sends in a test fixes the indices.
const char* kReceipt =
    R"({"Store":"GooglePlay","TransactionID":"GPA.1","Payload":"{\"json\":\"{\\\"orderId\\\":\\\"GPA.1\\\"}\",\"signature\":\"c2ln\"}"})";

kit::AnalyticsEventComponent Purchase(double price) {
  kit::AnalyticsEventComponent c;
  c.eventName = "Purchase";
  c.revenueProductId = "emerald_tier2";
  c.revenueValue = price;
  c.revenueCurrency = "EUR";
  c.revenueTransactionId = "GPA.1";
  c.revenueReceipt = kReceipt;
  return c;
}

kit::AnalyticsEventComponent Plain() {
  kit::AnalyticsEventComponent c;
  c.eventName = "Level";
  AnalyticsObjectMap inner;
  inner.Set("n", 5);
  AnalyticsObjectMap data;
  data.Set("level", inner);
  data.Set("mode", "hard");
  c.customData = data;
  return c;
}

// Throws if the key is absent or its value is not text, so a missing parameter cannot pass for an
// empty one.
std::string Text(const SdkCall& c, const char* key) { return std::get<std::string>(c.params.at(key)); }

}  // namespace

TEST(KitAnalyticsProviders, MetricsSendsEventsAndRevenueWithTheReceiptsPurchaseData) {
  AppMetricsSdk sdk;
  kit::MetricsProvider p(sdk);
  p.SendEvent(Plain());
  p.SendEvent(Purchase(4.99));
  ASSERT_EQ(sdk.record.calls().size(), 2u);
  const SdkCall& event = sdk.record.calls()[0];
  EXPECT_EQ(event.kind, "event");
  EXPECT_EQ(event.name, "Level");
  // A nested map travels as JSON text, while a flat string goes as it is, without quotes.
  EXPECT_EQ(Text(event, "level"), "{\"n\":5}");
  EXPECT_EQ(Text(event, "mode"), "hard");
  const SdkCall& revenue = sdk.record.calls()[1];
  EXPECT_EQ(revenue.kind, "revenue");
  EXPECT_EQ(revenue.name, "emerald_tier2");
  EXPECT_EQ(revenue.value, 4.99);
  EXPECT_EQ(Text(revenue, "currency"), "EUR");
  // Reached by unpacking Payload and taking its json member, which is passed on as text and not
  // parsed further.
  EXPECT_EQ(Text(revenue, "receiptData"), "{\"orderId\":\"GPA.1\"}");
  EXPECT_EQ(Text(revenue, "receiptSignature"), "c2ln");
  EXPECT_EQ(revenue.params.count("transactionId"), 0u);
}

TEST(KitAnalyticsProviders, SocialWaitsForItsSdkThenSendsEventsAndPurchases) {
  SocialNetworkSdk sdk;
  kit::SocialProvider p(sdk);
  p.SendEvent(Plain());
  EXPECT_EQ(sdk.record.total(), 0u);
  sdk.Init();
  kit::AnalyticsEventComponent noData;
  noData.eventName = "Bare";
  p.SendEvent(Plain());
  p.SendEvent(noData);
  kit::AnalyticsEventComponent receiptOnly = Purchase(1);
  receiptOnly.revenueTransactionId = "";  // no transaction id: an ordinary event here
  p.SendEvent(receiptOnly);
  p.SendEvent(Purchase(4.99));
  const auto& calls = sdk.record.calls();
  // Index 0 is the call Init itself records, and the four later sends follow at 1 to 4. The event
  // sent before Init was dropped, not held back, or there would be a sixth.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[1].kind, "appEvent");
  EXPECT_FALSE(calls[1].hasValue);
  EXPECT_EQ(Text(calls[1], "mode"), "hard");
  EXPECT_TRUE(calls[2].params.empty());
  EXPECT_EQ(calls[3].kind, "appEvent");
  EXPECT_EQ(calls[4].kind, "purchase");
  EXPECT_EQ(calls[4].value, 4.99);
  EXPECT_EQ(Text(calls[4], "currency"), "EUR");
  EXPECT_EQ(Text(calls[4], "ProductId"), "emerald_tier2");
}

TEST(KitAnalyticsProviders, GameStatsSendsTheStatsFormOrAnAndroidBusinessEvent) {
  GameAnalyticsSdk sdk;
  kit::GameStatsProvider p(sdk);
  p.SendEvent(Plain());
  p.SendEvent(Purchase(2.99));
  p.SendEvent(Purchase(-1.5));
  const auto& calls = sdk.record.calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, "design");
  // The text form is "Level >n=5\nmode=hard\n". Its > and = become colons, and the event name with
  // a colon goes in front.
  EXPECT_EQ(calls[0].name, "Level:Level :n:5\nmode:hard\n");
  EXPECT_FALSE(calls[0].hasValue);
  EXPECT_EQ(calls[1].kind, "business");
  EXPECT_EQ(calls[1].name, "emerald_tier2");
  EXPECT_EQ(calls[1].value, 2);  // truncated toward zero
  EXPECT_EQ(calls[2].value, -1);
  EXPECT_EQ(Text(calls[1], "store"), "GooglePlay");
  // Present but empty: the lookup would throw if the key were missing.
  EXPECT_EQ(Text(calls[1], "itemType"), "");
  EXPECT_EQ(Text(calls[1], "cartType"), "");
  // The receipt goes out whole, although the signature is also taken from inside it.
  EXPECT_EQ(Text(calls[1], "receipt"), kReceipt);
  EXPECT_EQ(Text(calls[1], "signature"), "c2ln");
}

TEST(KitAnalyticsProviders, StatsFormats) {
  struct Case {
    const char* eventName;
    const char* transactionId;
    bool withData;
    const char* form;
  };
  // Only the text after the first colon is converted. The leading name is left alone, so Buy>Now
  // keeps its > in front and becomes Buy:Now behind, and the id T=1 becomes T:1.
  const Case cases[] = {
      {"Tap", "", false, "Tap:Tap"},
      {"Level", "", true, "Level:Level :n:5\nmode:hard\n"},
      {"Buy>Now", "T=1", false, "Buy>Now:Buy:Now Id:p Price:0.5 Currency:USD TransactionId:T:1"},
  };
  for (const Case& c : cases) {
    kit::AnalyticsEventComponent e = c.withData ? Plain() : kit::AnalyticsEventComponent{};
    e.eventName = c.eventName;
    e.revenueProductId = "p";
    e.revenueValue = 0.5;
    e.revenueCurrency = "USD";
    e.revenueTransactionId = c.transactionId;
    EXPECT_EQ(kit::GameStatsProvider::ToStatsFormat(e), c.form) << c.eventName;
  }
}
