// The kit's payload records: constructors and the advert's text.
#include "kit/core/Payloads.h"

#include <gtest/gtest.h>

// Checks that a name alone yields its last ">" level as the value without setting hasValue, and
// that an advert's text shows its entity id and placement.
TEST(KitPayloads, AnalyticsDataFromANameAloneIsALabelOfItsLastLevel) {
  struct Case {
    const char* name;
    const char* value;
  };
  // The value is what follows the last ">": "Shop>" ends in one and gives an empty value, while
  // "Launch" has none and is taken whole.
  const Case cases[] = {{"Shop>Item>Sword", "Sword"}, {"Launch", "Launch"}, {"Shop>", ""}, {"", ""}};
  for (const Case& c : cases) {
    const kit::AnalyticsData d(c.name);
    EXPECT_EQ(d.name, c.name);
    EXPECT_EQ(d.value, c.value);
    EXPECT_FALSE(d.hasValue);
    EXPECT_FALSE(d.isAd);
  }
  const kit::AnalyticsData withValue("Ads>Shown", "Interstitial_EveryTime", true);
  EXPECT_TRUE(withValue.hasValue);
  EXPECT_TRUE(withValue.isAd);
  EXPECT_EQ(withValue.value, "Interstitial_EveryTime");
}

TEST(KitPayloads, AdvertisingDataText) {
  // Without an id the entity is 0.
  EXPECT_EQ(kit::AdvertisingData("RewardedVideo_Bank").ToString(), "EntityId:0 Placement:RewardedVideo_Bank");
  EXPECT_EQ(kit::AdvertisingData(12, "x").ToString(), "EntityId:12 Placement:x");
}
