// The calls of the app-metrics and game-analytics SDKs that carry a store's receipt or
// nested parameters: revenue with the receipt's data and signature, the Android store's
// business event, and events whose parameters nest (each nested map as its JSON text).
#pragma once

#include <string>

#include "platform/sdk/AnalyticsObject.h"
#include "platform/sdk/AppMetricsSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"

struct MetricsReceipt {
  std::string data;
  std::string signature;
};

inline void ReportEvent(AppMetricsSdk& sdk, const std::string& name, const AnalyticsObjectMap& parameters) {
  sdk.ReportEvent(name, ToCallParams(parameters));
}

// No transaction id: the app-metrics service reads it from the receipt itself.
inline void ReportRevenue(AppMetricsSdk& sdk, double price, const std::string& currency,
                          const std::string& productId, const MetricsReceipt& receipt) {
  sdk.record.Add({"revenue", productId, true, price,
                  {{"currency", currency}, {"receiptData", receipt.data}, {"receiptSignature", receipt.signature}}});
}

inline void NewBusinessEventGooglePlay(GameAnalyticsSdk& sdk, const std::string& currency, int amount,
                                       const std::string& itemType, const std::string& itemId,
                                       const std::string& cartType, const std::string& receipt,
                                       const std::string& signature) {
  sdk.record.Add({"business", itemId, true, static_cast<double>(amount),
                  {{"currency", currency},
                   {"itemType", itemType},
                   {"cartType", cartType},
                   {"store", std::string("GooglePlay")},
                   {"receipt", receipt},
                   {"signature", signature}}});
}
