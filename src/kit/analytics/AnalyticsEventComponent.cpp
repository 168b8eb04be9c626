// The event component's text form.
#include "kit/analytics/AnalyticsEventComponent.h"

#include <cctype>

#include "platform/Json.h"

namespace kit {

// Turns an analytics event into one line of readable text, plus a line break per parameter, with
// IsBlank deciding whether the purchase part is added.
bool IsBlank(const std::string& text) {
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

void AnalyticsEventComponent::AppendDictionary(std::string& builder, const AnalyticsObjectMap& dictionary) {
  for (const AnalyticsEntry& e : dictionary.entries()) {
    if (const AnalyticsObjectMap* nested = e.value.AsMap()) {
      builder += '>';
      // Recursion keeps entry order and marks only the start of a nested map: a=x followed by a
      // map holding c=y gives "a=x", a line break, then ">c=y".
      AppendDictionary(builder, *nested);
    } else {
      builder += e.key;
      builder += '=';
      builder += e.value.ToText();
      builder += '\n';
    }
  }
}

std::string AnalyticsEventComponent::ToString() const {
  std::string out = eventName;
  if (customData) {
    out += ' ';
    AppendDictionary(out, *customData);
  }
  if (!IsBlank(revenueTransactionId)) {
    out += " Id:" + revenueProductId + " Price:" + json::DoubleText(revenueValue) + " Currency:" + revenueCurrency +
           " TransactionId:" + revenueTransactionId;
  }
  return out;
}

}  // namespace kit
