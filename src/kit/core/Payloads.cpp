// The payload records' constructors and texts.
#include "kit/core/Payloads.h"

#include <utility>

namespace kit {

// Builds the two event payloads by moving their texts in; only the three-argument record sets
// hasValue, so a record made from a name alone stays a label.
AnalyticsData::AnalyticsData(std::string name_, std::string value_, bool isAd_)
    : name(std::move(name_)), value(std::move(value_)), hasValue(true), isAd(isAd_) {}

AnalyticsData::AnalyticsData(std::string name_) : name(std::move(name_)) {
  // "Shop>Buy" gives "Buy"; a name ending in '>' gives an empty value.
  const auto at = name.rfind('>');
  value = at == std::string::npos ? name : name.substr(at + 1);
}

AdvertisingData::AdvertisingData(std::int32_t entityId_, std::string placement_)
    : entityId(entityId_), placement(std::move(placement_)) {}

AdvertisingData::AdvertisingData(std::string placement_) : placement(std::move(placement_)) {}

std::string AdvertisingData::ToString() const {
  return "EntityId:" + std::to_string(entityId) + " Placement:" + placement;
}

}  // namespace kit
