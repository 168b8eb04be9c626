// The three providers' translations into SDK calls.
#include "kit/analytics/AnalyticsProviders.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "kit/analytics/Receipt.h"
#include "platform/sdk/AppMetricsSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SocialNetworkSdk.h"
#include "platform/sdk/StoreCalls.h"

namespace kit {

namespace {

// Toward zero, held inside the int range (and 0 for NaN) rather than left undefined.
int TruncatedAmount(double value) {
  // Tested first because every comparison with NaN is false, so it would fall through to the cast,
  // which is undefined for it. The two limits catch the rest: 3e9 gives 2147483647.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

void MetricsProvider::SendEvent(const AnalyticsEventComponent& c) {
  if (IsBlank(c.revenueReceipt)) {
    ReportEvent(*sdk_, c.eventName, c.customData ? *c.customData : AnalyticsObjectMap{});
    return;
  }
  // An unreadable receipt throws here, before the SDK is called, so no revenue is reported for it.
  const StoreReceipt read = ReadStoreReceipt(c.revenueReceipt);
  ReportRevenue(*sdk_, c.revenueValue, c.revenueCurrency, c.revenueProductId,
                MetricsReceipt{read.payload.json, read.payload.signature});
}

void SocialProvider::SendEvent(const AnalyticsEventComponent& c) {
  // Until the SDK is ready the event is dropped, not kept for later.
  if (!sdk_->IsInitialized()) return;
  // The transaction id decides here, not the receipt: an event with only a receipt is logged as an
  // ordinary one, though the other two providers treat it as a purchase.
  if (IsBlank(c.revenueTransactionId)) {
    sdk_->LogAppEvent(c.eventName, std::nullopt, c.customData ? &*c.customData : nullptr);
    return;
  }
  AnalyticsObjectMap parameters;
  parameters.Set("ProductId", c.revenueProductId);
  sdk_->LogPurchase(c.revenueValue, c.revenueCurrency, parameters);
}

std::string GameStatsProvider::ToStatsFormat(const AnalyticsEventComponent& c) {
  std::string text = c.ToString();
  for (char& ch : text)
    if (ch == '>' || ch == '=') ch = ':';
  // The name appears twice, since the text form also begins with it: "level" with a=x becomes
  // "level:level a:x" and a line break. The leading copy keeps any ">" or "=" of its own.
  return c.eventName + ":" + text;
}

void GameStatsProvider::SendEvent(const AnalyticsEventComponent& c) {
  if (IsBlank(c.revenueReceipt)) {
    sdk_->NewDesignEvent(ToStatsFormat(c));
    return;
  }
  const StoreReceipt read = ReadStoreReceipt(c.revenueReceipt);
  NewBusinessEventGooglePlay(*sdk_, c.revenueCurrency, TruncatedAmount(c.revenueValue), "", c.revenueProductId, "",
                             c.revenueReceipt, read.payload.signature);
}

}  // namespace kit
