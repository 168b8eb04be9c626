// AnalyticsEventComponent: one analytics event carried by an entity of its own (the
// entity route), with the providers it is for and, for a purchase, its revenue fields;
// and the event's text form, which logs and the game-stats identifier use.
#pragma once

#include <optional>
#include <string>

#include "platform/sdk/AnalyticsObject.h"

namespace kit {

// Empty or only white space.
bool IsBlank(const std::string& text);

struct AnalyticsEventComponent {
  std::string providerName;  // blank: every provider; else provider keys separated by ";"
  std::string eventName;
  std::string revenueProductId;
  double revenueValue = 0;
  std::string revenueCurrency;
  std::string revenueTransactionId;  // non-blank: a purchase, for the social provider and the text
  std::string revenueReceipt;        // non-blank: a purchase, for the app-metrics and game-stats providers
  std::optional<AnalyticsObjectMap> customData;

  // The event name; then, with custom data, a blank and the parameters' text; then, for
  // a purchase, a blank and "Id:{0} Price:{1} Currency:{2} TransactionId:{3}".
  std::string ToString() const;

  // Entry by entry: a nested map as ">" and its own text (its key is not written), any
  // other value as "{key}={value}" and a line break.
  static void AppendDictionary(std::string& builder, const AnalyticsObjectMap& dictionary);
};

}  // namespace kit
