// AppMetricsSdk: the app-metrics analytics service: named events with an optional map
// of parameters, and revenue. This stand-in records the calls.
#pragma once

#include <string>

#include "platform/sdk/CallRecord.h"

class AppMetricsSdk {
 public:
  void ReportEvent(const std::string& name, AnalyticsParams params = {}) {
    record.Add({"event", name, false, 0, std::move(params)});
  }
  void ReportRevenue(const std::string& productId, double price, const std::string& currency) {
    record.Add({"revenue", productId, true, price, {{"currency", currency}}});
  }

  CallRecord record;
};
