// The payloads of the kit's global events: AnalyticsData (one analytics record, its name
// levels separated by ">") and AdvertisingData (an advert placement, optionally for an
// entity).
#pragma once

#include <cstdint>
#include <string>

namespace kit {

struct AnalyticsData {
  std::string name;
  std::string value;
  bool hasValue = false;  // value is a real value to report, not a label
  bool isAd = false;      // value is then the advert's placement

  AnalyticsData() = default;
  AnalyticsData(std::string name, std::string value, bool isAd);
  // A label: the value is the name's last level (the whole name when it has one level).
  explicit AnalyticsData(std::string name);
};

struct AdvertisingData {
  std::int32_t entityId = 0;  // an ECS entity id; 0 when not given
  std::string placement;

  AdvertisingData() = default;
  AdvertisingData(std::int32_t entityId, std::string placement);
  explicit AdvertisingData(std::string placement);

  // "EntityId:{0} Placement:{1}"
  std::string ToString() const;
};

}  // namespace kit
